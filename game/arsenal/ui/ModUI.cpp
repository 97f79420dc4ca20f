/*
 * Formats mod values as short texts and fills the compact mod view from a mod. BuildModUI creates
 * the plate with its icons and labels empty; Init later puts in the sprites, level and set code,
 * and can be repeated with another mod on the same view.
 */
#include "game/arsenal/ui/ModUI.h"
#include "game/arsenal/ui/ArsenalText.h"
#include "game/ui/SpriteManager.h"
#include "game/ui/UIKit.h"
#include "game/ui/UIText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <cstdio>

namespace Grimward {

std::string ModUI::SetCode(WeaponStatType type) {
    switch (type) {
    case WeaponStatType::Damage:
        return "DM";
    case WeaponStatType::Impact:
        return "IM";
    case WeaponStatType::Puncture:
        return "PU";
    case WeaponStatType::Slash:
        return "SL";
    case WeaponStatType::CritChance:
        return "2X";
    case WeaponStatType::CritDamage:
        return "!!";
    case WeaponStatType::Ammo:
        return "AM";
    default:
        return "";
    }
}

// Rounds to two decimals, then drops at most one zero: 12.5 becomes "12.50" and then "12.5", 3
// becomes "3.0", and 0.25 stays "0.25".
std::string ModUI::Percent(float value) {
    // NaN and infinity would print as words, so they are shown as 0.0.
    if (!std::isfinite(value)) value = 0;
    // The largest float has 39 digits before the point; with sign, point, two decimals and
    // terminator that makes 44 characters, so 48 hold it.
    char text[48];
    std::snprintf(text, sizeof text, "%.2f", double(value));
    std::string s = text;
    // "0.0#": drop a trailing zero of the second decimal only.
    if (s.size() > 1 && s.back() == '0') s.pop_back();
    return s;
}

std::string ModUI::StatLabel(WeaponStatType type) {
    return ToUpper(std::string(EnumName(type)));
}

void ModUI::Init(std::shared_ptr<Mod> modToShow) {
    mod = std::move(modToShow);
    if (!mod) return;
    if (Shape) Shape->sprite = SpriteManager::GetModSprite(mod->shape);
    if (Stars) Stars->sprite = SpriteManager::GetModStars(mod->stars);
    // The stored level counts from zero: level 0 reads "lvl 1".
    if (Level) Level->text = "lvl " + std::to_string(mod->level + 1);
    // A mod without a set clears the text, or a reused view would keep the previous mod's code.
    if (set) set->text = mod->set ? SetCode(mod->set->type) : "";
}

} // namespace Grimward

namespace Grimward {

using namespace UIKit;

ModUI* BuildModUI(Transform* parent, const Place& p) {
    Image* plate = Panel("ModUI", parent, p, Color(0.07f, 0.09f, 0.12f, 1), false);
    // The view is display only, so presses pass to whatever control lies beneath it.
    plate->raycastTarget = false;
    auto* view = plate->gameObject()->AddComponent<ModUI>();
    view->Shape =
        Icon(plate->transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 8}, {64, 64}}, nullptr);
    view->Shape->raycastTarget = false;
    view->Stars = Icon(plate->transform(), {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 4}, {84, 16}}, nullptr);
    view->Stars->raycastTarget = false;
    view->set = Label("Set", plate->transform(), {{0, 1}, {0, 1}, {0, 1}, {6, -4}, {50, 26}}, "", 18,
                      Palette::Amber, TextAnchor::UpperLeft, FontStyle::Bold);
    view->Level = Label("Level", plate->transform(), {{1, 1}, {1, 1}, {1, 1}, {-6, -4}, {70, 26}}, "", 16,
                        Palette::Text, TextAnchor::UpperRight);
    view->set->raycastTarget = view->Level->raycastTarget = false;
    return view;
}

} // namespace Grimward
