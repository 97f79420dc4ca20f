// The battle's controls in a real campaign battle (the game booted headless, the autopilot off): a
// battle won with the keyboard alone, every key an SDL key event through the window's event pump;
// the drawn joystick and buttons worked with the mouse; the weapon popup's cards.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/arsenal/EquippedWeapons.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/WeaponSet.h"
#include "game/combat/battle/BattleScene.h"
#include "game/combat/ui/CSRBattleScreen.h"
#include "game/combat/ui/ControlScheme.h"
#include "game/combat/hero/Hero.h"
#include "game/combat/hero/HeroWeaponManager.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/combat/ui/Hud.h"
#include "game/combat/ui/WeaponSelectionToggle.h"
#include "game/app/GameState.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Profile.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/activities/MainDailyActivity.h"
#include "game/app/Scenes.h"
#include "game/story/StoryManager.h"
#include "game/ui/MainMenuButton.h"
#include "game/ui/MainScreen.h"
#include "game/ui/ScreenBase.h"
#include "game/app/UI.h"
#include "tests/support/HeadlessView.h"
#include "tests/support/RootStatics.h"
#include "tests/support/TestEnv.h"

using namespace Grimward;
using namespace engine;

namespace {

// Boots the game to the hub, starts a campaign battle and plays it through simulated input, then
// checks the hero, the HUD and the battle's result. The fixture clears the root statics around
// each test, and StartBattle equips the weapons, starts the mission and shows the battle screen.
// Keys go to the window's event handler and the mouse goes in through Input, and neither has an
// effect to check until frames are stepped. So the tests inject first, step next and assert last.
// The cap of 7200 frames makes a battle that never ends fail instead of hanging the run.
constexpr int kBattleFrameCap = 30 * 240;

// What the window's event pump would receive from a keyboard.
void Press(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    // Zero marks a fresh press, not the auto-repeat of a key already held.
    e.key.repeat = 0;
    e.key.keysym.sym = key;
    // The event is handed straight to the handler and does not wait in SDL's queue, so it has been
    // handled before the next frame is stepped.
    Window::HandleEvent(e);
}

class ControlsInBattleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Clears what an earlier test in the same process left in the statics, and must come
        // before the boot builds new state.
        Reset();
        Screen::SetResolution(1920, 1080);
        ASSERT_TRUE(BootToHub());
    }
    void TearDown() override {
        Input::Reset();
        EngineTest::TearDown();
        // This flag is a static that outlives the test, so it is put back to true for the next
        // one.
        StoryManager::playOpening = true;
        Reset();
        PlayerPrefs::Reload();
    }
    static void Reset() { ForgetRootStatics(); }

    // A campaign battle with one carried rifle and the autopilot off.
    static BattleScene* StartBattle(bool withPistol = false) {
        auto rifle = WeaponManager::AddWeapon(ItemType::w_assault01);
        // A null return here, or a null battle at the end, is caught by each caller's first
        // ASSERT.
        if (!rifle) return nullptr;
        GameState::profile->equippedWeapons->EquipWeapon(rifle);
        if (withPistol)
            GameState::profile->equippedWeapons->EquipWeapon(WeaponManager::AddWeapon(ItemType::w_pistol01));
        GameState::profile->inventory->Add(ItemType::yellowEnergy, 40);
        StepSeconds(2);
        MainDailyActivity& campaign = *GameState::Activities->campaign;
        WeaponSet loadout;
        // The loadout is filled from the profile's slots, so the weapons must be equipped before
        // this loop.
        for (int i = 0; i < WeaponSet::kSlots; ++i)
            loadout.weaponSet[std::size_t(i)] = GameState::profile->equippedWeapons->GetEquippedWeapon(i);
        campaign.StartMission();
        // Turned off before Show, so that the battle starts with the hero left to the test's
        // input.
        UI::CSRBattle->autoplay = false;
        UI::CSRBattle->Show(campaign.level(), loadout, &campaign);
        // Waits up to 150 frames for the screen to become active and leaves as soon as it does.
        for (int i = 0; i < 30 * 5 && !UI::CSRBattle->gameObject()->activeInHierarchy(); ++i) StepFrames(1);
        return BattleScene::ME;
    }

    // The key's state as the player holds it; a change goes out as one SDL event.
    void Hold(SDL_Keycode key, bool& held, bool want) {
        // Only a change sends an event: wanting W down for 50 frames in a row gives one key-down
        // and no more.
        if (held == want) return;
        Press(key, want);
        held = want;
    }
};

} // namespace

TEST_F(ControlsInBattleTest, TheKeysAloneWinACampaignBattle) {
    BattleScene* battle = StartBattle();
    ASSERT_TRUE(battle);
    Hero* hero = battle->hero.get();
    ASSERT_TRUE(hero);

    // Nothing but the keys: no touch scheme on the hero.
    ControlScheme::Use(hero, ControlSchemeKind::Keyboard);
    ASSERT_EQ(ControlScheme::Current(hero), ControlSchemeKind::Keyboard);

    // Run (W) until an enemy is in front, then stand and fire (right Shift) until it falls.
    bool run = false, fire = false;
    int frames = 0, firingFrames = 0, runningFrames = 0;
    for (; frames < kBattleFrameCap && !battle->runEnded(); ++frames) {
        // The target must be an enemy and strictly nearer than 18: at 17.9 the hero stops and
        // fires, at 18.0 he runs on.
        const bool enemyAhead = hero->currentTarget.isEnemy() && hero->currentTarget.distance() < 18.0f;
        // The two wants are opposites, so after both calls exactly one key is down. Both go out
        // before the step, so the frame runs with the new state.
        Hold(SDLK_w, run, !enemyAhead);
        Hold(SDLK_RSHIFT, fire, enemyAhead);
        StepFrames(1);
        if (fire) ++firingFrames;
        if (run) ++runningFrames;
    }
    Hold(SDLK_w, run, false);
    Hold(SDLK_RSHIFT, fire, false);
    // Checked before the results are read, since hitting the cap also leaves the loop.
    ASSERT_TRUE(battle->runEnded()) << "the battle did not end in " << frames << " frames";
    EXPECT_EQ(battle->results.status, MissionStatus::Win);
    EXPECT_GT(firingFrames, 0);
    EXPECT_GT(runningFrames, 0);
    EXPECT_GT(battle->results.enemiesKilled, 0) << "the enemies fell to the keyboard's fire";
}

// The drawn joystick and buttons over a real battle, worked with the mouse as the finger; with
// GRIMWARD_CONTROL_SHOTS=dir the two layouts are written there as pictures.
TEST_F(ControlsInBattleTest, TheJoystickAndTheButtonsDrawOverTheBattleAndTakeTheMouse) {
    const char* dir = std::getenv("GRIMWARD_CONTROL_SHOTS");
    // The view is opened only when the variable is set. If it fails to open, the test still runs,
    // without pictures.
    const bool shots = dir && Testing::OpenHeadlessView(1280, 720);
    BattleScene* battle = StartBattle();
    ASSERT_TRUE(battle);
    Hero* hero = battle->hero.get();
    ASSERT_TRUE(hero && battle->hud);
    StepSeconds(5); // the battle under way: controls unlocked
    Input::simulateTouchWithMouse = true;
    Transform* hud = battle->hud->transform();
    auto centre = [&](const char* path) {
        auto* rect = static_cast<RectTransform*>(hud->Find(path));
        // EXPECT is used because an ASSERT cannot return from a lambda that yields a value. A
        // missing path is recorded as a failure and an empty Rect keeps the next line from
        // dereferencing null.
        EXPECT_TRUE(rect) << path;
        const Rect r = rect ? rect->worldRect() : Rect();
        return Vector2(r.x + r.width / 2, r.y + r.height / 2);
    };
    Animator* animator = hero->m_animator.get();

    ControlScheme::Use(hero, ControlSchemeKind::Joystick);
    StepFrames(1);
    const Vector2 land = centre("JoystickControls/Background");
    // The pointer is placed before the button goes down, so that the press lands on the stick's
    // background.
    Input::InjectMousePosition(land);
    Input::InjectMouseButton(0, true);
    StepFrames(1);
    // Drags upwards in steps of 25, to 25, 50, 75 and 100 above the centre, with a frame after
    // each so that the movement is seen as a drag.
    for (int i = 1; i <= 4; ++i) {
        Input::InjectMousePosition(land + Vector2(0, 25.0f * float(i)));
        StepFrames(1);
    }
    EXPECT_TRUE(animator->GetBool("Run")) << "the stick pushed up runs";
    if (shots) {
        // Requested while the button is still down, and two frames are stepped before the release,
        // so the picture shows the stick in use.
        FrameRenderer::RequestScreenshot(std::string(dir) + "/controls-joystick.png");
        StepFrames(2);
    }
    Input::InjectMouseButton(0, false);
    StepFrames(2);
    EXPECT_FALSE(animator->GetBool("Run"));

    ControlScheme::Use(hero, ControlSchemeKind::Buttons);
    StepFrames(1);
    // Switching to the buttons must also hide the joystick left from the first half.
    EXPECT_FALSE(hud->Find("JoystickControls")->gameObject()->activeSelf());
    Input::InjectMousePosition(centre("ButtonsControls/RunButton"));
    Input::InjectMouseButton(0, true);
    StepFrames(2);
    EXPECT_TRUE(animator->GetBool("Run")) << "RUN held";
    if (shots) {
        FrameRenderer::RequestScreenshot(std::string(dir) + "/controls-buttons.png");
        StepFrames(2);
    }
    Input::InjectMouseButton(0, false);
    StepFrames(2);
    EXPECT_FALSE(animator->GetBool("Run"));
    if (shots) Testing::CloseHeadlessView();
}

TEST_F(ControlsInBattleTest, TheWeaponCardsSwitchTheWeaponAndEmptySlotsCannotBeTapped) {
    BattleScene* battle = StartBattle(true);
    ASSERT_TRUE(battle);
    Hero* hero = battle->hero.get();
    Hud* hud = battle->hud.get();
    ASSERT_TRUE(hero && hud && hero->weaponManager);
    StepSeconds(5);
    HeroWeaponManager* weapons = hero->weaponManager.get();
    // The test rests on this layout: two filled slots to switch between and an empty one to tap.
    ASSERT_TRUE(weapons->weapon(HeroWeaponManager::kSidearmSlot));
    ASSERT_TRUE(weapons->weapon(HeroWeaponManager::kPrimarySlot));
    ASSERT_FALSE(weapons->weapon(HeroWeaponManager::kSpecialSlot));
    Input::simulateTouchWithMouse = true;
    auto click = [&](Transform* t) {
        // This ASSERT leaves only the lambda, not the test, which is allowed because the lambda
        // returns nothing.
        ASSERT_TRUE(t);
        const Rect r = static_cast<RectTransform*>(t)->worldRect();
        const Vector2 p(r.x + r.width / 2, r.y + r.height / 2);
        Input::InjectMousePosition(p);
        Input::InjectMouseButton(0, true);
        // The press lasts one frame before the release, so down and up fall in different frames.
        StepFrames(1);
        Input::InjectMouseButton(0, false);
        StepFrames(2);
    };

    click(hud->weaponSelectionButton->transform());
    ASSERT_TRUE(hud->WeaponSelectionPopup->activeSelf()) << "the weapon icon opens the cards";
    // Remembered because the later steps switch away from this weapon and back to it.
    const int inHand = weapons->currentWeaponId();
    for (const auto& toggle : hud->weaponToggle) {
        RangedWeapon* w = weapons->weapon(toggle->weaponId);
        // A card can be tapped and shows its ammo only when its slot holds a weapon, and just the
        // card of the weapon in hand is marked as selected.
        EXPECT_EQ(toggle->button->interactable(), w != nullptr) << toggle->weaponId;
        EXPECT_EQ(toggle->ammo->gameObject()->activeSelf(), w != nullptr) << toggle->weaponId;
        if (w) {
            EXPECT_EQ(toggle->ammo->text, std::to_string(w->ammo)) << toggle->weaponId;
        }
        EXPECT_EQ(toggle->selected->activeSelf(), toggle->weaponId == inHand) << toggle->weaponId;
    }

    // The empty slot's card does nothing; the popup stays.
    click(hud->weaponToggle[HeroWeaponManager::kSpecialSlot]->transform());
    EXPECT_TRUE(hud->WeaponSelectionPopup->activeSelf());
    EXPECT_EQ(weapons->currentWeaponId(), inHand);

    // The other weapon's card switches to it and closes the popup.
    const int other = inHand == HeroWeaponManager::kSidearmSlot ? HeroWeaponManager::kPrimarySlot
                                                                : HeroWeaponManager::kSidearmSlot;
    click(hud->weaponToggle[std::size_t(other)]->transform());
    EXPECT_FALSE(hud->WeaponSelectionPopup->activeSelf());
    EXPECT_EQ(weapons->currentWeaponId(), other);
    EXPECT_TRUE(hud->weaponToggle[std::size_t(other)]->selected->activeSelf());
    EXPECT_FALSE(hud->weaponToggle[std::size_t(inHand)]->selected->activeSelf());

    // And the keyboard's 1-3 reach the same weapon manager.
    Press(inHand == 0 ? SDLK_1 : SDLK_2, true);
    StepFrames(2);
    Press(inHand == 0 ? SDLK_1 : SDLK_2, false);
    StepFrames(1);
    EXPECT_EQ(weapons->currentWeaponId(), inHand);
}
