/*
 * Checks how text keys and item types become display text, using the static table that adding a
 * LocalizationManager component fills. Lookups by key hand back the key itself when there is no
 * entry, while display names fall back to readable text.
 */
#include "tests/arsenal/ArsenalTestEnv.h"

#include "game/foundation/LocalizationManager.h"

namespace Grimward::Testing {

class LocalizationTest : public ArsenalTest {
protected:
    void SetUp() override {
        ArsenalTest::SetUp();
        GameObject::Create("Localization")->AddComponent<LocalizationManager>();
    }
};

TEST_F(LocalizationTest, LookupsIgnoreCase) {
    ASSERT_EQ(LocalizationManager::languageTable.size(), 32u);
    EXPECT_EQ(LocalizationManager::GetLocalization("#metal"), "Metal");
    // An unknown key comes back in upper case and the format arguments are ignored.
    EXPECT_EQ(LocalizationManager::GetLocalization("#nothing_here", 3, "x"), "#NOTHING_HERE");
    EXPECT_EQ(LocalizationManager::GetItemDescription(ItemType::tickets).substr(0, 9), "Redeem to");
    EXPECT_EQ(LocalizationManager::GetItemName(ItemType::credits), "Credits");
    EXPECT_EQ(LocalizationManager::GetItemName(ItemType::crystals), "Cryptals");
    // GetItemName lets a missing key through; GetItemDisplayName, tested below, turns the same
    // item into "Argent".
    EXPECT_EQ(LocalizationManager::GetItemName(ItemType::argent1), "#ARGENT1");
    EXPECT_EQ(LocalizationManager::GetItemName(ItemType::xp), "#XP");
}

TEST_F(LocalizationTest, DisplayNamesNeverShowAKey) {
    struct Case {
        ItemType type;
        const char* shown;
    };
    const Case cases[] = {{ItemType::credits, "Credits"}, {ItemType::metal, "Metal"},
                          {ItemType::argent1, "Argent"},  {ItemType::argent5, "Argent"},
                          {ItemType::xp, "XP"},           {ItemType::w_sniper01, "Test Sniper"}};
    for (const Case& c : cases) EXPECT_EQ(LocalizationManager::GetItemDisplayName(c.type), c.shown) << c.shown;
}

TEST_F(LocalizationTest, WeaponNamesComeFromTheRegistry) {
    // The name is already there before any such weapon is owned, and owning one does not change
    // it.
    EXPECT_EQ(LocalizationManager::GetItemName(ItemType::w_sniper01), "Test Sniper");
    WeaponManager::AddWeapon(ItemType::w_sniper01);
    EXPECT_EQ(LocalizationManager::GetItemName(ItemType::w_sniper01), "Test Sniper");
}

TEST_F(LocalizationTest, FilledOnce) {
    // A second component must neither add to the shared table nor empty it.
    GameObject::Create("Second")->AddComponent<LocalizationManager>();
    EXPECT_EQ(LocalizationManager::languageTable.size(), 32u);
}

} // namespace Grimward::Testing
