// The real root, saving plain as on a developer device, restarted against its own save.
#include "tests/support/TestEnv.h"

#include "game/arsenal/EquippedWeapons.h"
#include "game/arsenal/LootboxManager.h"
#include "game/arsenal/ProfileLootboxes.h"
#include "game/arsenal/WeaponManager.h"
#include "game/foundation/EventManager.h"
#include "game/app/GameState.h"
#include "game/foundation/GrimwardIO.h"
#include "game/foundation/Profile.h"
#include "game/foundation/Statistic.h"
#include "game/app/Scenes.h"
#include "game/story/StoryManager.h"

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlayerPrefs.h"

#include <filesystem>
#include <fstream>

namespace Grimward::Testing {

namespace fs = std::filesystem;

// Runs the game's scene on a data folder and an asset root that belong to the test. The settings
// changed here are static and outlive a test, so TearDown has to put them back.
class SaveRoundTripTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(DataFolder::Use(dataDir()));
        // Reloading after the switch of folder keeps preferences already held in memory from
        // reaching the test; TearDown does the same on the way out.
        PlayerPrefs::Reload();
        const fs::path root = dataDir() / "assets";
        fs::create_directories(root / "Configs");
        // The source path is the present asset root, so the tables must be copied before
        // SetAssetRoot below replaces it.
        for (const char* table : {"level.csv", "weapons.csv", "weaponLevels.csv"})
            fs::copy_file(Resources::assetRoot() / "Configs" / table, root / "Configs" / table);
        // The unnamed stream closes at the end of the statement, so the file is complete before
        // anything reads it. The permission is listed under EDITOR, which is why isEditor is set
        // below.
        std::ofstream(root / "Configs" / "DevPermissions.json")
            << R"({"permissions":{"EDITOR":{"saveProfileAsPlainText":true}}})";
        Resources::SetAssetRoot(root);
        Application::isEditor = true;
        StoryManager::playOpening = false; // the opening story's gifts would count as weapons here
        RegisterScenes();
    }

    void TearDown() override {
        // The scenes go first, while the settings they were started with are still in place.
        SceneManager::UnloadAll();
        LootboxSlot::unlockingInProgressSlot = nullptr;
        Application::isEditor = false;
        StoryManager::playOpening = true;
        Resources::SetAssetRoot({});
        EngineTest::TearDown();
        PlayerPrefs::Reload();
    }

    // Reads the file from disk and not the state in memory. This works only because SetUp turned
    // on plain text saving.
    JSONNode Saved() const {
        std::ifstream in(dataDir() / "profile", std::ios::binary);
        return JSONNode::Parse(std::string(std::istreambuf_iterator<char>(in), {}));
    }
};

TEST_F(SaveRoundTripTest, ArsenalSectionsSurviveARestart) {
    SceneManager::LoadSceneNow("Grimward");
    StepFrames(1);
    ASSERT_TRUE(GameState::ME && GameState::ME->gameStarted());

    auto rifle = WeaponManager::AddWeapon(ItemType::w_assault01);
    auto pistol = WeaponManager::AddWeapon(ItemType::w_pistol02, 5);
    // A second rifle that is never equipped. The loadout stores only model names, so after the
    // restart it has to find the first copy and not this one.
    WeaponManager::AddWeapon(ItemType::w_assault01)->level.ForceSetLevel(30);
    rifle->weaponParts[1]->levelCounter.ForceSetLevel(4);
    GameState::profile->equippedWeapons->EquipWeapon(rifle);
    GameState::profile->equippedWeapons->EquipWeapon(pistol);
    auto& slots = *GameState::profile->lootboxes;
    slots.AddLootboxToSlot(GameState::LootboxManager->GetCycleLootbox());
    slots.AddLootboxToSlot(GameState::LootboxManager->GetCycleLootbox());
    // Only the second crate is started, so the saved profile holds one slot of each state.
    slots.lootboxSlots[1]->StartUnlocking();
    GameState::profile->inventory->Add(ItemType::crystals, 30);
    GameState::SaveProfile();
    StepFrames(1);

    const JSONNode first = Saved();
    ASSERT_TRUE(first.IsObject());
    EXPECT_EQ(first["weapons"]["weapons"].Count(), 3);
    // The pistol was equipped last but stands first: the weapon decides the slot, not the order of
    // the calls.
    EXPECT_EQ(first["profile"]["equippedWeapons"].ToString(),
              R"(["w_pistol02","w_assault01",null,null,null])");
    // Two crates were taken from the cycle, so its position moved from 0 to 2.
    EXPECT_EQ(first["lootboxes"]["lootboxCyclePosition"].AsInt(), 2);
    EXPECT_EQ(first["stats"]["weapons_acquired"].AsInt(), 3);
    EXPECT_EQ(first["stats"]["earn_crystals"].AsInt(), 30);
    EXPECT_EQ(first["stats"]["totalSessions"].AsInt(), 1);

    // Unloading and loading again takes the place of a new process. Static members survive that,
    // so the pointer to the unlocking slot is cleared by hand.
    SceneManager::UnloadAll();
    LootboxSlot::unlockingInProgressSlot = nullptr;
    SceneManager::LoadSceneNow("Grimward");
    StepFrames(1);
    ASSERT_TRUE(GameState::ME && GameState::ME->gameStarted());
    EXPECT_TRUE(log().Contains("Found profile saved at: "));

    // The comparison is with the text read from disk before the restart, so a value lost in saving
    // or in loading shows up.
    EXPECT_EQ(WeaponManager::GetWeaponsJSON().ToString(), first["weapons"].ToString());
    // A slot that never started unlocking comes back with end time 0 instead of the largest date.
    JSONNode expectedProfile = first["profile"].Clone();
    expectedProfile["lootboxSlots"][0]["unlockingEndTime"] = 0;
    EXPECT_EQ(GameState::profile->GetObjectJSON().ToString(), expectedProfile.ToString());
    EXPECT_EQ(GameState::LootboxManager->GetObjectJSON().ToString(), first["lootboxes"].ToString());
    EXPECT_EQ(Statistic::GetValue("weapons_acquired"), 3);
    // The saved 1 plus this start makes 2. Loading replaces the counters, so the start must be
    // counted after the load, or it would be lost.
    EXPECT_EQ(Statistic::GetValue("totalSessions"), 2);
    // Slot 0 must hold the saved pistol with its 5 stars, not a new weapon of the same model.
    EXPECT_EQ(GameState::profile->equippedWeapons->GetEquippedWeapon(0)->stars.level(), 5);
    EXPECT_EQ(GameState::profile->lootboxes->lootboxSlots[1]->UpdateStatus(),
              LootboxSlotStatus::UnlockingInProgress);
    // Loading has to set the pointer again, to the slot inside the new profile.
    EXPECT_EQ(LootboxSlot::unlockingInProgressSlot, GameState::profile->lootboxes->lootboxSlots[1].get());
}

} // namespace Grimward::Testing
