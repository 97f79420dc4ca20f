// Base Virav on the real root, tapped as a player: a room's ENTER tag enters it, and after a won room
// the result's CONTINUE leads back to the map and its perk choice.
#include "game/app/GameState.h"
#include "game/app/UI.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/WeaponSet.h"
#include "game/arsenal/ui/CombatPlanningScreen.h"
#include "game/combat/ui/CSRBattleScreen.h"
#include "game/combat/ui/MissionSuccessfulScreen.h"
#include "game/missions/MissionResults.h"
#include "game/missions/activities/BaseViravDailyActivity.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/activities/ViravBaseRoom.h"
#include "game/missions/ui/BaseViravRoomUI.h"
#include "game/missions/ui/BaseViravScreen.h"
#include "game/missions/ui/CameraBaseVirav.h"
#include "tests/support/HubRootTest.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Grimward {
namespace {

class BaseViravRootTest : public HubRootTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(HubRootTest::SetUp());
        for (ItemType t : {ItemType::w_assault01, ItemType::w_pistol01, ItemType::w_sniper01})
            ASSERT_TRUE(WeaponManager::AddWeapon(t));
        Activity().Unlock();
        ASSERT_FALSE(Activity().locked);
    }
    static BaseViravDailyActivity& Activity() { return *GameState::Activities->baseVirav; }
    static BaseViravScreen& Map() { return *UI::ME->baseViravScreen; }

    // The centre of a control on the map's world-space canvas, seen through the map's camera.
    static void TapOnMap(const Component& control) {
        Canvas::ForceUpdateCanvases();
        const auto c = dynamic_cast<RectTransform*>(control.transform())->GetWorldCorners();
        const Vector3 centre = (c[0] + c[2]) * 0.5f;
        const Vector3 p = Map().mapCanvas->worldCamera->WorldToScreenPoint(centre);
        FingerAt(Vector2(p.x, p.y));
    }
    void OpenMap() {
        Map().Show();
        ASSERT_TRUE(StepUntil([] { return Map().isCurrent(); }, 5));
        StepSeconds(1); // the switch's fade ends
    }
    static BaseViravRoomUI& Marker(int id) { return *Map().rooms[size_t(id)]; }
};

TEST_F(BaseViravRootTest, TheEnterTagOfAnAvailableRoomEntersIt) {
    OpenMap();
    BaseViravRoomUI& room = Marker(0);
    ASSERT_TRUE(room.activeLabel && room.activeLabel->activeInHierarchy());
    TapOnMap(*room.activeLabel->transform());
    ASSERT_TRUE(StepUntil([] { return UI::CombatPlanning->isCurrent(); }, 5)) << "the ENTER tag did nothing";
    EXPECT_EQ(Activity().selectedRoom, Activity().GetRoom(0));
}

// The finger through the device: a drag that starts on a lit room moves the map's camera and enters
// nothing; a tap on the room, press and release in place, enters it.
TEST_F(BaseViravRootTest, AFingerDragsTheMapFromARoomAndATapEntersIt) {
    OpenMap();
    Transform* camera = Map().mapCamera->transform();
    auto onScreen = [&] {
        Canvas::ForceUpdateCanvases();
        const auto c = dynamic_cast<RectTransform*>(Marker(0).image->transform())->GetWorldCorners();
        const Vector3 p = Map().mapCanvas->worldCamera->WorldToScreenPoint((c[0] + c[2]) * 0.5f);
        return Vector2(p.x, p.y);
    };
    const Vector2 start = onScreen();
    const float before = camera->position().y;
    Input::TouchDown(0, start);
    StepFrames(1);
    for (int i = 1; i <= 8; ++i) {
        Input::TouchMove(0, start - Vector2(0, float(i) * 40));
        StepFrames(1);
    }
    Input::TouchUp(0, start - Vector2(0, 320));
    StepFrames(1);
    EXPECT_GT(camera->position().y, before + 0.5f) << "dragged down, the map climbs";
    EXPECT_EQ(Activity().selectedRoom, nullptr) << "a drag is not a tap";
    StepSeconds(1); // the camera settles

    const Vector2 at = onScreen();
    Input::TouchDown(0, at);
    StepFrames(1);
    Input::TouchUp(0, at);
    ASSERT_TRUE(StepUntil([] { return UI::CombatPlanning->isCurrent(); }, 5)) << "the tap did nothing";
    EXPECT_EQ(Activity().selectedRoom, Activity().GetRoom(0));
}

TEST_F(BaseViravRootTest, ContinueAfterAWonRoomLeadsToThePerkChoice) {
    OpenMap();
    TapOnMap(*Marker(0).image->transform());
    ASSERT_TRUE(StepUntil([] { return UI::CombatPlanning->isCurrent(); }, 5));
    // The planning's START hands the chosen set to the activity, which opens the battle.
    const std::vector<std::shared_ptr<Weapon>> carried{WeaponManager::GetWeapon(ItemType::w_assault01)};
    Activity().StartSelectedLevel(WeaponSet(carried));
    CSRBattleScreen& battle = *UI::CSRBattle;
    ASSERT_TRUE(StepUntil([&] { return battle.isCurrent(); }, 5));
    StepFrames(2);
    MissionResults won;
    won.status = MissionStatus::Win;
    won.level = Activity().level;
    won.weapons = WeaponSet(carried);
    won.health = 70;
    battle.LevelCompleted(won);
    StepSeconds(1);
    ASSERT_TRUE(battle.MissionSuccessful->gameObject()->activeInHierarchy());
    Button* next = nullptr;
    for (Button* b : battle.MissionSuccessful->GetComponentsInChildren<Button>())
        if (b->gameObject()->name == "Continue") next = b;
    ASSERT_TRUE(next);
    Tap(*next);
    ASSERT_TRUE(StepUntil([] { return Map().isCurrent(); }, 5))
        << "CONTINUE led to " << (ScreenBase::currentScreen() ? ScreenBase::currentScreen()->gameObject()->name
                                                              : std::string("nothing"));
    EXPECT_TRUE(Map().perkPanel->activeInHierarchy()) << "the perk choice waits";
    EXPECT_EQ(Activity().GetRoom(0)->status(), ViravBaseRoomStatus::Completed);
}

} // namespace
} // namespace Grimward
