#pragma once
#include "game/Prelude.h"
#include "game/arsenal/Gear.h"
#include "game/foundation/CSVReader.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Grimward {

// Reads the gear table: one gear per row, then each row's recipe over the gears read.
class GearLoader {
public:
    static constexpr int kIngredients = 4;

    static std::vector<std::shared_ptr<Gear>> Load(std::string_view path);
    static std::vector<std::shared_ptr<Gear>> Parse(const std::vector<CSVRow>& rows);
    static std::optional<Recipe> ParseRecipe(const CSVRow& row,
                                             const std::vector<std::shared_ptr<Gear>>& gears);
};

} // namespace Grimward
