#pragma once
#include "game/Prelude.h"
#include "game/arsenal/WeaponTag.h"
#include "game/ui/UIText.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace Grimward::ArsenalText {

// The "0." pattern: a whole number, halves away from zero; a figure that is not a number reads 0.
inline std::string Whole(float value) {
    if (!std::isfinite(value)) return "0";
    return std::to_string(std::lround(double(value)));
}

// The "0.00" pattern.
inline std::string TwoDecimals(float value) {
    if (!std::isfinite(value)) value = 0;
    char text[48];
    std::snprintf(text, sizeof text, "%.2f", double(value));
    return text;
}

// A tag as a title: upper case, underscores as blanks (ASSAULT RIFLE).
inline std::string TagTitle(WeaponTag tag) {
    std::string name = ToUpper(ToString(tag));
    for (char& c : name)
        if (c == '_') c = ' ';
    return name;
}

} // namespace Grimward::ArsenalText
