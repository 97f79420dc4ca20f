/*
 * Lets the player pick one carried weapon for a battle and hands it, with its rounds, to the
 * caller. Init fills the cards, enemy panels and badges and clears the old selection; CardSelected
 * then sets m_selectedCard, which ConfirmSelection and the tutorial coroutine both read. A weapon,
 * its ammo, its card and its badge share one slot index, so those lists must stay in the same
 * order. Confirming leaves the popup open, while Cancel closes it.
 */
#include "game/hive/ui/EnterHexCombatPopup.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/ui/WeaponCard.h"
#include "game/foundation/EventManager.h"
#include "game/hive/TheHiveCombatManager.h"
#include "game/missions/Level.h"
#include "game/missions/Species.h"
#include "game/ui/ShortMessagePopup.h"
#include "game/ui/Tutorial.h"
#include "game/ui/TutorialLoadoutPopup.h"
#include "game/ui/TutorialPopup.h"
#include "game/app/UI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <array>
#include <cmath>

namespace Grimward {

namespace {
// Takes null, so optional widgets can be passed without a check at the call.
void SetShown(Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}
void ShowMessage(const char* text) {
    if (UI::ShortMessage) UI::ShortMessage->Show(text, ZVMessageType::Warning);
}
template <class T> void Hide(const Ref<T>& bubble) {
    if (bubble) bubble->gameObject()->SetActive(false);
}
// The briefing's bubbles do not outlive it: they would float over the battle or the map.
void HideBriefingTutorials() {
    if (!UI::Tutorial) return;
    Hide(UI::Tutorial->CombatPlanningEnemy);
    Hide(UI::Tutorial->CombatPlanningGear);
    Hide(UI::Tutorial->StartMainCampaign);
}
} // namespace

std::string EnterHexCombatPopup::ColoredAmmo(int rounds, float clip) {
    const float a = std::floor(clip);
    const std::string n = std::to_string(rounds);
    // With a clip of 30.5 the floor is 30: 17 rounds are red (below 18), 20 and 30 are yellow, 31
    // is plain.
    if (float(rounds) < 0.6f * a) return "<color=red>" + n + "</color>";
    if (float(rounds) > a) return n;
    return "<color=yellow>" + n + "</color>";
}

void EnterHexCombatPopup::Init(std::shared_ptr<Level> level, std::vector<std::shared_ptr<Weapon>> weapons,
                               std::vector<int> ammo, WeaponSelected onWeaponSelected,
                               std::function<void()> onCancel) {
    m_weapons = std::move(weapons);
    m_ammo = std::move(ammo);
    // Gives every weapon an ammo entry: missing counts become 0 and surplus ones are dropped, so
    // m_ammo[i] is valid wherever m_weapons[i] is.
    m_ammo.resize(m_weapons.size(), 0);
    gameObject()->SetActive(true);
    // Rounded up, so a requirement of 120.2 shows and compares as 121; without a level it is 0.
    m_recommendedDPS = level ? int(std::ceil(level->requiredDPS)) : 0;
    if (recommendedPower) recommendedPower->text = std::to_string(m_recommendedDPS);
    m_onWeaponSelected = std::move(onWeaponSelected);
    m_onCancel = std::move(onCancel);

    int emptySlots = 0;
    for (size_t i = 0; i < weaponSlot.size(); ++i) {
        WeaponCard* card = weaponSlot[i].get();
        Text* label = i < ammoLabel.size() ? ammoLabel[i].get() : nullptr;
        const std::shared_ptr<Weapon> weapon = i < m_weapons.size() ? m_weapons[i] : nullptr;
        // A null weapon and a slot past the end of the list are treated alike. The count feeds the
        // automatic pick at the end of Init.
        if (!weapon) {
            SetShown(card, false);
            SetShown(label, false);
            ++emptySlots;
            continue;
        }
        SetShown(card, true);
        SetShown(label, true);
        if (card) {
            card->Init(weapon, [this](WeaponCard* tapped) { CardSelected(tapped); });
            // Clears the mark a card may still carry from an earlier showing.
            card->DeselectSlot();
        }
        if (label) label->text = ColoredAmmo(m_ammo[i], weapon->stats.ammo);
        if (i < ammoSlider.size() && ammoSlider[i]) {
            // The bar is full at three clips: with a clip of 30, 45 rounds give 45 / 90 = 0.5. A
            // clip of 0 gives 0 instead of a division by zero.
            const float full = weapon->stats.ammo * 3;
            ammoSlider[i]->SetValue(full > 0 ? float(m_ammo[i]) / full : 0);
        }
    }
    for (auto& badge : bestWeaponLabel)
        if (badge) badge->SetActive(false);
    if (speciesTemplate) speciesTemplate->SetActive(false);

    // Panels of the previous briefing go first, or reopening the popup would stack the new ones
    // behind them.
    RemoveEnemyPanels();
    if (level && speciesTemplate && speciesFactory) {
        for (const auto& room : level->roomSpecies)
            for (const auto& species : room) {
                if (!species) continue;
                // Each species entry gets its own panel, so one listed in two rooms appears twice.
                // A null from the factory is skipped.
                if (GameObject* panel = speciesFactory(speciesTemplate->transform()->parent(), species)) {
                    panel->SetActive(true);
                    m_content.emplace_back(panel);
                }
            }
    }

    // The reset must come before the automatic pick below, which would otherwise be undone at
    // once.
    m_selectedCard = nullptr;
    if (selectionPanel) selectionPanel->SetActive(false);
    SetShown(deployButton.get(), false);
    if (warningGlow) warningGlow->SetActive(true);
    if (noSelection) noSelection->SetActive(true);
    // Assigned from a string, not the bare literal: GCC 12 warns falsely (-Wrestrict) on the literal here.
    if (weaponPower) weaponPower->text = std::string("0");

    if (level) MarkBestWeapons(*level);

    // One carried weapon: it is the only choice, so it comes selected.
    if (emptySlots == int(weaponSlot.size()) - 1)
        for (auto& card : weaponSlot)
            if (card && card->gameObject()->activeSelf()) {
                CardSelected(card.get());
                break;
            }
    EventManager::TriggerEvent(ZVEvent::LoadOutOpened);
}

void EnterHexCombatPopup::MarkBestWeapons(const Level& level) {
    // Only the first species of a room counts. Its counter tags are tried in order and the first
    // one matched by a loaded weapon ends the search, so a room lights at most one badge. If the
    // first tag fits only a weapon with 0 rounds and the second fits slot 0 with 40, slot 0 gets
    // the badge. Two rooms may share one.
    for (const auto& room : level.roomSpecies) {
        if (room.empty() || !room.front()) continue;
        for (WeaponTag tag : room.front()->counterWeapons) {
            int found = -1;
            for (size_t i = 0; i < m_weapons.size() && found < 0; ++i) {
                const std::array<WeaponTag, 1> tags{tag};
                // A weapon without rounds cannot be deployed: no badge recommends it.
                const bool loaded = i < m_ammo.size() && m_ammo[i] > 0;
                if (m_weapons[i] && loaded && m_weapons[i]->HasTags(tags)) found = int(i);
            }
            if (found < 0) continue;
            if (size_t(found) < bestWeaponLabel.size() && bestWeaponLabel[size_t(found)])
                bestWeaponLabel[size_t(found)]->SetActive(true);
            break;
        }
    }
}

int EnterHexCombatPopup::SlotOf(const WeaponCard* card) const {
    for (size_t i = 0; i < weaponSlot.size(); ++i)
        if (weaponSlot[i].get() == card) return int(i);
    // Callers must test for -1 before using the result as an index.
    return -1;
}

void EnterHexCombatPopup::CardSelected(WeaponCard* card) {
    // A card without a weapon leaves the current selection as it was.
    if (!card || !card->weapon()) return;
    // The old card is released before the new one is marked, so tapping the same card twice leaves
    // it selected.
    if (m_selectedCard) m_selectedCard->DeselectSlot();
    m_selectedCard = card;
    card->SelectSlot();
    if (noSelection) noSelection->SetActive(false);
    if (selectionPanel) selectionPanel->SetActive(true);
    SetShown(deployButton.get(), true);
    const auto& weapon = card->weapon();
    if (selectedWeaponInfo) selectedWeaponInfo->Init(weapon, nullptr);
    if (weaponPower) weaponPower->text = std::to_string(RoundToEven(weapon->stats.power()));
    // Compares the unrounded power with the rounded-up recommendation; an equal value turns the
    // glow off.
    if (warningGlow) warningGlow->SetActive(weapon->stats.power() < float(m_recommendedDPS));
    const int slot = SlotOf(card);
    if (selectedWeaponAmmo && slot >= 0 && size_t(slot) < m_ammo.size())
        selectedWeaponAmmo->text = ColoredAmmo(m_ammo[size_t(slot)], weapon->stats.ammo);
}

void EnterHexCombatPopup::ConfirmSelection() {
    WeaponCard* card = m_selectedCard.get();
    // A selected card that is no longer visible is refused like no selection at all.
    if (!card || !card->gameObject()->activeInHierarchy() || !card->weapon()) {
        ShowMessage(kNoWeapon);
        return;
    }
    const int slot = SlotOf(card);
    // A card outside the slots, or one without an ammo entry, counts as 0 rounds and is refused
    // below.
    const int n = slot >= 0 && size_t(slot) < m_ammo.size() ? m_ammo[size_t(slot)] : 0;
    if (n <= 0) {
        ShowMessage(kNoAmmo);
        return;
    }
    HideBriefingTutorials();
    // Called through a copy, so the callback may run Init again and replace the member while it is
    // executing.
    auto callback = m_onWeaponSelected;
    if (callback) callback(card->weapon(), n);
    // Sent after the callback has returned, and also when no callback was given.
    EventManager::TriggerEvent(ZVEvent::CombatStarted);
}

void EnterHexCombatPopup::Cancel() {
    HideBriefingTutorials();
    RemoveEnemyPanels();
    gameObject()->SetActive(false);
    // The popup is already closed and emptied here, so a callback that opens it again is not
    // overridden.
    auto callback = m_onCancel;
    if (callback) callback();
}

void EnterHexCombatPopup::Dispose() {
    HideBriefingTutorials();
    RemoveEnemyPanels();
}

void EnterHexCombatPopup::RemoveEnemyPanels() {
    for (auto& panel : m_content)
        if (panel) {
            // Hidden first, so the panel stops showing at once, whenever its destruction takes
            // place.
            panel->SetActive(false);
            Object::Destroy(panel.get());
        }
    m_content.clear();
}

void EnterHexCombatPopup::ShowGearBubble(const std::string& main, const std::string& action) {
    if (!UI::Tutorial || !UI::Tutorial->CombatPlanningGear) return;
    UI::Tutorial->CombatPlanningGear->Show(main, action);
    UI::Tutorial->CombatPlanningGear->DoNotLockInput();
    // On an inactive popup no coroutine starts, and the bubble stays until a briefing exit hides
    // it.
    if (isActiveAndEnabled()) StartCoroutine(WaitForSelection());
}

void EnterHexCombatPopup::ShowTutorial1() {
    if (!UI::Tutorial || !UI::Tutorial->CombatPlanningEnemy) return;
    TutorialLoadoutPopup* bubble = UI::Tutorial->CombatPlanningEnemy->Show(
        "Each enemy has its own strengths and weaknesses.", "Tap to continue");
    // The second step waits for this tap: the gear bubble gets its text first and is then moved to
    // the matching card.
    bubble->onTap = [this] {
        ShowGearBubble("Choose a counter weapon against each enemy",
                       "Tap the assault rifle to cunter zombies.");
        PointGearAt(WeaponTag::Assault_Rifle);
    };
}

void EnterHexCombatPopup::ShowTutorial2() {
    if (!UI::Tutorial || !UI::Tutorial->CombatPlanningEnemy) return;
    TutorialLoadoutPopup* bubble = UI::Tutorial->CombatPlanningEnemy->Show(
        "<color=lime>Hellhounds</color> are dangerous at <color=cyan>close range</color>.",
        "Tap to continue");
    bubble->onTap = [this] {
        ShowGearBubble("Counter them with <color=cyan>close-to-mid</color> range weapons such as "
                       "<color=lime>pistols</color>.",
                       "Tap the <color=yellow>pistol</color> to counter hellhounds.");
        PointGearAt(WeaponTag::Pistol);
    };
}

// The gear bubble stands at the first shown card of that class, the one its line names.
void EnterHexCombatPopup::PointGearAt(WeaponTag weaponType) {
    // If no shown card has this type, the bubble is left where it stands.
    if (!UI::Tutorial || !UI::Tutorial->CombatPlanningGear) return;
    for (auto& card : weaponSlot)
        if (card && card->gameObject()->activeSelf() && card->weapon() &&
            card->weapon()->weaponType == weaponType) {
            UI::Tutorial->CombatPlanningGear->PointAt(*card);
            return;
        }
}

// Checks the selection once per frame. If a card is already selected, as with a single carried
// weapon, the wait ends at once and the deploy hint replaces the gear bubble.
Routine EnterHexCombatPopup::WaitForSelection() {
    while (!m_selectedCard) co_await Wait::Frame();
    if (UI::Tutorial) Hide(UI::Tutorial->CombatPlanningGear);
    // Through Show, so a tap on the hint hides it: switched on bare it kept the listeners of its last
    // showing, none at first, and stood over the briefing for good.
    if (UI::Tutorial && UI::Tutorial->StartMainCampaign) UI::Tutorial->StartMainCampaign->Show(kDeployHint, nullptr);
}

} // namespace Grimward
