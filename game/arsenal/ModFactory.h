#pragma once
#include "game/Prelude.h"
#include "game/arsenal/Mod.h"
#include "game/foundation/Price.h"

#include "engine/core/Random.h"

#include <array>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace Grimward {

// Generates and upgrades mods; built once by GameState and reached as GameState::Mods.
class ModFactory {
public:
    struct PrimaryStatValue {
        float start = 0;
        float rate = 0;
        // start + rate x level up to 13; above, the value one level lower grown by a fifth.
        float GetValue(int level) const;
    };

    static constexpr int modLevelCap = 14;
    static constexpr int kStarRows = 6;
    static constexpr int kLevelColumns = 15;

    static inline ModFactory* ME = nullptr;

    ModFactory();
    ~ModFactory();
    ModFactory(const ModFactory&) = delete;
    ModFactory& operator=(const ModFactory&) = delete;

    std::shared_ptr<Mod> GenerateMod();
    // The bounds are not applied: rewards get the factory's own star weights.
    std::shared_ptr<Mod> GenerateMod(int minStars, int maxStars);

    bool Upgrade(Mod& mod);
    Price GetUpgradeCost(const Mod& mod) const;
    ModStat GenerateSecondary(const Mod& mod);
    float GetSecondaryDelta(WeaponStatType type);

    // The factory's own generator; tests reseed it.
    static SystemRandom& random();

    std::array<std::array<int, kLevelColumns>, kStarRows> upgradeCost{};
    std::array<int, kStarRows> removeCost{};
    std::map<WeaponStatType, std::array<PrimaryStatValue, kStarRows>> primaryStats;
    std::map<WeaponStatType, std::pair<float, float>> secondariesDelta;
    std::map<ModShape, std::vector<WeaponStatType>> possiblePrimaries;
    std::vector<std::shared_ptr<const ModSet>> modSets;
};

} // namespace Grimward
