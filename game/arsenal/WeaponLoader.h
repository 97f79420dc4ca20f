#pragma once
#include "game/Prelude.h"
#include "game/arsenal/WeaponProto.h"
#include "game/foundation/CSVReader.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Grimward {

// Reads the weapon catalogue and the shared level price list.
class WeaponLoader {
public:
    static std::vector<std::shared_ptr<WeaponProto>> Load(std::string_view path,
                                                          std::string_view weaponLevelsPath);
    static std::vector<Price> LoadWeaponUpgradePrice(std::string_view weaponLevelsPath);

    // The same over rows already read; tests feed small tables this way.
    static std::vector<std::shared_ptr<WeaponProto>>
    ParseWeapons(const std::vector<CSVRow>& rows, std::shared_ptr<const std::vector<Price>> levelPrices);
    static std::vector<Price> ParseWeaponUpgradePrice(const std::vector<CSVRow>& rows);
};

} // namespace Grimward
