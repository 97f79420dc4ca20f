// A standing guard for the readers of everything that comes from disk: seeded truncations, bit flips
// and splices of real inputs go through the real readers. Nothing may crash, hang or trip the
// sanitizers, and a save that can be read is never replaced.
#include "tests/support/TestEnv.h"

#include "game/arsenal/EquippedWeapons.h"
#include "game/arsenal/LootboxManager.h"
#include "game/arsenal/ProfileLootboxes.h"
#include "game/arsenal/WeaponLoader.h"
#include "game/arsenal/WeaponManager.h"
#include "game/foundation/EventManager.h"
#include "game/app/GameState.h"
#include "game/foundation/GrimwardIO.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Profile.h"
#include "game/foundation/SaveDocument.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/activities/Scheduler.h"
#include "game/missions/SpeciesDB.h"
#include "game/combat/battle/PerkManager.h"
#include "game/hive/TheHiveCombatManager.h"
#include "game/hive/TheHiveGrid.h"
#include "game/meta/Package.h"
#include "game/meta/Store.h"
#include "game/meta/StoreManager.h"
#include "game/meta/SpecialMonthlyPass.h"
#include "game/meta/SpecialsManager.h"
#include "game/missions/activities/RavenSlot.h"
#include "game/missions/activities/BaseViravDailyActivity.h"
#include "game/missions/activities/ChallengesDailyActivity.h"
#include "game/missions/activities/TowerDailyActivity.h"
#include "game/missions/activities/VivadoviDailyActivity.h"
#include "game/foundation/Statistic.h"
#include "game/app/Scenes.h"
#include "game/app/UI.h"
#include "game/ui/MainScreen.h"

#include "engine/anim/AnimatorController.h"
#include "engine/assets/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlayerPrefs.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <utility>
#include <string>
#include <vector>

namespace Grimward::Testing {
namespace {

namespace fs = std::filesystem;

// Damage as bad luck and hand edits do it: a cut-off end, flipped bits, or a piece of the text
// copied over another place. Seeded, so a failure repeats.
class Mutator {
public:
    explicit Mutator(unsigned seed) : m_rng(seed) {}

    std::string Next(const std::string& original) {
        std::string text = original;
        if (text.empty()) return text;
        switch (Pick(3)) {
        case 0: // truncation
            text.resize(Pick(text.size()));
            break;
        case 1: // one flipped bit, or two to four
            for (size_t n = Pick(2) ? 1 : 2 + Pick(3); n > 0; --n)
                text[Pick(text.size())] ^= char(1u << Pick(8));
            break;
        default: { // a splice: a piece of the text written over, or into, another place
            const size_t from = Pick(text.size());
            const std::string piece = text.substr(from, 1 + Pick(std::min<size_t>(64, text.size() - from)));
            const size_t to = Pick(text.size());
            if (Pick(2))
                text.replace(to, std::min(piece.size(), text.size() - to), piece);
            else
                text.insert(to, piece);
        }
        }
        return text;
    }

private:
    size_t Pick(size_t n) { return n ? std::uniform_int_distribution<size_t>(0, n - 1)(m_rng) : 0; }
    std::mt19937 m_rng;
};

// A hang shows as one input taking far longer than any sound read does.
class HangWatch {
public:
    static constexpr auto kLongest = std::chrono::seconds(5);
    // A whole start builds every screen: under the sanitizers on a busy machine that alone takes seconds.
    static constexpr auto kLongestStart = std::chrono::seconds(30);
    // True when the input just handled took too long.
    bool Slow(bool wholeStart = false) {
        const auto now = std::chrono::steady_clock::now();
        const bool slow = now - m_last > (wholeStart ? kLongestStart : kLongest);
        m_last = now;
        return slow;
    }

private:
    std::chrono::steady_clock::time_point m_last = std::chrono::steady_clock::now();
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

class MutationTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Thousands of durable writes: in memory when the machine offers it, where a flush is free.
        std::string pattern =
            (fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : dataDir()) / "grimward-mutation-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        ASSERT_TRUE(DataFolder::Use(m_dir));
        PlayerPrefs::Reload();
        RegisterScenes();
    }

    void TearDown() override {
        SceneManager::UnloadAll();
        LootboxSlot::unlockingInProgressSlot = nullptr;
        Resources::SetAssetRoot({});
        EngineTest::TearDown();
        PlayerPrefs::Reload();
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }

    const fs::path& dir() const { return m_dir; }

    // The real root with a profile some way into the game.
    void LaunchMidGame() {
        SceneManager::LoadSceneNow("Grimward");
        StepFrames(1);
        ASSERT_TRUE(GameState::ME && GameState::ME->gameStarted());
        auto rifle = WeaponManager::AddWeapon(ItemType::w_assault01);
        auto pistol = WeaponManager::AddWeapon(ItemType::w_pistol02, 5);
        WeaponManager::AddWeapon(ItemType::w_sniper01)->level.ForceSetLevel(12);
        rifle->weaponParts[1]->levelCounter.ForceSetLevel(4);
        GameState::profile->equippedWeapons->EquipWeapon(rifle);
        GameState::profile->equippedWeapons->EquipWeapon(pistol);
        auto& slots = *GameState::profile->lootboxes;
        slots.AddLootboxToSlot(GameState::LootboxManager->GetCycleLootbox());
        slots.lootboxSlots[0]->StartUnlocking();
        GameState::profile->inventory->Add(ItemType::crystals, 340);
        GameState::profile->inventory->Add(ItemType::credits, 125000);
        EventManager::TriggerEvent(ZVEvent::CampaignLevelCompleted);
        GameState::SaveProfile();
        StepFrames(1);
    }

    // A save in the middle of everything: the campaign's act-2 run, the Tower's and the Vivadovi's
    // runs each with weapons carried, a room won and a perk taken, rested weapons, every store offer
    // bought, a codex claim, a cargo ship away and a monthly pass running.
    void LaunchMidRun() {
        LaunchMidGame();
        auto& activities = *GameState::Activities;
        auto& campaign = *activities.campaign;
        while (campaign.actIndex == 1) {
            while (!campaign.actCompleted()) campaign.ForceIncrementProgress();
            campaign.StartNextAct();
        }
        campaign.ForceIncrementProgress();
        campaign.StartMission();
        for (MapActivity* activity :
             std::initializer_list<MapActivity*>{activities.tower.get(), activities.vivadovi.get(),
                                                 activities.challenges.get(), activities.baseVirav.get()})
            activity->Unlock();
        // The forced levels show in the stats, as a bought level's do.
        for (const auto& weapon : WeaponManager::ALL) weapon->UpdateStats();
        const std::vector<std::shared_ptr<Weapon>> carried{
            WeaponManager::GetWeapon(ItemType::w_assault01), WeaponManager::GetWeapon(ItemType::w_pistol02),
            WeaponManager::GetWeapon(ItemType::w_sniper01), nullptr, nullptr};
        for (const auto& grid : {campaign.grid(), activities.tower->grid, activities.vivadovi->grid}) {
            ASSERT_TRUE(grid);
            grid->combatManager->SetWeapons(carried);
            grid->combatManager->health = 0.6f;
            grid->combatManager->perks->PerkTaken(grid->combatManager->perks->perks().front());
            for (const auto& hex : grid->hexGrid().grid)
                if (hex->state == HiveHexState::Available) {
                    grid->OnHexCompleted(std::shared_ptr<HiveHex>(hex));
                    break;
                }
        }
        activities.vivadovi->usedWeapons.push_back(carried[2]);
        activities.baseVirav->usedWeapons.push_back(carried[1]);
        activities.baseVirav->health = 0.5f;
        activities.baseVirav->perksAvailable = 2;
        // Every offer of the categories the store table configures is bought once, so a table cut
        // anywhere leaves purchases it no longer describes.
        for (ItemType currency :
             {ItemType::crystals, ItemType::weaponScrap, ItemType::vivadoviOrbs, ItemType::metal})
            GameState::profile->inventory->Add(currency, 100000);
        int offers = 0, bought = 0;
        for (const auto& store : GameState::Store->stores()) {
            if (!store->configured) continue;
            for (const auto& package : store->packages) {
                ++offers;
                bought += package->Purchase();
            }
        }
        ASSERT_GT(offers, 0);
        ASSERT_EQ(bought, offers);
        GameState::Species->ClaimReward(SpeciesDB::Zombie);
        // A cargo ship on its trip and a pass whose mail arrives daily.
        auto& raven = *activities.raven;
        Item cargo;
        TimeSpan trip;
        raven.GetItem(0, cargo, trip);
        raven.ravens[0]->SendRaven(cargo, trip);
        bool passes = false;
        for (const auto& special : GameState::Specials->specials)
            if (auto pass = std::dynamic_pointer_cast<SpecialMonthlyPass>(special)) {
                pass->EnableSpecial(SpecialMonthlyPass::Pass::Monthly, nullptr);
                passes = true;
            }
        ASSERT_TRUE(passes);
        GameState::SaveProfile();
        StepFrames(1);
    }

    static bool Readable(const std::string& content, bool plain) {
        try {
            return GrimwardIO::ParseDocumentText(content, plain).IsObject();
        } catch (...) {
            return false;
        }
    }

private:
    fs::path m_dir;
};

TEST_F(MutationTest, SavesInBothFormatsNeverCrashAndAReadableSaveIsNeverReplaced) {
    constexpr int kMutations = 250;
    constexpr int kRelaunchEvery = 50; // a whole start as well, now and then
    LaunchMidGame();
    const JSONNode document = GrimwardIO::ParseDocumentText(ReadFile(dir() / "profile.bin"), false);
    ASSERT_TRUE(document["weapons"].IsObject() || document["weapons"].IsArray());

    for (bool plain : {false, true}) {
        SCOPED_TRACE(plain ? "plain" : "scrambled");
        // A developer device takes over a scrambled save it finds; this pass is about its own file.
        fs::remove(GrimwardIO::SaveFilePath(false));
        const fs::path save = GrimwardIO::SaveFilePath(plain);
        const fs::path bad = fs::path(save.string() + GrimwardIO::kBadSuffix);
        const std::string original = GrimwardIO::DocumentText(document, plain);
        Mutator mutator(plain ? 2 : 1);
        HangWatch watch;
        int readable = 0;
        for (int i = 0; i < kMutations; ++i) {
            const std::string mutated = mutator.Next(original);
            const bool canRead = Readable(mutated, plain);
            readable += canRead;
            WriteFile(save, mutated);
            fs::remove(bad);
            log().Clear();
            if (i % kRelaunchEvery == 0) {
                SceneManager::UnloadAll();
                SceneManager::LoadSceneNow("Grimward");
                GameState::saveProfileAsPlainText = plain;
                StepFrames(2);
                ASSERT_TRUE(GameState::ME && GameState::ME->gameStarted()) << i;
            } else {
                GameState::saveProfileAsPlainText = plain;
                EXPECT_EQ(GameState::ME->TryLoadProfile(), canRead) << i;
                GameState::ME->SaveProfileData();
            }
            // A readable save is loaded, never started over; an unreadable one is kept whole aside.
            EXPECT_EQ(log().Contains("Found profile saved at: "), canRead) << i;
            if (!canRead) {
                EXPECT_EQ(ReadFile(bad), mutated) << i;
            }
            EXPECT_TRUE(Readable(ReadFile(save), plain)) << i; // what the game wrote reads back
            EXPECT_FALSE(watch.Slow(i % kRelaunchEvery == 0)) << i;
            if (HasFailure()) return;
        }
        // The guard also reaches the section readers, not only the parser.
        EXPECT_GT(readable, kMutations / 20);
    }
}

// A place in the document that holds a number: a member of an object or an element of an array.
struct NumberSlot {
    JSONNode parent; // a handle: writing through it changes the document it came from
    std::string key;
    int index = -1; // -1: `key` names an object member
};

void CollectNumbers(const JSONNode& node, std::vector<NumberSlot>& out) {
    if (node.IsObject()) {
        for (const std::string& key : node.Keys()) {
            const JSONNode child = node[key];
            if (child.IsNumber())
                out.push_back({node, key, -1});
            else
                CollectNumbers(child, out);
        }
    } else if (node.IsArray()) {
        for (int i = 0; i < node.Count(); ++i) {
            const JSONNode child = node[i];
            if (child.IsNumber())
                out.push_back({node, {}, i});
            else
                CollectNumbers(child, out);
        }
    }
}

// What a damaged save or a hand edit puts where a number was; the last one takes the number away.
enum class Damage { IntMax, IntMin, MinusOne, Huge, NaN, Text, Array, Missing, Count };

void Apply(NumberSlot& slot, Damage damage) {
    JSONNode value;
    switch (damage) {
    case Damage::IntMax: value = JSONNode(2147483647.0); break;
    case Damage::IntMin: value = JSONNode(-2147483648.0); break;
    case Damage::MinusOne: value = JSONNode(-1); break;
    case Damage::Huge: value = JSONNode(1e30); break;
    case Damage::NaN: value = JSONNode("NaN"); break; // reads as a not-a-number double
    case Damage::Text: value = JSONNode("many"); break;
    case Damage::Array: value = JSONNode::Array(); break;
    default:
        if (slot.index < 0)
            slot.parent.Remove(slot.key);
        else
            slot.parent[slot.index] = JSONNode(nullptr);
        return;
    }
    if (slot.index < 0)
        slot.parent[slot.key] = value;
    else
        slot.parent[slot.index] = value;
}

// Every number of every section of a mid-run save, in turn INT_MAX, INT_MIN, -1, 1e30, NaN, a text, an
// array and gone: the save is loaded, not started over, and what the game writes back still holds
// every section and every weapon. Under the sanitizers an overflow anywhere in a reader fails the run.
TEST_F(MutationTest, EveryNumberOfEverySectionOutOfRangeNeverCostsTheSave) {
    LaunchMidRun();
    const JSONNode document = GrimwardIO::ParseDocumentText(ReadFile(dir() / "profile.bin"), false);
    const int weapons = document["weapons"]["weapons"].Count();
    ASSERT_GT(weapons, 0);
    fs::remove(GrimwardIO::SaveFilePath(false));
    GameState::saveProfileAsPlainText = true;
    const fs::path save = GrimwardIO::SaveFilePath(true);
    HangWatch watch;
    int walked = 0;
    for (std::string_view section : SaveDocument::kSectionOrder) {
        if (!document.HasKey(section)) continue;
        for (int pass = 0; pass < 2 * int(Damage::Count); ++pass) {
            SCOPED_TRACE(std::string(section) + " pass " + std::to_string(pass));
            JSONNode damaged = document.Clone();
            std::vector<NumberSlot> numbers;
            CollectNumbers(std::as_const(damaged)[section], numbers);
            if (numbers.empty()) break;
            walked += pass == 0 ? static_cast<int>(numbers.size()) : 0;
            // Neighbouring numbers get different damage, so each pass mixes them; then each damage goes
            // to all of them at once, so no neighbour's damage stops a reader before it reads the other.
            const bool mixed = pass < int(Damage::Count);
            for (size_t i = 0; i < numbers.size(); ++i)
                Apply(numbers[i], static_cast<Damage>((mixed ? i + static_cast<size_t>(pass) : size_t(pass)) %
                                                      size_t(Damage::Count)));
            WriteFile(save, GrimwardIO::DocumentText(damaged, true));
            log().Clear();
            EXPECT_TRUE(GameState::ME->TryLoadProfile());
            GameState::ME->SaveProfileData();
            EXPECT_TRUE(log().Contains("Found profile saved at: "));
            const std::string written = ReadFile(save);
            ASSERT_TRUE(Readable(written, true));
            const JSONNode back = GrimwardIO::ParseDocumentText(written, true);
            for (std::string_view other : SaveDocument::kSectionOrder) {
                if (document.HasKey(other)) {
                    EXPECT_TRUE(back.HasKey(other)) << other;
                }
            }
            EXPECT_EQ(back["weapons"]["weapons"].Count(), weapons);
            EXPECT_FALSE(watch.Slow());
            if (HasFailure()) return;
        }
    }
    EXPECT_GT(walked, 50); // the walk reached the sections' numbers, not only a few
}

// The game reads each shipped table once, at start, into one holder; rebuilding that holder from
// the table on disk is what a start with that table does to the save.
struct TableReader {
    const char* file;
    std::function<void()> read;
    std::function<void()> use; // what the game asks of the holder at once
    int mutations;             // of the seeded pass; the weapon catalogue costs more to read
};

const std::vector<TableReader>& ShippedTableReaders() {
    static const std::vector<TableReader> readers = [] {
        auto weapons = [] {
            WeaponManager::Init(WeaponLoader::Load("Configs/weapons", "Configs/weaponLevels"));
        };
        auto everyModel = [] {
            for (const auto& model : WeaponManager::weaponDB)
                if (model) WeaponManager::AddWeapon(model->shardType);
        };
        return std::vector<TableReader>{
            {"weapons.csv", weapons, everyModel, 300},
            {"weaponLevels.csv", weapons, everyModel, 300},
            {"level.csv", [] { GameState::profile = std::make_shared<Profile>(); },
             [] {
                 (void)GameState::profile->level();
                 (void)GameState::profile->nextLevelXP();
             },
             1500},
            {"store.csv",
             [] {
                 GameState::Store = std::make_shared<StoreManager>(
                     Scheduler(), GameState::Activities ? GameState::Activities->idle : nullptr);
             },
             [] { (void)GameState::Store->GetObjectJSON(); }, 300},
            {"DevPermissions.json",
             [] {
                 GameState::developerPermissionsOnDevice = GrimwardIO().LoadDevPermissionsForCurrentDevice();
             },
             [] { (void)GameState::developerPermissionsOnDevice["saveProfileAsPlainText"].AsBool(); }, 500},
        };
    }();
    return readers;
}

// The shipped tables (assets/Configs), in name order so the seeded passes repeat.
std::vector<fs::path> ShippedTables() {
    std::vector<fs::path> tables;
    for (const auto& entry : fs::directory_iterator(Resources::assetRoot() / "Configs"))
        tables.push_back(entry.path());
    std::sort(tables.begin(), tables.end());
    return tables;
}

// The first place where two save documents differ ("levels/tower/grid/hexGrid/3/state: ..."), or
// nothing when they hold the same; the moment of writing is not compared.
std::string FirstDifference(const JSONNode& was, const JSONNode& now, const std::string& path = {}) {
    if (was.IsObject() && now.IsObject()) {
        if (was.Keys() != now.Keys())
            return path + ": keys " + was.ToString(0) + " became " + now.ToString(0);
        for (const std::string& key : was.Keys()) {
            if (path.empty() && key == "saveTimeTicks") continue;
            const std::string found = FirstDifference(was[key], now[key], path + "/" + key);
            if (!found.empty()) return found;
        }
        return {};
    }
    if (was.IsArray() && now.IsArray() && was.Count() == now.Count()) {
        for (int i = 0; i < was.Count(); ++i) {
            const std::string found = FirstDifference(was[i], now[i], path + "/" + std::to_string(i));
            if (!found.empty()) return found;
        }
        return {};
    }
    const std::string a = was.ToString(0), b = now.ToString(0);
    return a == b ? std::string() : path + ": " + a + " became " + b;
}

// Each shipped table empty, cut to its first line, without its first line or cut short: loading a
// mid-run save with it and saving again loses nothing, and once the table is sound again the save
// is whole. Last, a whole start with every table empty at once plays the hub without a crash.
TEST_F(MutationTest, ADamagedShippedTableNeverCostsTheSave) {
    const std::vector<fs::path> shipped = ShippedTables();
    const fs::path root = dir() / "assets";
    fs::copy(Resources::assetRoot(), root, fs::copy_options::recursive);
    Resources::SetAssetRoot(root);
    LaunchMidRun();
    const fs::path save = GrimwardIO::SaveFilePath(false);
    const std::string original = ReadFile(save);
    const JSONNode held = GrimwardIO::ParseDocumentText(original, false);
    const auto& readers = ShippedTableReaders();
    // With the sound tables back: every holder read again, the save read and written.
    auto restore = [&] {
        for (const fs::path& table : shipped) WriteFile(root / "Configs" / table.filename(), ReadFile(table));
        Resources::SetAssetRoot(root); // forgets the texts read before
        for (const TableReader& reader : readers) reader.read();
        ASSERT_TRUE(GameState::ME->TryLoadProfile());
        GameState::ME->SaveProfileData();
    };

    struct Damage {
        const char* name;
        std::function<std::string(const std::string&)> apply;
    };
    const Damage damages[] = {
        {"empty", [](const std::string&) { return std::string(); }},
        {"first line only", [](const std::string& t) { return t.substr(0, t.find('\n') + 1); }},
        {"without its first line", [](const std::string& t) { return t.substr(t.find('\n') + 1); }},
        {"cut in half", [](const std::string& t) { return t.substr(0, t.size() / 2); }},
        {"cut at the line end before half",
         [](const std::string& t) { return t.substr(0, t.rfind('\n', t.size() / 2) + 1); }},
    };
    int tables = 0;
    for (const fs::path& table : shipped) {
        const std::string file = table.filename().string();
        SCOPED_TRACE(file);
        const auto reader = std::find_if(readers.begin(), readers.end(),
                                         [&](const TableReader& r) { return file == r.file; });
        ASSERT_NE(reader, readers.end()) << "a shipped table that no reader here reads";
        ++tables;
        for (const Damage& damage : damages) {
            SCOPED_TRACE(damage.name);
            WriteFile(root / "Configs" / file, damage.apply(ReadFile(table)));
            WriteFile(save, original);
            Resources::SetAssetRoot(root);
            reader->read();
            ASSERT_TRUE(GameState::ME->TryLoadProfile());
            GameState::ME->SaveProfileData();
            restore();
            EXPECT_EQ(FirstDifference(held, GrimwardIO::ParseDocumentText(ReadFile(save), false)), "");
            if (HasFailure()) return;
        }
    }
    EXPECT_EQ(tables, static_cast<int>(readers.size()));

    for (const fs::path& table : shipped) WriteFile(root / "Configs" / table.filename(), "");
    Resources::SetAssetRoot(root);
    // The opening quest would go on playing at the start and change the save on its own.
    JSONNode quiet = held.Clone();
    quiet["story"].Remove("cinematic");
    quiet["story"].Remove("shot");
    WriteFile(save, GrimwardIO::DocumentText(quiet, false));
    SceneManager::UnloadAll();
    SceneManager::LoadSceneNow("Grimward");
    log().Clear();
    StepFrames(30);
    ASSERT_TRUE(GameState::ME && GameState::ME->gameStarted());
    // The hub's interface reads every table's figures.
    ASSERT_TRUE(UI::Main);
    UI::Main->ShowUI();
    StepFrames(2);
    for (const std::string& line : log().Lines(LogLevel::Error))
        EXPECT_EQ(line.find("xception"), std::string::npos) << line;
    GameState::SaveProfile();
    StepFrames(1);
    restore();
    quiet["stats"]["totalSessions"] = held["stats"]["totalSessions"].AsInt() + 1; // a start counts one
    EXPECT_EQ(FirstDifference(quiet, GrimwardIO::ParseDocumentText(ReadFile(save), false)), "");
}

// Seeded damage of every shipped table through the reader that holds it, and what the game then
// asks of it: nothing crashes or hangs.
TEST_F(MutationTest, ShippedTablesNeverCrashTheirReaders) {
    const fs::path root = dir() / "assets";
    fs::create_directories(root / "Configs");
    const std::vector<fs::path> shipped = ShippedTables();
    for (const fs::path& table : shipped) fs::copy_file(table, root / "Configs" / table.filename());
    const auto& readers = ShippedTableReaders();
    unsigned seed = 10;
    int tables = 0;
    for (const fs::path& table : shipped) {
        const std::string name = table.filename().string();
        SCOPED_TRACE(name);
        const auto reader = std::find_if(readers.begin(), readers.end(),
                                         [&](const TableReader& r) { return name == r.file; });
        ASSERT_NE(reader, readers.end()) << "a shipped table that no reader here reads";
        ++tables;
        const fs::path file = root / "Configs" / name;
        const std::string original = ReadFile(table);
        Mutator mutator(seed++);
        HangWatch watch;
        for (int i = 0; i < reader->mutations; ++i) {
            WriteFile(file, mutator.Next(original));
            Resources::SetAssetRoot(root); // forgets the texts read before
            reader->read();
            reader->use();
            EXPECT_FALSE(watch.Slow()) << i;
            if (HasFailure()) break;
        }
        WriteFile(file, original);
        if (HasFailure()) break;
    }
    EXPECT_EQ(tables, static_cast<int>(readers.size()));
    // Nothing of a root is left behind for the next test.
    GameState::Store = nullptr;
    GameState::profile = nullptr;
    GameState::developerPermissionsOnDevice = JSONNode();
}

TEST_F(MutationTest, PreferencesNeverCrashAndStayWritable) {
    PlayerPrefs::SetInt(GameState::kDemoModePref, 1);
    PlayerPrefs::SetFloat("volume", 0.75f);
    PlayerPrefs::SetString("name", "Ash");
    const fs::path file = dir() / "prefs.json";
    const std::string original = ReadFile(file);
    Mutator mutator(20);
    HangWatch watch;
    for (int i = 0; i < 3000; ++i) {
        WriteFile(file, mutator.Next(original));
        PlayerPrefs::Reload();
        (void)PlayerPrefs::GetInt(GameState::kDemoModePref);
        (void)PlayerPrefs::GetFloat("volume");
        (void)PlayerPrefs::GetString("name");
        PlayerPrefs::SetInt("run", i);
        // Whatever was found, the file written afterwards is whole.
        EXPECT_TRUE(nlohmann::json::accept(ReadFile(file))) << i;
        EXPECT_FALSE(watch.Slow()) << i;
        if (HasFailure()) return;
    }
}

TEST_F(MutationTest, AnimatorControllersNeverCrashTheReader) {
    const std::string original = ReadFile(Resources::assetRoot() / "Animators" / "DemoWalker.json");
    ASSERT_FALSE(original.empty());
    Mutator mutator(30);
    HangWatch watch;
    int parsed = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string error;
        parsed += AnimatorController::TryParse(mutator.Next(original), "DemoWalker", error) != nullptr;
        EXPECT_FALSE(watch.Slow()) << i;
    }
    EXPECT_GT(parsed, 0);
}

} // namespace
} // namespace Grimward::Testing
