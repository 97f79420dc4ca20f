/*
 * Follows a profile from disk to memory and back: tests place save files, launch the scene, step
 * frames, then inspect files, log and inventory. Loading the scene does not yet start the game;
 * the save is read in the first stepped frame, or on LoadAndStart when the developer screen is
 * waiting. That gap lets a test add listeners or bindings after Launch. Changes merely request a
 * save, and stepped frames carry it out. Profile.bin holds the scrambled form and profile the
 * plain one, chosen by the permissions.
 */
#include "tests/support/TestEnv.h"

#include "game/foundation/EnergyRefiller.h"
#include "game/foundation/EventManager.h"
#include "game/app/GameState.h"
#include "game/foundation/GrimwardIO.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Profile.h"
#include "game/story/StoryManager.h"
#include "game/foundation/Utils.h"
#include "game/app/Scenes.h"
#include "game/ui/MainScreen.h"
#include "game/ui/ShortMessagePopup.h"
#include "game/app/UI.h"

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/File.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SystemInfo.h"

#include <filesystem>
#include <fstream>

using namespace Grimward;
namespace fs = std::filesystem;

// Runs the real main scene against a temporary data folder and, when a test asks, its own
// developer permissions asset.
class GameStateTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(DataFolder::Use(dataDir()));
        // Prefs are reloaded after the data folder is switched, so values read before the switch
        // do not stay in use.
        PlayerPrefs::Reload();
        Application::isEditor = false;
        StoryManager::playOpening = false; // these launches are about saves; the opening story would hide the hub
        RegisterScenes();
    }

    void TearDown() override {
        // These switches are static and would otherwise carry over into the next test.
        Application::isEditor = false;
        StoryManager::playOpening = true;
        GameState::debugLogSavesToConsole = false;
        Resources::SetAssetRoot({});
        EngineTest::TearDown();
        PlayerPrefs::Reload();
    }

    // A copy of the shipped assets with these permissions for the editor device.
    void UsePermissions(const std::string& editorFlags) {
        // The flags are pasted in as raw JSON, so {"showDebugScreen":true} becomes the value of
        // the EDITOR entry. Call this before Launch and once per test: copy_file throws when its
        // target already exists.
        const fs::path root = dataDir() / "assets";
        fs::create_directories(root / "Configs");
        fs::copy_file(Resources::assetRoot() / "Configs" / "level.csv", root / "Configs" / "level.csv");
        std::ofstream(root / "Configs" / "DevPermissions.json")
            << R"({"permissions":{"EDITOR":)" << editorFlags << "}}";
        // Switched last, because the copy above still reads level.csv from the former root. The
        // new root replaces the old one as a whole, which is why that file had to come along.
        Resources::SetAssetRoot(root);
        Application::isEditor = true;
    }

    void Launch() { SceneManager::LoadSceneNow("Grimward"); }
    // Acts as a second run within one process: the scenes go, while the data folder and static
    // fields stay.
    void Relaunch() {
        SceneManager::UnloadAll();
        Launch();
    }

    fs::path Bin() const { return dataDir() / "profile.bin"; }
    fs::path Plain() const { return dataDir() / "profile"; }
    static bool Exists(const fs::path& p) { return fs::exists(p); }
    // A missing file reads as an empty string instead of throwing, so check Exists first where the
    // difference matters.
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void Write(const fs::path& p, const std::string& text) {
        std::ofstream(p, std::ios::binary) << text;
    }

    // The false asks for the scrambled form, matching how the tests build the text they put into
    // profile.bin.
    JSONNode SavedDocument() const { return GrimwardIO::ParseDocumentText(Read(Bin()), false); }
    ItemManager& inventory() { return *GameState::profile->inventory; }
    // Counts log lines, so debugLogSavesToConsole has to be switched on beforehand, as the
    // one-write test does.
    size_t SavesLogged() {
        size_t n = 0;
        for (const auto& line : log().Lines())
            if (line.starts_with("Saving: ")) ++n;
        return n;
    }
};

TEST_F(GameStateTest, FreshStartWritesTheScrambledDocumentAfterTheFirstFrame) {
    Launch();
    int started = 0;
    EventManager::StartListening(ZVEvent::GameStarted, [&] { ++started; });
    // Launch alone writes nothing, which leaves room to subscribe before GameStarted is raised.
    EXPECT_FALSE(Exists(Bin()));
    StepFrames(1);
    EXPECT_TRUE(GameState::ME->gameStarted());
    StepFrames(2);
    // Still 1 after three frames: the start happens once and is not repeated by later frames.
    EXPECT_EQ(started, 1);
    ASSERT_TRUE(Exists(Bin()));
    EXPECT_FALSE(Exists(Plain()));

    JSONNode document = SavedDocument();
    ASSERT_TRUE(document.IsObject());
    // Comparing vectors checks the order of the sections as well as their names, so adding or
    // moving a section means changing this list.
    EXPECT_EQ(document.Keys(),
              (std::vector<std::string>{"mail", "stats", "tasks", "species", "weapons", "combatevents", "profile",
                                        "timers", "levels", "battlepass", "story", "lootboxes", "store",
                                        "shipments", "specials", "combat", "saveTimeTicks", "version"}));
    EXPECT_EQ(document["version"].AsInt(), 0);
    // The clock moves on between the save and this check, hence a tolerance instead of equality.
    EXPECT_NEAR(document["saveTimeTicks"].AsDouble(), static_cast<double>(Clock::UtcNow().Ticks()), 1e7);
    // The plain text a developer device would write, one space per level.
    const std::string text = Utils::XOREncryptDecrypt(Read(Bin()));
    // XOREncryptDecrypt undoes itself, so the call that scrambles the array case in a later test
    // unscrambles the file here. Whitespace is part of the comparison.
    EXPECT_EQ(text, document.ToString(1));
    EXPECT_TRUE(text.starts_with("{\n \"mail\": {"));
}

TEST_F(GameStateTest, SecondRunLoadsTheSave) {
    Launch();
    StepFrames(1);
    inventory().Add(ItemType::credits, 250);
    GameState::profile->rank->currentRankId = 3;
    // Gives the save requested by Add a frame to be written before the relaunch reads the file.
    StepFrames(1);

    Relaunch();
    StepFrames(1);
    EXPECT_TRUE(log().Contains("Found profile saved at: "));
    EXPECT_TRUE(log().Contains(" v.0 /App v." + Application::version));
    EXPECT_EQ(inventory().AmountOf(ItemType::credits), 250);
    EXPECT_EQ(GameState::profile->rank->currentRankId, 3);
}

TEST_F(GameStateTest, UnreadableSavesStartFreshAndAreKeptAside) {
    // A readable scrambled document, used only as the source of the truncated case, whose first
    // half unscrambles to incomplete JSON.
    const std::string valid = GrimwardIO::DocumentText(JSONNode::Parse(R"({"profile":{"level":3}})"), false);
    struct Case {
        const char* name;
        std::string content;
        // Tells apart the two ways a save is refused. Text that cannot be parsed logs an
        // exception, while the array parses well but is no object and is refused without one.
        bool parseFails;
    };
    const Case cases[] = {
        {"empty", "", false},
        {"garbage", "not json at all {", true},
        {"array", Utils::XOREncryptDecrypt(std::string("[1,2,3]")), false},
        {"truncated", valid.substr(0, valid.size() / 2), true},
        {"plain text where scrambled is expected", "{\"profile\":{}}", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write(Bin(), c.content);
        // Drops the copy left by the previous case, so each case has to produce its own. On the
        // first pass there is nothing to remove, which fs::remove reports without throwing.
        fs::remove(dataDir() / "profile.bin.bad");
        log().Clear();
        Relaunch();
        StepFrames(1);
        EXPECT_TRUE(log().Contains("Profile not loaded. Starting with default profile. App v." +
                                   Application::version));
        EXPECT_EQ(log().Contains("Exception on profile load attempt: "), c.parseFails);
        // The copy holds the original bytes, neither unscrambled nor repaired, while profile.bin
        // already contains a fresh document.
        EXPECT_EQ(Read(dataDir() / "profile.bin.bad"), c.content);
        EXPECT_TRUE(SavedDocument().IsObject());
        EXPECT_EQ(GameState::profile->level(), 1);
    }
}

// Something in the save's place that cannot be read nor copied (here a folder, which no permission
// lets a process read as a file) is never written over: the run plays with saving off and the player
// is told once, on the hub.
TEST_F(GameStateTest, AnUnreadableSaveThatCannotBeKeptAsideTurnsSavingOff) {
    // The inner folder is a marker: finding it at the end shows that the save's place was neither
    // replaced nor emptied.
    fs::create_directories(Bin() / "inside");
    Launch();
    StepFrames(3);
    EXPECT_TRUE(GameState::ME->gameStarted());
    EXPECT_TRUE(GameState::ME->savingBlocked());
    EXPECT_TRUE(log().Contains(LogLevel::Error, "saving is off for this run: "));
    EXPECT_FALSE(GameState::m_savesEnabled);
    // Add and SaveProfile both ask for a save, but with saving off neither leads to a write
    // attempt, so no write failure is logged either.
    inventory().Add(ItemType::credits, 5);
    GameState::SaveProfile();
    StepFrames(2);
    EXPECT_TRUE(fs::is_directory(Bin() / "inside"));
    EXPECT_FALSE(Exists(dataDir() / "profile.bin.bad"));
    EXPECT_FALSE(log().Contains("Saving the profile failed"));

    // Stops the test here if the popup is absent, since the lines below dereference it.
    ASSERT_TRUE(UI::ShortMessage && UI::ShortMessage->label);
    EXPECT_TRUE(UI::ShortMessage->gameObject()->activeSelf());
    EXPECT_EQ(UI::ShortMessage->label->text, GameState::kSavesOffMessage);
    // Emptying the label makes a repeated message detectable, because showing it again would fill
    // in the text.
    UI::ShortMessage->label->text.clear();
    UI::Main->ShowUI(); // the hub shown again: the player was told already
    EXPECT_EQ(UI::ShortMessage->label->text, "");
}

TEST_F(GameStateTest, MissingSaveStartsFreshWithoutBadCopy) {
    Launch();
    StepFrames(1);
    // A missing file goes through the same logged failure as an unparsable one, but there is
    // nothing to set aside, so no .bad copy appears.
    EXPECT_TRUE(log().Contains("Exception on profile load attempt: "));
    EXPECT_FALSE(Exists(dataDir() / "profile.bin.bad"));
    EXPECT_TRUE(Exists(Bin()));
}

TEST_F(GameStateTest, DemoModeIgnoresTheSaveAndNeverWrites) {
    const std::string saved =
        GrimwardIO::DocumentText(JSONNode::Parse(R"({"profile":{"inventory":{"credits":999}}})"), false);
    Write(Bin(), saved);
    // Set before Launch, because the start reads this pref to decide whether the save is loaded at
    // all.
    PlayerPrefs::SetInt(GameState::kDemoModePref, 1);
    Launch();
    StepFrames(1);
    EXPECT_TRUE(log().Contains("Starting in DemoMode. No progress is saved."));
    EXPECT_TRUE(GameState::ME->gameStarted());
    // The file holds 999 credits, so 0 shows that it was not read.
    EXPECT_EQ(inventory().AmountOf(ItemType::credits), 0);
    // Each round changes the inventory, requests a save explicitly and steps a frame, so a write
    // would have three chances to alter the file.
    for (int i = 0; i < 3; ++i) {
        inventory().Add(ItemType::credits, 5);
        GameState::SaveProfile();
        StepFrames(1);
    }
    EXPECT_EQ(Read(Bin()), saved);
    // Switching demo mode off later does not turn saving on for this run.
    GameState::ME->SetDemoMode(false);
    StepFrames(2);
    EXPECT_EQ(Read(Bin()), saved);
    // Demo mode off is stored as the absence of the key, not as 0.
    EXPECT_FALSE(PlayerPrefs::HasKey(GameState::kDemoModePref));
}

TEST_F(GameStateTest, SetDemoModeStoresOnlyChanges) {
    Launch();
    StepFrames(1);
    GameState::ME->SetDemoMode(true);
    EXPECT_EQ(PlayerPrefs::GetInt(GameState::kDemoModePref, 0), 1);
    // The 7 is a planted value that still counts as on; a repeated store would turn it back into
    // 1.
    PlayerPrefs::SetInt(GameState::kDemoModePref, 7); // a second SetDemoMode(true) must not store again
    GameState::ME->SetDemoMode(true);
    EXPECT_EQ(PlayerPrefs::GetInt(GameState::kDemoModePref, 0), 7);
    // Demo mode is on at this point, so the toggle switches it off and removes the key.
    GameState::ME->ToggleDemoMode();
    EXPECT_FALSE(GameState::IsDemoMode);
    EXPECT_FALSE(PlayerPrefs::HasKey(GameState::kDemoModePref));
}

TEST_F(GameStateTest, DeveloperStartScreenWaitsForAButton) {
    UsePermissions(R"({"showDebugScreen":true})");
    Launch();
    StepFrames(3);
    // Three frames pass without a start, whereas an ordinary launch starts in the first.
    EXPECT_FALSE(GameState::ME->gameStarted());
    EXPECT_FALSE(Exists(Bin()));
    GameState::SaveProfile();
    StepFrames(1);
    EXPECT_FALSE(Exists(Bin())); // saving is still off

    // Without a readable save, the no-saves button starts a new profile that stays unwritten.
    GameState::ME->LoadAndStart(false);
    // True without another frame: LoadAndStart has started the game by the time it returns.
    EXPECT_TRUE(GameState::ME->gameStarted());
    GameState::SaveProfile();
    StepFrames(1);
    EXPECT_FALSE(Exists(Bin()));
}

TEST_F(GameStateTest, LoadWithoutSavesNeverWrites) {
    UsePermissions(R"({"showDebugScreen":true})");
    const std::string saved =
        GrimwardIO::DocumentText(JSONNode::Parse(R"({"profile":{"inventory":{"metal":4}}})"), false);
    Write(Bin(), saved);
    Launch();
    StepFrames(1);
    GameState::ME->LoadAndStart(false);
    // Unlike demo mode, starting without saves still reads an existing file; only writing is off.
    EXPECT_EQ(inventory().AmountOf(ItemType::metal), 4);
    inventory().Add(ItemType::metal, 1);
    StepFrames(3);
    // Memory now holds 5 metal while the file keeps its bytes with 4, even after three frames.
    EXPECT_EQ(Read(Bin()), saved);
}

TEST_F(GameStateTest, SaveRequestsInOneFrameCostOneWrite) {
    Launch();
    StepFrames(1);
    GameState::debugLogSavesToConsole = true;
    log().Clear();
    // An idle frame first, to show that a write needs a request and does not happen on every
    // frame.
    StepFrames(1);
    EXPECT_EQ(SavesLogged(), 0u);
    GameState::SaveProfile();
    GameState::SaveProfile();
    // The third request of this frame, made by the inventory itself. All three end in one write,
    // since they share a single pending request.
    inventory().Add(ItemType::credits, 1);
    StepFrames(1);
    EXPECT_EQ(SavesLogged(), 1u);
    StepFrames(1);
    // The request was used up by that write, so the next frame adds none.
    EXPECT_EQ(SavesLogged(), 1u);
}

TEST_F(GameStateTest, PlainModeConvertsAScrambledSave) {
    // Also makes the process count as the editor, because the flags are stored under EDITOR.
    UsePermissions(R"({"saveProfileAsPlainText":true})");
    Write(Bin(),
          GrimwardIO::DocumentText(JSONNode::Parse(R"({"profile":{"inventory":{"crystals":77}}})"), false));
    Launch();
    StepFrames(1);
    EXPECT_EQ(inventory().AmountOf(ItemType::crystals), 77);
    EXPECT_FALSE(Exists(Bin()));
    ASSERT_TRUE(Exists(Plain()));
    // A copy of the log, which has to outlive the iterators that the lambda below returns into it.
    auto lines = log().Lines();
    auto at = [&](const std::string& fragment) {
        return std::find_if(lines.begin(), lines.end(),
                            [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
    };
    ASSERT_NE(at("Found binary profile, converted to plain text, deleted .bin"), lines.end());
    // The conversion has to come first, because the load that follows reads the plain file it
    // produces.
    EXPECT_LT(at("Found binary profile"), at("Found profile saved at: "));

    // From now on the plain file is the save.
    inventory().Add(ItemType::crystals, 3);
    StepFrames(1);
    JSONNode plain = JSONNode::Parse(Read(Plain()));
    // 77 converted plus 3 added gives 80, so both the old amount and the new change reached the
    // plain file.
    EXPECT_EQ(plain["profile"]["inventory"]["crystals"].AsInt(), 80);
    EXPECT_EQ(Read(Plain()), plain.ToString(1));
    EXPECT_FALSE(Exists(Bin()));
}

TEST_F(GameStateTest, PlainModeIgnoresAnUnreadableBin) {
    UsePermissions(R"({"saveProfileAsPlainText":true})");
    Write(Bin(), "broken");
    Write(Plain(), R"({"profile":{"inventory":{"xp":5}}})");
    Launch();
    StepFrames(1);
    // The 5 comes from the plain file: a .bin that cannot be converted is passed over and left as
    // it was, and the load goes on.
    EXPECT_EQ(inventory().AmountOf(ItemType::xp), 5);
    EXPECT_EQ(Read(Bin()), "broken");
    EXPECT_FALSE(log().Contains("Found binary profile"));
}

TEST_F(GameStateTest, AFaultySectionDoesNotStopTheOthers) {
    // Two sections are bad in different ways: the reader bound below throws for stats, and timers
    // is a string. The metal sits in the profile section, which must load regardless.
    Write(Bin(),
          GrimwardIO::DocumentText(
              JSONNode::Parse(R"({"stats":{"x":1},"profile":{"inventory":{"metal":9}},"timers":"garbage"})"),
              false));
    Launch();
    // Bound after Launch and before the first frame, because the sections are read in that frame.
    // Later, the throwing reader would no longer be reached.
    GameState::ME->saveDocument.Bind(
        "stats", [] { return JSONNode::Object(); },
        [](const JSONNode&) { throw std::runtime_error("bad counters"); });
    StepFrames(1);
    EXPECT_TRUE(
        log().Contains("Save section \"stats\" could not be read, keeping its defaults: bad counters"));
    EXPECT_EQ(inventory().AmountOf(ItemType::metal), 9);
    EXPECT_TRUE(GameState::ME->gameStarted());
}

TEST_F(GameStateTest, MissingTimersSectionTopsEnergyUp) {
    Write(Bin(), GrimwardIO::DocumentText(JSONNode::Parse(R"({"profile":{"level":2}})"), false));
    Launch();
    StepFrames(1);
    // The save has neither timers nor an inventory, so the 20 comes from the top-up, which does
    // not count as a purchase.
    EXPECT_EQ(inventory().AmountOf(ItemType::yellowEnergy), 20);
    EXPECT_EQ(GameState::EnergyRefiller->purchaseCount, 0);
}

TEST_F(GameStateTest, AFailedWriteIsRetriedAfterTheNextFrame) {
    Launch();
    StepFrames(1);
    ASSERT_TRUE(Exists(Bin()));
    fs::remove(Bin());
    fs::create_directories(Bin()); // a folder where the file should go makes the write fail
    GameState::SaveProfile();
    // The write fails off the frame and is queued again after each frame that sees it. One frame a
    // step: StepFrames waits for the writer, so each frame sees the outcome of the one before.
    for (int frame = 0; frame < 3; ++frame) StepFrames(1);
    EXPECT_EQ(log().Lines(LogLevel::Error).size(), 1u); // once for the streak
    EXPECT_TRUE(log().Contains(LogLevel::Error, "Saving the profile failed: "));
    fs::remove_all(Bin());
    StepFrames(1); // sees the last failure and writes again
    StepFrames(1);
    // No request is left waiting once a write has gone through.
    EXPECT_FALSE(GameState::profileSaveOnLateUpdateRequired);
    EXPECT_TRUE(SavedDocument().IsObject());
}

TEST_F(GameStateTest, ClearSavesLeavesTheRunningGame) {
    Launch();
    StepFrames(1);
    inventory().Add(ItemType::credits, 10);
    // Lets the pending save finish, so that the deletion below is not followed by a write already
    // asked for.
    StepFrames(1);
    GameState::ME->ClearSaves();
    EXPECT_FALSE(Exists(Bin()));
    EXPECT_EQ(inventory().AmountOf(ItemType::credits), 10);
    // Clearing does not switch saving off: the next request writes the whole running game again.
    GameState::SaveProfile();
    StepFrames(1);
    EXPECT_TRUE(Exists(Bin()));
}

TEST_F(GameStateTest, BootstrapHandsOverToTheMainScene) {
    SceneManager::LoadSceneNow("Bootstrap");
    StepFrames(3);
    EXPECT_NE(SceneManager::GetSceneByName("Grimward"), nullptr);
    // Must be an ASSERT, since the next line dereferences ME.
    ASSERT_NE(GameState::ME, nullptr);
    EXPECT_TRUE(GameState::ME->gameStarted());
    EXPECT_TRUE(Exists(Bin()));
}

TEST_F(GameStateTest, PermissionsAreKeyedByDevice) {
    // Used on its own without launching a scene, so only the asset root and the device decide the
    // result.
    GrimwardIO io;
    const fs::path root = dataDir() / "assets";
    fs::create_directories(root / "Configs");
    Resources::SetAssetRoot(root);
    // With no file the result is an empty object, so each flag reads as false instead of failing.
    EXPECT_EQ(io.LoadDevPermissionsForCurrentDevice().ToString(), "{}");
    EXPECT_TRUE(log().Contains("Permissions file not found in Resources folder"));

    const std::string device = SystemInfo::deviceUniqueIdentifier();
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is read.
    std::ofstream(root / "Configs" / "DevPermissions.json")
        << R"({"permissions":{"EDITOR":{"showDebugScreen":true},")" << device
        << R"(":{"allowCheatScreen":true}}})";
    log().Clear();
    // The same object finds the file now, so the earlier miss was not remembered.
    JSONNode flags = io.LoadDevPermissionsForCurrentDevice();
    EXPECT_TRUE(flags["allowCheatScreen"].AsBool());
    // This flag belongs to EDITOR alone; entries are not merged, and a flag missing from the
    // device's entry reads as false.
    EXPECT_FALSE(flags["showDebugScreen"].AsBool());
    EXPECT_TRUE(log().Contains("Developer permissions on device: {\n \"allowCheatScreen\": true\n}"));
    EXPECT_FALSE(log().Contains(device)); // the identifier itself is never logged
    Application::isEditor = true;
    EXPECT_TRUE(io.LoadDevPermissionsForCurrentDevice()["showDebugScreen"].AsBool());
}

TEST_F(GameStateTest, ShippedPermissionsListNoDevice) {
    JSONNode asset = JSONNode::Parse(Read(Resources::assetRoot() / "Configs" / "DevPermissions.json"));
    // An exact match, so adding a device to the shipped file fails this test.
    EXPECT_EQ(asset["permissions"].Keys(), std::vector<std::string>{"EDITOR"});
    EXPECT_TRUE(asset["permissions"]["EDITOR"]["saveProfileAsPlainText"].AsBool());
    EXPECT_TRUE(asset["permissions"]["EDITOR"]["allowCheatScreen"].AsBool());
    // With this flag on, editor launches would wait at the developer screen instead of starting.
    EXPECT_FALSE(asset["permissions"]["EDITOR"]["showDebugScreen"].AsBool());
}
