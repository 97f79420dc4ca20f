// Every screen and popup a player reaches, read at two 16:9 sizes, a 4:3 and a 21:9 one: no text
// leaves its box or the screen, none is cut, none lies on another text, under another control's
// panel or on another control's button, no button is narrower than its label. With
// $GRIMWARD_LAYOUT_SHOTS naming a folder (and a GL device) every reading is also written as a PNG.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/app/GameState.h"
#include "game/app/HeadlessPlay.h"
#include "game/app/Scenes.h"
#include "game/app/UI.h"
#include "game/arsenal/EquippedWeapons.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/ui/ArsenalText.h"
#include "game/arsenal/ui/CombatPlanningScreen.h"
#include "game/arsenal/ui/DismantleScreen.h"
#include "game/arsenal/ui/WeaponUpgradeScreen.h"
#include "game/combat/battle/BattleScene.h"
#include "game/combat/battle/Damageable.h"
#include "game/combat/hero/Hero.h"
#include "game/combat/ui/CSRBattleScreen.h"
#include "game/combat/ui/Hud.h"
#include "game/combat/ui/MissionFailedScreen.h"
#include "game/combat/ui/MissionSuccessfulScreen.h"
#include "game/combat/ui/WeaponSelectionToggle.h"
#include "game/devtools/CheatsScreen.h"
#include "game/devtools/DebugScreen.h"
#include "game/devtools/LogViewerConsole.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/ItemsCollection.h"
#include "game/foundation/Profile.h"
#include "game/hive/HiveHex.h"
#include "game/hive/ui/HexCombatSelectWeapon.h"
#include "game/hive/ui/HiveHexUI.h"
#include "game/hive/ui/HiveMapUI.h"
#include "game/hive/ui/TheHiveCombatScreen.h"
#include "game/missions/Species.h"
#include "game/missions/SpeciesDB.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/activities/MainDailyActivity.h"
#include "game/missions/ui/WikiScreen.h"
#include "game/story/StoryManager.h"
#include "game/story/ui/StoryDialogPopup.h"
#include "game/ui/MainMenu.h"
#include "game/ui/MainScreen.h"
#include "game/ui/ScreenBase.h"
#include "game/ui/Tutorial.h"
#include "game/ui/TutorialLoadoutPopup.h"
#include "game/ui/TutorialPopup.h"
#include "game/ui/ZVCanvasScaler.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/RootStatics.h"
#include "tests/support/SeasonedProfile.h"
#include "tests/support/Tap.h"
#include "tests/support/TestEnv.h"

using namespace Grimward;
using namespace engine;

namespace {

// Overlaps the layout means: each with why it is drawn that way.
const std::vector<IntendedOverlap> kIntendedOverlaps = {
    // {screen ("" for any), part of one path, part of the other, reason}
    {"", "", "Canvas/ShortMessage/", "a toast lies over the screen for a few seconds, whatever is under it"},
    // Over buttons only: a bubble that cuts a caption or lies on a text hides what the screen says
    // (the briefing's bubble once sat on RECOMMENDED POWER).
    {"", "", "Canvas/Tutorial/",
     "a lesson's pointers and bubbles lie over the screen they teach, on or beside the control they name",
     false},
    {"", "", "Canvas/Tutorial/BasicPopup/",
     "a lesson's message box is a modal popup with its own shade: what it covers waits under it until "
     "CONTINUE closes it"},
    {"", "HiveGridScene/MapCanvas/Tiles/Hex/Level", "HiveGridScene/MapCanvas/Tiles/Hex",
     "a room's level sits in its hexagon's lower point, between the upper corners of the row below, "
     "which the hexagons there leave empty: only their rectangles reach it"},
    {"", "BaseViravMapScene/MapCanvas/Map/Room", "BaseViravScreen/",
     "the base's map climbs under its bars as a list scrolls under its header: the rooms in reach "
     "are the lowest ones, clear of them"},
};

// Readings of a map as it opens, before any drag: every site on it lies inside the screen.
const std::set<std::string> kAtRest = {"WORLD MAP"};

struct Size {
    int w, h;
    const char* name;
};
constexpr Size kSizes[] = {
    {1920, 1080, "1920x1080"}, {1280, 720, "1280x720"}, {1440, 1080, "4:3"}, {2520, 1080, "21:9"}};

// Texts a control shows as its label: those under it whose nearest tappable object is this one.
bool LabelledAs(GameObject* control, const std::string& label) {
    bool found = false;
    auto walk = [&](auto&& self, GameObject* go) -> void {
        if (found || !go->activeInHierarchy()) return;
        if (go != control) {
            bool tappable = false;
            go->ForEachComponent<Component>([&](Component* c) {
                tappable =
                    tappable || dynamic_cast<IPointerClickHandler*>(c) || dynamic_cast<IPointerUpHandler*>(c);
            });
            if (tappable) return;
        }
        if (auto* t = go->GetComponent<Text>(); t && t->isActiveAndEnabled() && t->text == label)
            found = true;
        for (int i = 0; i < go->childCount(); ++i) self(self, go->GetChild(i));
    };
    walk(walk, control);
    return found;
}

class ScreenLayoutTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ForgetRootStatics();
        Screen::SetResolution(1920, 1080);
        if (const char* dir = std::getenv("GRIMWARD_LAYOUT_SHOTS")) m_shots = dir;
        m_gl = !m_shots.empty() && GraphicsDevice::InitHeadless(1920, 1080);
        if (m_gl) FrameRenderer::Install();
        FrameRenderer::SetRenderOnDemand(true);
        ASSERT_TRUE(DataFolder::Use(dataDir()));
        PlayerPrefs::Reload();
    }
    void TearDown() override {
        HeadlessPlay::Uninstall();
        EngineTest::TearDown();
        StoryManager::playOpening = true;
        Application::isEditor = false;
        FrameRenderer::SetRenderOnDemand(false);
        Screen::SetResolution(1920, 1080);
        ForgetRootStatics();
        PlayerPrefs::Reload();
        if (m_gl) {
            FrameRenderer::Uninstall();
            GraphicsDevice::Shutdown();
        }
    }
    // A player well into act 2: weapons, currencies and the activities the progress unlocks.
    static void SeasonedProfile() {
        Grimward::SeasonedProfile({ItemType::w_assault01, ItemType::w_pistol01, ItemType::w_sniper01,
                                   ItemType::w_smg01, ItemType::w_shotgun01});
    }
    static void Hub() {
        UI::Main->Show();
        StepSeconds(1.5);
    }

    // The tappable object labelled `label` (the nth one in drawing order), pressed as a tap does.
    // False when none is on screen.
    static bool Tap(const std::string& label, int nth = 0) {
        Canvas::ForceUpdateCanvases();
        GameObject* hit = nullptr;
        for (Canvas* root : Canvas::RootCanvasesInDrawOrder()) {
            auto walk = [&](auto&& self, GameObject* go) -> void {
                if (hit || !go->activeInHierarchy()) return;
                bool tappable = false;
                go->ForEachComponent<Component>([&](Component* c) {
                    tappable = tappable || dynamic_cast<IPointerClickHandler*>(c) ||
                               dynamic_cast<IPointerUpHandler*>(c);
                });
                if (tappable && LabelledAs(go, label) && nth-- == 0) {
                    hit = go;
                    return;
                }
                for (int i = 0; i < go->childCount(); ++i) self(self, go->GetChild(i));
            };
            walk(walk, root->gameObject());
        }
        if (!hit) return false;
        PointerEventData e;
        hit->ForEachComponent<Component>([&](Component* c) {
            if (auto* down = dynamic_cast<IPointerDownHandler*>(c)) down->OnPointerDown(e);
        });
        hit->ForEachComponent<Component>([&](Component* c) {
            if (auto* up = dynamic_cast<IPointerUpHandler*>(c)) up->OnPointerUp(e);
        });
        hit->ForEachComponent<Component>([&](Component* c) {
            if (auto* click = dynamic_cast<IPointerClickHandler*>(c)) click->OnPointerClick(e);
        });
        return true;
    }

    // The screen as a device of each size shows it; findings are gathered, not stopped at.
    // `whilePlaying`: the game plays on between the sizes (the director taps at its own pace), so
    // a size is read only while the same thing is still on screen and nothing slides.
    void Read(const std::string& screen, bool whilePlaying = false) {
        CanvasScaler* scaler = UI::MainMenu && UI::MainMenu->zvCanvasScaler
                                   ? UI::MainMenu->zvCanvasScaler->GetComponent<CanvasScaler>()
                                   : nullptr;
        if (scaler && m_sceneMatch < 0) m_sceneMatch = scaler->matchWidthOrHeight();
        for (const Size& size : kSizes) {
            Screen::SetResolution(size.w, size.h);
            // A device starts at its size: the wide-screen rule runs from the scene's own match.
            if (scaler) {
                scaler->SetMatchWidthOrHeight(m_sceneMatch);
                UI::MainMenu->zvCanvasScaler->ForceUpdate();
            }
            StepFrames(whilePlaying ? 2 : 3);
            if (whilePlaying && (MenuSliding() || Shown() != screen)) break;
            LayoutCheckOptions options;
            options.intended = &kIntendedOverlaps;
            options.screen = screen;
            options.worldAtRest = kAtRest.count(screen) > 0;
            for (const LayoutFinding& f : CheckLayout(options))
                m_findings.push_back(screen + " @" + size.name + ": " + f.Describe());
            if (m_gl) {
                // File names stay short: a long reading's name is cut and told apart by its hash.
                std::string stem = screen;
                if (stem.size() > 80)
                    stem =
                        stem.substr(0, 80) + "-" + std::to_string(std::hash<std::string>{}(screen) % 100000);
                std::string file = stem + "@" + size.name + ".png";
                for (char& c : file)
                    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '@' && c != '.' && c != '+')
                        c = '-';
                FrameRenderer::CaptureScreenshot((std::filesystem::path(m_shots) / file).string());
            }
        }
        Screen::SetResolution(1920, 1080);
        if (scaler) {
            scaler->SetMatchWidthOrHeight(m_sceneMatch);
            UI::MainMenu->zvCanvasScaler->ForceUpdate();
        }
        StepFrames(2);
        m_read.insert(screen);
    }
    // What is on screen, coarsely: the current screen, the popups over it, its own open panels and
    // the story's line. A new value is a new thing to read; the value names the reading.
    static std::string Shown() {
        // Always there, or a bar whose buttons come and go: they tell no screen from another.
        static const std::set<std::string> kAlways = {"Screens", "FPSDisplay", "ActivitySwitcher",
                                                      "MainMenu"};
        std::string key;
        ScreenBase* current = ScreenBase::currentScreen();
        if (current) key += current->gameObject()->name;
        for (Canvas* root : Canvas::RootCanvasesInDrawOrder()) {
            if (!root->isOverlay()) continue;
            GameObject* go = root->gameObject();
            for (int i = 0; i < go->childCount(); ++i) {
                GameObject* c = go->GetChild(i);
                if (!c->activeInHierarchy() || kAlways.count(c->name)) continue;
                std::string open;
                for (int j = 0; j < c->childCount(); ++j)
                    if (GameObject* p = c->GetChild(j); p->activeInHierarchy())
                        open += (open.empty() ? "" : ",") + p->name;
                // The tutorial layer is always there; only its open steps count.
                if (c->name == "Tutorial" && open.empty()) continue;
                key += " +" + c->name + (open.empty() ? "" : "(" + open + ")");
            }
        }
        if (current)
            for (int i = 0; i < current->gameObject()->childCount(); ++i)
                if (GameObject* c = current->gameObject()->GetChild(i); c->activeInHierarchy())
                    key += " /" + c->name;
        if (UI::StoryDialog && UI::StoryDialog->shown()) key += " | " + UI::StoryDialog->message;
        return key;
    }
    // The bottom menu slides in and out with the screens: nothing is read half-way.
    static bool MenuSliding() {
        const MainMenu* menu = UI::MainMenu.get();
        if (!menu || !menu->gameObject()->activeInHierarchy() || !menu->rt) return false;
        const Vector2 at = menu->rt->anchoredPosition();
        auto near = [&](const Vector3& p) { return std::abs(at.x - p.x) + std::abs(at.y - p.y) < 0.5f; };
        return !near(menu->defaultPosition) && !near(menu->hiddenPosition);
    }
    // Called once a frame while something plays the game: what is on screen is read once it has
    // stayed the same for a moment (panels slide and fade in; a reading mid-way would find them
    // half off the screen), and only the first time it is seen.
    void ReadWhenSettled() {
        constexpr int kSettleFrames = 8;
        if (MenuSliding()) {
            m_settled = 0;
            return;
        }
        const std::string shown = Shown();
        if (shown != m_pending) {
            m_pending = shown;
            m_settled = 0;
            return;
        }
        if (++m_settled == kSettleFrames && !m_read.count(shown)) Read(shown, true);
    }
    // The walk reached what it is meant to read: each part names some reading.
    void ExpectRead(std::initializer_list<const char*> parts) {
        for (const char* part : parts) {
            const bool seen = std::any_of(m_read.begin(), m_read.end(), [&](const std::string& r) {
                return r.find(part) != std::string::npos;
            });
            EXPECT_TRUE(seen) << "nothing read shows " << part;
        }
    }
    void ExpectNoFindings() {
        std::string all;
        for (const std::string& f : m_findings) all += "  " + f + "\n";
        EXPECT_TRUE(m_findings.empty()) << m_findings.size() << " layout findings:\n" << all;
    }

    std::vector<std::string> m_findings;
    std::set<std::string> m_read;
    std::string m_pending;
    int m_settled = 0;
    float m_sceneMatch = -1;
    std::string m_shots;
    bool m_gl = false;
};

} // namespace

TEST_F(ScreenLayoutTest, TheHubAndEveryScreenItOpens) {
    ASSERT_TRUE(BootToHub());
    SeasonedProfile();
    Hub();
    Read("hub");

    // Each path is a player's taps from the hub, by the labels the player reads (the nth such
    // label after a '#'); the last screen is read, then the hub comes back.
    const std::vector<std::vector<std::string>> paths = {
        {"STORE"},
        {"STORE", "EXCHANGE"},
        {"STORE", "EXCHANGE#1"},
        {"STORE", "SUPPLIES"},
        {"STORE", "OFFERS"},
        {"STORE", "OFFERS", "BUNDLES"},
        {"STORE", "OFFERS", "CRYSTALS"},
        {"STORE", "OFFERS", "SHIPMENTS"},
        {"STORE", "OFFERS", "TOKENS"},
        {"STORE", "OPEN"},
        {"STORE", "SWAT Crate"},
        {"STORE", "IWI JERICO 941"},
        {"ARMORY"},
        {"ARMORY", "ENCYCLOPAEDIA"},
        {"ARMORY", "PISTOLS"},
        {"ARMORY", "M24 MARKSMAN"},
        {"ARMORY", "M24 MARKSMAN", "PARTS"},
        {"ARMORY", "M24 MARKSMAN", "RANK"},
        {"ARMORY", "M24 MARKSMAN", "MODS"},
        {"MAP"},
        {"EVENTS"},
        {"EVENTS", "AT DOOMS GATE"},
        {"CARGO"},
        {"SHIPMENTS"},
        {"TASKS"},
        {"TASKS", "WEEKLY"},
        {"TASKS", "WEAPONS"},
        {"TASKS", "ACHIEVEMENTS"},
        {"LOADOUT"},
        {"LOADOUT", "SKILL TREE"},
        {"LOADOUT", "M9 SERVICE"},
        {"MERGE"},
        {"MERGE", "DISMANTLE"},
        {"MERGE", "HELP"},
        {"MERGE", "KRISS VECTOR"},
        {"WORLD MAP"},
        {"WORLD MAP", "TOWER"},
        {"WORLD MAP", "VIVADOVI"},
        {"WORLD MAP", "CHALLENGES"},
        {"WORLD MAP", "BASE VIRAV"},
        {"WORLD MAP", "WAREHOUSE"},
        {"WORLD MAP", "INTEL"},
        {"WORLD MAP", "INTEL", "RELAY TOWER"},
        {"WORLD MAP", "CODEX"},
        {"MAIL"},
        {"SPECIALS"},
        {"SPECIALS", "PASSES"},
        {"SPECIALS", "STARTER TASKS"},
        {"VIEW INCOME"},
        {"CARGO SHIPS"},
        {"CARGO SHIPS", "RAVEN I"},
        {"CARGO SHIPS", "RAVEN I", "CREDITS"},
        {"SEASON PASS"},
    };
    std::vector<std::string> missing;
    for (const auto& path : paths) {
        std::string name;
        bool reached = true;
        for (const std::string& step : path) {
            const size_t hash = step.find('#');
            const std::string label = step.substr(0, hash);
            const int nth = hash == std::string::npos ? 0 : std::stoi(step.substr(hash + 1));
            name += (name.empty() ? "" : " > ") + step;
            if (!Tap(label, nth)) {
                missing.push_back(name);
                reached = false;
                break;
            }
            StepSeconds(2.5);
        }
        if (reached) Read(name);
        Hub();
    }
    std::string all;
    for (const std::string& m : missing) all += "\n  " + m;
    EXPECT_TRUE(missing.empty()) << "taps that found nothing to press:" << all;

    // The codex's entry of every species, stepped through as a player does once the campaign has
    // shown them all: their names differ most in length.
    MainDailyActivity& campaign = *GameState::Activities->campaign;
    for (int i = 0; i < 1000 && GameState::Species->UnlockedCount() < int(SpeciesDB::speciesDB.size()) &&
                    !campaign.campaignCompleted();
         ++i) {
        if (campaign.actCompleted()) campaign.StartNextAct();
        campaign.ForceIncrementProgress();
    }
    UI::Wiki->Show();
    StepSeconds(2);
    const std::vector<std::shared_ptr<Species>> entries = UI::Wiki->unlockedSpecies;
    for (size_t i = 0; i < entries.size(); ++i) {
        Read("codex " + entries[i]->name);
        UI::Wiki->Next();
        StepSeconds(1);
    }
    ExpectRead({"codex Dezavivezu Zombie"});
    ExpectNoFindings();
}

// The opening as a player taps through it, up to the end of the first act: every story dialog,
// weapon summary, lesson, run screen, briefing, battle and result on the way is read when it comes.
TEST_F(ScreenLayoutTest, TheOpeningAsPlayed) {
    StoryManager::playOpening = true;
    Canvas::Install();
    RegisterScenes();
    SceneManager::LoadScene("Bootstrap");
    for (int i = 0; i < 150 && !(UI::Main && GameState::Activities); ++i) StepFrames(1);
    ASSERT_TRUE(UI::Main && GameState::Activities);
    HeadlessPlay::Install({});
    MainDailyActivity& campaign = *GameState::Activities->campaign;
    auto done = [&] {
        return campaign.actCompleted() && WeaponManager::GetWeapon(ItemType::w_shotgun01) &&
               !GameState::ME->storyManager->currentQuest();
    };
    for (int i = 0; i < 30 * 600 && !done(); ++i) {
        StepFrames(1);
        ReadWhenSettled();
    }
    ASSERT_TRUE(done());
    // Where the opening leaves the loadout: the run's weapons in their own slots, and no special.
    HeadlessPlay::Uninstall();
    Hub();
    ASSERT_TRUE(Tap("LOADOUT"));
    StepSeconds(2);
    Read("loadout after the opening");
    ASSERT_TRUE(Tap("NO WEAPON AVAILABLE"));
    StepSeconds(2);
    Read("special weapon picker with none owned");
    ExpectRead({"+StoryDialog", "FirstRewardScreen", "SummonScreen", "WeaponUpgradeScreen",
                "/WeaponSelection", "/EnterCombatPopup", "/Hud", "/MissionSuccessful", "/LootPopup",
                "/ArmoryPopup", "/PerkSelectionPopupBasic", "/CompletePopup", "HubTutorial"});
    ExpectNoFindings();
}

// A campaign run of a seasoned player, played by the director: the weapon pick, the map, the
// rooms' briefings and popups, the battles' HUD with its panels and the results, one won and one
// lost; on the way, the workshop's dismantling while the run holds its weapons.
TEST_F(ScreenLayoutTest, ARunAndItsBattles) {
    ASSERT_TRUE(BootToHub());
    SeasonedProfile();
    Hub();
    MainDailyActivity& campaign = *GameState::Activities->campaign;
    campaign.StartMission();
    StepSeconds(2);
    ASSERT_TRUE(UI::TheHive->isCurrent());
    Read("run weapon pick");
    TheHiveCombatScreen& run = *UI::TheHive;
    ASSERT_TRUE(run.weaponSelectionPopup && run.weaponSelectionPopup->gameObject()->activeInHierarchy());
    // Every slot filled with a weapon of its kind, so the workshop has one-star weapons "In use".
    for (const auto& slot : run.weaponSelectionPopup->slot) {
        if (!slot || slot->equippedWeapon() || !slot->emptyLabel) continue;
        for (const auto& weapon : WeaponManager::ALL)
            if (slot->emptyLabel->text == "+\n" + ArsenalText::TagTitle(weapon->weaponType)) {
                slot->EquipWeapon(weapon);
                break;
            }
    }
    run.weaponSelectionPopup->Deploy();
    StepSeconds(1.5);
    Hub();
    ASSERT_TRUE(Tap("MERGE"));
    StepSeconds(2);
    ASSERT_TRUE(Tap("DISMANTLE"));
    StepSeconds(2);
    Read("dismantle during a run");
    ASSERT_TRUE(Tap(DismantleScreen::kInUse)) << "the run's one-star weapons are shown in use";
    campaign.StartMission();
    StepSeconds(2);
    ASSERT_TRUE(UI::TheHive->isCurrent());

    HeadlessPlay::Install({.shotsDir = {}, .startFromHub = false});
    bool panelsRead = false, lost = false;
    double battleStart = -1;
    for (int i = 0; i < 30 * 400 && !(lost && UI::TheHive->isCurrent()); ++i) {
        StepFrames(1);
        const bool running = BattleScene::ME && BattleScene::ME->hero && !BattleScene::ME->runEnded();
        if (!running)
            battleStart = -1;
        else if (battleStart < 0)
            battleStart = Time::unscaledTime;
        const bool fighting = running && Time::unscaledTime - battleStart > 4;
        const size_t battles = HeadlessPlay::summaries().size(); // finished so far
        if (fighting && battles == 0 && !panelsRead) {
            panelsRead = true;
            Hud* hud = UI::CSRBattle->GetComponentInChildren<Hud>();
            ASSERT_TRUE(hud);
            hud->ShowWeaponSelectionPopup();
            StepFrames(5);
            Read("battle weapon choice");
            // Each carried weapon's card shows that weapon's picture.
            for (const auto& card : hud->weaponToggle) {
                if (!card || !card->weapon()) continue;
                Image* icon = card->weaponIcon ? card->weaponIcon->GetComponent<Image>() : nullptr;
                ASSERT_TRUE(icon);
                EXPECT_TRUE(icon->isActiveAndEnabled() && icon->sprite) << "weapon card " << card->weaponId;
            }
            hud->CloseWeaponSelectionPopup();
            UI::CSRBattle->Pause();
            StepFrames(5);
            Read("battle paused");
            UI::CSRBattle->Resume();
            // Act 2 is more than the starting weapons win: the first room is won for the player.
            UI::CSRBattle->ImmediateEnd(true);
        }
        if (fighting && battles == 1 && !lost) {
            lost = true;
            Damageable& health = *BattleScene::ME->hero->damageable();
            health.invincible = false;
            health.SetHealth(0);
            BattleScene::ME->MissionFailed();
        }
        ReadWhenSettled();
    }
    EXPECT_TRUE(panelsRead) << "a battle was fought";
    std::string read;
    for (const std::string& r : m_read) read += "\n  " + r;
    for (const std::string& l : log().Lines())
        if (l.find("Headless play") != std::string::npos || l.find("Battle ") != std::string::npos)
            read += "\n  " + l;
    EXPECT_TRUE(lost) << "a second battle was fought; read:" << read;
    ExpectRead({"/EnterCombatPopup", "/Hud", "battle weapon choice", "battle paused", "/MissionSuccessful",
                "/MissionFailed"});
    ExpectNoFindings();
}

// Act 2 level 1 lost in its first room and replayed: the planning screen with the second-try lesson,
// then with "Tap to start." once the sniper rifle stands in the first room.
TEST_F(ScreenLayoutTest, TheFirstRoomOfActTwoTriedAgain) {
    ASSERT_TRUE(BootToHub());
    EquippedWeapons& equipped = *GameState::profile->equippedWeapons;
    equipped.EquipWeapon(WeaponManager::AddWeapon(ItemType::w_assault01));
    equipped.EquipWeapon(WeaponManager::AddWeapon(ItemType::w_pistol01));
    const auto sniper = WeaponManager::AddWeapon(ItemType::w_sniper01);
    equipped.EquipWeapon(sniper);
    GameState::profile->inventory->Add(ItemType::yellowEnergy, 40);
    MainDailyActivity& campaign = *GameState::Activities->campaign;
    while (!campaign.actCompleted()) campaign.ForceIncrementProgress();
    campaign.StartNextAct();
    Hub();
    HeadlessPlay::Install({.shotsDir = {}, .startFromHub = false});
    campaign.StartMission();
    ASSERT_TRUE(StepUntil([] { return BattleScene::ME && BattleScene::ME->hero && UI::CSRBattle->isCurrent(); },
                          60));
    HeadlessPlay::Uninstall();
    BattleScene::ME->MissionFailed();
    for (int i = 0; i < 30 * 15 && !UI::CSRBattle->MissionFailed->gameObject()->activeInHierarchy(); ++i)
        StepFrames(1);
    StepSeconds(1);
    ASSERT_TRUE(Tap("REPLAY"));
    CombatPlanningScreen& planning = *UI::CombatPlanning;
    Tutorial& lessons = *UI::Tutorial;
    for (int i = 0;
         i < 30 * 5 && !(planning.isCurrent() && lessons.Level21Tutorial->gameObject()->activeInHierarchy());
         ++i)
        StepFrames(1);
    ASSERT_TRUE(planning.isCurrent() && lessons.Level21Tutorial->gameObject()->activeInHierarchy());
    StepSeconds(1);
    Read("act 2 level 1 second try lesson");
    planning.SetRoomWeapon(0, sniper);
    for (int i = 0; i < 30 * 5 && !lessons.StartMainCampaign->gameObject()->activeInHierarchy(); ++i)
        StepFrames(1);
    ASSERT_TRUE(lessons.StartMainCampaign->gameObject()->activeInHierarchy());
    StepSeconds(0.5);
    Read("act 2 level 1 tap to start");
    ExpectNoFindings();
}

// The developer's own screens, under a developer's permissions: the start screen with its battle
// setup, then the cheat screen and the log console over the hub.
TEST_F(ScreenLayoutTest, TheDeveloperScreens) {
    UseShippedAssets(R"({"permissions":{"EDITOR":{"allowCheatScreen":true,"showDebugScreen":true}}})");
    Application::isEditor = true;
    StoryManager::playOpening = false;
    Canvas::Install();
    RegisterScenes();
    SceneManager::LoadScene("Bootstrap");
    auto debug = [] {
        return GameState::ME && GameState::ME->debugScreen
                   ? GameState::ME->debugScreen->GetComponent<DebugScreen>()
                   : nullptr;
    };
    for (int i = 0; i < 150 && !(debug() && debug()->gameObject()->activeInHierarchy()); ++i) StepFrames(1);
    ASSERT_TRUE(debug() && debug()->gameObject()->activeInHierarchy());
    StepSeconds(1);
    Read("developer start");
    debug()->ShowStartCombatPopup();
    StepSeconds(1);
    Read("developer battle setup");
    debug()->StartCombatPopup->SetActive(false);
    debug()->NewProfile();
    for (int i = 0; i < 150 && !HubReady(); ++i) StepFrames(1);
    ASSERT_TRUE(HubReady());
    ASSERT_TRUE(UI::Cheats && UI::Console);
    UI::Cheats->Show();
    StepSeconds(2);
    Read("cheats");
    // The frame-time strip and the track label stay on over every screen once switched on: read
    // them over the cheats, the hub with its bars and a bottom-menu screen.
    UI::Cheats->ToggleFPS();
    UI::Cheats->ToggleOST();
    StepSeconds(1);
    Read("cheats with the frame time and the track shown");
    Hub();
    Read("hub with the frame time and the track shown");
    ASSERT_TRUE(Tap("STORE"));
    StepSeconds(2.5);
    Read("store with the frame time and the track shown");
    UI::Cheats->ToggleFPS();
    UI::Cheats->ToggleOST();
    UI::Cheats->Show(); // the console opens from the cheats
    StepSeconds(1);
    UI::Console->Show();
    StepSeconds(1.5);
    Read("console");
    UI::Console->Close();
    ExpectNoFindings();
}

// The check itself, on planted faults: each case builds a small screen and expects exactly its
// finding (or none).
class LayoutCheckTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetResolution(1920, 1080);
        Canvas::Install();
        root = GameObject::Create("Planted");
        root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>();
    }
    RectTransform* Box(const char* name, Transform* parent, Vector2 at, Vector2 size) {
        GameObject* go = GameObject::Create(name, parent ? parent : root->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(at);
        return rt;
    }
    Text* Label(const char* name, Transform* parent, Vector2 at, Vector2 size, const char* text) {
        auto* t = Box(name, parent, at, size)->gameObject()->AddComponent<Text>();
        t->text = text;
        t->fontSize = 30;
        t->horizontalOverflow = HorizontalWrapMode::Overflow;
        t->verticalOverflow = VerticalWrapMode::Overflow;
        t->alignment = TextAnchor::MiddleCenter;
        return t;
    }
    // The label's box may be wider than the button, as a label left to overflow is.
    Button* ButtonAt(const char* name, Vector2 at, Vector2 size, const char* label, float labelWidth = 0) {
        RectTransform* rt = Box(name, nullptr, at, size);
        rt->gameObject()->AddComponent<Image>();
        auto* b = rt->gameObject()->AddComponent<Button>();
        Label("Label", rt, {0, 0}, {labelWidth > 0 ? labelWidth : size.x, size.y}, label);
        return b;
    }
    std::vector<LayoutFinding> Check(const std::vector<IntendedOverlap>* intended = nullptr) {
        StepFrames(1);
        LayoutCheckOptions options;
        options.intended = intended;
        return CheckLayout(options);
    }

    GameObject* root = nullptr;
};

TEST_F(LayoutCheckTest, FindsEachPlantedFault) {
    struct Case {
        const char* name;
        std::function<void(LayoutCheckTest&)> plant;
        const char* kind; // the one finding expected, "" for none
    };
    const Case cases[] = {
        {"a label that fits",
         [](LayoutCheckTest& t) {
             t.Label("Fits", nullptr, {0, 0}, {400, 60}, "EXCHANGE");
         },
         ""},
        {"a label longer than its box",
         [](LayoutCheckTest& t) {
             t.Label("Long", nullptr, {0, 0}, {120, 60}, "EXCHANGES REMAINING 50");
         },
         "text leaves its rectangle"},
        {"a label past the screen's edge",
         [](LayoutCheckTest& t) {
             t.Label("Edge", nullptr, {930, 0}, {300, 60}, "EDGE");
         },
         "text leaves the screen"},
        {"wrapped lines cut by a short box",
         [](LayoutCheckTest& t) {
             Text* l = t.Label("Cut", nullptr, {0, 0}, {200, 40}, "ONE TWO THREE FOUR FIVE SIX");
             l->horizontalOverflow = HorizontalWrapMode::Wrap;
             l->verticalOverflow = VerticalWrapMode::Truncate;
         },
         "text has lines cut off"},
        {"names that run into each other",
         [](LayoutCheckTest& t) {
             t.Label("First", nullptr, {-100, 0}, {300, 60}, "M24 MARKSMAN");
             t.Label("Second", nullptr, {100, 0}, {300, 60}, "DRAGUNOV SVD");
         },
         "texts overlap"},
        {"a price tag on another control's button",
         [](LayoutCheckTest& t) {
             t.ButtonAt("Exchange", {0, 0}, {300, 80}, "EXCHANGE");
             t.Label("Price", nullptr, {0, 36}, {120, 40}, "519/50");
         },
         "text over a button of another control"},
        {"a card past the screen's edge",
         [](LayoutCheckTest& t) {
             t.ButtonAt("Cover", {800, 0}, {420, 500}, "AT DOOMS GATE", 300);
         },
         "button leaves the screen"},
        {"a button narrower than its label",
         [](LayoutCheckTest& t) {
             t.ButtonAt("Narrow", {0, 0}, {100, 80}, "UNDERSTOOD", 400);
         },
         "button narrower than its label"},
        {"a label under a bar drawn after it",
         [](LayoutCheckTest& t) {
             t.Label("Site", nullptr, {0, 0}, {200, 60}, "INTEL");
             t.Box("Bar", nullptr, {0, 20}, {800, 40})->gameObject()->AddComponent<Image>();
         },
         "text under a panel of another control"},
        {"a list row cut at the side of its view",
         [](LayoutCheckTest& t) {
             RectTransform* view = t.Box("View", nullptr, {0, 0}, {300, 400});
             view->gameObject()->AddComponent<RectMask2D>();
             view->gameObject()->AddComponent<ScrollRect>()->horizontal = false;
             t.Label("Row", view, {0, 0}, {500, 60}, "Start campaign battle");
         },
         "text cut by the edge of its view"},
        {"a list row scrolled half out of its view",
         [](LayoutCheckTest& t) {
             RectTransform* view = t.Box("View", nullptr, {0, 0}, {500, 400});
             view->gameObject()->AddComponent<RectMask2D>();
             view->gameObject()->AddComponent<ScrollRect>()->horizontal = false;
             t.Label("Row", view, {0, 200}, {500, 60}, "Start campaign battle");
         },
         ""},
        {"a hub button behind a popup's veil",
         [](LayoutCheckTest& t) {
             t.ButtonAt("Tasks", {0, 0}, {380, 80}, "TASKS");
             Image* veil = t.Box("Veil", nullptr, {0, 0}, {1920, 1080})->gameObject()->AddComponent<Image>();
             veil->color = Color(0, 0, 0, 0.6f);
             t.Label("Close", nullptr, {150, 0}, {60, 60}, "X");
         },
         ""},
        {"a screen behind a popup's veil",
         [](LayoutCheckTest& t) {
             t.Label("Behind", nullptr, {0, 0}, {300, 60}, "BEHIND");
             Image* veil = t.Box("Veil", nullptr, {0, 0}, {1920, 1080})->gameObject()->AddComponent<Image>();
             veil->color = Color(0, 0, 0, 0.6f);
             t.Label("Front", nullptr, {0, 10}, {300, 60}, "FRONT");
         },
         ""},
        {"a screen's text through a see-through popup",
         [](LayoutCheckTest& t) {
             t.Label("Behind", nullptr, {0, 0}, {300, 60}, "SELECT A WEAPON");
             Image* veil = t.Box("Veil", nullptr, {0, 0}, {1920, 1080})->gameObject()->AddComponent<Image>();
             veil->color = Color(0, 0, 0, 0.6f);
             Image* body = t.Box("Popup", nullptr, {0, 0}, {800, 400})->gameObject()->AddComponent<Image>();
             body->color = Color(0.1f, 0.1f, 0.15f, 0.95f);
         },
         "text shows through a popup's panel"},
        {"a text hidden by a group's alpha",
         [](LayoutCheckTest& t) {
             t.Label("Shown", nullptr, {0, 0}, {300, 60}, "SHOWN");
             RectTransform* faded = t.Box("Faded", nullptr, {0, 0}, {300, 60});
             faded->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;
             t.Label("Hidden", faded, {0, 0}, {300, 60}, "HIDDEN");
         },
         ""},
    };
    for (const Case& c : cases) {
        for (int i = root->childCount(); i-- > 0;) Object::DestroyImmediate(root->GetChild(i));
        c.plant(*this);
        const std::vector<LayoutFinding> found = Check();
        std::string all;
        for (const LayoutFinding& f : found) all += "\n  " + f.Describe();
        if (!*c.kind) {
            EXPECT_TRUE(found.empty()) << c.name << all;
            continue;
        }
        ASSERT_EQ(found.size(), 1u) << c.name << all;
        EXPECT_EQ(found[0].kind.rfind(c.kind, 0), 0u) << c.name << all;
    }
}

TEST_F(LayoutCheckTest, AnIntendedOverlapIsPassedOnlyWhereTheTableSaysSo) {
    ButtonAt("Shipments", {0, 0}, {380, 80}, "SHIPMENTS");
    Label("Badge", nullptr, {150, 30}, {60, 40}, "3");
    const std::vector<IntendedOverlap> table = {
        {"", "Planted/Badge", "Planted/Shipments", "a count on the corner"}};
    EXPECT_EQ(Check().size(), 1u);
    EXPECT_TRUE(Check(&table).empty());
    const std::vector<IntendedOverlap> elsewhere = {
        {"store", "Planted/Badge", "Planted/Shipments", "store only"}};
    EXPECT_EQ(Check(&elsewhere).size(), 1u) << "a case for another screen does not apply";
}
