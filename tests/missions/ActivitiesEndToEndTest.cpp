// Timed activities played through the real root: hub, world map, the activity's screen, the run or
// planning screen, a battle fought by the autopilot, the result, and back; the reward, the save and a
// restart are checked. One battle per activity keeps each run within a minute under the sanitizers.
#include "tests/arsenal/ui/RootFixture.h"

#include "game/arsenal/EquippedWeapons.h"
#include "game/arsenal/ui/CombatPlanningScreen.h"
#include "game/combat/battle/BattleScene.h"
#include "game/combat/ui/CSRBattleScreen.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/GrimwardIO.h"
#include "game/hive/HiveHex.h"
#include "game/hive/TheHiveCombatManager.h"
#include "game/hive/TheHiveGrid.h"
#include "game/hive/ui/TheHiveCombatScreen.h"
#include "game/missions/activities/BaseViravDailyActivity.h"
#include "game/missions/Level.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/activities/MainDailyActivity.h"
#include "game/missions/activities/TowerDailyActivity.h"
#include "game/missions/activities/WarehouseDailyActivity.h"
#include "game/missions/ui/ArgentTowerScreen.h"
#include "game/missions/ui/BaseViravRoomUI.h"
#include "game/missions/ui/BaseViravScreen.h"
#include "game/missions/ui/GlobalMapScene.h"
#include "game/missions/ui/GlobalMapScreen.h"
#include "game/missions/ui/MapButton.h"
#include "game/missions/ui/WarehouseScreen.h"
#include "game/app/HeadlessPlay.h"
#include "game/ui/ZVButton.h"

#include "engine/render/Camera.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <functional>

namespace Grimward::Testing {
namespace {

constexpr int kBattleCap = 30 * 150; // frames: two and a half minutes of play

class ActivitiesEndToEnd : public RootTest {
protected:
    void TearDown() override {
        HeadlessPlay::Uninstall();
        RootTest::TearDown();
    }
    static LevelManager& Hub() { return *GameState::Activities; }
    static GlobalMapScreen& Map() { return *dynamic_cast<GlobalMapScreen*>(UI::Map.get()); }
    static bool Current(ScreenBase* screen) { return screen && screen->isCurrent(); }
    static int Amount(ItemType type) { return int(Inventory().AmountOf(type)); }

    // Act 2 with `completed` campaign levels behind the player: the map is open, and the activity
    // whose threshold this is unlocks.
    static void ReachProgress(int completed) {
        Hub().campaign->actIndex = 2;
        Hub().campaign->levelIndex = completed - 4 + 1;
        GameState::profile->SetProgress(completed);
        MainMenuButton::updateAllButtons().Invoke();
    }

    // A player with a rifle upgraded well past the power the activity asks for, and energy to spend.
    static void ArmThePlayer(float requiredDPS) {
        auto rifle = WeaponManager::GetWeapon(ItemType::w_assault01);
        if (!rifle) rifle = WeaponManager::AddWeapon(ItemType::w_assault01);
        for (int level = rifle->level.level(); rifle->GetStats().power() < 2.5f * requiredDPS; ++level) {
            if (level >= rifle->level.levelCap()) break;
            rifle->level.ForceSetLevel(level + 1);
        }
        rifle->UpdateStats();
        GameState::profile->equippedWeapons->EquipWeapon(rifle);
        Inventory().Add(ItemType::yellowEnergy, 10);
    }

    // Hub -> world map -> the activity's button, tapped through the map's camera.
    void OpenFromTheMap(MapButton& button) {
        UI::Main->Show();
        StepSeconds(0.5);
        Tap(*UI::Main->mapButton);
        StepSeconds(0.6);
        ASSERT_TRUE(Map().isCurrent());
        StepFrames(2);
        Camera* cam = Map().scene->worldSpaceUI->worldCamera.get();
        const Vector3 p = cam->WorldToScreenPoint(button.transform()->position());
        TapAt(Vector2(p.x, p.y));
        StepSeconds(0.6);
    }
    static MapButton* SceneButton(const std::string& title) {
        for (const auto& b : Map().sceneButtons)
            if (b && b->title && b->title->text == title) return b.get();
        return nullptr;
    }

    // Steps until `done` holds or the cap passes; false on the cap.
    static bool PlayUntil(const std::function<bool()>& done, int cap = kBattleCap) {
        for (int frames = 0; frames < cap; frames += 15) {
            if (done()) return true;
            StepFrames(15);
        }
        return done();
    }
    // What the director played and said, for a failure's message.
    std::string Played() {
        std::string text;
        for (const std::string& line : HeadlessPlay::summaries()) text += "\n  " + line;
        for (const std::string& line : log().Lines())
            if (line.find("Headless play") != std::string::npos) text += "\n  " + line;
        return text;
    }
    static bool WonABattle() {
        for (const std::string& line : HeadlessPlay::summaries())
            if (line.find(", Win, ") != std::string::npos) return true;
        return false;
    }

    // The battle hands back to the planning screen it came from; the player goes back from there.
    static void LeavePlanning() {
        StepSeconds(0.6);
        if (Current(UI::CombatPlanning.get())) {
            UI::CombatPlanning->Back();
            StepSeconds(0.6);
        }
    }

    void Restart() {
        HeadlessPlay::Uninstall();
        GameState::SaveProfile();
        StepFrames(2);
        Reset();
        Boot();
    }
};

TEST_F(ActivitiesEndToEnd, TowerFloorWonThroughTheRunScreen) {
    ReachProgress(6);
    TowerDailyActivity& tower = *Hub().tower;
    ASSERT_FALSE(tower.locked);
    ASSERT_EQ(tower.tier, 1);
    ArmThePlayer(tower.grid->combatManager->requiredDPS);
    OpenFromTheMap(*Map().tower);
    ASSERT_TRUE(Current(UI::Tower.get()));
    EXPECT_EQ(UI::Tower->title->text, "FLOOR 1");
    Shot("e2e_tower");

    // The floor's lower rooms count as cleared; its last room is fought.
    TheHiveGrid& grid = *tower.grid;
    for (bool opened = true; opened;) {
        opened = false;
        for (const auto& hex : grid.hexGrid())
            if (hex->state == HiveHexState::Available && !hex->finalHex) {
                grid.OnHexCompleted(hex);
                opened = true;
                break;
            }
    }
    const int crystals = Amount(ItemType::crystals), credits = Amount(ItemType::credits);

    Tap(*UI::Tower->startButton);
    StepSeconds(0.6);
    ASSERT_TRUE(Current(UI::TheHive.get()));
    HeadlessPlay::Install({.shotsDir = {}, .startFromHub = false});
    ASSERT_TRUE(PlayUntil([] { return WonABattle() && Current(UI::Tower.get()); })) << Played();

    // The floor rose and paid (the run's reward and its two extra energy).
    EXPECT_EQ(tower.tier, 2);
    EXPECT_EQ(UI::Tower->title->text, "FLOOR 2");
    EXPECT_TRUE(Amount(ItemType::crystals) > crystals || Amount(ItemType::credits) > credits);
    const int crystalsAfter = Amount(ItemType::crystals), creditsAfter = Amount(ItemType::credits);
    Shot("e2e_tower_after");

    Restart();
    EXPECT_EQ(Hub().tower->tier, 2);
    EXPECT_EQ(Amount(ItemType::crystals), crystalsAfter);
    EXPECT_EQ(Amount(ItemType::credits), creditsAfter);
}

TEST_F(ActivitiesEndToEnd, BaseViravRoomWonThroughThePlanningScreenCarriesHealth) {
    ReachProgress(4);
    BaseViravDailyActivity& base = *Hub().baseVirav;
    ASSERT_FALSE(base.locked);
    ViravBaseRoom& room = *base.GetRoom(0);
    room.roomType = ViravBaseRoomType::Enemy;
    ArmThePlayer(room.recommendedPower());
    OpenFromTheMap(*Map().baseVirav);
    BaseViravScreen& screen = *UI::ME->baseViravScreen;
    ASSERT_TRUE(screen.isCurrent());
    Shot("e2e_basevirav");

    screen.rooms[0]->Press();
    StepSeconds(0.6);
    ASSERT_TRUE(Current(UI::CombatPlanning.get())) << "the room opens the planning screen";
    HeadlessPlay::Install({.shotsDir = {}, .startFromHub = false});
    Tap(*UI::CombatPlanning->StartButton);
    StepSeconds(0.6);
    ASSERT_TRUE(Current(UI::CSRBattle.get()));
    ASSERT_TRUE(PlayUntil([] { return WonABattle() && !Current(UI::CSRBattle.get()); })) << Played();
    LeavePlanning();
    EXPECT_TRUE(screen.isCurrent()) << "back on the map of the day";

    StepSeconds(0.6);
    Shot("e2e_basevirav_won"); // the perk choice the win offers, with its badges
    EXPECT_TRUE(room.completed);
    EXPECT_GT(base.health, 0) << "the battle's health is carried";
    EXPECT_EQ(base.GetRoom(1)->status(), ViravBaseRoomStatus::Skipped);
    const float health = base.health;
    const std::string day = base.GetObjectJSON().ToString(0);

    Restart();
    EXPECT_TRUE(Hub().baseVirav->GetRoom(0)->completed);
    EXPECT_FLOAT_EQ(Hub().baseVirav->health, health);
    EXPECT_EQ(Hub().baseVirav->GetObjectJSON().ToString(0), day);
}

TEST_F(ActivitiesEndToEnd, WarehouseBattleCostsOneEnergyAndPaysTwentyCredits) {
    ReachProgress(5);
    ArmThePlayer(60);
    Inventory().Add(ItemType::yellowEnergy, 3 - Amount(ItemType::yellowEnergy));
    MapButton* warehouse = nullptr;
    UI::Main->Show();
    StepSeconds(0.5);
    Tap(*UI::Main->mapButton);
    StepSeconds(0.6);
    warehouse = SceneButton("WAREHOUSE");
    ASSERT_NE(warehouse, nullptr);
    OpenFromTheMap(*warehouse);
    ASSERT_TRUE(Current(UI::Warehouse.get()));
    Shot("e2e_warehouse");

    const int credits = Amount(ItemType::credits);
    Tap(*UI::Warehouse->startButton);
    StepSeconds(0.6);
    ASSERT_TRUE(Current(UI::CombatPlanning.get()));
    HeadlessPlay::Install({.shotsDir = {}, .startFromHub = false});
    Tap(*UI::CombatPlanning->StartButton);
    StepSeconds(0.6);
    ASSERT_TRUE(Current(UI::CSRBattle.get()));
    EXPECT_EQ(Amount(ItemType::yellowEnergy), 2) << "one yellow energy at the start";
    ASSERT_TRUE(PlayUntil([] { return WonABattle() && !Current(UI::CSRBattle.get()); })) << Played();

    // Twenty credits for the win; credit drops picked up in the fight come on top.
    EXPECT_EQ(WarehouseDailyActivity::kCredits, 20);
    EXPECT_GE(Amount(ItemType::credits), credits + WarehouseDailyActivity::kCredits);
    LeavePlanning();
    EXPECT_TRUE(Current(UI::Warehouse.get())) << "back where the battle came from";
    const int creditsAfter = Amount(ItemType::credits);

    Restart();
    EXPECT_EQ(Amount(ItemType::credits), creditsAfter);
    EXPECT_EQ(Amount(ItemType::yellowEnergy), 2);
}

} // namespace
} // namespace Grimward::Testing
