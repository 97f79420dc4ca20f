#pragma once
#include "game/Prelude.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Grimward {

class Store;
class CSVValue;
using CSVCells = std::vector<CSVValue>;

// Reads the configured store categories from the block table "Configs/store".
class StoreLoader {
public:
    static std::vector<std::shared_ptr<Store>> LoadStoreContent(std::string_view filename);
    // The same from rows already read (tests, the reader above).
    static std::vector<std::shared_ptr<Store>> LoadStoreRows(const std::vector<CSVCells>& rows);
};

} // namespace Grimward
