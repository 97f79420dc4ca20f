#pragma once
// The real root booted headless into the hub, with taps through the event system and, when a GL
// device can be had, screenshots of the screens (into $GRIMWARD_ARSENAL_SHOTS when set).
#include "tests/support/RootStatics.h"
#include "tests/support/HeadlessView.h"
#include "tests/support/Tap.h"
#include "tests/support/TestEnv.h"

#include "game/story/StoryManager.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/ui/WeaponInArmory.h"
#include "game/app/GameState.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Profile.h"
#include "game/app/Scenes.h"
#include "game/ui/MainMenu.h"
#include "game/ui/MainMenuButton.h"
#include "game/ui/MainScreen.h"
#include "game/ui/ScreenBase.h"
#include "game/app/UI.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace Grimward::Testing {

class RootTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Reset();
        Screen::SetResolution(1920, 1080);
        m_gl = GraphicsDevice::InitHeadless(1920, 1080);
        if (m_gl) FrameRenderer::Install();
        // As the headless game does: only frames whose picture is taken are drawn.
        FrameRenderer::SetRenderOnDemand(true);
        ASSERT_TRUE(DataFolder::Use(dataDir()));
        PlayerPrefs::Reload();
        Canvas::Install();
        RegisterScenes();
        Boot();
    }

    void TearDown() override {
        EngineTest::TearDown();
        StoryManager::playOpening = true;
        FrameRenderer::SetRenderOnDemand(false);
        Reset();
        PlayerPrefs::Reload();
        if (m_gl) {
            FrameRenderer::Uninstall();
            GraphicsDevice::Shutdown();
        }
    }

    static void Reset() {
        ForgetRootStatics();
    }

    void Boot() {
        StoryManager::playOpening = false; // the bare hub, without the opening story
        SceneManager::LoadScene("Bootstrap");
        for (int i = 0; i < 150 && !HubReady(); ++i) StepFrames(1);
        ASSERT_TRUE(HubReady());
        StepSeconds(0.5);
    }


    // A tap at the centre of the control, as a finger would land.
    static void Tap(Component& control) {
        Canvas::ForceUpdateCanvases();
        const auto corners = dynamic_cast<RectTransform*>(control.transform())->GetWorldCorners();
        TapAt(Vector2((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2));
    }
    static void TapAt(Vector2 at) {
        EventSystem* events = EventSystem::current();
        events->FeedPointer(0, at, true);
        events->FeedPointer(0, at, false);
        events->Process();
    }
    static Vector2 Centre(Component& control) {
        Canvas::ForceUpdateCanvases();
        const auto c = dynamic_cast<RectTransform*>(control.transform())->GetWorldCorners();
        return Vector2((c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2);
    }

    // Writes a picture of the current frame when a device exists; the name says which screen.
    void Shot(const std::string& name) {
        if (!m_gl) return;
        StepFrames(2);
        const char* dir = std::getenv("GRIMWARD_ARSENAL_SHOTS");
        const std::filesystem::path path = (dir ? std::filesystem::path(dir) : dataDir()) / (name + ".png");
        EXPECT_TRUE(FrameRenderer::CaptureScreenshot(path.string())) << path;
        EXPECT_EQ(BlankFrameReason(), "") << path;
    }

    static ItemManager& Inventory() { return *GameState::profile->inventory; }

    // Where each corner of each part of a weapon model falls on the screen (z > 0: in front),
    // with the part's name.
    struct ModelCorner {
        std::string part;
        Vector3 screen;
    };
    static std::vector<ModelCorner> ModelCornersOnScreen(const WeaponInArmory& model) {
        std::vector<ModelCorner> corners;
        Transform* content = model.transform()->Find("Content");
        if (!content || !model.camera) return corners;
        for (Renderer* r : content->GetComponentsInChildren<Renderer>()) {
            const Bounds b = r->bounds();
            for (int corner = 0; corner < 8; ++corner) {
                const Vector3 p(corner & 1 ? b.max().x : b.min().x, corner & 2 ? b.max().y : b.min().y,
                                corner & 4 ? b.max().z : b.min().z);
                corners.push_back({r->gameObject()->name, model.camera->WorldToScreenPoint(p)});
            }
        }
        return corners;
    }

    bool m_gl = false;
};

} // namespace Grimward::Testing
