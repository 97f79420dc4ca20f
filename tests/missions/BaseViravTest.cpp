/*
 * Plays the 23-room daily map on its activity object, then through a whole LevelManager. Executing
 * an Enemy room selects it and builds its battle level; the MissionResults handed to
 * OnLevelCompleted then moves the run one line on, or leaves it in place after a loss. The current
 * line is a static of ViravBaseRoom, shared by every activity alive, so a value left by one object
 * is seen by the next. The hub tests reach their progress through campaign steps, save to JSON and
 * load into a second LevelManager to see what unlocks and what comes back.
 */
#include "game/missions/activities/BaseViravDailyActivity.h"

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "game/arsenal/Weapon.h"
#include "game/combat/battle/Perk.h"
#include "game/combat/battle/PerkManager.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/ZVTimer.h"
#include "game/hive/TheHiveCombatManager.h"
#include "game/hive/TheHiveGrid.h"
#include "game/missions/activities/IdleActivity.h"
#include "game/missions/Level.h"
#include "game/missions/activities/LevelManager.h"
#include "tests/missions/MissionsFixture.h"

#include <algorithm>
#include <map>

namespace Grimward {
namespace {

using Status = ViravBaseRoomStatus;

// Gives each test one unlocked activity with a new map. Room types and hard flags are drawn at
// random, so a test that needs a certain kind of room writes the field before it executes the
// room.
class BaseViravTest : public MissionsFixture {
protected:
    void SetUp() override {
        MissionsFixture::SetUp();
        idle = std::make_shared<IdleActivity>(GameState::profile);
        // The 4 is the progress at which the activity unlocks. The event below reports that
        // progress, and the unlock creates the map, so Room() can be used only after it.
        baseVirav = std::make_unique<BaseViravDailyActivity>(4, idle);
        EventManager::TriggerEventGameProgressUpdated(4);
    }
    void TearDown() override {
        // The activity goes before the base fixture takes down its own state.
        baseVirav.reset();
        MissionsFixture::TearDown();
    }
    // Dereferences the lookup without a check, so the id has to be one of the map's, 0 to 22.
    ViravBaseRoom& Room(int id) { return *baseVirav->GetRoom(id); }
    // Enters an Enemy room and wins it with the given loadout and health left.
    void Win(int id, std::vector<std::shared_ptr<Weapon>> weapons = {}, float health = 50) {
        // Whether the room can be reached is not looked at, so a test may win a room on a line it
        // has just set by hand. ExecuteRoom has to come before OnLevelCompleted, because the
        // result is credited to the selected room.
        ViravBaseRoom& room = Room(id);
        room.roomType = ViravBaseRoomType::Enemy;
        room.ExecuteRoom();
        MissionResults results;
        results.status = MissionStatus::Win;
        // Pads the loadout to three slots with null: {rifle} becomes {rifle, null, null}. Null
        // slots are not counted as used weapons, so this win adds one entry, not three.
        weapons.resize(3);
        results.weapons = WeaponSet(weapons);
        results.health = health;
        baseVirav->OnLevelCompleted(results);
    }
    std::vector<Status> Statuses(std::initializer_list<int> ids) {
        std::vector<Status> out;
        for (int id : ids) out.push_back(Room(id).status());
        return out;
    }

    std::shared_ptr<IdleActivity> idle;
    std::unique_ptr<BaseViravDailyActivity> baseVirav;
};

// Sixty seeded maps are drawn, since one map could meet the placement rules by luck. The seed is
// set just before CreateMap and named in the hard-room message, so a failing map can be drawn
// again.
TEST_F(BaseViravTest, MapInvariantsOverManySeeds) {
    GameState::profile->SetProgress(30);
    const size_t unlocked = GameState::Species->GetUnlockedSpecies().size();
    ASSERT_GE(unlocked, 2u);
    for (int seed = 1; seed <= 60; ++seed) {
        Random::InitState(seed);
        baseVirav->CreateMap();
        ASSERT_EQ(baseVirav->viravBaseRooms.size(), 23u);
        std::map<int, int> hardPerLine, enemiesOnLine;
        int armoriesLow = 0, armoriesHigh = 0, medbays = 0;
        for (const auto& room : baseVirav->viravBaseRooms) {
            if (room->hard) ++hardPerLine[room->line];
            // Armories are counted in two halves of the map because each half must hold exactly
            // one; a single total of 2 would also accept both in the same half.
            if (room->roomType == ViravBaseRoomType::Armory) ++(room->id <= 9 ? armoriesLow : armoriesHigh);
            if (room->roomType == ViravBaseRoomType::MedBay) {
                ++medbays;
                EXPECT_GE(room->id, 10);
                EXPECT_LE(room->id, 14);
            }
            if (room->roomType == ViravBaseRoomType::Armory) {
                EXPECT_TRUE((room->id >= 5 && room->id <= 9) || (room->id >= 15 && room->id <= 19))
                    << room->id;
            }
            const int expected = room->line <= 4 ? 1 : (room->line <= 8 ? 2 : 3);
            // Fewer unlocked species than the line asks for: every unlocked one.
            EXPECT_EQ(room->roomSpecies.size(), std::min(size_t(expected), unlocked)) << "room " << room->id;
            // At a profile progress of 30 the power depends on the hard flag and not on the line:
            // 61 for a plain room and 30 more for a hard one.
            EXPECT_FLOAT_EQ(room->recommendedPower(), room->hard ? 91 : 61);
        }
        for (int line = 0; line <= 8; ++line)
            EXPECT_EQ(hardPerLine[line], 1) << "seed " << seed << " line " << line;
        EXPECT_EQ(hardPerLine[9], 0);
        EXPECT_EQ(armoriesLow, 1);
        EXPECT_EQ(armoriesHigh, 1);
        EXPECT_EQ(medbays, 1);
        EXPECT_EQ(ViravBaseRoom::currentLine, 0);
    }
}

// Follows the paths between lines. Room 0 leads to 2 and 3 but not to 4, so 4 stays Locked
// although its line has become the current one. Winning 3 then turns both 2 and 4 into Skipped,
// whether they had been open or not, and opens 5 and 6.
TEST_F(BaseViravTest, StatusesAlongARun) {
    EXPECT_EQ(Statuses({0, 1, 2, 3, 4, 22}),
              (std::vector<Status>{Status::Available, Status::Available, Status::Locked, Status::Locked,
                                   Status::Locked, Status::Locked}));
    Win(0);
    EXPECT_EQ(Statuses({0, 1, 2, 3, 4}),
              (std::vector<Status>{Status::Completed, Status::Skipped, Status::Available, Status::Available,
                                   Status::Locked}));
    Win(3);
    EXPECT_EQ(Statuses({2, 3, 4, 5, 6}),
              (std::vector<Status>{Status::Skipped, Status::Completed, Status::Skipped, Status::Available,
                                   Status::Available}));
}

TEST_F(BaseViravTest, WinsCarryHealthUseWeaponsAndOfferPerks) {
    auto rifle = AddWeapon(ItemType::w_assault01, 1);
    auto pistol = AddWeapon(ItemType::w_pistol01, 1);
    struct Case {
        int line;
        bool hard;
        int perks;
    };
    const Case cases[] = {{0, false, 2}, {0, true, 3}, {7, false, 2},
                          {8, false, 0}, {8, true, 0}, {9, false, 2}};
    for (const Case& c : cases) {
        baseVirav->CreateMap();
        // Cleared by hand, because an unspent choice would otherwise carry over from the previous
        // case.
        baseVirav->perksAvailable = 0;
        ViravBaseRoom::currentLine = c.line;
        ViravBaseRoom* room = nullptr;
        for (const auto& r : baseVirav->viravBaseRooms)
            if (!room && r->line == c.line) room = r.get();
        // Overwrites the drawn flag, so that the perk count depends on the case and not on the
        // random map.
        room->hard = c.hard;
        Win(room->id, {pistol, rifle}, 37);
        EXPECT_EQ(baseVirav->perksAvailable, c.perks) << "line " << c.line << " hard " << c.hard;
        EXPECT_EQ(ViravBaseRoom::currentLine, c.line + 1);
        EXPECT_TRUE(room->completed);
        EXPECT_FLOAT_EQ(baseVirav->health, 37);
    }
    // Used weapons pile up over the six maps and repeats are kept: two weapons in each of 6 wins
    // make 12 entries, with the null third slot left out.
    EXPECT_EQ(baseVirav->usedWeapons.size(), 2 * std::size(cases));
}

// A loss must cost the player nothing in the run: line, health, used weapons and the room's status
// stay as they were. The loadout is still remembered and has to be saved.
TEST_F(BaseViravTest, LostBattleChangesOnlyTheRememberedLoadout) {
    auto rifle = AddWeapon(ItemType::w_assault01, 1);
    ViravBaseRoom::currentLine = 3;
    baseVirav->health = 42;
    Room(8).roomType = ViravBaseRoomType::Enemy;
    Room(5).completed = true;
    Room(8).ExecuteRoom();
    MissionResults results;
    results.status = MissionStatus::Killed;
    results.weapons = WeaponSet(std::vector<std::shared_ptr<Weapon>>{nullptr, rifle, nullptr});
    results.health = 0;
    // Cleared right before the call, so that a save request seen afterwards comes from
    // OnLevelCompleted and not from the set-up.
    GameState::profileSaveOnLateUpdateRequired = false;
    baseVirav->OnLevelCompleted(results);
    EXPECT_TRUE(SaveRequested());
    EXPECT_EQ(ViravBaseRoom::currentLine, 3);
    EXPECT_FLOAT_EQ(baseVirav->health, 42);
    EXPECT_TRUE(baseVirav->usedWeapons.empty());
    EXPECT_EQ(Room(8).status(), Status::Available);
    ASSERT_TRUE(baseVirav->lastSelectedWeapon());
    // The remembered loadout follows the inventory: when a weapon is removed, its slot, here index
    // 1, becomes empty instead of keeping the weapon.
    EventManager::TriggerEventWeaponRemoved(rifle);
    EXPECT_FALSE((*baseVirav->lastSelectedWeapon())[1]);
}

TEST_F(BaseViravTest, EnemyRoomLevelAndTheBattleSeam) {
    ViravBaseRoom& room = Room(1);
    room.roomType = ViravBaseRoomType::Enemy;
    room.hard = true;
    room.ExecuteRoom();
    ASSERT_TRUE(baseVirav->level);
    EXPECT_EQ(baseVirav->selectedRoom, &room);
    EXPECT_EQ(baseVirav->level->uid, "BaseViravLevel");
    EXPECT_EQ(baseVirav->level->name, "Base Virav // Level 0");
    // The 1.5 belongs to the hard flag set above. The level itself pays nothing and has no time
    // limit.
    EXPECT_FLOAT_EQ(baseVirav->level->enemyHealthScale, 1.5f);
    EXPECT_FLOAT_EQ(baseVirav->level->timeLimit, 0);
    EXPECT_EQ(baseVirav->level->roomSpecies.size(), 1u);
    EXPECT_EQ(RewardCount(*baseVirav->level->reward), 0);

    baseVirav->health = 64;
    int started = 0;
    const auto token = EventManager::StartListening(ZVEvent::BaseViravStarted, [&] { ++started; });
    baseVirav->StartSelectedLevel(WeaponSet());
    // The listener captures a local counter by reference, so it is removed before the test's scope
    // ends.
    EventManager::StopListening(ZVEvent::BaseViravStarted, token);
    EXPECT_EQ(started, 1);
    // Health and perks reach the battle at the start, not when the room is executed: 64 was set
    // after the level had been built. The perks are handed over as the same object, not as a copy.
    EXPECT_FLOAT_EQ(baseVirav->level->startingHealth, 64);
    EXPECT_EQ(baseVirav->level->combatStatsModifier, baseVirav->perks);
}

// These rooms have no battle, so ExecuteRoom alone completes them and moves the line on, without a
// call to OnLevelCompleted. The armory gives back the one used weapon.
TEST_F(BaseViravTest, ArmoryAndMedBayClearAtOnce) {
    auto rifle = AddWeapon(ItemType::w_assault01, 1);
    Win(0, {rifle}, 20);
    ASSERT_EQ(baseVirav->usedWeapons.size(), 1u);
    ViravBaseRoom& armory = Room(2);
    armory.roomType = ViravBaseRoomType::Armory;
    armory.ExecuteRoom();
    EXPECT_TRUE(armory.completed);
    EXPECT_EQ(ViravBaseRoom::currentLine, 2);
    EXPECT_TRUE(baseVirav->usedWeapons.empty());
    // An armory with nothing to give back still clears.
    EXPECT_FALSE(baseVirav->RestoreRandomWeapon());
    ViravBaseRoom& medbay = Room(5);
    medbay.roomType = ViravBaseRoomType::MedBay;
    medbay.ExecuteRoom();
    // The 20 left by the win is replaced by -1, the same value that the daily reset leaves.
    EXPECT_FLOAT_EQ(baseVirav->health, -1);
    EXPECT_EQ(ViravBaseRoom::currentLine, 3);
}

TEST_F(BaseViravTest, PerksPickedAndTheDailyReset) {
    Room(0).hard = true;
    Win(0);
    ASSERT_EQ(baseVirav->perksAvailable, 3);
    const auto offer = baseVirav->GetRandomPerks();
    ASSERT_EQ(offer.size(), 3u);
    // Picking one perk spends the whole offer: perksAvailable falls from 3 to 0, not to 2, while
    // one perk is taken.
    baseVirav->PickAPerk(offer[1]);
    EXPECT_EQ(baseVirav->perksAvailable, 0);
    EXPECT_EQ(baseVirav->perks->takenPerks().size(), 1u);

    Win(2);
    ASSERT_EQ(baseVirav->perksAvailable, 2);
    auto rifle = AddWeapon(ItemType::w_assault01, 1);
    baseVirav->usedWeapons = {rifle};
    int resets = 0;
    baseVirav->onReset.Add([&] { ++resets; });
    // Moving the clock is not enough; the reset runs when the timer is updated with the new time.
    Clock::Advance(TimeSpan::FromDays(1));
    baseVirav->timer->Update(Clock::UtcNow());
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(ViravBaseRoom::currentLine, 0);
    EXPECT_FLOAT_EQ(baseVirav->health, -1);
    EXPECT_TRUE(baseVirav->usedWeapons.empty());
    EXPECT_TRUE(baseVirav->perks->takenPerks().empty());
    // The pending choice was earned yesterday and is still owed.
    EXPECT_EQ(baseVirav->perksAvailable, 2);
    EXPECT_EQ(Statuses({0, 1}), (std::vector<Status>{Status::Available, Status::Available}));
}

// Two wins put a value in each stored field: the line is 2, the health is 21 from the later win,
// the first perk choice is spent and the second still open.
TEST_F(BaseViravTest, SaveRoundTripMidDay) {
    auto rifle = AddWeapon(ItemType::w_assault01, 1);
    Room(0).hard = true;
    Win(0, {rifle}, 33);
    baseVirav->PickAPerk(baseVirav->GetRandomPerks().at(0));
    Win(3, {}, 21);
    // The text is kept as well as the parsed node, because the last check compares the restored
    // activity's save with it character by character.
    const std::string text = baseVirav->GetObjectJSON().ToString(0);
    const JSONNode saved = JSONNode::Parse(text);
    EXPECT_EQ(saved.Keys(), (std::vector<std::string>{"locked", "baseViravTimer", "health", "currentLine",
                                                      "perksAvailable", "perks", "usedWeapons", "rooms"}));
    // Each room is reduced to its type name plus H for hard and C for completed; room 0, an Enemy
    // room that is both, reads "EnemyHC".
    std::vector<std::string> before;
    for (const auto& room : baseVirav->viravBaseRooms)
        before.push_back(std::string(EnumName(room->roomType)) + (room->hard ? "H" : "") +
                         (room->completed ? "C" : ""));

    // The line is static and still 2 from the wins above. Zeroing it means that a 2 after loading
    // can only come from the save.
    ViravBaseRoom::currentLine = 0;
    BaseViravDailyActivity restored(4, idle);
    restored.LoadObjectFromJSON(saved);
    EXPECT_FALSE(restored.locked);
    EXPECT_EQ(ViravBaseRoom::currentLine, 2);
    EXPECT_FLOAT_EQ(restored.health, 21);
    EXPECT_EQ(restored.perksAvailable, 2);
    EXPECT_EQ(restored.perks->takenPerks().size(), 1u);
    // Compares pointers: the loaded list holds the very weapon object the fixture added, not a new
    // one built from the save.
    EXPECT_EQ(restored.usedWeapons, (std::vector<std::shared_ptr<Weapon>>{rifle}));
    for (int id = 0; id < 23; ++id) {
        const auto& room = *restored.GetRoom(id);
        EXPECT_EQ(std::string(EnumName(room.roomType)) + (room.hard ? "H" : "") + (room.completed ? "C" : ""),
                  before[size_t(id)]);
        EXPECT_EQ(room.roomSpecies.size(), baseVirav->GetRoom(id)->roomSpecies.size());
    }
    EXPECT_EQ(restored.GetObjectJSON().ToString(0), text);
}

TEST_F(BaseViravTest, BadStoredKeysKeepTheUnlocksMap) {
    const char* saves[] = {
        R"({"locked":false})",
        R"({"locked":false,"health":-7,"currentLine":14,"perksAvailable":9,"rooms":[]})",
        R"({"locked":false,"health":0,"currentLine":-1,"perksAvailable":-2,"rooms":[{"id":0,"type":"Enemy"}]})",
    };
    for (const char* text : saves) {
        // A line left over from elsewhere, which loading has to replace with 0 since the static
        // outlives any one activity.
        ViravBaseRoom::currentLine = 5;
        BaseViravDailyActivity restored(4, idle);
        restored.LoadObjectFromJSON(JSONNode::Parse(text));
        EXPECT_EQ(restored.viravBaseRooms.size(), 23u) << text;
        EXPECT_EQ(ViravBaseRoom::currentLine, 0) << text;
        EXPECT_FLOAT_EQ(restored.health, -1) << text;
        EXPECT_EQ(restored.perksAvailable, 0) << text;
    }
}

} // namespace
} // namespace Grimward

namespace Grimward {
namespace {

// Base Virav inside the hub's "levels" section.
class BaseViravHubTest : public MissionsFixture {
protected:
    // Campaign levels completed through the campaign's own operations, acts started as they end.
    static void Complete(LevelManager& hub, int levels) {
        for (int i = 0; i < levels; ++i) {
            // A finished act waits at the position past its last level, so the next one is started
            // before counting on. With levels = 4 the loop ends at that waiting point of act 1; a
            // fifth step would first start act 2.
            if (hub.campaign->actCompleted()) hub.campaign->StartNextAct();
            hub.campaign->ForceIncrementProgress();
        }
    }
    static JSONNode LevelsAt(int progress, bool withBaseVirav) {
        // A hub that reached the progress through the campaign's own operation.
        auto profile = NewProfile();
        LevelManager hub(profile);
        Complete(hub, progress);
        JSONNode saved = JSONNode::Parse(hub.GetObjectJSON().ToString(0));
        if (withBaseVirav) return saved;
        // Copies the save key by key without "baseVirav", giving a save in which the activity was
        // never stored.
        JSONNode without = JSONNode::Object();
        for (const auto& key : saved.Keys())
            if (key != "baseVirav") without[key] = saved[key];
        return without;
    }
};

// With its key absent, the lock can follow only from the restored campaign progress: 3 keeps it
// shut, while 4 itself already opens it.
TEST_F(BaseViravHubTest, SavesWithoutItUnlockOnlyPastTheThreshold) {
    struct Case {
        int progress;
        bool locked;
    };
    for (const Case c : {Case{3, true}, Case{4, false}, Case{7, false}}) {
        const JSONNode saved = LevelsAt(c.progress, false);
        LevelManager restored(NewProfile());
        restored.LoadObjectFromJSON(saved);
        EXPECT_EQ(restored.baseVirav->locked, c.locked) << c.progress;
        if (!c.locked) {
            EXPECT_EQ(restored.baseVirav->viravBaseRooms.size(), 23u);
            EXPECT_TRUE(restored.baseVirav->timer);
        }
    }
}

TEST_F(BaseViravHubTest, StoredDayComesBackAfterARestart) {
    auto profile = NewProfile();
    LevelManager hub(profile);
    Complete(hub, 7);
    ASSERT_FALSE(hub.baseVirav->locked);
    hub.baseVirav->GetRoom(0)->roomType = ViravBaseRoomType::Enemy;
    hub.baseVirav->GetRoom(0)->ExecuteRoom();
    // The status is left at its default, which counts as a win: room 0 ends up completed with
    // health 12.
    MissionResults won;
    won.health = 12;
    hub.baseVirav->OnLevelCompleted(won);
    const std::string text = hub.GetObjectJSON().ToString(0);

    LevelManager restored(NewProfile());
    restored.LoadObjectFromJSON(JSONNode::Parse(text));
    EXPECT_FALSE(restored.baseVirav->locked);
    EXPECT_TRUE(restored.baseVirav->GetRoom(0)->completed);
    EXPECT_FLOAT_EQ(restored.baseVirav->health, 12);
    EXPECT_EQ(ViravBaseRoom::currentLine, 1);
    // At progress 7 the tower is open and vivadovi is not, so the round trip covers both states.
    EXPECT_FALSE(restored.tower->locked);
    EXPECT_TRUE(restored.vivadovi->locked);
    EXPECT_EQ(restored.GetObjectJSON().ToString(0), text);
}

TEST_F(BaseViravHubTest, SaveAtTheThresholdSetsUpOnce) {
    // Progress exactly 6: the event unlocks the Tower, then its stored frame is read without a second set-up.
    auto profile = NewProfile();
    LevelManager hub(profile);
    Complete(hub, 6);
    hub.tower->OnLevelCompleted(MissionResults{}); // floor 2
    const std::string text = hub.GetObjectJSON().ToString(0);

    LevelManager restored(NewProfile());
    restored.LoadObjectFromJSON(JSONNode::Parse(text));
    EXPECT_EQ(restored.tower->tier, 2);
    EXPECT_EQ(restored.tower->grid->uid, "T2");
    auto rifle = AddWeapon(ItemType::w_assault01, 1);
    restored.tower->StartSelectedLevel(
        WeaponSet(std::vector<std::shared_ptr<Weapon>>{rifle, nullptr, nullptr}));
    // Checks that the restored tower still listens for removed weapons: the rifle it was started
    // with has to leave slot 0.
    EventManager::TriggerEventWeaponRemoved(rifle);
    EXPECT_FALSE((*restored.tower->lastSelectedWeapon())[0]);
}

// The hub joins the weapons of the three runs in the order campaign, tower, vivadovi. Null slots
// are dropped but a weapon placed in two runs is listed twice, so {a}, {b, a} and {c} give {a, b,
// a, c}.
TEST_F(BaseViravHubTest, GridWeaponsAcrossEveryRunOwner) {
    auto profile = NewProfile();
    LevelManager hub(profile);
    // Eight completed levels put the campaign at level 5 of act 2, inside an act, so StartMission
    // creates a run for it too.
    Complete(hub, 8);
    hub.campaign->StartMission();
    hub.tower->StartMission();
    hub.vivadovi->StartMission();
    EXPECT_TRUE(hub.GetGridWeapons().empty());
    auto a = AddWeapon(ItemType::w_assault01, 1);
    auto b = AddWeapon(ItemType::w_pistol01, 1);
    auto c = AddWeapon(ItemType::w_smg01, 1);
    hub.campaign->grid()->combatManager->SetWeapons({a, nullptr, nullptr, nullptr, nullptr});
    hub.tower->grid->combatManager->SetWeapons({nullptr, b, a, nullptr, nullptr});
    hub.vivadovi->grid->combatManager->SetWeapons({c, nullptr, nullptr, nullptr, nullptr});
    EXPECT_EQ(hub.GetGridWeapons(), (std::vector<std::shared_ptr<Weapon>>{a, b, a, c}));
}

} // namespace
} // namespace Grimward
