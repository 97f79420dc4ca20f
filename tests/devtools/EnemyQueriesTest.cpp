// Enemy queries, the damage-model search and the items bench.
#include "game/combat/enemies/Enemy.h"
#include "game/devtools/DamageModel.h"
#include "game/devtools/Enemies.h"

#include "tests/support/TestEnv.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

using namespace Grimward;

namespace {
// An enemy that only stands where it is put.
class Dummy : public Enemy {
public:
    bool BasicAttack() override { return false; }
    void CancelAttack() override {}
    ActionMap GetActions() override { return {}; }
};
} // namespace

// Puts an Enemies component into an empty scene and fills its list by hand through Spawn, so the
// order of the list and the positions are fully known to each test.
class EnemyQueriesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::UnloadAll();
        SceneManager::CreateScene("EnemyQueries");
        m_enemies = GameObject::Create("Enemies")->AddComponent<Enemies>();
    }
    Enemy* Spawn(const Vector3& at) {
        GameObject* go = GameObject::Create("Enemy");
        // Placed before the enemy component is added, so the component never exists at another
        // position. The enemy then goes to the end of the list, and that order decides ties.
        go->transform()->SetPosition(at);
        Enemy* e = go->AddComponent<Dummy>();
        m_enemies->enemies.emplace_back(e);
        return e;
    }
    // The scene's game object owns the component. The pointer is set anew in each SetUp.
    Enemies* m_enemies = nullptr;
};

TEST_F(EnemyQueriesTest, NearestSkipsTheFarTheEqualAndTheDestroyed) {
    Enemy* a = Spawn({5, 0, 0});
    Enemy* b = Spawn({0, 0, 5}); // as near as a, but later
    Enemy* far = Spawn({0, 0, 999});
    // An empty entry stands for an enemy that is gone. The queries must step over it.
    m_enemies->enemies.emplace_back(nullptr);
    const Vector3 o(0, 0, 0);
    struct Case {
        const char* name;
        float maxDistance;
        Enemy* nearest;
    };
    // The range is exclusive: a and b are both 5 away, so a range of 5 finds neither. At 6 the
    // earlier one wins, because an equal distance does not replace it.
    const Case cases[] = {
        {"zero range", 0, nullptr}, {"exactly at the range", 5, nullptr}, {"the earlier of two", 6, a}};
    const std::vector<Enemy*> all = {a, b, far};
    for (const auto& c : cases) EXPECT_EQ(Enemies::GetNearest(o, all, c.maxDistance), c.nearest) << c.name;
    EXPECT_EQ(m_enemies->GetNearestEnemies(o, 10), (std::vector<Enemy*>{a, b}));

    // The list is not edited. The entry of the destroyed enemy simply no longer counts, and the
    // next nearest is found.
    Object::DestroyImmediate(a->gameObject());
    EXPECT_EQ(m_enemies->GetNearestEnemy(o), b);
    Object::DestroyImmediate(b->gameObject());
    EXPECT_EQ(m_enemies->GetNearestEnemy(o), nullptr) << "999 units away is out of reach";
}

TEST_F(EnemyQueriesTest, AWallBlocksTheViewOnlyOnAMaskedLayer) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    Enemy* behind = Spawn({0, 0, 10});
    Enemy* open = Spawn({6, 0, 10});
    GameObject* wall = GameObject::Create("Wall");
    wall->layer = 9;
    // The wall spans x from -1 to 1 at z 5. Seen from the origin, the line to the first enemy runs
    // through its middle, while the line to the second passes at x 3, well beside it.
    wall->transform()->SetPosition(Vector3(0, 0.5f, 5));
    wall->AddComponent<BoxCollider>()->size = Vector3(2, 4, 0.5f);
    StepFrames(1);

    // The wall is on layer 9, so bit 9 makes it block. The enemy left in view is about 11.7 away,
    // inside 20 but outside 5.
    m_enemies->layerMask = 1 << 9;
    EXPECT_EQ(m_enemies->GetVisibleEnemies(), (std::vector<Enemy*>{open}));
    EXPECT_EQ(m_enemies->GetNearestVisibleEnemy(20), open);
    EXPECT_EQ(m_enemies->GetNearestVisibleEnemy(5), nullptr);
    // With only bit 3 set the wall is ignored, and the enemy behind it, at 10, is the nearer of
    // the two.
    m_enemies->layerMask = 1 << 3;
    EXPECT_EQ(m_enemies->GetVisibleEnemies(), (std::vector<Enemy*>{behind, open}));
    EXPECT_EQ(m_enemies->GetNearestVisibleEnemy(20), behind);
}

TEST_F(EnemyQueriesTest, DamageModelFindsTheFirstScalePastTheRequiredDamage) {
    DamageModel* model = GameObject::Create("Bench")->AddComponent<DamageModel>();
    model->rows = DamageModel::MakeRoom();
    ASSERT_EQ(model->rows.size(), 5u);
    for (size_t i = 1; i < model->rows.size(); ++i)
        EXPECT_LE(model->rows[i - 1].distanceToPlayer, model->rows[i].distanceToPlayer);
    // Melee rows are placed 2 to 10 units away and the others 10 to 15, nearest first.
    for (const auto& r : model->rows) {
        EXPECT_GE(r.distanceToPlayer, r.melee ? 2 : 10) << r.name;
        EXPECT_LE(r.distanceToPlayer, r.melee ? 10 : 15) << r.name;
    }

    // Every dog 10 units away reaches the player after 5 s; only the gunners hurt at scale 0.9.
    model->rows.clear();
    for (int i = 0; i < 3; ++i) {
        model->rows.emplace_back("dog", 20.0f, 5.0f, 2.0f, true);
        model->rows.back().distanceToPlayer = 10;
    }
    for (int i = 0; i < 2; ++i) model->rows.emplace_back("minigunner", 40.0f, 6.0f, 0.0f, false);
    EXPECT_FLOAT_EQ(model->rows[0].ReachTime(), 5);
    // The expected figures fit enemies killed one after another at 20 damage per second. The dogs
    // fall at 0.9, 1.8 and 2.7 s, before their 5 s are up. The gunners fall at 4.5 and 6.3 s, and
    // 21.0 and 31.8 are 3.5 and 5.3 s of 6 damage each. The sum 52.8 is past 50, while scale 0.8
    // would give 45.6.
    model->Solve();
    const std::vector<std::string> expected = {
        "requiredDamage 50",
        "playerDPS 20",
        "solution found",
        "healthScale 0.9",
        "totalDamage 52.8",
        "dog health 18 will deal 0.0 damage",
        "dog health 18 will deal 0.0 damage",
        "dog health 18 will deal 0.0 damage",
        "minigunner health 36 will deal 21.0 damage",
        "minigunner health 36 will deal 31.8 damage",
    };
    EXPECT_EQ(model->lines, expected);

    // A harmless room never passes: only the two headings.
    for (auto& r : model->rows) r.dps = 0;
    // Cleared so that only the second run's lines are counted. That run must also end by itself,
    // since no scale can reach the required damage.
    model->lines.clear();
    model->Solve();
    EXPECT_EQ(model->lines.size(), 2u);
}

TEST_F(EnemyQueriesTest, ItemsBenchSeesEveryAmountDoubleOnASelfMerge) {
    auto* bench = GameObject::Create("Items")->AddComponent<ItemsTest>();
    StepFrames(1);
    // The lines are compared as exact text, letter case included. The pair of 20s is the 10
    // doubled by the self-merge.
    const std::vector<std::string> expected = {"true True", "false False", "false False", "0 0",
                                               "10 10",     "20 20",       "0 20"};
    EXPECT_EQ(bench->lines, expected);
}
