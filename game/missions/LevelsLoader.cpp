/*
 * Turns the rows of the mission table into level collections. The rows are grouped into collection
 * blocks with mission blocks inside; a collection's keyword rows are read first and become
 * defaults, then each mission builds a level from those defaults and lets its own rows override
 * them. Levels are also registered in Level::ALL, where uid lookups find them. Unknown keywords
 * are logged and skipped, while a malformed cell throws and ends the load with an empty result.
 */
#include "game/missions/LevelsLoader.h"
#include "game/foundation/BasicReward.h"
#include "game/app/GameState.h"
#include "game/foundation/GrowingPrice.h"
#include "game/arsenal/ModReward.h"
#include "game/foundation/ParseUtils.h"
#include "game/foundation/Price.h"
#include "game/foundation/RandomRangeReward.h"
#include "game/arsenal/RewardContainer.h"
#include "game/foundation/StochasticReward.h"
#include "game/missions/Level.h"
#include "game/missions/LevelCollection.h"
#include "game/missions/SpeciesDB.h"

#include "engine/core/Debug.h"

#include <charconv>
#include <stdexcept>

namespace Grimward {

namespace {

// A fault of the table: the whole load stops.
struct TableError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The cell readers below go through this check, so a missing column becomes a TableError instead
// of a read past the end of the row.
const CSVValue& Cell(const CSVCells& row, size_t i) {
    if (i >= row.size()) throw TableError("row too short");
    return row[i];
}

// Refuses text and fractions alike: a cell holding 2.5 stops the load rather than being rounded.
int Whole(const CSVCells& row, size_t i) {
    const CSVValue& c = Cell(row, i);
    if (!c.IsInt()) throw TableError("whole number expected");
    return c.AsInt();
}

std::string Text(const CSVCells& row, size_t i) {
    return ParseUtils::ParseString(Cell(row, i));
}

// For names that may consist of digits, which arrive as numbers: a whole 12 becomes "12", while a
// fraction 1.5 becomes "1.500000" through std::to_string.
std::string RawText(const CSVCells& row, size_t i) {
    const CSVValue& c = Cell(row, i);
    if (c.IsText()) return c.AsText();
    return c.IsInt() ? std::to_string(c.AsInt()) : std::to_string(c.AsFloat());
}

// Accepts a numeric cell or text that is a number from its first to its last character. "1.5"
// gives 1.5, but "1.5s" leaves the s unread and throws, as does an empty text.
float Number(const CSVCells& row, size_t i) {
    const CSVValue& c = Cell(row, i);
    if (!c.IsText()) return c.AsFloat();
    const std::string& text = c.AsText();
    float value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) throw TableError("number expected");
    return value;
}

Item ItemCells(const CSVCells& row) {
    return ParseUtils::ParseItem(Text(row, 1), Whole(row, 2));
}

// Cell 0 is the keyword, and each further cell names one species of the room. The GameState
// catalogue is preferred when it is set; otherwise SpeciesDB is searched by prefab name. A name
// that search doesn't find is logged and still adds a null entry.
SpeciesRoom SpeciesCells(const CSVCells& row) {
    SpeciesRoom room;
    for (size_t i = 1; i < row.size(); ++i) {
        const std::string name = ParseUtils::ParseString(row[i]);
        std::shared_ptr<Species> species;
        if (GameState::Species) {
            species = GameState::Species->GetSpecies(name);
        } else {
            for (const auto& s : SpeciesDB::speciesDB)
                if (!species && s->prefabName == name) species = s;
            if (!species) Debug::Log("Species " + name + " not found");
        }
        room.push_back(species);
    }
    return room;
}

// Returns a reference into the row, so it is valid only as long as the row is. An empty row or one
// starting with a number yields the static empty string.
const std::string& Keyword(const CSVCells& row) {
    static const std::string none;
    return !row.empty() && row[0].IsText() ? row[0].AsText() : none;
}

// What a collection's keyword rows give its levels.
struct CollectionDefaults {
    std::shared_ptr<Price> energy;
    // One entry per refreshCost row, in table order.
    std::vector<Item> refreshSteps;
    int dailyWinsLimit = 0;
    int requiredWeaponsStars = 0;
    // Replaces the default of 4 that Level itself carries.
    int requiredWeaponsCount = 1;
    bool levelsReplayDisabled = false;
    bool ticketsDisabled = false;
    bool linkedLevelsDisabled = false;
};

// Some keywords set the collection, others only the defaults for its levels, and dailyWinsLimit
// sets both. frequencyDays is accepted without effect, which keeps it out of the unknown keyword
// log.
void ReadCollectionRow(LevelCollection& c, CollectionDefaults& d, const CSVCells& row) {
    const std::string& k = Keyword(row);
    if (k == "name")
        c.name = Text(row, 1);
    else if (k == "description")
        c.description = Text(row, 1);
    else if (k == "lockedBy")
        c.lockingLevelUid = Text(row, 1);
    else if (k == "showAtPlayerLevel")
        c.showAtPlayerLevel = Whole(row, 1);
    else if (k == "runDelayMinutes")
        c.runDelayMinutes = Whole(row, 1);
    else if (k == "durationHours")
        c.durationHours = Whole(row, 1);
    else if (k == "dailyWinsLimit")
        c.dailyWinsLimit = d.dailyWinsLimit = Whole(row, 1);
    else if (k == "requiredWeaponsStars")
        d.requiredWeaponsStars = Whole(row, 1);
    else if (k == "requiredWeaponsCount")
        d.requiredWeaponsCount = Whole(row, 1);
    else if (k == "requiredWeaponsTags")
        c.requiredWeaponsTags = ParseUtils::ParseEnumArray<WeaponTag>(row);
    else if (k == "daysAvailable")
        c.daysAvailable = ParseUtils::ParseEnumArray<DayOfWeek>(row);
    else if (k == "energy")
        d.energy = std::make_shared<Price>(ItemCells(row));
    else if (k == "refreshCost") {
        d.refreshSteps.push_back(ItemCells(row));
        c.containsRefreshableLevels = true;
    } else if (k == "sharedVictoryCount")
        c.sharedVictoryCount = true;
    else if (k == "collectionReplayDisabled")
        c.replayable = false;
    else if (k == "disableWeaponReuse")
        c.disableWeaponReuse = true;
    else if (k == "levelsReplayDisabled")
        d.levelsReplayDisabled = true;
    else if (k == "ticketsDisabled")
        d.ticketsDisabled = true;
    else if (k == "linkedLevelsDisabled")
        d.linkedLevelsDisabled = true;
    else if (k == "frequencyDays") {
    } else
        Debug::Log("Cant parse collection (" + c.name + ") keyword: " + k);
}

// Applies one row to a level already filled with the collection's defaults. Rooms and refresh
// steps go to the caller's lists, because they are put into the level only after the last row.
// SetTimeLimitAndDPS replaces the time limit from the mission's header row.
void ReadMissionRow(Level& level, const LevelCollection& c, RoomSpeciesList& rooms,
                    std::vector<Item>& refresh, const CSVCells& row) {
    const std::string& k = Keyword(row);
    if (k == "name")
        level.name = Text(row, 1);
    else if (k == "description")
        level.description = Text(row, 1);
    else if (k == "SetTimeLimitAndDPS")
        level.timeLimit = Number(row, 1);
    else if (k == "timeBonus")
        level.timeBonus = Number(row, 1);
    else if (k == "difficultyStartDelta") {
        level.difficultyStart = Number(row, 1);
        level.difficultyDelta = Number(row, 2);
    } else if (k == "requiredPlayerLevel")
        level.requiredPlayerLevel = Whole(row, 1);
    else if (k == "requiredWeaponsCount")
        level.requiredWeaponsCount = Whole(row, 1);
    else if (k == "requiredWeaponsStars")
        level.requiredWeaponsStars = Whole(row, 1);
    else if (k == "requiredWeaponsTags")
        level.requiredWeaponsTags = ParseUtils::ParseEnumArray<WeaponTag>(row);
    else if (k == "requiredCompletedLevel")
        level.additionalPrevLevelUid = Text(row, 1);
    else if (k == "room")
        rooms.push_back(SpeciesCells(row));
    else if (k == "reward") {
        // The value is dropped; the call is there to stop the load if this cell is missing or not
        // a whole number, before the reward is parsed.
        Whole(row, 3);
        level.reward->AddReward(ParseUtils::ParseStochasticReward(row));
    } else if (k == "rewardRange") {
        Whole(row, 3);
        level.reward->AddReward(ParseUtils::ParseRandomRangeReward(row));
    } else if (k == "rewardFirstTime") {
        // A first-time reward is checked one column earlier than the two kinds above, at cell 2.
        Whole(row, 2);
        level.firstTimeReward->AddReward(ParseUtils::ParseBasicReward(row));
    } else if (k == "mod")
        level.reward->AddReward(std::make_shared<ModReward>(Whole(row, 1), Whole(row, 2)));
    else if (k == "refreshCost")
        refresh.push_back(ItemCells(row));
    else if (k == "levelGeometry")
        level.customLevel = RawText(row, 1);
    else if (k == "levelEndRoom")
        level.endRoom = RawText(row, 1);
    else if (k == "perks")
        level.perksEnabled = true;
    else if (k == "infiniteHealth")
        level.invincibleHero = true;
    else if (k == "infiniteAmmo")
        level.infiniteAmmo = true;
    else if (k == "infiniteHealthAndAmmo")
        level.invincibleHero = level.infiniteAmmo = true;
    else if (k == "enemy")
        SpeciesCells(CSVCells{row[0], Cell(row, 1)});
    else if (k == "requiredWeapons") {
    } else
        Debug::Log("Cant parse level keyword: " + k + " collection: " + c.name);
}

// The collection's rows must all be read before the first mission, since each level copies the
// finished defaults. The id serves as the name until a name row replaces it.
std::shared_ptr<LevelCollection> ReadCollection(const Block& header, const std::vector<Block>& missions) {
    const std::string id = Text(header.args, 1);
    auto c = std::make_shared<LevelCollection>(id);
    c->Id = ParseUtils::ParseEnum<LevelCollectionId>(id);
    CollectionDefaults d;
    for (const CSVCells& row : *header.lines) ReadCollectionRow(*c, d, row);

    std::shared_ptr<Level> previous;
    for (const Block& mission : missions) {
        const CSVCells& args = mission.args;
        // Header cells 1 to 3 are the uid, the time limit and the enemy health scale.
        auto level = std::make_shared<Level>(Text(args, 1), float(Whole(args, 2)), float(Whole(args, 3)),
                                             RoomSpeciesList{});
        Level::ALL.push_back(level);
        // The first mission has no predecessor, so nothing before it can lock it. Later ones stay
        // locked until the mission above them is completed, unless linking is disabled.
        if (!d.linkedLevelsDisabled) level->prevLevel = previous;
        // Levels share one price object when the collection sets an energy cost; otherwise each
        // gets a price of zero, so the pointer is not null.
        level->requiredEnergy = d.energy ? d.energy : std::make_shared<Price>(ItemType::yellowEnergy, 0);
        level->refreshable = !d.refreshSteps.empty();
        // Each level gets its own GrowingPrice, so paying to refresh one doesn't move the price of
        // another.
        if (level->refreshable) level->refreshPrice = std::make_shared<GrowingPrice>(d.refreshSteps);
        level->requiredPlayerLevel = 0;
        level->requiredWeaponsCount = d.requiredWeaponsCount;
        level->requiredWeaponsStars = d.requiredWeaponsStars;
        level->requiredWeaponsTags = c->requiredWeaponsTags;
        level->dailyWinsLimit = d.dailyWinsLimit;
        level->replayable = !d.levelsReplayDisabled;
        level->ticketsSimAvailable = !d.ticketsDisabled;

        RoomSpeciesList rooms;
        std::vector<Item> ownRefresh;
        for (const CSVCells& row : *mission.lines) ReadMissionRow(*level, *c, rooms, ownRefresh, row);
        level->roomSpecies = std::move(rooms);
        // A mission's own refresh rows replace the collection's steps entirely. With two steps
        // from the collection and one from the mission, the price has that one step.
        if (!ownRefresh.empty()) {
            level->refreshable = true;
            level->refreshPrice = std::make_shared<GrowingPrice>(ownRefresh);
            c->containsRefreshableLevels = true;
        }
        c->AddLevel(level);
        // Taken from the first level, so it must follow AddLevel, which guarantees the list isn't
        // empty. If the first mission requires player level 5 and showAtPlayerLevel is 7, the
        // mismatch is only logged.
        c->requiredPlayerLevel = c->levels.front()->requiredPlayerLevel;
        if (c->showAtPlayerLevel > c->requiredPlayerLevel)
            Debug::Log("Collection " + c->name + " have showAtPlayerLevel greater then requiredPlayerLevel.");
        // Set even when linking is disabled; the check at the top of the loop decides whether it
        // is used.
        previous = level;
    }
    return c;
}

} // namespace

std::vector<std::shared_ptr<LevelCollection>> LevelsLoader::LoadBattles(std::string_view path) {
    return LoadBattles(CSVReader::ReadLevels(path));
}

std::vector<std::shared_ptr<LevelCollection>> LevelsLoader::LoadBattlesText(std::string_view text) {
    return LoadBattles(CSVReader::ReadLevelsText(text));
}

// Gives either the whole table or nothing: one exception discards the collections already read,
// logs the reason and returns an empty list.
std::vector<std::shared_ptr<LevelCollection>> LevelsLoader::LoadBattles(const std::vector<CSVCells>& rows) {
    std::vector<std::shared_ptr<LevelCollection>> result;
    try {
        // Looks only at the rows ahead of the first collection, because a mission there would have
        // no collection to belong to. Other rows in that place don't stop the load here.
        for (const CSVCells& row : rows) {
            if (Keyword(row) == kCollection) break;
            if (Keyword(row) == kMission) throw TableError("Mission before any Collection");
        }
        for (const auto& [header, missions] : ParseUtils::ParseBlocksHierarchy(rows, kCollection, kMission))
            result.push_back(ReadCollection(header, missions));
    } catch (const std::exception& e) {
        Debug::LogError(std::string("The mission table cannot be read: ") + e.what());
        return {};
    }
    return result;
}

} // namespace Grimward
