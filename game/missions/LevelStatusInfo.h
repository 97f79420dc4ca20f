/*
 * Pairs a level's start status with a text supplied by whoever builds it, and gives each status a
 * printable name.
 */
#pragma once
#include "game/Prelude.h"

#include "game/foundation/EnumNames.h"

#include <string>

namespace Grimward {

enum class LevelStatus {
    Locked = 0,
    CompletedAndLocked = 1,
    OutOfReplays = 2,
    OutOfReplaysRefreshable = 3,
    CooldownLocked = 4,
    WeaponsRequired = 5,
    Unlocked = 6,
};

// ToString takes its text from this table, so a status added to the enum needs a row here as well.
template <> struct EnumNames<LevelStatus> {
    static constexpr EnumMember<LevelStatus> members[] = {
        {LevelStatus::Locked, "Locked"},
        {LevelStatus::CompletedAndLocked, "CompletedAndLocked"},
        {LevelStatus::OutOfReplays, "OutOfReplays"},
        {LevelStatus::OutOfReplaysRefreshable, "OutOfReplaysRefreshable"},
        {LevelStatus::CooldownLocked, "CooldownLocked"},
        {LevelStatus::WeaponsRequired, "WeaponsRequired"},
        {LevelStatus::Unlocked, "Unlocked"},
    };
};
inline std::string ToString(LevelStatus value) {
    return std::string(EnumName(value));
}

// Whether a level may be started, and the reason shown to the player.
struct LevelStatusInfo {
    // Takes the text by value and moves it into the field, which spares a copy for temporary
    // strings.
    LevelStatusInfo(LevelStatus status, std::string description)
        : status(status), description(std::move(description)) {}

    LevelStatus status;
    std::string description;
};

} // namespace Grimward
