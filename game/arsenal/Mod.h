#pragma once
#include "game/Prelude.h"
#include "game/arsenal/WeaponStatType.h"
#include "game/foundation/EnumNames.h"

#include <memory>
#include <vector>

namespace Grimward {

// A weapon holds at most one mod per shape.
enum class ModShape : int { Square = 0, Diamond = 1, Circle = 2, Arrow = 3, Triangle = 4, Cross = 5 };

template <> struct EnumNames<ModShape> {
    static constexpr EnumMember<ModShape> members[] = {
        {ModShape::Square, "Square"}, {ModShape::Diamond, "Diamond"},   {ModShape::Circle, "Circle"},
        {ModShape::Arrow, "Arrow"},   {ModShape::Triangle, "Triangle"}, {ModShape::Cross, "Cross"},
    };
};

struct ModStat {
    WeaponStatType type = WeaponStatType::Damage;
    float value = 0; // a percentage for most stats
};

// One of the factory's seven shared sets; mods of sets with the same type count together.
class ModSet {
public:
    ModSet(int modsQty, WeaponStatType type, float value) : modsQty(modsQty), type(type), value(value) {}

    int modsQty;         // mods needed for one bonus
    WeaponStatType type; // the stat the bonus raises
    float value;
};

// One weapon mod; referred to by identity, never copied.
class Mod {
public:
    int level = 0; // 0 to 14; shown as level + 1
    int stars = 0;
    ModShape shape = ModShape::Square;
    std::shared_ptr<const ModSet> set;
    ModStat primaryStat;
    std::vector<ModStat> secondaryStats; // in the order gained, at most 4
};

using ModList = std::vector<std::shared_ptr<Mod>>;

} // namespace Grimward
