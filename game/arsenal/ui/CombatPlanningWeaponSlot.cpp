/*
 * Draws one weapon into a card and reports taps on it. Init and SetWeapon store the weapon and
 * then run UpdateVisuals, which redraws from that stored weapon alone. DisableSlot paints a
 * message over the result, so it has to come after them, and the next redraw replaces it. The
 * builder at the end creates the widgets and fills in the references, which the drawing code tests
 * before use.
 */
#include "game/arsenal/ui/CombatPlanningWeaponSlot.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/ui/ArsenalText.h"
#include "game/ui/ScrollWheelItem.h"
#include "game/ui/SpriteManager.h"
#include "game/ui/UIKit.h"
#include "game/ui/UIText.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <string>

namespace Grimward {

namespace {

// Toggles the widget's whole game object. An unset reference is skipped, so a card that lacks some
// widgets still updates.
template <class T> void Show(const Ref<T>& component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}

// Writes the whole colour, so any earlier tint goes back to white and only the alpha differs.
void SetAlpha(const Ref<Image>& image, float alpha) {
    if (image) image->color = Color(1, 1, 1, alpha);
}

} // namespace

void CombatPlanningWeaponSlot::Awake() {
    if (auto* button = GetComponent<Button>()) button->onClick.Add(this, &CombatPlanningWeaponSlot::OnTap);
}

// An empty card stays silent: the tap is dropped without a weapon, without a callback or while
// taps are switched off.
void CombatPlanningWeaponSlot::OnTap() {
    if (m_tapEnabled && weapon && m_onSlotSelected) m_onSlotSelected(this);
}

void CombatPlanningWeaponSlot::Init(int slotId, std::shared_ptr<Weapon> slotWeapon, Callback onSlotSelected) {
    id = slotId;
    weapon = std::move(slotWeapon);
    m_onSlotSelected = std::move(onSlotSelected);
    UpdateVisuals();
}

// Keeps the id and callback given to Init, so a card can change its weapon without being wired
// again.
void CombatPlanningWeaponSlot::SetWeapon(std::shared_ptr<Weapon> slotWeapon) {
    weapon = std::move(slotWeapon);
    UpdateVisuals();
}

// Changes the looks only. Taps still go through unless TapEnabled(false) is called as well.
void CombatPlanningWeaponSlot::DisableSlot(const std::string& message) {
    SetAlpha(weaponImage, 0.5f);
    if (disabledLabel) {
        disabledLabel->gameObject()->SetActive(true);
        disabledLabel->text = ToUpper(message);
    }
}

// Handles three states: no weapon, unlocked and locked. Cards are reused for different weapons, so
// each path must set or hide every widget that another path may have left behind.
void CombatPlanningWeaponSlot::UpdateVisuals() {
    if (!weapon) {
        if (slotType) slotType->text = "N/A";
        if (disabledLabel) {
            disabledLabel->gameObject()->SetActive(true);
            disabledLabel->text = kNoWeapon;
        }
        Show(weaponImage, false);
        Show(starsRank, false);
        Show(levelLabel, false);
        Show(damageType, false);
        Show(dps, false);
        Show(rangeIcon, false);
        return;
    }
    const Weapon& w = *weapon;
    // Removes the message left by DisableSlot or by the empty state; a card that should stay
    // disabled needs DisableSlot again after a redraw.
    Show(disabledLabel, false);
    if (weaponImage) {
        weaponImage->gameObject()->SetActive(true);
        weaponImage->sprite = SpriteManager::GetSprite(w.shardsType);
    }
    if (dps) {
        dps->gameObject()->SetActive(true);
        // The inner tag whitens the number, while the word POWER keeps the label's own colour.
        dps->text = "POWER <color=white>" + ArsenalText::Whole(w.stats.dps()) + "</color>";
    }
    if (rangeIcon) {
        rangeIcon->gameObject()->SetActive(true);
        rangeIcon->sprite = SpriteManager::GetRangeSprite(w.range);
    }
    if (slotType) slotType->text = ToUpper(ToString(w.slotType));
    if (w.unlocked()) {
        // Full alpha is set again because a locked weapon or DisableSlot may have left the picture
        // at half.
        SetAlpha(weaponImage, 1);
        if (damageType) {
            damageType->gameObject()->SetActive(true);
            damageType->sprite = SpriteManager::GetSprite(w.damageType);
        }
        if (starsRank) {
            starsRank->gameObject()->SetActive(true);
            starsRank->sprite = SpriteManager::GetStarsRank(w.stars.level());
        }
        if (levelLabel) {
            levelLabel->gameObject()->SetActive(true);
            levelLabel->text = "LEVEL " + std::to_string(w.level.level());
        }
    } else {
        // A locked weapon still shows its dimmed picture, power, range and slot type; its stars,
        // level and damage type are hidden.
        SetAlpha(weaponImage, 0.5f);
        Show(starsRank, false);
        Show(levelLabel, false);
        Show(damageType, false);
    }
}

} // namespace Grimward

namespace Grimward {

using namespace UIKit;

// Card, button and wheel item share the plate's object, and the button and item use the same
// target graphic. The card comes back without a weapon, to be filled through Init.
CombatPlanningWeaponSlot* BuildCombatPlanningWeaponSlot(Transform* parent, const std::string& name, const Place& place) {
    Image* plate = Panel(name, parent, place, Palette::PanelLight);
    auto* card = plate->gameObject()->AddComponent<CombatPlanningWeaponSlot>();
    auto* button = plate->gameObject()->AddComponent<Button>();
    button->targetGraphic = Body(plate);
    // The scroll wheel reads its items from the same object.
    auto* item = plate->gameObject()->AddComponent<ScrollWheelItem>();
    item->targetGraphic = Body(plate);
    Transform* t = plate->transform();
    card->slotType = Label("Slot", t, At({0.5f, 1}, {0, -26}, {320, 34}), "", 22, Palette::Dim,
                           TextAnchor::MiddleCenter, FontStyle::Bold);
    card->weaponImage = Icon(t, At({0.5f, 1}, {0, -110}, {300, 130}), nullptr);
    card->starsRank = Icon(t, At({0, 0}, {90, 80}, {140, 30}), nullptr);
    card->levelLabel = Label("Level", t, At({1, 0}, {-80, 80}, {140, 30}), "", 22, Palette::Text,
                             TextAnchor::MiddleRight, FontStyle::Bold);
    card->damageType = Icon(t, At({0, 0}, {40, 34}, {34, 34}), nullptr);
    card->rangeIcon = Icon(t, At({0, 0}, {82, 34}, {34, 34}), nullptr);
    card->dps = Label("Power", t, At({1, 0}, {-100, 34}, {200, 34}), "", 24, Palette::Amber,
                      TextAnchor::MiddleRight, FontStyle::Bold);
    card->disabledLabel = Label("Disabled", t, At({0.5f, 0.5f}, {0, 10}, {320, 44}), "", 26, Palette::Amber,
                                TextAnchor::MiddleCenter, FontStyle::Bold);
    card->disabledLabel->gameObject()->SetActive(false);
    return card;
}

} // namespace Grimward
