/*
 * Fills and shows a popup that sums up one weapon, and builds its widgets. The builder creates it
 * hidden and registers it with the UI object; Show then stores the caller's callback, activates
 * the popup and copies the weapon's values into whichever elements exist. A tap hides it and runs
 * the callback. The texts are a snapshot: a weapon that changes while the popup is open needs
 * another Show.
 */
#include "game/arsenal/ui/WeaponInfoPopup.h"
#include "game/app/UI.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/ui/ArsenalText.h"
#include "game/arsenal/ui/ArsenalWidgets.h"
#include "game/ui/SpriteManager.h"
#include "game/ui/UIKit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace Grimward {

namespace {
// Infinite or NaN input prints as 0.0. The buffer holds the longest float: 39 digits, a sign, the
// point with one decimal and the terminator make 43 characters.
std::string OneDecimal(float value) {
    if (!std::isfinite(value)) value = 0;
    char text[48];
    std::snprintf(text, sizeof text, "%.1f", double(value));
    return text;
}
} // namespace

// A tag that is not a range leaves the word empty, but the RANGE caption still shows.
std::string WeaponInfoPopup::RangeText(WeaponTag rangeTag) {
    const char* word = "";
    if (rangeTag == WeaponTag::Long_Range) word = "LONG";
    if (rangeTag == WeaponTag::Medium_Range) word = "MEDIUM";
    if (rangeTag == WeaponTag::Short_Range) word = "SHORT";
    return std::string("RANGE <color=white>") + word + "</color>";
}

// The weapon page's help names the damage type the same way ("Impact damage").
std::string WeaponInfoPopup::DamageTypeText(WeaponTag damageTag) {
    // Null marks a tag that is not one of the three damage types; the whole label is then empty,
    // without a stray DAMAGE.
    const char* word = nullptr;
    if (damageTag == WeaponTag::Impact) word = "IMPACT";
    if (damageTag == WeaponTag::Puncture) word = "PUNCTURE";
    if (damageTag == WeaponTag::Slash) word = "SLASH";
    return word ? std::string("<color=white>") + word + "</color> DAMAGE" : std::string();
}

// The callback is stored and the popup activated before the weapon is checked, so a null weapon
// still opens it, with the earlier texts, and a tap still closes it. A second Show before a tap
// replaces the first callback without running it.
void WeaponInfoPopup::Show(std::shared_ptr<Weapon> weapon, std::function<void()> onClose) {
    m_onClose = std::move(onClose);
    gameObject()->SetActive(true);
    if (!weapon) return;
    const Weapon& w = *weapon;
    if (weaponType) weaponType->text = ArsenalText::TagTitle(w.weaponType);
    if (weaponName) weaponName->text = w.name;
    if (rankStars) rankStars->sprite = SpriteManager::GetStarsRank(w.stars.level());
    if (range) range->text = RangeText(w.range);
    if (rangeIcon) rangeIcon->sprite = SpriteManager::GetRangeSprite(w.range);
    if (slot) slot->text = "SLOT <color=white>" + ToUpper(ToString(w.slotType)) + "</color>";
    if (damageType) damageType->sprite = SpriteManager::GetSprite(w.damageType);
    if (damageTypeLabel) damageTypeLabel->text = DamageTypeText(w.damageType);
    if (statsDmg) statsDmg->text = OneDecimal(w.stats.impact);
    // Turns a rate per second into one per minute: 10 becomes 600.
    if (statsRpm) statsRpm->text = ArsenalText::Whole(w.stats.fireRate * 60);
    if (statsMag) statsMag->text = ArsenalText::Whole(w.stats.ammo);
}

// Hiding comes first and the callback is moved to a local before it runs. It may therefore call
// Show again: the popup stays open, and storing the new callback does not destroy the one still
// running.
void WeaponInfoPopup::OnTap() {
    gameObject()->SetActive(false);
    if (auto close = std::move(m_onClose)) close();
}

} // namespace Grimward

namespace Grimward {

using namespace UIKit;
using namespace ArsenalWidgets;

WeaponInfoPopup* BuildWeaponInfoPopup(Transform* parent, UI& ui) {
    GameObject* root = nullptr;
    Image* panel = Modal("WeaponInfoPopup", parent, {760, 560}, root);
    auto* popup = root->AddComponent<WeaponInfoPopup>();
    auto* tap = root->AddComponent<Button>();
    tap->onClick.Add(popup, &WeaponInfoPopup::OnTap);
    // The panel lets taps through, so they reach the button on the root and a tap on the text
    // closes the popup too.
    panel->raycastTarget = false;
    Transform* t = panel->transform();
    popup->weaponType = Label("Type", t, At({0.5f, 1}, {0, -40}, {700, 36}), "", 24, kCaption,
                              TextAnchor::MiddleCenter, FontStyle::Bold);
    popup->weaponName = Label("Name", t, At({0.5f, 1}, {0, -90}, {700, 56}), "", 42, Palette::Accent,
                              TextAnchor::MiddleCenter, FontStyle::Bold);
    popup->rankStars = Icon(t, At({0.5f, 1}, {0, -140}, {220, 36}), nullptr);
    // One row, two halves: the damage type with its name, the range with its word.
    popup->damageType = Icon(t, At({0.5f, 1}, {-300, -210}, {56, 56}), nullptr);
    popup->damageTypeLabel = Label("DamageType", t, At({0.5f, 1}, {-130, -210}, {260, 40}), "", 24, kCaption,
                                   TextAnchor::MiddleLeft);
    popup->rangeIcon = Icon(t, At({0.5f, 1}, {60, -210}, {48, 48}), nullptr);
    popup->range =
        Label("Range", t, At({0.5f, 1}, {226, -210}, {260, 40}), "", 24, kCaption, TextAnchor::MiddleLeft);
    popup->slot =
        Label("Slot", t, At({0.5f, 1}, {0, -270}, {600, 40}), "", 24, kCaption, TextAnchor::MiddleCenter);
    const char* captions[] = {"DAMAGE", "RPM", "MAGAZINE"};
    Ref<Text>* values[] = {&popup->statsDmg, &popup->statsRpm, &popup->statsMag};
    // Captions and values pair up by index, so both arrays must keep the same order. The columns
    // stand at x = -230, 0 and 230.
    for (int i = 0; i < 3; ++i) {
        const float x = -230 + 230 * float(i);
        Label(std::string("Caption_") + captions[i], t, At({0.5f, 0}, {x, 170}, {200, 34}), captions[i], 22,
              kCaption, TextAnchor::MiddleCenter, FontStyle::Bold);
        *values[i] = Label(std::string("Value_") + captions[i], t, At({0.5f, 0}, {x, 120}, {200, 56}), "", 40,
                           Palette::Text, TextAnchor::MiddleCenter, FontStyle::Bold);
    }
    Label("TapToContinue", t, At({0.5f, 0}, {0, 40}, {600, 34}), "TAP TO CONTINUE", 20, kCaption,
          TextAnchor::MiddleCenter);
    ui.weaponInfoPopup = popup;
    root->SetActive(false);
    return popup;
}

} // namespace Grimward
