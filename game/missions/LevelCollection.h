/*
 * Declares a named, ordered group of levels together with the rules they share. The collection
 * owns its levels through shared pointers while each level points back weakly, so the two don't
 * keep each other alive. Most fields are filled from the mission table by LevelsLoader, while the
 * win count, used weapons and next attempt time change during play.
 */
#pragma once
#include "game/Prelude.h"

#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"
#include "game/arsenal/WeaponTag.h"
#include "game/foundation/EnumNames.h"

#include <memory>
#include <string>
#include <vector>

namespace Grimward {

class Level;
class Weapon;

enum class LevelCollectionId {
    None = 0,
    Act0_Campaign = 1,
    Act1_Campaign = 2,
    Act1_Regulation = 3,
    Act1_Ladder = 4,
    Act1_Mods = 5,
    Act1_Rift = 6,
    Event = 7,
    Challenge = 8,
    StoryMissions = 9,
    Act0_Armory = 10,
};

// Name table behind ToString; the loader also parses a collection's id from the table into this
// enum, so a new id needs a row here too.
template <> struct EnumNames<LevelCollectionId> {
    static constexpr EnumMember<LevelCollectionId> members[] = {
        {LevelCollectionId::None, "None"},
        {LevelCollectionId::Act0_Campaign, "Act0_Campaign"},
        {LevelCollectionId::Act1_Campaign, "Act1_Campaign"},
        {LevelCollectionId::Act1_Regulation, "Act1_Regulation"},
        {LevelCollectionId::Act1_Ladder, "Act1_Ladder"},
        {LevelCollectionId::Act1_Mods, "Act1_Mods"},
        {LevelCollectionId::Act1_Rift, "Act1_Rift"},
        {LevelCollectionId::Event, "Event"},
        {LevelCollectionId::Challenge, "Challenge"},
        {LevelCollectionId::StoryMissions, "StoryMissions"},
        {LevelCollectionId::Act0_Armory, "Act0_Armory"},
    };
};
inline std::string ToString(LevelCollectionId value) {
    return std::string(EnumName(value));
}

template <> struct EnumNames<DayOfWeek> {
    static constexpr EnumMember<DayOfWeek> members[] = {
        {DayOfWeek::Sunday, "Sunday"},     {DayOfWeek::Monday, "Monday"},     {DayOfWeek::Tuesday, "Tuesday"},
        {DayOfWeek::Wednesday, "Wednesday"}, {DayOfWeek::Thursday, "Thursday"}, {DayOfWeek::Friday, "Friday"},
        {DayOfWeek::Saturday, "Saturday"},
    };
};

// Older grouping of levels with shared unlock, replay, daily-win and cooldown rules. Cooldowns run on
// the device's local clock.
class LevelCollection : public std::enable_shared_from_this<LevelCollection> {
public:
    explicit LevelCollection(std::string name);

    LevelCollectionId Id = LevelCollectionId::None;
    std::string name;
    std::string description;
    std::vector<std::shared_ptr<Level>> levels;
    bool replayable = true;
    // When set, a win in one level counts for all of them, since dailyWinsCount is copied into
    // each level.
    bool sharedVictoryCount = false;
    int showAtPlayerLevel = 0;
    int requiredPlayerLevel = 0;
    // Looked up in Level::ALL, so the locking level may belong to another collection.
    std::string lockingLevelUid; // empty: none
    std::vector<WeaponTag> requiredWeaponsTags;
    // Minutes of waiting after a win; 0 starts no cooldown. With 30, a win at 12:00 blocks the
    // levels until 12:30.
    int runDelayMinutes = 0;
    int dailyWinsCount = 0;
    int dailyWinsLimit = 0;
    int durationHours = 0;
    bool containsRefreshableLevels = false;
    std::vector<DayOfWeek> daysAvailable; // empty: every day
    bool disableWeaponReuse = false;
    // SetUsedWeapons adds to this list without clearing it, skips null entries and keeps
    // duplicates.
    std::vector<std::shared_ptr<Weapon>> usedWeapons;
    DateTime nextAttemptTime;

    void AddLevel(const std::shared_ptr<Level>& level);
    // Throws std::out_of_range for an index outside the list.
    const std::shared_ptr<Level>& operator[](int index) const { return levels.at(index); }
    auto begin() const { return levels.begin(); }
    auto end() const { return levels.end(); }
    int levelsCount() const { return static_cast<int>(levels.size()); }

    bool unlocked() const;
    bool isAllLevelsCompleted() const;
    int completedCount() const;
    float completedRate() const;
    int attemptsLeft() const { return dailyWinsLimit - dailyWinsCount; }
    TimeSpan timeToNextAttempt() const;
    bool isCooldownLocked() const;

    // Clears only the collection's own count; the levels' counts and the cooldown stay as they
    // are.
    void Reset() { dailyWinsCount = 0; }
    std::shared_ptr<Level> GetFirstUnfinishedLevel() const;
    std::shared_ptr<Level> GetFirstPotentialyAvailableLevel() const;
    bool IsLevelAvailable(int levelID) const;
    void SetUsedWeapons(const std::vector<std::shared_ptr<Weapon>>& weapons);

    void LevelCompleted();
    void OnLevelRefresh();
};

} // namespace Grimward
