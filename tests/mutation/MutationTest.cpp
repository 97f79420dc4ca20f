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
#include "game/missions/activities/BaseViravDailyActivity.h"
#include "game/missions/activities/ChallengesDailyActivity.h"
#include "game/missions/activities/TowerDailyActivity.h"
#include "game/missions/activities/VivadoviDailyActivity.h"
#include "game/foundation/Statistic.h"
#include "game/app/Scenes.h"

#include "engine/anim/AnimatorController.h"
#include "engine/assets/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlayerPrefs.h"

#include <nlohmann/json.hpp>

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

// Every number of every section, in turn INT_MAX, INT_MIN, -1, 1e30, NaN, a text, an array and gone:
// the save is loaded, not started over, and what the game writes back still holds every section and
// every weapon. Under the sanitizers an overflow anywhere in a reader fails the run.
TEST_F(MutationTest, EveryNumberOfEverySectionOutOfRangeNeverCostsTheSave) {
    LaunchMidGame();
    // Every activity open, so their floors, tiers and runs are in the save as well.
    auto& activities = *GameState::Activities;
    for (MapActivity* activity : std::initializer_list<MapActivity*>{
             activities.tower.get(), activities.vivadovi.get(), activities.challenges.get(),
             activities.baseVirav.get()})
        activity->Unlock();
    GameState::SaveProfile();
    StepFrames(1);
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
        for (int pass = 0; pass < int(Damage::Count); ++pass) {
            SCOPED_TRACE(std::string(section) + " pass " + std::to_string(pass));
            JSONNode damaged = document.Clone();
            std::vector<NumberSlot> numbers;
            CollectNumbers(std::as_const(damaged)[section], numbers);
            if (numbers.empty()) break;
            walked += pass == 0 ? static_cast<int>(numbers.size()) : 0;
            // Neighbouring numbers get different damage, so each pass mixes them.
            for (size_t i = 0; i < numbers.size(); ++i)
                Apply(numbers[i], static_cast<Damage>((i + static_cast<size_t>(pass)) % size_t(Damage::Count)));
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

TEST_F(MutationTest, ShippedTablesNeverCrashTheirReaders) {
    const fs::path root = dir() / "assets";
    fs::create_directories(root / "Configs");
    auto weapons = [] {
        WeaponManager::Init(WeaponLoader::Load("Configs/weapons", "Configs/weaponLevels"));
        for (const auto& model : WeaponManager::weaponDB)
            if (model) WeaponManager::AddWeapon(model->shardType);
    };
    auto levels = [] {
        Profile profile;
        (void)profile.level();
    };
    struct Case {
        const char* table;
        int mutations; // the weapon catalogue costs more to read
        std::function<void()> read;
    };
    const Case cases[] = {
        {"weapons.csv", 300, weapons}, {"weaponLevels.csv", 300, weapons}, {"level.csv", 1500, levels}};
    for (const auto& c : cases)
        fs::copy_file(Resources::assetRoot() / "Configs" / c.table, root / "Configs" / c.table);
    unsigned seed = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        const fs::path file = root / "Configs" / c.table;
        const std::string original = ReadFile(file);
        Mutator mutator(seed++);
        HangWatch watch;
        for (int i = 0; i < c.mutations; ++i) {
            WriteFile(file, mutator.Next(original));
            Resources::SetAssetRoot(root); // forgets the texts read before
            c.read();
            EXPECT_FALSE(watch.Slow()) << i;
            if (HasFailure()) return;
        }
        WriteFile(file, original);
    }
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
