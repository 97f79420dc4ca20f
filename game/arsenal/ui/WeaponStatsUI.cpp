/*
 * Fills a panel of text fields with one weapon's figures, each followed in cyan by the matching
 * figure from its mods. OnEnable takes the weapon from upgradeScreen and hands it to Init, which
 * makes the object visible and writes the fields through Line and Fixed. Fields left unset are
 * skipped, so a layout may leave some out.
 */
#include "game/arsenal/ui/WeaponStatsUI.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/ui/ArsenalText.h"
#include "game/arsenal/ui/WeaponUpgradeScreen.h"
#include "game/foundation/ExtMethods.h"
#include "game/ui/UIText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <cstdio>

namespace Grimward {

namespace {

// NaN and infinity print as 0, and zero decimals go through ArsenalText::Whole instead of
// snprintf.
std::string Fixed(float value, int decimals) {
    if (!std::isfinite(value)) value = 0;
    if (decimals == 0) return ArsenalText::Whole(value);
    // The longest float with one decimal takes 42 characters including its sign, so it fits with
    // the terminator.
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, double(value));
    return text;
}

// With one decimal and a percent suffix, 15 and 5 give 15.0% and then (5.0) in cyan: the suffix
// goes on the first number only.
void Line(const Ref<Text>& text, float value, float modShare, int decimals, const char* suffix = "",
          const char* prefix = "") {
    if (text)
        text->text = std::string(prefix) + Fixed(value, decimals) + suffix + "<color=cyan> (" +
                     Fixed(modShare, decimals) + ")</color>";
}

} // namespace

void WeaponStatsUI::OnEnable() {
    if (upgradeScreen && upgradeScreen->currentWeapon()) Init(upgradeScreen->currentWeapon());
}

void WeaponStatsUI::Init(std::shared_ptr<Weapon> weapon) {
    m_weapon = std::move(weapon);
    gameObject()->SetActive(true);
    if (statsScrollRect) statsScrollRect->SetVerticalNormalizedPosition(1);
    // A null weapon leaves the panel visible with its earlier texts.
    if (!m_weapon) return;
    const Weapon& w = *m_weapon;
    const WeaponStats& s = w.stats;
    const WeaponStats m = w.GetModStats();
    if (weaponName) weaponName->text = ToUpper(w.name);
    if (tags) tags->text = ToUpper(ExtMethods::Flatten(w.tags, ", "));
    if (description) description->text = w.description();
    Line(impact, s.impact, m.impact, 1);
    Line(puncture, s.puncture, m.puncture, 1);
    Line(slash, s.slash, m.slash, 1);
    Line(melee, s.melee, m.melee, 1);
    Line(armorPierce, s.armorPierce, m.armorPierce, 1);
    Line(range, s.range, m.range, 1);
    Line(preceision, s.preceision, m.preceision, 1);
    Line(stability, s.stability, m.stability, 1, "", "DEPRECATED !!!");
    Line(fireRate, s.fireRate, m.fireRate, 1);
    Line(critChance, s.critChance, m.critChance, 1, "%");
    Line(critDamage, s.critDamage, m.critDamage, 1, "%");
    Line(stoppingPower, s.stoppingPower, m.stoppingPower, 1);
    Line(ammo, s.ammo, m.ammo, 0);
    Line(mobility, s.mobility, m.mobility, 0);
}

} // namespace Grimward
