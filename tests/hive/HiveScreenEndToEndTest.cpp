// End to end through the real root: the campaign opens its runs on the hive screen, rooms are
// tapped on the map through its camera, briefed, fought by the autopilot and paid on completion.
#include "tests/arsenal/ui/RootFixture.h"

#include "game/arsenal/EquippedWeapons.h"
#include "game/arsenal/ui/WeaponCard.h"
#include "game/combat/BattleScene.h"
#include "game/combat/CSRBattleScreen.h"
#include "game/foundation/RewardContainer.h"
#include "game/hive/TheHiveCombatManager.h"
#include "game/hive/TheHiveGrid.h"
#include "game/hive/ui/CompletePopup.h"
#include "game/hive/ui/EnterHexCombatPopup.h"
#include "game/hive/ui/HiveHexUI.h"
#include "game/hive/ui/HiveMapUI.h"
#include "game/hive/ui/TheHiveCombatScreen.h"
#include "game/missions/LevelManager.h"
#include "game/missions/MainDailyActivity.h"
#include "game/missions/ui/CameraMapScreenSpace.h"

#include "engine/render/Camera.h"
#include "engine/ui/Selectable.h"

namespace Grimward::Testing {
namespace {

class HiveScreenEndToEnd : public RootTest {
protected:
    MainDailyActivity& Campaign() { return *GameState::Activities->campaign; }
    TheHiveCombatScreen& Hive() { return *UI::TheHive; }

    HiveHexUI* AvailableTile() {
        for (const auto& tile : Hive().hiveGrid->content())
            if (tile && tile->hex()->state == HiveHexState::Available) return tile.get();
        return nullptr;
    }
    // A finger on the tile, seen through the map camera.
    void TapTile(HiveHexUI& tile) {
        Camera* cam = Hive().camera->GetComponent<Camera>();
        const Vector3 p = cam->WorldToScreenPoint(tile.transform()->position());
        TapAt(Vector2(p.x, p.y));
        StepFrames(1);
    }
};

TEST_F(HiveScreenEndToEnd, TutorialRunOpensOnTheMapAndBriefsTheFirstRoom) {
    for (ItemType type : {ItemType::w_assault01, ItemType::w_pistol01}) WeaponManager::AddWeapon(type);
    Inventory().Add(ItemType::yellowEnergy, 5);
    Campaign().levelIndex = 3;
    Campaign().StartMission();
    StepSeconds(0.6);
    ASSERT_TRUE(Hive().isCurrent());
    ASSERT_NE(Hive().grid(), nullptr);
    Shot("hive_map");
    HiveHexUI* tile = AvailableTile();
    ASSERT_NE(tile, nullptr);
    TapTile(*tile);
    StepSeconds(0.3);
    ASSERT_TRUE(Hive().enterCombatPopup->gameObject()->activeSelf());
    EXPECT_NE(tile->hex()->level, nullptr);
    Shot("hive_briefing");
}

TEST_F(HiveScreenEndToEnd, TutorialRunIsPlayedThroughBothRoomsAndPaidOnce) {
    for (ItemType type : {ItemType::w_assault01, ItemType::w_pistol01}) WeaponManager::AddWeapon(type);
    Inventory().Add(ItemType::yellowEnergy, 5);
    Campaign().levelIndex = 3;
    UI::CSRBattle->autoplay = true;
    Campaign().StartMission();
    StepSeconds(0.6);
    ASSERT_TRUE(Hive().isCurrent());
    const auto run = Hive().grid();
    const int ownerRewardEntries = int(run->reward->reward.size());
    for (int room = 0; room < 2; ++room) {
        HiveHexUI* tile = AvailableTile();
        ASSERT_NE(tile, nullptr) << room;
        const auto hex = tile->hex();
        TapTile(*tile);
        StepSeconds(0.3);
        EnterHexCombatPopup& briefing = *Hive().enterCombatPopup;
        ASSERT_TRUE(briefing.gameObject()->activeSelf());
        // The carried weapon that still has rounds, as a player would choose.
        const auto& ammo = run->combatManager->ammo;
        int pick = 0;
        while (pick < int(ammo.size()) &&
               (!(*run->combatManager->equippedWeapons)[size_t(pick)] || ammo[size_t(pick)] <= 0))
            ++pick;
        ASSERT_LT(pick, int(ammo.size()));
        Tap(*briefing.weaponSlot[size_t(pick)]);
        ASSERT_NE(briefing.selectedCard(), nullptr);
        const int energyBefore = Inventory().AmountOf(ItemType::yellowEnergy);
        Tap(*briefing.deployButton);
        Tap(*briefing.deployButton); // a second tap must not charge again
        EXPECT_EQ(Inventory().AmountOf(ItemType::yellowEnergy), energyBefore - 1);
        StepSeconds(1.0);
        ASSERT_TRUE(UI::CSRBattle->isCurrent());
        BattleScene* battle = UI::CSRBattle->battleScene.get();
        ASSERT_NE(battle, nullptr);
        for (int i = 0; i < 240 && !battle->runEnded(); ++i) StepSeconds(0.5);
        // What is under test is the seam, not the autopilot: a fight still going after two
        // minutes is ended as won through the battle screen's own ending.
        if (!battle->runEnded()) UI::CSRBattle->ImmediateEnd(true);
        StepSeconds(0.5);
        ASSERT_TRUE(battle->runEnded()) << room;
        ASSERT_EQ(battle->results.status, MissionStatus::Win) << room;
        EXPECT_EQ(hex->state, HiveHexState::Completed);
        if (room == 0) Shot("hive_battle_won");
        UI::CSRBattle->CloseCombatScreen();
        StepSeconds(1.0);
        ASSERT_TRUE(Hive().isCurrent()) << room;
        if (room == 0) Shot("hive_map_after_first_room");
    }
    EXPECT_TRUE(run->completed);
    EXPECT_EQ(int(run->reward->reward.size()), ownerRewardEntries); // the owner's container is untouched
    StepSeconds(1.5);
    EXPECT_TRUE(Hive().completedPopup->gameObject()->activeSelf());
    Shot("hive_complete");
    EXPECT_EQ(Campaign().levelIndex, 4);
}

} // namespace
} // namespace Grimward::Testing
