/*
 * Turns a table with one column per weapon into WeaponGears objects, resolving each gear name
 * through the GearManager. Load reads the table and hands it to Parse with the global manager;
 * Parse cuts each column into runs of kSlots cells, one run per tier from the top down.
 */
#include "game/arsenal/WeaponGearLoader.h"
#include "game/arsenal/GearManager.h"
#include "game/app/GameState.h"

#include "engine/core/Debug.h"

namespace Grimward {

std::map<std::string, std::shared_ptr<WeaponGears>> WeaponGearLoader::Load(std::string_view path) {
    // Without a manager no name can be resolved, so the table is not read and the map is empty.
    if (!GameState::GearManager) return {};
    return Parse(CSVReader::ReadColumns(path), *GameState::GearManager);
}

std::map<std::string, std::shared_ptr<WeaponGears>>
WeaponGearLoader::Parse(const std::unordered_map<std::string, CSVCells>& columns, const GearManager& gears) {
    std::map<std::string, std::shared_ptr<WeaponGears>> result;
    for (const auto& [key, cells] : columns) {
        std::vector<WeaponGears::Tier> tiers;
        // Integer division drops a partial tier: 14 cells give 14 / 6 * 6 = 12, so two tiers are
        // built and 2 cells are only logged.
        const size_t whole = cells.size() / WeaponGears::kSlots * WeaponGears::kSlots;
        if (whole != cells.size())
            Debug::Log("Weapon gears of " + key + ": " + std::to_string(cells.size() - whole) +
                       " gears past the last whole tier are left out");
        for (size_t start = 0; start < whole; start += WeaponGears::kSlots) {
            WeaponGears::Tier tier;
            for (size_t i = 0; i < size_t(WeaponGears::kSlots); ++i) {
                const CSVValue& cell = cells[start + i];
                tier[i] = std::make_shared<GearSlot>(gears.GetGearByName(cell.IsText() ? cell.AsText() : ""));
            }
            tiers.push_back(std::move(tier));
        }
        result[key] = std::make_shared<WeaponGears>(std::move(tiers));
    }
    return result;
}

} // namespace Grimward
