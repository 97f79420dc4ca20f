// The real root booted headless: the session director plays the first campaign run from the hub,
// the autopilot fights its rooms, and the result, the reward and the save are checked; the opening
// battle shows its guided steps; later battles reuse the first one's targets and perk icons.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/File.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/app/GameState.h"
#include "game/app/HeadlessPlay.h"
#include "game/app/Scenes.h"
#include "game/app/UI.h"
#include "game/arsenal/EquippedWeapons.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/WeaponSet.h"
#include "game/combat/battle/BattleScene.h"
#include "game/combat/battle/Perk.h"
#include "game/combat/battle/PerkManager.h"
#include "game/combat/battle/TutorialRun.h"
#include "game/combat/battle/TutorialTrigger.h"
#include "game/combat/hero/AutoRunner.h"
#include "game/combat/hero/Hero.h"
#include "game/combat/hero/HeroWeaponManager.h"
#include "game/combat/ui/CSRBattleScreen.h"
#include "game/combat/ui/Hud.h"
#include "game/combat/ui/PerkUI.h"
#include "game/combat/ui/PowerUpMessage.h"
#include "game/combat/ui/TutorialTimer.h"
#include "game/foundation/GrimwardIO.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Profile.h"
#include "game/hive/TheHiveCombatManager.h"
#include "game/hive/TheHiveGrid.h"
#include "game/hive/ui/TheHiveCombatScreen.h"
#include "game/missions/Level.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/activities/MainDailyActivity.h"
#include "game/missions/ui/GlobalMapScreen.h"
#include "game/render/Post.h"
#include "game/render/RenderPipeline.h"
#include "game/story/StoryEngine.h"
#include "game/story/StoryManager.h"
#include "game/story/StoryScenesManager.h"
#include "game/ui/MainMenu.h"
#include "game/ui/MainMenuButton.h"
#include "game/ui/MainScreen.h"
#include "game/ui/ScreenBase.h"
#include "game/ui/SpriteManager.h"
#include "game/ui/ZVCanvasScaler.h"
#include "tests/support/RootStatics.h"
#include "tests/support/RootTest.h"

using namespace Grimward;
using namespace engine;

namespace {

constexpr int kRunFrameCap = 30 * 300; // five minutes of a run at 30 fps

// The device goes with the test, whichever way it ends.
struct HeadlessDevice {
    HeadlessDevice() {
        FrameRenderer::Install();
        FrameRenderer::SetRenderOnDemand(true);
    }
    ~HeadlessDevice() {
        HeadlessPlay::Uninstall();
        FrameRenderer::SetRenderOnDemand(false);
        FrameRenderer::Uninstall();
        GraphicsDevice::Shutdown();
    }
};

class BattleEndToEndTest : public RootTest {
protected:
    void SetUp() override {
        RootTest::SetUp();
        ASSERT_TRUE(BootToHub());
    }
    static MainDailyActivity& Campaign() { return *GameState::Activities->campaign; }

    // Where the player's finger lands on the control, taken while it is shown.
    static Vector2 CentreOf(Transform* control) {
        Canvas::ForceUpdateCanvases();
        const auto corners = dynamic_cast<RectTransform*>(control)->GetWorldCorners();
        return Vector2((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
    }
    static void TapAt(Vector2 at) {
        EventSystem* events = EventSystem::current();
        events->FeedPointer(0, at, true);
        events->FeedPointer(0, at, false);
        events->Process();
    }

    // The campaign's current level opened in the battle screen with the equipped loadout.
    static BattleScene* StartCampaignBattle(bool autoplay) {
        StepSeconds(2);
        WeaponSet loadout;
        for (int i = 0; i < WeaponSet::kSlots; ++i)
            loadout.weaponSet[std::size_t(i)] = GameState::profile->equippedWeapons->GetEquippedWeapon(i);
        Campaign().StartMission();
        UI::CSRBattle->autoplay = autoplay;
        UI::CSRBattle->Show(Campaign().level(), loadout, &Campaign());
        for (int i = 0; i < 30 * 5 && !UI::CSRBattle->gameObject()->activeInHierarchy(); ++i) StepFrames(1);
        StepSeconds(2);
        EXPECT_TRUE(UI::CSRBattle->gameObject()->activeInHierarchy()) << "the battle screen opened";
        return BattleScene::ME;
    }
};

} // namespace

TEST_F(BattleEndToEndTest, AutopilotFinishesTheFirstCampaignRun) {
    // Where the opening story leaves a player: rifle and pistol carried, 40 energy, and the campaign
    // at its first run (the story battle and its loadout level behind).
    auto& equipped = *GameState::profile->equippedWeapons;
    equipped.EquipWeapon(WeaponManager::AddWeapon(ItemType::w_assault01));
    equipped.EquipWeapon(WeaponManager::AddWeapon(ItemType::w_pistol01));
    GameState::profile->inventory->Add(ItemType::yellowEnergy, 40);
    Campaign().ForceIncrementProgress();
    Campaign().ForceIncrementProgress();
    ASSERT_EQ(Campaign().actIndex, 1);
    ASSERT_EQ(Campaign().levelIndex, 3);
    const int levelsBefore = Campaign().totalCompletedLevels();
    const auto credits = GameState::profile->inventory->AmountOf(ItemType::credits);
    const auto energy = GameState::profile->inventory->AmountOf(ItemType::yellowEnergy);

    // From the hub's next mission the director plays the run: both rooms through their briefings, the
    // rifle spent in the first and the pistol taken into the second, then the completed run.
    HeadlessPlay::Install({});
    int frames = 0;
    while (Campaign().totalCompletedLevels() == levelsBefore && frames < kRunFrameCap) {
        StepFrames(30);
        frames += 30;
    }
    ASSERT_EQ(Campaign().totalCompletedLevels(), levelsBefore + 1)
        << "the run was not finished: " << Played();
    // The completed run closes its screen; the story's quest for the level may then play at the hub.
    for (int i = 0; i < 30 * 10 && UI::TheHive->isCurrent(); ++i) StepFrames(1);
    EXPECT_FALSE(UI::TheHive->isCurrent());
    ASSERT_EQ(HeadlessPlay::summaries().size(), 2u);
    for (const std::string& summary : HeadlessPlay::summaries())
        EXPECT_NE(summary.find("TheHiveLevel0, Win,"), std::string::npos) << summary;
    EXPECT_FALSE(log().Contains("leads to no battle"));

    // Two rooms' rewards and the run's own; the run's two extra energy pay back the two entries.
    EXPECT_GE(GameState::profile->inventory->AmountOf(ItemType::credits), credits + 300);
    EXPECT_EQ(GameState::profile->inventory->AmountOf(ItemType::yellowEnergy), energy);
    EXPECT_EQ(Campaign().levelIndex, 4);

    // The saved document knows the progress and the autoplay choice; a restart keeps both and the pay.
    StepFrames(2);
    const auto saved = GrimwardIO().TryLoadGameFromPersistentDataPath(GameState::saveProfileAsPlainText);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ((*saved)["levels"]["campaign"]["levelIndex"].AsInt(), 4);
    EXPECT_TRUE((*saved)["combat"][CSRBattleScreen::kSaveKey].AsBool()) << "the autoplay choice is saved";
    const auto creditsAfter = GameState::profile->inventory->AmountOf(ItemType::credits);
    HeadlessPlay::Uninstall();
    ForgetRootStatics();
    ASSERT_NO_FATAL_FAILURE(Boot(false));
    EXPECT_EQ(Campaign().totalCompletedLevels(), levelsBefore + 1);
    EXPECT_EQ(GameState::profile->inventory->AmountOf(ItemType::credits), creditsAfter);
    EXPECT_TRUE(UI::CSRBattle->autoplay);
}

// Battles take turns on the same targets and the same perk icons: a later battle, drawn as the first
// was, takes no target memory again, and the icons a perk offer drew are the ones the next battle
// has, through the unloading the screens between battles do.
TEST_F(BattleEndToEndTest, ALaterBattleMakesNoTargetsAndDrawsNoPerkIconsAgain) {
    Screen::SetResolution(640, 360);
    if (!GraphicsDevice::InitHeadless(640, 360)) GTEST_SKIP() << "no headless GL";
    HeadlessDevice device;
    // Runs of rooms that offer perks (the tutorial runs before them offer none).
    auto& equipped = *GameState::profile->equippedWeapons;
    equipped.EquipWeapon(WeaponManager::AddWeapon(ItemType::w_assault01));
    equipped.EquipWeapon(WeaponManager::AddWeapon(ItemType::w_pistol01));
    GameState::profile->inventory->Add(ItemType::yellowEnergy, 40);
    for (int i = 0; i < 3; ++i) Campaign().ForceIncrementProgress();

    auto draw = [](int frames) {
        FrameRenderer::PictureNeed need;
        StepFrames(frames);
    };
    auto battleShown = [] { return UI::CSRBattle && UI::CSRBattle->gameObject()->activeInHierarchy(); };
    auto offerShown = [] {
        for (PerkUI* card : Object::FindObjectsOfType<PerkUI>())
            if (card->image && card->image->sprite) return true;
        return false;
    };
    // Every perk's icon as the offer is drawn, held weakly: a kept icon stays the same object.
    std::map<std::string, std::weak_ptr<Sprite>> icons;
    std::vector<int64_t> targetsInBattle; // drawn a second into each battle
    size_t battleAfterOffer = SIZE_MAX;
    HeadlessPlay::Install({});
    for (int frame = 0; frame < 2 * kRunFrameCap && targetsInBattle.size() <= battleAfterOffer; ++frame) {
        StepFrames(1);
        if (battleShown() && targetsInBattle.size() == HeadlessPlay::summaries().size()) {
            StepSeconds(1);
            Resources::UnloadUnusedAssets();
            const int64_t before = RenderTexture::targetsMade();
            draw(3);
            targetsInBattle.push_back(RenderTexture::targetsMade() - before);
            // Perks without an icon of their own count as taken: offers show icons.
            if (auto perks = Campaign().grid() ? Campaign().grid()->combatManager->perks : nullptr)
                for (const auto& perk : std::vector(perks->perks()))
                    if (perk->imagePath.empty()) perks->PerkTaken(perk);
        }
        if (icons.empty() && offerShown()) {
            draw(2);
            for (const auto& perk : PerkCreator::GetPerks())
                if (!perk->imagePath.empty()) icons[perk->imagePath] = SpriteManager::GetSprite(*perk);
            battleAfterOffer = targetsInBattle.size();
        }
    }
    ASSERT_FALSE(icons.empty()) << "no perk offer was drawn" << Played();
    ASSERT_GT(targetsInBattle.size(), battleAfterOffer) << "no battle after the perk offer" << Played();
    EXPECT_GT(targetsInBattle[0], 0) << "the first battle drew into targets";
    for (size_t i = 1; i < targetsInBattle.size(); ++i)
        EXPECT_EQ(targetsInBattle[i], 0) << "battle " << i + 1 << " made targets again";
    for (const auto& perk : PerkCreator::GetPerks())
        if (!perk->imagePath.empty())
            EXPECT_EQ(SpriteManager::GetSprite(*perk).get(), icons[perk->imagePath].lock().get())
                << perk->imagePath;
}

// A window that changes size while a 3D view is shown: the next frame draws every view, its fog and
// the picture at the new size (the hub's backdrop, the world map, a battle; growing and shrinking).
TEST_F(BattleEndToEndTest, ThreeDViewsDrawAtTheSizeTheWindowTakes) {
    Screen::SetResolution(960, 540);
    if (!GraphicsDevice::InitHeadless(960, 540)) GTEST_SKIP() << "no headless GL";
    HeadlessDevice device;
    auto& equipped = *GameState::profile->equippedWeapons;
    equipped.EquipWeapon(WeaponManager::AddWeapon(ItemType::w_assault01));
    GameState::profile->inventory->Add(ItemType::yellowEnergy, 40);
    for (int i = 0; i < 3; ++i) Campaign().ForceIncrementProgress();

    // What a window's resize does: the back buffer, then the screen the game reads.
    auto resize = [](int w, int h) {
        GraphicsDevice::ResizeBackbuffer(w, h);
        Screen::SetResolution(w, h);
    };
    auto draw = [](int frames) {
        FrameRenderer::PictureNeed need;
        StepFrames(frames);
    };
    auto expectSize = [&](const std::string& view, int w, int h) {
        const std::string at = view + " at " + std::to_string(w) + "x" + std::to_string(h);
        int pw = 0, ph = 0;
        GraphicsDevice::ReadBackbuffer(pw, ph);
        EXPECT_EQ(pw, w) << at << ": the picture";
        EXPECT_EQ(ph, h) << at << ": the picture";
        // Every camera drawing to the screen covers it, and a view with post-processing draws into a
        // target of the tier's resolution of the new size.
        const Resolution res = RenderPipeline::GetResolution();
        int views = 0;
        for (Camera* cam : Camera::allCameras()) {
            if (!cam->isActiveAndEnabled() || cam->targetTexture) continue;
            ++views;
            const std::string name = at + ": " + cam->gameObject()->name;
            EXPECT_EQ(cam->pixelWidth(), w) << name;
            EXPECT_EQ(cam->pixelHeight(), h) << name;
            Post* post = cam->GetComponent<Post>();
            if (!post || !post->isActiveAndEnabled()) continue;
            ASSERT_TRUE(post->m_mainRenderTexture) << name;
            EXPECT_EQ(post->m_mainRenderTexture->width(), res.width) << name;
            EXPECT_EQ(post->m_mainRenderTexture->height(), res.height) << name;
        }
        EXPECT_GT(views, 0) << at << ": a 3D view drew";
        RenderPipeline* pipeline = RenderPipeline::instance();
        ASSERT_TRUE(pipeline && pipeline->FogRT) << at;
        EXPECT_EQ(pipeline->FogRT->width(), std::max(1, w / 4)) << at << ": the fog";
        EXPECT_EQ(pipeline->FogRT->height(), std::max(1, h / 4)) << at << ": the fog";
    };
    auto resizeAndDraw = [&](const std::string& view) {
        draw(3);
        for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{800, 600}, std::pair{960, 540}}) {
            resize(w, h);
            draw(2);
            expectSize(view, w, h);
        }
    };

    // The hub's backdrop is the story's set, here the one a fresh story falls back to.
    ASSERT_TRUE(GameState::ME->storyManager && GameState::ME->storyManager->storyEngine);
    StoryScenesManager* scenes = GameState::ME->storyManager->storyEngine->storyScenes.get();
    ASSERT_TRUE(scenes);
    scenes->Load(StoryScenesManager::kFallbackScene);
    UI::Main->Show();
    StepSeconds(1);
    resizeAndDraw("the hub");
    auto* map = UI::ME ? dynamic_cast<GlobalMapScreen*>(UI::ME->mapScreen.get()) : nullptr;
    ASSERT_TRUE(map);
    map->Show();
    StepSeconds(2);
    resizeAndDraw("the world map");
    UI::Main->Show();
    ASSERT_TRUE(StartCampaignBattle(false));
    resizeAndDraw("a battle");
}

TEST_F(BattleEndToEndTest, OpeningBattlePlaysItsGuidedSteps) {
    // A fresh start with the real opening: the story hands over to its first battle by itself.
    HeadlessPlay::Uninstall();
    ForgetRootStatics();
    StoryManager::playOpening = true;
    File::FinishBackgroundWrites(); // the last game's final save must not land in the fresh folder
    std::filesystem::remove_all(dataDir());
    std::filesystem::create_directories(dataDir());
    SceneManager::LoadScene("Bootstrap");
    HeadlessPlay::Install({});
    auto openingBattle = [] {
        BattleScene* battle = BattleScene::ME;
        return UI::CSRBattle && UI::CSRBattle->gameObject()->activeInHierarchy() && battle &&
               battle->level() && battle->level()->uid == "CA1L1";
    };
    for (int i = 0; i < 30 * 60 && !openingBattle(); ++i) StepFrames(1);
    ASSERT_TRUE(openingBattle());
    StepFrames(2);

    auto shown = [](auto* c) { return c && c->gameObject()->activeInHierarchy(); };
    const auto runHints = Object::FindObjectsOfType<TutorialRun>();
    const auto triggers = Object::FindObjectsOfType<TutorialTrigger>(true); // its room is not entered yet
    const auto timers = Object::FindObjectsOfType<TutorialTimer>(true);
    ASSERT_EQ(runHints.size(), 1u);
    ASSERT_EQ(triggers.size(), 1u);
    ASSERT_EQ(timers.size(), 1u);
    Ref<TutorialRun> runHint = runHints[0];
    Ref<TutorialTrigger> trigger = triggers[0];
    Ref<TutorialTimer> timer = timers[0];
    EXPECT_TRUE(shown(runHint.get())) << "the running hint is up from the start";
    EXPECT_FALSE(shown(timer.get())) << "the time-limit hint waits for its trigger";

    // The autopilot runs the hero through the fight and into the trigger past it.
    for (int i = 0; i < 30 * 60 && trigger; ++i) StepFrames(1);
    ASSERT_FALSE(trigger) << "the hero never reached the trigger";
    ASSERT_TRUE(runHint && timer);
    EXPECT_FALSE(shown(runHint.get()));
    EXPECT_TRUE(shown(timer.get()));
    const float before = timer->t;
    StepSeconds(0.5);
    EXPECT_NE(timer->t, before) << "the hint's timer counts";
}

TEST_F(BattleEndToEndTest, BossTriggerInAManualBattleStopsTheHeroAndDrawsTheThirdWeapon) {
    auto& equipped = *GameState::profile->equippedWeapons;
    equipped.EquipWeapon(WeaponManager::AddWeapon(ItemType::w_assault01));
    equipped.EquipWeapon(WeaponManager::AddWeapon(ItemType::w_sniper01));
    BattleScene* battle = StartCampaignBattle(false); // the player's saved choice: manual
    ASSERT_TRUE(battle && battle->hero && battle->hero->weaponManager);
    EXPECT_FALSE(battle->autoRunner->autoplay());
    EXPECT_FALSE(battle->autoRunner->firstTouch()) << "a manual battle's autopilot starts no time limit";
    HeroWeaponManager& weapons = *battle->hero->weaponManager;
    ASSERT_NE(weapons.weapon(2), nullptr);
    const int before = weapons.currentWeaponId();
    ASSERT_NE(before, 2);

    battle->BossFight();
    EXPECT_FALSE(battle->hero->runPressed());
    EXPECT_FALSE(battle->hero->m_shootPressed);
    EXPECT_TRUE(battle->hero->m_animator->GetBool("BossFight"));
    PowerUpMessage& banner = *battle->hud->combatMessages;
    EXPECT_TRUE(banner.messageGO->activeSelf());
    EXPECT_EQ(banner.messageLabel->text, "BOSS FIGHT");
    StepSeconds(0.35);
    EXPECT_EQ(weapons.currentWeaponId(), before);
    StepSeconds(0.15);
    EXPECT_EQ(weapons.currentWeaponId(), 2);
}

// The controls' hints at the bottom keep a margin from each other and from the weapon panel at
// every screen shape, as the HUD's other texts keep from their neighbours.
TEST_F(BattleEndToEndTest, TheControlHintsKeepTheirMargins) {
    GameState::profile->equippedWeapons->EquipWeapon(WeaponManager::AddWeapon(ItemType::w_assault01));
    BattleScene* battle = StartCampaignBattle(false);
    ASSERT_TRUE(battle && battle->hud && battle->hud->Controls);
    battle->hud->Controls->SetActive(true);
    Transform* hud = battle->hud->transform();
    auto find = [&](const char* name) -> RectTransform* {
        for (Transform* t : hud->GetComponentsInChildren<Transform>(true))
            if (t->gameObject()->name == name) return dynamic_cast<RectTransform*>(t);
        return nullptr;
    };
    RectTransform* run = find("RunHint");
    RectTransform* fire = find("FireHint");
    RectTransform* panel = find("WeaponPanel");
    ASSERT_TRUE(run && fire && panel);
    // The ink of a one-line label, in screen pixels, from its alignment and its text's width.
    auto ink = [](RectTransform& rt) {
        const Text& t = *rt.GetComponent<Text>();
        const auto c = rt.GetWorldCorners();
        const float scale = (c[2].x - c[0].x) / rt.rect().width, width = t.preferredWidth() * scale;
        if (t.alignment == TextAnchor::MiddleRight) return std::pair(c[2].x - width, c[2].x);
        if (t.alignment == TextAnchor::MiddleLeft) return std::pair(c[0].x, c[0].x + width);
        const float mid = (c[0].x + c[2].x) / 2;
        return std::pair(mid - width / 2, mid + width / 2);
    };
    CanvasScaler* scaler = UI::MainMenu && UI::MainMenu->zvCanvasScaler
                               ? UI::MainMenu->zvCanvasScaler->GetComponent<CanvasScaler>()
                               : nullptr;
    const float match = scaler ? scaler->matchWidthOrHeight() : 0;
    constexpr struct { int w, h; } kSizes[] = {{1920, 1080}, {1280, 720}, {1440, 1080}, {2520, 1080}};
    for (const auto& size : kSizes) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        Screen::SetResolution(size.w, size.h);
        if (scaler) {
            scaler->SetMatchWidthOrHeight(match);
            UI::MainMenu->zvCanvasScaler->ForceUpdate();
        }
        StepFrames(2);
        Canvas::ForceUpdateCanvases();
        const auto c = panel->GetWorldCorners();
        const float scale = (c[2].x - c[0].x) / panel->rect().width, margin = 20 * scale;
        const auto [runFrom, runTo] = ink(*run);
        const auto [fireFrom, fireTo] = ink(*fire);
        EXPECT_GE(c[0].x - fireTo, margin)
            << "HOLD RIGHT TO FIRE ends at " << fireTo << ", the panel at " << c[0].x;
        EXPECT_GE(fireFrom - runTo, margin)
            << "the run hint ends at " << runTo << ", the fire hint starts at " << fireFrom;
        EXPECT_GE(runFrom, margin);
    }
    Screen::SetResolution(1920, 1080);
    if (scaler) {
        scaler->SetMatchWidthOrHeight(match);
        UI::MainMenu->zvCanvasScaler->ForceUpdate();
    }
}

TEST_F(BattleEndToEndTest, AutoToggleTakesOverAndHandsBackControl) {
    GameState::profile->equippedWeapons->EquipWeapon(WeaponManager::AddWeapon(ItemType::w_assault01));
    BattleScene* battle = StartCampaignBattle(true);
    ASSERT_TRUE(battle && battle->hero && battle->hud);
    Hero& hero = *battle->hero;
    Toggle& toggle = *battle->hud->autoToggle;
    EXPECT_TRUE(toggle.isOn()) << "the toggle shows the saved choice";
    EXPECT_TRUE(battle->autoRunner->firstTouch()) << "the autopilot's first run started the battle";
    EXPECT_TRUE(hero.runPressed() || hero.m_shootPressed);
    ASSERT_TRUE(battle->hud->autoDecision);
    const Text& decision = *battle->hud->autoDecision;
    EXPECT_FALSE(decision.text.empty()) << "under AUTO the HUD names what the autopilot does";

    toggle.SetIsOn(false); // the player takes the hero back
    EXPECT_FALSE(battle->autoRunner->autoplay());
    EXPECT_FALSE(hero.runPressed());
    EXPECT_FALSE(hero.m_shootPressed);
    EXPECT_EQ(decision.text, "") << "AUTO is off: no decision is shown";
    const Vector3 stopped = hero.transform()->position();
    StepSeconds(1);
    EXPECT_FALSE(hero.runPressed());
    EXPECT_EQ(decision.text, "");
    EXPECT_LT(Vector3::Distance(hero.transform()->position(), stopped), 0.5f) << "nobody runs the hero now";

    toggle.SetIsOn(true);
    StepSeconds(0.5);
    EXPECT_TRUE(hero.runPressed() || hero.m_shootPressed);
}

TEST_F(BattleEndToEndTest, ThePauseButtonGoesWithTheHudWhenTheHeroDies) {
    GameState::profile->equippedWeapons->EquipWeapon(WeaponManager::AddWeapon(ItemType::w_assault01));
    BattleScene* battle = StartCampaignBattle(false);
    ASSERT_TRUE(battle);
    Transform* pause = nullptr;
    for (Button* button : UI::CSRBattle->GetComponentsInChildren<Button>(true))
        if (button->gameObject()->name == "PauseButton") pause = button->transform();
    ASSERT_TRUE(pause);
    ASSERT_TRUE(UI::CSRBattle->PauseScreen);
    const Vector2 at = CentreOf(pause);
    TapAt(at);
    EXPECT_TRUE(UI::CSRBattle->PauseScreen->activeSelf()) << "the button pauses a running battle";
    EXPECT_EQ(Time::timeScale, 0);
    UI::CSRBattle->Resume();

    battle->MissionFailed();
    for (double wait : {0.1, 1.5}) { // before and after the map goes
        StepSeconds(wait);
        TapAt(at);
        EXPECT_FALSE(UI::CSRBattle->PauseScreen->activeSelf()) << wait;
        EXPECT_EQ(Time::timeScale, 1) << wait;
    }
}

TEST_F(BattleEndToEndTest, TheTimeUpTeleportShowsItsParticles) {
    GameState::profile->equippedWeapons->EquipWeapon(WeaponManager::AddWeapon(ItemType::w_assault01));
    Campaign().level()->timeLimit = 8;
    BattleScene* battle = StartCampaignBattle(false);
    ASSERT_TRUE(battle && battle->timeLimited());
    ASSERT_TRUE(battle->teleportFX) << "the battle has its teleport effect";
    battle->ReadyToStart();
    while (!battle->teleportationStarted() && !battle->runEnded()) StepFrames(1);
    StepSeconds(0.5);
    EXPECT_TRUE(battle->teleportFX->isPlaying());
    EXPECT_GT(battle->teleportFX->particleCount(), 0);
}
