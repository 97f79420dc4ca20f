/*
 * Turns the rows of the store table into Store objects with their packages. Rows are grouped into
 * Category blocks with Package blocks inside them, and each block's rows are then read by the
 * keyword in their first cell. The row helpers check a row's shape before they change anything, so
 * a bad row costs a warning and the setting keeps its earlier value. Blocks without a name and
 * packages without a product are left out, while the rest of the table still loads.
 */
#include "game/meta/StoreLoader.h"
#include "game/foundation/BasicReward.h"
#include "game/foundation/CSVReader.h"
#include "game/foundation/Item.h"
#include "game/foundation/ParseUtils.h"
#include "game/meta/Package.h"
#include "game/meta/Store.h"

#include "engine/core/Debug.h"

#include <stdexcept>

namespace Grimward {

namespace {

// The name cell of a block row (after its keyword): present and text.
bool NameOf(const Block& block, std::string& name) {
    // args[0] is the keyword itself, so the name is the second cell.
    if (block.args.size() < 2 || !block.args[1].IsText()) return false;
    name = block.args[1].AsText();
    return !name.empty();
}

// A row "<key>,<item type>,<int>"; false for a row of another shape.
bool ItemRow(const CSVCells& row, Item& item) {
    // The amount must be an integer cell; a row with text or a fraction there is refused before
    // item is touched.
    if (row.size() < 3 || !row[1].IsText() || !row[2].IsInt()) return false;
    item = ParseUtils::ParseItem(row[1].AsText(), row[2].AsInt());
    return true;
}

// Leaves value alone on failure, which is what lets a default or an inherited limit survive an
// unreadable row.
bool IntRow(const CSVCells& row, int& value) {
    if (row.size() < 2 || !row[1].IsInt()) return false;
    value = row[1].AsInt();
    return true;
}

bool TextRow(const CSVCells& row, std::string& text) {
    if (row.size() < 2 || !row[1].IsText()) return false;
    // A broken escape spoils its row only, not the store and the start with it.
    try {
        text = ParseUtils::ParseString(row[1]);
    } catch (const std::invalid_argument&) {
        return false;
    }
    return true;
}

void Skipped(const std::string& where, const CSVCells& row) {
    // The row is named by its keyword, or by "?" when the first cell is absent or not text.
    Debug::LogWarning("Store table: unreadable row skipped in " + where + ": " +
                      (row.empty() || !row[0].IsText() ? std::string("?") : row[0].AsText()));
}

} // namespace

std::vector<std::shared_ptr<Store>> StoreLoader::LoadStoreContent(std::string_view filename) {
    return LoadStoreRows(CSVReader::ReadLevels(filename));
}

std::vector<std::shared_ptr<Store>> StoreLoader::LoadStoreRows(const std::vector<CSVCells>& rows) {
    std::vector<std::shared_ptr<Store>> result;
    // A Package block before any Category block belongs to nothing.
    size_t firstCategory = rows.size();
    // Looks for the first Category row. If there is none, firstCategory stays at rows.size(), the
    // body below is empty and so is the result.
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].empty() || !rows[i][0].IsText()) continue;
        if (rows[i][0].AsText() == "Category") {
            firstCategory = i;
            break;
        }
        if (rows[i][0].AsText() == "Package")
            Debug::LogWarning("Store table: a Package before any Category is skipped");
    }
    // With four rows and the first Category at index 2, the body holds rows 2 and 3.
    const std::vector<CSVCells> body(rows.begin() + static_cast<std::ptrdiff_t>(firstCategory), rows.end());
    for (const auto& [categoryBlock, packageBlocks] :
         ParseUtils::ParseBlocksHierarchy(body, "Category", "Package")) {
        std::string name;
        // Skipping the category skips its packages too, since they are read further down in this
        // same pass.
        if (!NameOf(categoryBlock, name)) {
            Debug::LogWarning("Store table: a Category without a name is skipped");
            continue;
        }
        auto store = std::make_shared<Store>(name);
        // Lets the store take part in saving and loading, which Store refuses while this is false.
        store->configured = true;
        // Added before its packages are read, so a category that ends up with none is still
        // returned. The list shares the object and sees the packages added later.
        result.push_back(store);
        std::vector<Item> refreshCost;
        // The limit for packages that set none of their own; it stays 0 without a purchaseLimit
        // row in the category.
        int categoryLimit = 0;
        for (const CSVCells& row : *categoryBlock.lines) {
            const std::string key = row.empty() || !row[0].IsText() ? std::string() : row[0].AsText();
            Item item;
            // Stays true for a keyword that matches no branch, so unknown rows pass without a
            // warning. In the item branches the comma expression always yields true, and && runs
            // it only after the row was read, so a bad row adds nothing.
            bool ok = true;
            if (key == "refreshFrequency")
                ok = IntRow(row, store->refreshFrequency);
            else if (key == "refreshCost")
                ok = ItemRow(row, item) && (refreshCost.push_back(item), true);
            else if (key == "purchaseLimit")
                ok = IntRow(row, categoryLimit);
            if (!ok) Skipped(name, row);
        }
        // Each refreshCost row adds one entry, in table order. Without such a row refreshPrice
        // stays null and the category cannot be restocked by hand.
        if (!refreshCost.empty())
            store->refreshPrice = std::make_shared<GrowingPrice>(std::span<const Item>(refreshCost));

        for (const Block& block : packageBlocks) {
            std::string packageName;
            if (!NameOf(block, packageName)) {
                Debug::LogWarning("Store table: a Package without a name is skipped in " + name);
                continue;
            }
            // The category's limit is set before the package's rows are read, so that a
            // purchaseLimit row can replace it. With a category limit of 5, a package with a row
            // of 2 gets 2, and one with no row or an unreadable one keeps 5.
            auto package = std::make_shared<Package>(packageName);
            package->purchaseLimit = categoryLimit;
            std::vector<Item> cost;
            // A repeated cost row adds a further price entry, while a repeated product row
            // replaces the earlier product.
            for (const CSVCells& row : *block.lines) {
                const std::string key = row.empty() || !row[0].IsText() ? std::string() : row[0].AsText();
                Item item;
                std::string text;
                bool ok = true;
                if (key == "subtitle")
                    ok = TextRow(row, package->subtitle);
                else if (key == "shortDescription")
                    ok = TextRow(row, package->shortDescription);
                else if (key == "description")
                    ok = TextRow(row, package->description);
                else if (key == "purchaseLimit")
                    ok = IntRow(row, package->purchaseLimit);
                else if (key == "cover")
                    ok = TextRow(row, package->coverName);
                else if (key == "cost")
                    ok = ItemRow(row, item) && (cost.push_back(item), true);
                else if (key == "product")
                    ok = ItemRow(row, item) && (package->product = std::make_shared<BasicReward>(item), true);
                if (!ok) Skipped(packageName, row);
            }
            // Tested only after all rows are read, since the product row may stand anywhere in the
            // block. An unreadable product row counts as none.
            if (!package->product) {
                Debug::LogWarning("Store table: package " + packageName + " has no product and is skipped");
                continue;
            }
            // Without a cost row the package is a gift.
            if (!cost.empty()) package->price = std::make_shared<GrowingPrice>(std::span<const Item>(cost));
            store->packages.push_back(package);
        }
    }
    return result;
}

} // namespace Grimward
