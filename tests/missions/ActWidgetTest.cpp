// The campaign act widgets: the act bar's segments, the numbered level button, the act tab and the
// world-map scene's glide between locations.
#include "tests/missions/MissionsFixture.h"

#include "game/combat/camera/CameraController.h"
#include "game/combat/camera/CameraEffect.h"
#include "game/missions/ui/CampaignProgressSlider.h"
#include "game/missions/ui/ActToggle.h"
#include "game/missions/ui/ActVisualData.h"
#include "game/missions/ui/CampaignLevelButton.h"
#include "game/missions/ui/CampaignVisualData.h"
#include "game/missions/ui/GlobalMapScene.h"
#include "game/missions/ui/GlobalMapScreen.h"
#include "game/missions/ui/LocationCameraController.h"
#include "game/ui/ShortMessagePopup.h"
#include "game/app/UI.h"
#include "game/ui/UIKit.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace Grimward {
namespace {

// Builds a canvas and a message popup by hand, so the widgets can be tested without booting the
// whole interface.
class ActWidgetTest : public MissionsFixture {
protected:
    void SetUp() override {
        MissionsFixture::SetUp();
        GameObject* canvas = GameObject::Create("Canvas");
        m_root = canvas->AddComponent<RectTransform>();
        m_root->SetSizeDelta(Vector2(1920, 1080));
        canvas->AddComponent<Canvas>();
        // CampaignLevelButton reports through the shared UI::ShortMessage, so a popup with a label
        // and a group has to stand there before a button is tapped.
        RectTransform* toast = UIKit::Rect("Toast", m_root, UIKit::Fill());
        auto* popup = toast->gameObject()->AddComponent<ShortMessagePopup>();
        popup->label = UIKit::Label("Label", toast, UIKit::Fill(), "", 20);
        popup->group = toast->gameObject()->AddComponent<CanvasGroup>();
        UI::ShortMessage = popup;
    }
    void TearDown() override {
        // UI::ShortMessage points at a popup that belongs to this test, so the shared pointers are
        // cleared before the base fixture takes the rest down.
        UI::ResetStatics();
        MissionsFixture::TearDown();
    }
    // Returns a bar that has not been initialised. The width of 412 and spacing of 4 are chosen so
    // that four segments come out at a whole 100 each, and the icon supplies the height of 40 and
    // the offset of 3 that the segments are checked against.
    CampaignProgressSlider* Bar() {
        RectTransform* bar = UIKit::Rect("Bar", m_root, UIKit::At({0.5f, 0.5f}, {0, 0}, {412, 40}));
        auto* slider = bar->gameObject()->AddComponent<CampaignProgressSlider>();
        slider->spacing = 4;
        slider->level = UIKit::Icon(bar, {{0, 0}, {0, 0}, {0, 0}, {0, 3}, {10, 40}}, nullptr);
        return slider;
    }

    RectTransform* m_root = nullptr;
};

TEST_F(ActWidgetTest, ActBarSegments) {
    CampaignProgressSlider* bar = Bar();
    // The second argument is the current level counted from 1: with 3 of 4, the first two segments
    // are completed, the third is current and the fourth is still to come.
    bar->Init(4, 3);
    ASSERT_EQ(bar->segmentCount(), 4);
    const Color expected[] = {bar->completedColor, bar->completedColor, bar->currentColor,
                              bar->notCompletedColor};
    for (int i = 0; i < 4; ++i) {
        auto* rt = dynamic_cast<RectTransform*>(bar->content()[size_t(i)]->transform());
        EXPECT_EQ(bar->content()[size_t(i)]->color, expected[i]) << i;
        EXPECT_FLOAT_EQ(rt->sizeDelta().x, 100) << i; // (412 + 4) / 4 - 4
        // The last segment keeps the full height of 40 and the others get half of it, which marks
        // the end of the act.
        EXPECT_FLOAT_EQ(rt->sizeDelta().y, i == 3 ? 40.0f : 20.0f) << i;
        // Segments advance by their width plus the spacing, 100 + 4, so the last one starts at 312
        // and ends exactly at the bar's 412.
        EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 104.0f * float(i)) << i;
        EXPECT_FLOAT_EQ(rt->anchoredPosition().y, 3) << i;
    }
    // The level icon serves as the pattern for the segments and is itself hidden once they are
    // made.
    EXPECT_FALSE(bar->level->gameObject()->activeSelf());

    // An act without levels leaves an empty bar, and the four segments of the previous call must
    // be gone.
    bar->Init(0, 5);
    EXPECT_EQ(bar->segmentCount(), 0);

    bar->Init(4, 5); // a finished act: every segment completed
    for (const auto& s : bar->content()) EXPECT_EQ(s->color, bar->completedColor);
    // Hiding the bar drops its segments, and showing it again does not bring them back: the owner
    // has to call Init after each activation.
    bar->gameObject()->SetActive(false);
    EXPECT_EQ(bar->segmentCount(), 0);
    bar->gameObject()->SetActive(true);
    EXPECT_EQ(bar->segmentCount(), 0);
}

TEST_F(ActWidgetTest, LevelButtonNumberAndMessages) {
    RectTransform* rt = UIKit::Rect("Level", m_root, UIKit::Fill());
    auto* button = rt->gameObject()->AddComponent<CampaignLevelButton>();
    button->indexLabel = UIKit::Label("Index", rt, UIKit::Fill(), "", 20);
    button->Init(7);
    EXPECT_EQ(button->indexLabel->text, "7");
    struct Case {
        bool locked, completed;
        std::string message;
    };
    // Completed wins over locked, as the last case shows, and a button that is neither gives no
    // message.
    const Case cases[] = {{false, false, ""},
                          {true, false, CampaignLevelButton::kLocked},
                          {false, true, CampaignLevelButton::kCompleted},
                          {true, true, CampaignLevelButton::kCompleted}};
    for (const Case& c : cases) {
        // Cleared for each case, because a tap that says nothing would otherwise leave the
        // previous message in place and look like a wrong answer.
        UI::ShortMessage->label->text.clear();
        button->locked = c.locked;
        button->completed = c.completed;
        button->OnTap();
        EXPECT_EQ(UI::ShortMessage->label->text, c.message) << c.locked << c.completed;
    }
}

TEST_F(ActWidgetTest, ActTabRecoloursAndMovesTheMapToItsAct) {
    // The map scene: two acts, each a location whose pose the main camera glides to.
    GameObject* sceneGo = GameObject::Create("MapScene");
    auto* scene = sceneGo->AddComponent<GlobalMapScene>();
    GameObject* camGo = GameObject::Create("MainCamera", sceneGo->transform());
    camGo->AddComponent<Camera>();
    scene->mainCamera = camGo->AddComponent<CameraController>();
    std::vector<LocationCameraController*> locations;
    for (int act = 0; act < 2; ++act) {
        GameObject* loc = GameObject::Create("Location", sceneGo->transform());
        auto* controller = loc->AddComponent<LocationCameraController>();
        GameObject* pose = GameObject::Create("Pose", loc->transform());
        // The poses stand 50 apart, at x = 0 and x = 50, so the two acts have distinct places to
        // glide to.
        pose->transform()->SetPosition(Vector3(float(act) * 50, 20, 0));
        controller->sceneCamera = pose->AddComponent<Camera>();
        // The pose camera just marks a position and stays disabled; the scene's main camera is the
        // one that travels.
        controller->sceneCamera->SetEnabled(false);
        auto* data = GameObject::Create("Act", sceneGo->transform())->AddComponent<ActVisualData>();
        data->cameraSettings = controller;
        auto* campaign =
            GameObject::Create("Campaign", sceneGo->transform())->AddComponent<CampaignVisualData>();
        campaign->cameraSettings = controller;
        // The anchor is the pose's own transform, which lets the lookup at the end be checked by
        // comparing pointers.
        campaign->campaignAnchor = pose->transform();
        data->campaignsInfo.emplace_back(campaign);
        scene->actsVisualData.emplace_back(data);
        locations.push_back(controller);
        // Act 0 starts as the visible location and must match m_currentLocation set below, since
        // switching acts hides the current location and shows the new one.
        loc->SetActive(act == 0);
    }
    scene->m_currentLocation = locations[0];
    RectTransform* screenRt = UIKit::Rect("Map", m_root, UIKit::Fill());
    auto* map = screenRt->gameObject()->AddComponent<GlobalMapScreen>();
    map->scene = scene;

    UIKit::ButtonParts parts = UIKit::MakeButton("Act2", m_root, UIKit::Fill(), "ACT 2");
    GameObject* go = parts.button->gameObject();
    go->AddComponent<Toggle>();
    auto* tab = go->AddComponent<ActToggle>();
    tab->actName = parts.label;
    tab->selectedColor = Color::yellow;
    tab->notSelectedColor = Color::gray;
    // Act ids count from 0, so the tab labelled ACT 2 carries id 1.
    tab->ActId = 1;
    tab->map = map;

    // Setting the toggle runs the whole chain: the tab recolours, the map takes over the act id,
    // and the scene swaps locations and sends its camera to the new pose.
    go->GetComponent<Toggle>()->SetIsOn(true);
    EXPECT_EQ(tab->actName->color, Color::yellow);
    EXPECT_EQ(map->currentActID(), 1);
    EXPECT_EQ(scene->m_currentLocation.get(), locations[1]);
    EXPECT_FALSE(locations[0]->gameObject()->activeSelf());
    EXPECT_TRUE(locations[1]->gameObject()->activeSelf());
    CameraLerp* lerp = scene->mainCamera->cameraLerp();
    // The glide is checked by its target and speed without stepping any frames, so the test does
    // not depend on where the camera is along the way.
    EXPECT_EQ(lerp->target(), locations[1]->sceneCamera->transform());
    EXPECT_FLOAT_EQ(lerp->speed(), GlobalMapScene::kGlideSpeed);
    EXPECT_EQ(scene->GetCampaignAnchor(1, 0), locations[1]->sceneCamera->transform());
    // Each act was given a single campaign, so index 3 is out of range and must yield null rather
    // than a neighbour's anchor.
    EXPECT_EQ(scene->GetCampaignAnchor(1, 3), nullptr);

    go->GetComponent<Toggle>()->SetIsOn(false);
    EXPECT_EQ(tab->actName->color, Color::gray);
}

} // namespace
} // namespace Grimward
