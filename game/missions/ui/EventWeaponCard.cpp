/*
 * Draws one weapon card and decides what a tap on it does. Init reads the weapon itself: sprite,
 * stars, and shard progress while it is locked. UpdateVisuals then tests it against the chosen
 * tier and can run again for each tier without another Init. OnTap relies on the flags these two
 * leave behind.
 */
#include "game/missions/ui/EventWeaponCard.h"

#include "game/arsenal/Weapon.h"
#include "game/arsenal/ui/WeaponUpgradeScreen.h"
#include "game/app/GameState.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Price.h"
#include "game/foundation/Profile.h"
#include "game/ui/DialogBoxPopup.h"
#include "game/ui/SpriteManager.h"
#include "game/app/UI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Grimward {

void EventWeaponCard::Init(std::shared_ptr<Weapon> weapon) {
    m_weapon = std::move(weapon);
    if (!m_weapon) return;
    if (image) {
        auto sprite = SpriteManager::GetSprite(m_weapon.get());
        image->gameObject()->SetActive(sprite != nullptr);
        image->sprite = sprite;
    }
    const int lit = m_weapon->stars.level();
    for (size_t i = 0; i < stars.size(); ++i) {
        if (!stars[i]) continue;
        // Stars fill from index 0: at level 3 the images 0, 1 and 2 are shown and the rest are
        // hidden.
        stars[i]->gameObject()->SetActive(int(i) < lit);
        stars[i]->color = starColor;
    }
    m_unlocked = m_weapon->unlocked();
    if (m_unlocked) {
        if (shardsSlider) shardsSlider->gameObject()->SetActive(false);
        return;
    }
    // Only locked weapons get this far. They are dimmed, lose the whole star row through its
    // parent, and show shard progress instead.
    if (image) image->color = disabledWeaponColor;
    if (!stars.empty() && stars[0] && stars[0]->transform()->parent())
        stars[0]->transform()->parent()->gameObject()->SetActive(false);
    const int owned = GameState::profile ? GameState::profile->inventory->AmountOf(m_weapon->shardsType) : 0;
    const int needed = m_weapon->unlockCost.item().amount;
    if (shardsSlider) {
        shardsSlider->gameObject()->SetActive(true);
        // Owning 30 of 40 shards sets 0.75. A cost of zero shows a full bar and avoids dividing by
        // zero.
        shardsSlider->SetValue(needed > 0 ? float(owned) / float(needed) : 1.0f);
    }
    if (shards) shards->text = "<color=white>" + std::to_string(owned) + "</color>/" + std::to_string(needed);
}

void EventWeaponCard::UpdateVisuals(const std::vector<WeaponTag>& requiredTags, int minStars) {
    if (!m_weapon) return;
    if (!m_weapon->HasTags(requiredTags)) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    m_minStars = minStars;
    if (!m_unlocked) {
        if (bg) bg->color = bgNormalColor;
        // A locked weapon keeps the normal background but does not qualify, whatever its stars, so
        // EventWeaponsList moves it back.
        m_requirementsMet = false;
        return;
    }
    // The minimum is inclusive: with minStars 3, a weapon at 3 qualifies and one at 2 is greyed.
    m_requirementsMet = m_weapon->stars.level() >= minStars;
    if (bg) bg->color = m_requirementsMet ? bgNormalColor : bgDisabledColor;
}

void EventWeaponCard::OnTap() {
    if (!m_weapon) return;
    // Locked and qualifying weapons both open the upgrade screen. Only an unlocked weapon below
    // the star minimum gets the dialog, which names that minimum.
    if (m_requirementsMet || !m_unlocked) {
        if (UI::WeaponUpgrade) UI::WeaponUpgrade->Show(m_weapon);
        return;
    }
    if (!UI::DialogBox) return;
    UI::DialogBox
        ->Show(kRarityHeader,
               "This weapon doesn't meet the Rarity Requirement of the mission that you are attempting to "
               "enter.\n\nIf you would like to use this weapon, please promote it to " +
                   std::to_string(m_minStars) + "-Stars Rarity.")
        ->SetRightButton("Find Shards", nullptr, true);
}

} // namespace Grimward
