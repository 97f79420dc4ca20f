/*
 * Checks asset lookup against real files written to a temporary data directory, and prefab
 * instantiation against objects built in code. A path goes to Resources, which answers from its
 * cache, from files under the asset root, or from loaders and factories registered per type, and
 * gives null when none has it. The root, the cache and the registrations are static state shared
 * by the whole process, so the fixture sets the root before each test and resets everything after
 * it.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/TestEnv.h"

using namespace engine;

namespace {

struct Sprite {
    std::string source;
};

struct Gun : Behaviour {
    // ammo is set by the prefab's factory and ammoInAwake records what Awake saw. It starts at -1,
    // so an Awake that never ran differs from one that ran too early and saw 0.
    int ammo = 0;
    int ammoInAwake = -1;
    bool parentedInEnable = false;
    void Awake() override { ammoInAwake = ammo; }
    void OnEnable() override { parentedInEnable = transform()->parent() != nullptr; }
};

class Assets : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = dataDir() / "assets";
        outside = dataDir() / "secret.txt";
        Write(root / "Configs" / "level.csv", "level,xp\n1,100\n");
        Write(root / "Configs" / "DevPermissions.json", "{\"permissions\":{}}");
        Write(root / "Texts" / "note.txt", "hello");
        Write(outside, "do not read");
        // The link lies inside the root but its target does not, so a check on the path's text
        // alone would let it through. The refused path "Texts/leak" depends on it.
        std::filesystem::create_symlink(outside, root / "Texts" / "leak.txt");
        Resources::SetAssetRoot(root);
    }
    void TearDown() override {
        // Drops the root, cache and registrations made by the test before the base class takes
        // down its environment.
        Resources::ResetForTests();
        EngineTest::TearDown();
    }
    static void Write(const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    std::filesystem::path root, outside;
};

TEST_F(Assets, TextAssetsByPathWithoutExtension) {
    const struct {
        const char* path;
        const char* text;
    } cases[] = {
        {"Configs/level", "level,xp\n1,100\n"},
        {"Configs/DevPermissions", "{\"permissions\":{}}"},
        {"Texts/note", "hello"},
    };
    for (const auto& c : cases) {
        auto asset = Resources::Load<TextAsset>(c.path);
        ASSERT_TRUE(asset) << c.path;
        EXPECT_EQ(asset->text, c.text);
    }
    EXPECT_EQ(Resources::Load<TextAsset>("Configs/level")->name, "level");
    // Compares pointers, not contents: the second load has to return the same object.
    EXPECT_EQ(Resources::Load<TextAsset>("Configs/level"),
              Resources::Load<TextAsset>("Configs/level")); // cached
    // Both the .csv and the .json file in Configs count as texts.
    EXPECT_EQ(Resources::LoadAllTexts("Configs").size(), 2u);
}

TEST_F(Assets, MissingAssetLoadsAsNullAndLogsNothing) {
    EXPECT_EQ(Resources::Load<TextAsset>("Configs/nothing"), nullptr);
    EXPECT_EQ(Resources::Load<Prefab>("Weapon/w_none"), nullptr);
    EXPECT_EQ(Resources::Load<Sprite>("ItemIcons/none"), nullptr);
    // Missing assets of three types were asked for, and callers may probe for optional ones, so
    // none may leave a log entry.
    EXPECT_EQ(log().Count(), 0u);
}

TEST_F(Assets, PathsAreConfinedToTheAssetRoot) {
    const char* refused[] = {"../secret",
                             "Configs/../../secret",
                             "/etc/passwd",
                             "Configs//level",
                             "Configs/./level",
                             "Configs\\level",
                             "C:/x",
                             "",
                             "Configs/",
                             "Texts/leak"};
    for (const char* path : refused) EXPECT_EQ(Resources::Load<TextAsset>(path), nullptr) << path;
    // The explicit length 3 keeps the zero byte and the b in the view; built from the bare literal
    // it would end after "a".
    EXPECT_FALSE(Resources::IsSafePath(std::string_view("a\0b", 3)));
    EXPECT_TRUE(Resources::IsSafePath("Configs/level"));
    EXPECT_TRUE(Resources::IsSafePath("UI/Ranks/rank..1")); // dots inside a name are fine
}

TEST_F(Assets, RegisteredKindsFactoriesAndLoaders) {
    Resources::Register<Sprite>("UI/star", [] { return std::make_shared<Sprite>(Sprite{"procedural"}); });
    // A loader serves a whole type and declines a path by returning null, after which the lookup
    // goes on. "UI/star" is declined here and falls through to its factory, while "Other/x" has no
    // factory either and ends as null.
    Resources::RegisterLoader<Sprite>([](const std::string& path) -> std::shared_ptr<Sprite> {
        if (path.rfind("ItemIcons/", 0) != 0) return nullptr;
        return std::make_shared<Sprite>(Sprite{"loader:" + path});
    });
    EXPECT_EQ(Resources::Load<Sprite>("UI/star")->source, "procedural");
    EXPECT_EQ(Resources::Load<Sprite>("ItemIcons/gold")->source, "loader:ItemIcons/gold");
    EXPECT_EQ(Resources::Load<Sprite>("Other/x"), nullptr);
    EXPECT_EQ(Resources::Load<Sprite>("../x"), nullptr);

    // A shipped file overrides the placeholder registered for the same path.
    Resources::Register<Sprite>("ItemIcons/crystal",
                                [] { return std::make_shared<Sprite>(Sprite{"procedural"}); });
    EXPECT_EQ(Resources::Load<Sprite>("ItemIcons/crystal")->source, "loader:ItemIcons/crystal");
}

TEST_F(Assets, UnloadUnusedAssetsKeepsWhatIsHeld) {
    auto held = Resources::Load<TextAsset>("Configs/level");
    // The result is dropped at once, so only the cache still refers to this asset. Unloading
    // therefore takes the count from 2 to 1, and the asset in held stays the same object.
    Resources::Load<TextAsset>("Texts/note");
    EXPECT_EQ(Resources::cachedCount(), 2u);
    Resources::UnloadUnusedAssets();
    EXPECT_EQ(Resources::cachedCount(), 1u);
    EXPECT_EQ(Resources::Load<TextAsset>("Configs/level"), held);
}

TEST_F(Assets, InstantiateRunsTheFactoryAndWakesTheResultWithItsFields) {
    Resources::RegisterPrefab("Weapon/w_pistol01", [] {
        auto* go = GameObject::Create("w_pistol01");
        // Set after AddComponent returns, yet Awake must see 12, so Awake may not run while the
        // factory is still building the object.
        go->AddComponent<Gun>()->ammo = 12;
        GameObject::Create("muzzle", go->transform());
        return go;
    });
    auto prefab = Resources::Load<Prefab>("Weapon/w_pistol01");
    ASSERT_TRUE(prefab);
    EXPECT_EQ(prefab->name(), "w_pistol01");
    auto* holder = GameObject::Create("holder");
    holder->transform()->SetPosition({5, 0, 0});
    // Returns the component of the new copy, not its GameObject. The parent has to be in place
    // before OnEnable runs, which parentedInEnable checks.
    Gun* gun = Object::Instantiate<Gun>(prefab, holder->transform());
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->ammoInAwake, 12);
    EXPECT_TRUE(gun->parentedInEnable);
    EXPECT_EQ(gun->transform()->parent(), holder->transform());
    // The copy's local position is zero, so under a holder at x = 5 its world position is (5, 0,
    // 0).
    EXPECT_EQ(gun->transform()->position(), Vector3(5, 0, 0)); // local values kept
    // The one child is the muzzle made in the factory.
    EXPECT_EQ(gun->transform()->childCount(), 1);

    GameObject* placed = Object::Instantiate(prefab, Vector3(1, 2, 3), Quaternion::identity);
    EXPECT_EQ(placed->transform()->position(), Vector3(1, 2, 3));
    // A null prefab gives null and an error in the log, unlike a missing asset, which is silent.
    EXPECT_EQ(Object::Instantiate(nullptr), nullptr);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "null"));
}

} // namespace
