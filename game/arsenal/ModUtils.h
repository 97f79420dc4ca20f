#pragma once
#include "game/Prelude.h"
#include "game/arsenal/Mod.h"
#include "game/arsenal/WeaponStats.h"

#include <map>
#include <memory>
#include <vector>

namespace Grimward {

// How fitted mods change a weapon's figures.
class ModUtils {
public:
    // Summed modifiers by stat type; a missing type reads 0.
    class StatsModificators {
    public:
        std::map<WeaponStatType, float> modificators;

        void Add(WeaponStatType type, float value) { modificators[type] += value; }
        float operator[](WeaponStatType type) const {
            auto it = modificators.find(type);
            return it == modificators.end() ? 0.0f : it->second;
        }
    };

    // One entry per earned bonus: a set appears floor(count / modsQty) times.
    static std::vector<std::shared_ptr<const ModSet>> GetSets(const ModList& mods);
    static StatsModificators GetStatModificators(const ModList& mods);
    // The delta that the modifiers add to the stats before mods.
    static WeaponStats GetModStats(const WeaponStats& baseStats, const StatsModificators& modificators);
    static WeaponStats GetModStats(const WeaponStats& weaponStats, const ModList& mods);
    static WeaponStats ApplyModStats(const WeaponStats& baseStats, const ModList& mods);
};

} // namespace Grimward
