/*
 * Keeps an ordered list of levels and answers questions about progress, unlocking and cooldown
 * from their current state. A won level calls LevelCompleted and a refreshed one OnLevelRefresh,
 * and with a shared victory count both copy the collection's count into its levels.
 */
#include "game/missions/LevelCollection.h"

#include "engine/core/Clock.h"
#include "game/missions/Level.h"

namespace Grimward {

LevelCollection::LevelCollection(std::string name) : name(std::move(name)) {}

// The collection must already be held by a shared_ptr; otherwise weak_from_this is empty and the
// level can't report its wins.
void LevelCollection::AddLevel(const std::shared_ptr<Level>& level) {
    level->owner = weak_from_this();
    levels.push_back(level);
}

bool LevelCollection::unlocked() const {
    return lockingLevelUid.empty() || Level::IsLevelCompleted(lockingLevelUid);
}

// True for an empty collection, as 0 equals 0.
bool LevelCollection::isAllLevelsCompleted() const {
    return completedCount() == levelsCount();
}

int LevelCollection::completedCount() const {
    int count = 0;
    for (const auto& level : levels)
        if (level->isCompleted()) ++count;
    return count;
}

float LevelCollection::completedRate() const {
    return levels.empty() ? 0.0f : static_cast<float>(completedCount()) / static_cast<float>(levelsCount());
}

TimeSpan LevelCollection::timeToNextAttempt() const {
    return nextAttemptTime - Clock::Now();
}

bool LevelCollection::isCooldownLocked() const {
    return timeToNextAttempt() > TimeSpan();
}

std::shared_ptr<Level> LevelCollection::GetFirstUnfinishedLevel() const {
    for (const auto& level : levels)
        if (!level->isCompleted()) return level;
    return nullptr;
}

// Each match replaces the one before, so the result is the last open level in list order, or null
// if none is open.
std::shared_ptr<Level> LevelCollection::GetFirstPotentialyAvailableLevel() const {
    std::shared_ptr<Level> found;
    for (const auto& level : levels) {
        if (level->lockedByPreviousLevel() || level->lockedByAdditionalLevel()) continue;
        if (!level->isCompleted() || level->replayable) found = level;
    }
    return found;
}

// The index counts from zero: level 3 opens once levels[2] is completed.
bool LevelCollection::IsLevelAvailable(int levelID) const {
    if (levelID == 0) return true;
    if (levelID < 1 || levelID > levelsCount()) return false;
    return levels[levelID - 1]->isCompleted();
}

void LevelCollection::SetUsedWeapons(const std::vector<std::shared_ptr<Weapon>>& weapons) {
    for (const auto& weapon : weapons)
        if (weapon) usedWeapons.push_back(weapon);
}

// A new win restarts the cooldown from the present moment.
void LevelCollection::LevelCompleted() {
    if (sharedVictoryCount) {
        ++dailyWinsCount;
        for (const auto& level : levels) level->dailyWinsCount = dailyWinsCount;
    }
    if (runDelayMinutes > 0) nextAttemptTime = Clock::Now() + TimeSpan::FromMinutes(runDelayMinutes);
}

void LevelCollection::OnLevelRefresh() {
    if (!sharedVictoryCount) return;
    dailyWinsCount = 0;
    for (const auto& level : levels) level->dailyWinsCount = 0;
}

} // namespace Grimward
