// The battle screen's victory panel as the real root builds it: the kills sit in the middle of the
// panel when the campaign's progress is hidden, and beside it, without overlapping, when it shows.
// With $GRIMWARD_RESULT_SHOTS set (and a GL device) both panels are written as PNGs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/arsenal/EquippedWeapons.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/WeaponSet.h"
#include "game/combat/battle/BattleScene.h"
#include "game/combat/ui/CSRBattleScreen.h"
#include "game/combat/ui/MissionSuccessfulScreen.h"
#include "game/app/GameState.h"
#include "game/foundation/Profile.h"
#include "game/missions/Level.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/activities/MainDailyActivity.h"
#include "game/app/Scenes.h"
#include "game/story/StoryManager.h"
#include "game/ui/MainScreen.h"
#include "game/app/UI.h"
#include "tests/support/RootStatics.h"
#include "tests/support/TestEnv.h"

using namespace Grimward;
using namespace engine;

namespace {

// Boots the real root to its hub for each test and measures widgets by their world corners.
// Rendering is optional: without a shots folder and a GL device the layout checks still run and
// Shot does nothing.
class ResultPanelTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ForgetRootStatics();
        if (const char* dir = std::getenv("GRIMWARD_RESULT_SHOTS")) m_shots = dir;
        Screen::SetResolution(1920, 1080);
        // The && keeps the headless device from being created unless a shots folder was named, so
        // m_gl is true only when there is both somewhere to write and something to draw with.
        m_gl = !m_shots.empty() && GraphicsDevice::InitHeadless(1920, 1080);
        if (m_gl) FrameRenderer::Install();
        ASSERT_TRUE(BootToHub());
    }
    // The base fixture is torn down first, then the game's statics are forgotten and the
    // preferences reloaded, so the next test doesn't inherit this one's state. The renderer is
    // uninstalled before the device is shut down.
    void TearDown() override {
        EngineTest::TearDown();
        StoryManager::playOpening = true;
        ForgetRootStatics();
        PlayerPrefs::Reload();
        if (m_gl) {
            FrameRenderer::Uninstall();
            GraphicsDevice::Shutdown();
        }
    }

    static float CentreX(const Component* c) {
        // Corners 0 and 2 are diagonally opposite, so their mean x is the centre: edges at 800 and
        // 1120 give 960.
        const auto corners = RectTransform::Of(c->transform())->GetWorldCorners();
        return (corners[0].x + corners[2].x) / 2;
    }
    static float Left(const Component* c) {
        return RectTransform::Of(c->transform())->GetWorldCorners()[0].x;
    }
    static float Right(const Component* c) {
        return RectTransform::Of(c->transform())->GetWorldCorners()[2].x;
    }

    void Shot(const std::string& name) {
        if (!m_gl) return;
        StepFrames(2);
        EXPECT_TRUE(FrameRenderer::CaptureScreenshot((std::filesystem::path(m_shots) / name).string()));
    }

    std::string m_shots;
    bool m_gl = false;
};

} // namespace

TEST_F(ResultPanelTest, KillsSitInTheMiddleUnlessTheCampaignProgressSitsBesideThem) {
    auto& equipped = *GameState::profile->equippedWeapons;
    equipped.EquipWeapon(WeaponManager::AddWeapon(ItemType::w_assault01));
    MainDailyActivity& campaign = *GameState::Activities->campaign;
    WeaponSet loadout;
    loadout.weaponSet[0] = equipped.GetEquippedWeapon(0);
    UI::CSRBattle->Show(campaign.level(), loadout, nullptr);
    // Showing the screen takes some frames, so this waits up to 150 of them; the assertion below
    // tells a timeout from success.
    for (int i = 0; i < 30 * 5 && !UI::CSRBattle->gameObject()->activeInHierarchy(); ++i) StepFrames(1);
    ASSERT_TRUE(UI::CSRBattle->gameObject()->activeInHierarchy());
    StepSeconds(1);

    MissionSuccessfulScreen& panel = *UI::CSRBattle->MissionSuccessful;
    const Component* box = RectTransform::Of(panel.killsCounter->transform()->parent()->parent());
    struct Case {
        const char* uid;
        bool progressShown;
    };
    // One panel is reused for the three levels. The last case follows the one that shows progress,
    // so it also proves that the progress is hidden again and the kills return to the middle.
    for (const Case& c : {Case{"challenge1", false}, Case{"CA1L3", true}, Case{"tower7", false}}) {
        MissionResults results;
        results.level = std::make_shared<Level>(c.uid, 0, 1, RoomSpeciesList{});
        results.level->name = "Level";
        results.enemiesKilled = 12;
        panel.Init(results);
        StepFrames(1);
        // The corners are read straight after this, so the layout has to be settled for the new
        // results first.
        Canvas::ForceUpdateCanvases();
        ASSERT_EQ(panel.progress->gameObject()->activeInHierarchy(), c.progressShown) << c.uid;
        const float middle = CentreX(box);
        if (c.progressShown) {
            // Side by side, the pair centred and apart.
            EXPECT_LT(Right(panel.killsCounter.get()), Left(panel.progress.get())) << c.uid;
            // The midpoint alone would also pass for two overlapping widgets, hence the edge check
            // above. With the box centred at 960, kills at 800 and progress at 1120 average to
            // 960.
            EXPECT_NEAR((CentreX(panel.killsCounter.get()) + CentreX(panel.progress.get())) / 2, middle, 1.0f)
                << c.uid;
        } else {
            EXPECT_NEAR(CentreX(panel.killsCounter.get()), middle, 1.0f) << c.uid;
        }
        Shot(std::string("result-") + c.uid + ".png");
        panel.Dispose();
    }
}
