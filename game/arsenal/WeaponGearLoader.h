#pragma once
#include "game/Prelude.h"
#include "game/arsenal/WeaponGears.h"
#include "game/foundation/CSVReader.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Grimward {

class GearManager;

// Vestigial: kept from the design; nothing in the game reaches it.
// Reads the weapon-gear table: one column per weapon key, gear names six per tier.
class WeaponGearLoader {
public:
    static std::map<std::string, std::shared_ptr<WeaponGears>> Load(std::string_view path);
    static std::map<std::string, std::shared_ptr<WeaponGears>>
    Parse(const std::unordered_map<std::string, CSVCells>& columns, const GearManager& gears);
};

} // namespace Grimward
