// The crystal fund's CLAIM tapped as a player taps it, in the game as it starts: a claim the fund does
// not allow yet is answered on screen, never passed over in silence.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/GameState.h"
#include "game/app/PlayerFinger.h"
#include "game/app/Scenes.h"
#include "game/app/UI.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Profile.h"
#include "game/meta/SpecialCrystalFund.h"
#include "game/meta/ui/CrystalFundPanel.h"
#include "game/meta/ui/SpecialsScreen.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/activities/MainDailyActivity.h"
#include "game/story/StoryManager.h"
#include "game/ui/ShortMessagePopup.h"
#include "game/ui/ZVButton.h"
#include "tests/support/RootStatics.h"
#include "tests/support/TestEnv.h"
#include "tests/support/Tap.h"

using namespace Grimward;
using namespace engine;

namespace {

class SpecialsClaimTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ForgetRootStatics();
        Screen::SetResolution(1280, 720); // the window the fault was met in
        Canvas::Install();
        RegisterScenes();
        StoryManager::playOpening = false;
        SceneManager::LoadScene("Bootstrap");
        for (int i = 0; i < 150 && !(UI::Main && GameState::Activities); ++i) StepFrames(1);
        ASSERT_TRUE(UI::Main && GameState::Activities && UI::Specials && UI::ShortMessage);
    }
    void TearDown() override {
        EngineTest::TearDown();
        StoryManager::playOpening = true;
        ForgetRootStatics();
        PlayerPrefs::Reload();
    }
};

} // namespace

// Act 1 done, the fund not taken: the first row's CLAIM (lit, as its act is done) tells the player to
// take the fund first and pays nothing.
TEST_F(SpecialsClaimTest, ClaimBeforeTheFundIsTakenSaysSo) {
    GameState::Activities->campaign->actIndex = 2;
    UI::Specials->Show();
    ASSERT_TRUE(StepUntil([] { return UI::Specials->isCurrent(); }, 5));
    StepSeconds(1);
    CrystalFundPanel* fund = nullptr;
    for (const auto& panel : UI::Specials->m_screens)
        if (auto* f = dynamic_cast<CrystalFundPanel*>(panel.get()); f && f->gameObject()->activeInHierarchy())
            fund = f;
    ASSERT_TRUE(fund && !fund->m_content.empty());
    ASSERT_FALSE(fund->fund()->purchased);
    CrystalFundTierSlot& act1 = *fund->m_content[0];
    ASSERT_TRUE(act1.claimButton && act1.claimButton->interactable()) << "act 1 is done";
    const int crystals = GameState::profile->inventory->AmountOf(ItemType::crystals);

    GameObject& claim = *act1.claimButton->gameObject();
    const auto point = PlayerFinger::LandingPoint(*act1.claimButton);
    ASSERT_TRUE(point);
    GameObject* top = PlayerFinger::TopAt(*point);
    ASSERT_TRUE(PlayerFinger::Within(top, claim)) << "covered by " << PlayerFinger::PathOf(top);
    Tap(claim);
    StepFrames(2);
    EXPECT_TRUE(UI::ShortMessage->gameObject()->activeInHierarchy()) << "the tap is answered";
    ASSERT_TRUE(UI::ShortMessage->label);
    EXPECT_EQ(UI::ShortMessage->label->text, CrystalFundTierSlot::kTakeFundFirst);
    EXPECT_EQ(GameState::profile->inventory->AmountOf(ItemType::crystals), crystals);
    EXPECT_FALSE(act1.claimed->activeSelf());
}
