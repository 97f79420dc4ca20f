/*
 * Numbers the events of the parameterless bus and lists their names for lookup by value or text.
 * The enum and the table are separate lists that must be kept in step by hand, since a key added
 * only to the enum has no name.
 */
#pragma once
#include "game/Prelude.h"
#include "game/foundation/EnumNames.h"

namespace Grimward {

// Keys of the parameterless event bus. GameStarted and CampaignStarted are one key on purpose.
enum class ZVEvent : int {
    // As the two are equal, code that receives the value cannot tell which one was meant, and a
    // switch cannot have a case for both.
    GameStarted = 0,
    CampaignStarted = 0,
    // The values run without gaps up to 21, which makes 22 the next free one.
    WarehouseStarted = 1,
    VivadoviStarted = 2,
    TowerStarted = 3,
    ChallengeStarted = 4,
    BaseViravStarted = 5,
    CombatStarted = 6,
    LoadOutOpened = 7,
    // Completion keys have no fixed distance from their start keys: CampaignStarted to
    // CampaignLevelCompleted is 8 apart, VivadoviStarted to VivadoviLevelCompleted 7. Match them
    // by name, not by arithmetic.
    CampaignLevelCompleted = 8,
    VivadoviLevelCompleted = 9,
    TowerLevelCompleted = 10,
    ChallengeLevelCompleted = 11,
    BaseViravLevelCompleted = 12,
    CombatEnded = 13,
    MapOpened = 14,
    MapClosed = 15,
    ChapterCompleted = 16,
    WeaponUpgraded = 17,
    IdleRewardCollected = 18,
    DailyAchievementFinished = 19,
    EnemyKilled = 20,
    WeaponListUpdated = 21,
};

// There are 23 names for 22 values, so a walk over the table meets value 0 twice. GameStarted has
// to stay ahead of CampaignStarted to remain the name given for 0.
template <> struct EnumNames<ZVEvent> {
    // A value's name is its first member; CampaignStarted still parses by name.
    static constexpr EnumMember<ZVEvent> members[] = {
        {ZVEvent::GameStarted, "GameStarted"},
        {ZVEvent::CampaignStarted, "CampaignStarted"},
        {ZVEvent::WarehouseStarted, "WarehouseStarted"},
        {ZVEvent::VivadoviStarted, "VivadoviStarted"},
        {ZVEvent::TowerStarted, "TowerStarted"},
        {ZVEvent::ChallengeStarted, "ChallengeStarted"},
        {ZVEvent::BaseViravStarted, "BaseViravStarted"},
        {ZVEvent::CombatStarted, "CombatStarted"},
        {ZVEvent::LoadOutOpened, "LoadOutOpened"},
        {ZVEvent::CampaignLevelCompleted, "CampaignLevelCompleted"},
        {ZVEvent::VivadoviLevelCompleted, "VivadoviLevelCompleted"},
        {ZVEvent::TowerLevelCompleted, "TowerLevelCompleted"},
        {ZVEvent::ChallengeLevelCompleted, "ChallengeLevelCompleted"},
        {ZVEvent::BaseViravLevelCompleted, "BaseViravLevelCompleted"},
        {ZVEvent::CombatEnded, "CombatEnded"},
        {ZVEvent::MapOpened, "MapOpened"},
        {ZVEvent::MapClosed, "MapClosed"},
        {ZVEvent::ChapterCompleted, "ChapterCompleted"},
        {ZVEvent::WeaponUpgraded, "WeaponUpgraded"},
        {ZVEvent::IdleRewardCollected, "IdleRewardCollected"},
        {ZVEvent::DailyAchievementFinished, "DailyAchievementFinished"},
        {ZVEvent::EnemyKilled, "EnemyKilled"},
        {ZVEvent::WeaponListUpdated, "WeaponListUpdated"},
    };
};

} // namespace Grimward
