#pragma once
#include "game/Prelude.h"
#include "game/foundation/CSVReader.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Grimward {

class LevelCollection;

// Vestigial: kept from the design; nothing in the game reaches it.
// Reader of the older mission table: "Collection" blocks of keyword rows, each followed by its
// "Mission" blocks. Every level read is also added to Level::ALL.
class LevelsLoader {
public:
    static constexpr const char* kCollection = "Collection";
    static constexpr const char* kMission = "Mission";

    static std::vector<std::shared_ptr<LevelCollection>> LoadBattles(std::string_view path);
    // The same from the table's text. A table fault (a short row, a text where a whole number is
    // needed, a mission before any collection) logs an error and gives nothing.
    static std::vector<std::shared_ptr<LevelCollection>> LoadBattlesText(std::string_view text);
    static std::vector<std::shared_ptr<LevelCollection>> LoadBattles(const std::vector<CSVCells>& rows);

    LevelsLoader() = delete;
};

} // namespace Grimward
