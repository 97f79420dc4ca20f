/*
 * Turns the rows of a CSV table into shared Gear objects and links them through their recipes.
 * Load reads the file and hands its rows to Parse, which makes two passes: the first creates the
 * gears, the second resolves ingredient names against that finished list. Recipes hold shared
 * pointers to the same objects that Parse returns.
 */
#include "game/arsenal/GearLoader.h"
#include "game/foundation/ParseUtils.h"

#include "engine/core/Debug.h"

#include <algorithm>

namespace Grimward {

namespace {

// The pointer refers into the row and is valid only as long as the row is; null means the column
// is absent.
const CSVValue* Cell(const CSVRow& row, const std::string& key) {
    auto it = row.find(key);
    return it == row.end() ? nullptr : &it->second;
}

// A cell that is present but not an integer also yields the fallback.
int IntOr(const CSVRow& row, const std::string& key, int fallback) {
    const CSVValue* cell = Cell(row, key);
    return cell && cell->IsInt() ? cell->AsInt() : fallback;
}

std::string TextOf(const CSVRow& row, const std::string& key) {
    const CSVValue* cell = Cell(row, key);
    if (!cell) return "";
    return cell->IsText() ? cell->AsText() : "";
}

} // namespace

std::vector<std::shared_ptr<Gear>> GearLoader::Load(std::string_view path) {
    return Parse(CSVReader::Read(path));
}

std::vector<std::shared_ptr<Gear>> GearLoader::Parse(const std::vector<CSVRow>& rows) {
    std::vector<std::shared_ptr<Gear>> gears;
    // All gears must exist before any recipe is parsed, because a recipe may name a gear from a
    // later row.
    for (const CSVRow& row : rows)
        gears.push_back(std::make_shared<Gear>(TextOf(row, "Gear"),
                                               ParseUtils::ParseEnum<ItemType>(TextOf(row, "UID")),
                                               IntOr(row, "Min level", 0)));
    for (const CSVRow& row : rows) {
        auto recipe = ParseRecipe(row, gears);
        if (!recipe) continue;
        const ItemType type = ParseUtils::ParseEnum<ItemType>(TextOf(row, "UID"));
        auto owner =
            std::find_if(gears.begin(), gears.end(), [type](const auto& g) { return g->gearType == type; });
        if (owner != gears.end()) (*owner)->SetRecipe(std::move(*recipe));
    }
    return gears;
}

std::optional<Recipe> GearLoader::ParseRecipe(const CSVRow& row,
                                              const std::vector<std::shared_ptr<Gear>>& gears) {
    const CSVValue* credits = Cell(row, "Credits");
    // A row without an integer price has no recipe at all, which leaves its gear uncraftable.
    if (!credits || !credits->IsInt()) return std::nullopt;
    Recipe recipe;
    recipe.credits = Item(ItemType::credits, credits->AsInt());
    for (int k = 1; k <= kIngredients; ++k) {
        const std::string name = TextOf(row, "Ingredient " + std::to_string(k));
        // The first blank name ends the list, so ingredients must fill the columns from 1 without
        // gaps.
        if (name.empty()) break;
        auto gear = std::find_if(gears.begin(), gears.end(), [&](const auto& g) { return g->name == name; });
        // An unknown name is logged and dropped, while the remaining ingredients are still read.
        if (gear == gears.end()) {
            Debug::LogError("Wrong name " + name + " in a recipe");
            continue;
        }
        recipe.Add(*gear, IntOr(row, "Amount " + std::to_string(k), 0));
    }
    return recipe;
}

} // namespace Grimward
