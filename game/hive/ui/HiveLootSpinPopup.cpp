/*
 * Runs the card pick of a Loot room from deal to reward. Enabling the popup deals outcomes to the
 * cards, each card spins and reports back, and the third report starts Swap, which shuffles the
 * outcomes, slides the cards together and apart and unlocks them. A tap then goes from the card to
 * SpinOpened, which locks all cards and grants that card's outcome. The locked flag on the cards
 * is what limits taps to the time between Swap and the first pick. Card flips, slides and the
 * health bar run on unscaled time, so they play on while game time is stopped.
 */
#include "game/hive/ui/HiveLootSpinPopup.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/ui/WeaponCard.h"
#include "game/foundation/ExtMethods.h"
#include "game/app/GameState.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Profile.h"
#include "game/hive/HiveRandom.h"
#include "game/hive/TheHiveCombatManager.h"
#include "game/hive/TheHiveGrid.h"
#include "game/hive/ui/HiveArmoryPopup.h"
#include "game/ui/ItemUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Grimward {

namespace {
// The bounds follow the enum's values 0 to 4, so a new outcome needs a wider range here as well as
// a case in GetSprite and Outcome.
HiveLootType AnyOutcome() {
    return static_cast<HiveLootType>(Random::Range(0, 5));
}
void SetShown(Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}
} // namespace

// --- card ---------------------------------------------------------------------------------------

void HiveLootSpinUI::Init(HiveLootType lootType) {
    // Fixed at the deal: the number of decoy flips comes from this copy, not from index.
    m_spinIndex = index;
    locked = true;
    m_opened = false;
    m_lootType = lootType;
    if (popup) {
        if (image) image->sprite = popup->GetSprite(AnyOutcome());
        if (nextImage) nextImage->sprite = popup->GetSprite(AnyOutcome());
    }
    // A flip cut short may have left the card narrowed; each spin has to start at full width.
    transform()->SetLocalScale(Vector3(1, 1, 1));
    // Dealt from the popup's OnEnable, the card may not be enabled yet: it then spins on enable.
    m_spinPending = true;
    if (isActiveAndEnabled()) StartSpin();
}

void HiveLootSpinUI::OnEnable() {
    if (m_spinPending) StartSpin();
}

void HiveLootSpinUI::StartSpin() {
    // Cleared before the spin starts, so enabling the card again later doesn't replay it.
    m_spinPending = false;
    StartCoroutine(Spin());
}

// Puts the new outcome behind the card only. The visible face stays as it is until Open brings
// this one forward.
void HiveLootSpinUI::SetLoot(HiveLootType lootType) {
    m_lootType = lootType;
    if (popup && nextImage) nextImage->sprite = popup->GetSprite(lootType);
}

// Called while the card is edge on and can't be seen: the queued face moves to the front and a new
// random one is queued.
void HiveLootSpinUI::SwitchImage() {
    if (image && nextImage) image->sprite = nextImage->sprite;
    if (popup && nextImage) nextImage->sprite = popup->GetSprite(AnyOutcome());
}

// Same step as SwitchImage, except that the dealt outcome is queued in place of a decoy.
void HiveLootSpinUI::SwitchFinalImage() {
    if (image && nextImage) image->sprite = nextImage->sprite;
    if (popup && nextImage) nextImage->sprite = popup->GetSprite(m_lootType);
}

void HiveLootSpinUI::RotationComplete() {
    if (popup) popup->OnSpinCompleted();
}

// One half takes 0.11 seconds: with from 1 and to 0, the width is about 0.5 after 0.055 seconds.
// The loop ends once the step passes 1, so the exact end width is set after it.
Routine HiveLootSpinUI::Turn(float from, float to) {
    for (float a = 0; a < 1; a += Time::unscaledDeltaTime / (kFlipSeconds * 0.5f)) {
        transform()->SetLocalScale(Vector3(from + (to - from) * a, 1, 1));
        co_await Wait::Frame();
    }
    transform()->SetLocalScale(Vector3(to, 1, 1));
}

// Card 0 makes 2 decoy flips and a last one, about 0.66 seconds; card 2 makes 4 and a last one,
// about 1.1 seconds.
Routine HiveLootSpinUI::Spin() {
    // Decoy flips by SpinIndex so the cards settle one after another; the last flip shows the
    // dealt outcome, the face the card keeps until it is opened.
    for (int i = 0; i < 2 + m_spinIndex; ++i) {
        co_await Turn(1, 0);
        SwitchImage();
        co_await Turn(0, 1);
    }
    co_await Turn(1, 0);
    SwitchFinalImage();
    co_await Turn(0, 1);
    RotationComplete();
}

Routine HiveLootSpinUI::Open() {
    co_await Turn(1, 0);
    if (image && nextImage) image->sprite = nextImage->sprite;
    co_await Turn(0, 1);
}

// Locks itself before anything else so a second tap can't grant twice. The popup is told even when
// the card can't play its flip.
void HiveLootSpinUI::OnTap() {
    if (locked) return;
    locked = true;
    m_opened = true;
    if (isActiveAndEnabled()) StartCoroutine(Open());
    if (popup) popup->SpinOpened(m_lootType);
}

// --- popup --------------------------------------------------------------------------------------

void HiveLootSpinPopup::Init(std::shared_ptr<TheHiveGrid> grid) {
    m_grid = std::move(grid);
    // An already active popup would get no OnEnable, and that is where the deal happens, so it is
    // switched off and on again. The grid has to be stored before, as the deal looks up the
    // weapons through it.
    if (gameObject()->activeSelf()) gameObject()->SetActive(false);
    gameObject()->SetActive(true);
}

std::shared_ptr<Sprite> HiveLootSpinPopup::GetSprite(HiveLootType lootType) const {
    switch (lootType) {
    case HiveLootType::lootbox:
        return lootbox;
    case HiveLootType::energy:
        return energy;
    case HiveLootType::crystals:
        return crystals;
    case HiveLootType::ammo:
        return ammo;
    case HiveLootType::health:
        return health;
    }
    return nullptr;
}

void HiveLootSpinPopup::SetSpacing(float spacing) {
    if (!hlg) return;
    hlg->spacing = spacing;
    hlg->SetDirty();
}

// Resets everything an earlier opening left behind, then deals. The cards come last because their
// spins report into the counter cleared here.
void HiveLootSpinPopup::OnEnable() {
    counter = 0;
    m_swapped = false;
    SetSpacing(kSpacingApart);
    if (continueButton) continueButton->SetActive(false);
    if (lootPanel) lootPanel->SetActive(false);
    // A copy, so taking ammo out for an unarmed run leaves lootTypes whole for the next opening.
    std::vector<HiveLootType> pool = lootTypes;
    // A run carrying no weapon has nothing to refill.
    const auto* manager = m_grid ? m_grid->combatManager.get() : nullptr;
    const bool armed = manager && manager->equippedWeapons &&
                       std::any_of(manager->equippedWeapons->begin(), manager->equippedWeapons->end(),
                                   [](const auto& w) { return w != nullptr; });
    if (!armed) pool.erase(std::remove(pool.begin(), pool.end(), HiveLootType::ammo), pool.end());
    m_loot = HiveRandom::TakeRandom(pool, int(spins.size()));
    for (size_t i = 0; i < spins.size(); ++i)
        if (spins[i] && i < m_loot.size()) spins[i]->Init(m_loot[i]);
}

void HiveLootSpinPopup::OnSpinCompleted() {
    // Equality starts Swap once per deal. The popup depends on three cards finishing their spin:
    // with fewer, none would ever be unlocked.
    if (++counter == 3) StartCoroutine(Swap());
}

// Outcomes are reassigned before the cards move, so m_loot matches the cards' order from here on.
// Unlocking comes last, so no card can be opened while sliding.
Routine HiveLootSpinPopup::Swap() {
    m_loot = HiveRandom::Shuffle(m_loot);
    for (size_t i = 0; i < spins.size() && i < m_loot.size(); ++i)
        if (spins[i]) {
            spins[i]->SetLoot(m_loot[i]);
            // Face down while they slide: the faces shown before the shuffle no longer tell.
            if (cardBack && spins[i]->image) spins[i]->image->sprite = cardBack;
        }
    float a = 0;
    while (a < 1) {
        // Slides from 60 to -230 in 0.15 seconds; halfway the spacing is -85. The negative end
        // makes the cards overlap.
        SetSpacing(kSpacingApart + (kSpacingTogether - kSpacingApart) * a);
        a += Time::unscaledDeltaTime / 0.15f;
        co_await Wait::Frame();
    }
    SetSpacing(kSpacingTogether);
    co_await Wait::Realtime(0.3);
    a = 1;
    while (a > 0) {
        SetSpacing(kSpacingApart + (kSpacingTogether - kSpacingApart) * a);
        a -= Time::unscaledDeltaTime / 0.15f;
        co_await Wait::Frame();
    }
    SetSpacing(kSpacingApart);
    for (auto& card : spins)
        if (card) card->locked = false;
    m_swapped = true;
}

void HiveLootSpinPopup::SpinOpened(HiveLootType lootType) {
    // Locks the other cards too, so one deal gives one reward.
    for (auto& card : spins)
        if (card) card->locked = true;
    StartCoroutine(Outcome(lootType));
}

Routine HiveLootSpinPopup::Outcome(HiveLootType lootType) {
    // Longer than the 0.22 second flip, so the opened face is seen before the reward panel
    // appears.
    co_await Wait::Realtime(0.3);
    if (continueButton) continueButton->SetActive(true);
    if (lootPanel) lootPanel->SetActive(true);
    // The reward views are all hidden first; each case below shows its own.
    SetShown(lootAmmoWeapon.get(), false);
    if (lootMedkit) lootMedkit->SetActive(false);
    SetShown(lootItem.get(), false);
    // The amount is rolled once by the caller, so the number shown is the number added.
    auto grant = [this](ItemType type, int amount) {
        if (GameState::profile && GameState::profile->inventory)
            GameState::profile->inventory->Add(type, amount);
        if (lootItem) {
            SetShown(lootItem.get(), true);
            lootItem->Init(Item(type, amount), nullptr);
        }
    };
    TheHiveCombatManager* manager = m_grid ? m_grid->combatManager.get() : nullptr;
    switch (lootType) {
    case HiveLootType::lootbox:
        grant(ItemType::eliteShards, Random::Range(5, 11));
        break;
    case HiveLootType::energy:
        grant(ItemType::yellowEnergy, Random::Range(3, 6));
        break;
    case HiveLootType::crystals:
        grant(ItemType::crystals, Random::Range(10, 100));
        break;
    case HiveLootType::ammo: {
        std::shared_ptr<Weapon> weapon;
        int amount = 0;
        // Fills weapon and amount on success. A refusal or a null weapon both end in the "no
        // weapon" text.
        if (manager && manager->ReplenishRandomAmmo(weapon, amount) && weapon) {
            if (lootAmmoWeapon) {
                SetShown(lootAmmoWeapon.get(), true);
                lootAmmoWeapon->Init(weapon, nullptr);
            }
            if (lootAmmoInfo) lootAmmoInfo->text = HiveArmoryPopup::AmmoText(weapon->name, amount);
        } else if (lootAmmoInfo) {
            lootAmmoInfo->text = HiveArmoryPopup::kNoWeapon;
        }
        GameState::SaveProfile();
        break;
    }
    case HiveLootType::health:
        if (lootMedkit) lootMedkit->SetActive(true);
        // A health of -1 or below is treated as full here, as is a missing manager: the caption
        // says so and no healing is done.
        if (lootMedkitCaption)
            lootMedkitCaption->text = manager && manager->health > -1 ? kMedkitHeals : kMedkitFull;
        if (manager && manager->health > -1) {
            // Read before Heal changes it. If Heal takes 40 to 60, the bar moves from 0.4 to 0.6.
            const float before = manager->health;
            manager->Heal(20);
            // Saved before the animation, so closing the popup while the bar moves doesn't lose
            // the healing.
            GameState::SaveProfile();
            co_await AnimateHealth(before / 100, manager->health / 100);
        } else if (lootHealthSlider) {
            lootHealthSlider->SetValue(1);
        }
        break;
    }
}

Routine HiveLootSpinPopup::AnimateHealth(float from, float to) {
    float a = 0;
    while (a < 1) {
        if (lootHealthSlider) lootHealthSlider->SetValue(from + (to - from) * a);
        a += Time::unscaledDeltaTime / 0.3f;
        co_await Wait::Frame();
    }
    // The loop stops short of or past the end value, so the bar is set to it exactly.
    if (lootHealthSlider) lootHealthSlider->SetValue(to);
}

} // namespace Grimward
