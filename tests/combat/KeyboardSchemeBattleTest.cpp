// A desktop player fights a campaign battle with the keyboard alone: the real game booted headless,
// the autopilot off, and every key arriving as an SDL key event through the window's event pump.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "game/arsenal/EquippedWeapons.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/WeaponSet.h"
#include "game/combat/BattleScene.h"
#include "game/combat/CSRBattleScreen.h"
#include "game/combat/ControlScheme.h"
#include "game/combat/Hero.h"
#include "game/combat/HeroWeaponManager.h"
#include "game/foundation/GameState.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Profile.h"
#include "game/missions/LevelManager.h"
#include "game/missions/MainDailyActivity.h"
#include "game/scenes/Scenes.h"
#include "game/story/StoryManager.h"
#include "game/ui/MainMenuButton.h"
#include "game/ui/MainScreen.h"
#include "game/ui/ScreenBase.h"
#include "game/ui/UI.h"
#include "tests/support/TestEnv.h"

using namespace Grimward;
using namespace engine;

namespace {

constexpr int kBattleFrameCap = 30 * 240;

// What the window's event pump would receive from a keyboard.
void Press(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = 0;
    e.key.keysym.sym = key;
    Window::HandleEvent(e);
}

class KeyboardSchemeBattleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Reset();
        Screen::SetResolution(1920, 1080);
        Canvas::Install();
        RegisterScenes();
        StoryManager::playOpening = false;
        SceneManager::LoadScene("Bootstrap");
        for (int i = 0; i < 150 && !HubReady(); ++i) StepFrames(1);
        ASSERT_TRUE(HubReady());
    }
    void TearDown() override {
        Input::Reset();
        EngineTest::TearDown();
        StoryManager::playOpening = true;
        Reset();
        PlayerPrefs::Reload();
    }
    static void Reset() {
        ScreenBase::ResetNavigation();
        UI::ResetStatics();
        MainMenuButton::activeButton = nullptr;
        MainMenuButton::tutorialButton = nullptr;
    }
    static bool HubReady() { return UI::Main && UI::Main->isCurrent() && UI::Main->interfaceShown(); }

    // The key's state as the player holds it; a change goes out as one SDL event.
    void Hold(SDL_Keycode key, bool& held, bool want) {
        if (held == want) return;
        Press(key, want);
        held = want;
    }
};

} // namespace

TEST_F(KeyboardSchemeBattleTest, TheKeysAloneWinACampaignBattle) {
    auto rifle = WeaponManager::AddWeapon(ItemType::w_assault01);
    ASSERT_TRUE(rifle);
    GameState::profile->equippedWeapons->EquipWeapon(rifle);
    GameState::profile->inventory->Add(ItemType::yellowEnergy, 40);

    StepSeconds(2);
    MainDailyActivity& campaign = *GameState::Activities->campaign;
    WeaponSet loadout;
    for (int i = 0; i < WeaponSet::kSlots; ++i)
        loadout.weaponSet[std::size_t(i)] = GameState::profile->equippedWeapons->GetEquippedWeapon(i);
    campaign.StartMission();
    UI::CSRBattle->autoplay = false;
    UI::CSRBattle->Show(campaign.level(), loadout, &campaign);
    for (int i = 0; i < 30 * 5 && !UI::CSRBattle->gameObject()->activeInHierarchy(); ++i) StepFrames(1);
    ASSERT_TRUE(BattleScene::ME);
    BattleScene* battle = BattleScene::ME;
    Hero* hero = battle->hero.get();
    ASSERT_TRUE(hero);

    // Nothing but the keys: no touch scheme on the hero.
    ControlScheme::Use(hero, ControlSchemeKind::Keyboard);
    ASSERT_EQ(ControlScheme::Current(hero), ControlSchemeKind::Keyboard);

    // Run (W) until an enemy is in front, then stand and fire (right Shift) until it falls.
    bool run = false, fire = false;
    int frames = 0, firingFrames = 0, runningFrames = 0;
    for (; frames < kBattleFrameCap && !battle->runEnded(); ++frames) {
        const bool enemyAhead = hero->currentTarget.isEnemy() && hero->currentTarget.distance() < 18.0f;
        Hold(SDLK_w, run, !enemyAhead);
        Hold(SDLK_RSHIFT, fire, enemyAhead);
        StepFrames(1);
        if (fire) ++firingFrames;
        if (run) ++runningFrames;
    }
    Hold(SDLK_w, run, false);
    Hold(SDLK_RSHIFT, fire, false);
    ASSERT_TRUE(battle->runEnded()) << "the battle did not end in " << frames << " frames";
    EXPECT_EQ(battle->results.status, MissionStatus::Win);
    EXPECT_GT(firingFrames, 0);
    EXPECT_GT(runningFrames, 0);
    EXPECT_GT(battle->results.enemiesKilled, 0) << "the enemies fell to the keyboard's fire";
}
