// The first story battle's map played the way a player plays it: fingers on the screen only.
#include "tests/support/TestEnv.h"

#include "game/arsenal/WeaponLoader.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/WeaponProto.h"
#include "game/arsenal/WeaponSet.h"
#include "game/combat/battle/BattleScene.h"
#include "game/combat/battle/CombatObjectsPool.h"
#include "game/combat/battle/MapGenerators.h"
#include "game/combat/battle/Damageable.h"
#include "game/combat/hero/Hero.h"
#include "game/combat/hero/HeroRootMotion.h"
#include "game/combat/hero/HeroWeaponManager.h"
#include "game/combat/battle/Map.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/combat/battle/ZVPath.h"
#include "game/content/CombatContent.h"
#include "game/missions/Level.h"
#include "game/missions/SpeciesDB.h"

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
#include "engine/platform/Screen.h"

#include <cmath>
#include <string>

namespace Grimward {
namespace {

// Builds the battle from a Level and its map instead of a straight test path, gives the hero a
// rifle, and then leaves all control to simulated touches. The helpers read the animator and the
// transform, so the test sees what a player would see: the state being played and the place on the
// path.
class HeroTutorialRun : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        WeaponManager::Init(WeaponLoader::Load("Configs/weapons", "Configs/weaponLevels"));
        RegisterCombatContent();
        // Content and generators have to be registered before GetMap below, which builds the map
        // from them.
        RegisterMapGenerators();
        pool = GameObject::Create("CombatObjectsPool")->AddComponent<CombatObjectsPool>();
        pool->Fill();
        CombatObjectsPool::ME = pool;
        battle = GameObject::Create("Battle")->AddComponent<BattleScene>();

        Level level("CA1L1", 0, 1.1f, RoomSpeciesList{{SpeciesDB::Zombie}});
        level.customLevel = "Level1combatTutor";
        map = level.GetMap(nullptr, nullptr);
        ASSERT_NE(map, nullptr);
        battle->map = map;

        hero = BuildHero(nullptr);
        battle->hero = hero;
        animator = hero->m_animator.get();
        WeaponSet set;
        // The rifle goes into slot 1 of the set and the other slots are left as they were; if
        // several rows match, the last one is kept.
        for (const auto& row : WeaponManager::weaponDB)
            if (row->shardType == ItemType::w_assault01) set.weaponSet[1] = row->CreateWeapon();
        hero->StartCombat(map->GetHeroStartPosition(), set, true, 0.0f, true);
        hero->controlsLocked = false; // the run-start trigger's unlock
        StepFrames(2);
    }
    void TearDown() override {
        // A failed assertion can leave a finger down, and input, the pool pointer, the weapon
        // table and the navigation mesh are all static. They are cleared here so that the next
        // test starts without them.
        Input::Reset();
        CombatObjectsPool::ME = nullptr;
        WeaponManager::Init(std::vector<std::shared_ptr<WeaponProto>>{});
        EngineTest::TearDown();
        NavMesh::Clear();
    }

    // Turns a fraction of the screen width into pixels at a quarter of the height, so the touches
    // fit any screen size: 0.2 falls in the left half and 0.8 in the right.
    static Vector2 Lower(float fx) {
        return {fx * static_cast<float>(Screen::width), 0.25f * static_cast<float>(Screen::height)};
    }
    bool In(const char* state) const {
        return animator->GetCurrentAnimatorStateInfo(0).IsName(state) && !animator->IsInTransition(0);
    }
    // The state is checked once more after the loop, so reaching it on the very last step still
    // counts.
    bool StepUntilIn(const char* state, int limit) {
        for (int i = 0; i < limit && !In(state); ++i) StepFrames(1);
        return In(state);
    }
    Vector3 Position() const { return hero->transform()->position(); }
    // Sideways distance from the path's centre line (the rooms run along +z; the path grid's
    // nearest point is only exact across the path).
    float OffPath() const {
        const Vector3 p = Position();
        return std::fabs(p.x - map->path->GetNearestPathPoint(p).x);
    }

    CombatObjectsPool* pool = nullptr;
    BattleScene* battle = nullptr;
    Map* map = nullptr;
    Hero* hero = nullptr;
    Animator* animator = nullptr;
};

TEST_F(HeroTutorialRun, HoldLeftToRunRightToFireSwipeToSlide) {
    const Vector3 start = Position();
    ASSERT_TRUE(In("Idle"));

    // Hold the left half: the hero runs smoothly along the path at its run speed.
    Input::TouchDown(0, Lower(0.2f));
    ASSERT_TRUE(StepUntilIn("Run", 10));
    const float runSpeed = animator->GetFloat("Speed") * hero->rootMotion->finalSpeed();
    ASSERT_GT(runSpeed, 3.0f);
    float previous = Position().z;
    // The start values are out of range on purpose, so the first frame replaces both.
    float slowest = 1e9f, fastest = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {
        StepFrames(1);
        // Distance per frame times 30 frames a second gives the speed of that one frame. Checking
        // the slowest and the fastest catches a single stutter that an average over the second
        // would hide.
        const float step = (Position().z - previous) * 30.0f;
        previous = Position().z;
        slowest = std::min(slowest, step);
        fastest = std::max(fastest, step);
        EXPECT_LT(OffPath(), 0.6f) << "frame " << frame;
        EXPECT_FLOAT_EQ(Position().y, 0.0f);
    }
    EXPECT_NEAR(slowest, runSpeed, runSpeed * 0.1f) << "no hitch while running";
    EXPECT_NEAR(fastest, runSpeed, runSpeed * 0.1f);
    Input::TouchUp(0, Lower(0.2f));
    ASSERT_TRUE(StepUntilIn("Idle", 15));
    const Vector3 stopped = Position();
    // Thirty frames at full speed already cover about one runSpeed in units; speeding up and
    // stopping come on top, so 0.9 of it is a lower bound.
    EXPECT_GT(stopped.z - start.z, runSpeed * 0.9f);

    // Hold the right half: the hero stands and fires.
    const int clipBefore = hero->weaponManager->currentWeapon()->ammo;
    Input::TouchDown(1, Lower(0.8f));
    ASSERT_TRUE(StepUntilIn("Shoot", 10));
    StepSeconds(0.5);
    EXPECT_EQ(animator->GetFloat("NoShootTime"), 0.0f);
    EXPECT_LE(hero->weaponManager->currentWeapon()->ammo, clipBefore); // infinite ammo: never below
    // Firing must not move the hero; the small margin leaves room for the pose to settle.
    EXPECT_NEAR(Vector3::Distance(Position(), stopped), 0.0f, 0.05f);
    Input::TouchUp(1, Lower(0.8f));
    ASSERT_TRUE(StepUntilIn("Idle", 30));

    // Swipe up on the left half: a slide along the path.
    const Vector3 beforeSlide = Position();
    // The swipe is spread over frames, with one between touching, moving and lifting, so the input
    // code sees the finger in each phase. It rises 120 pixels with x unchanged and stays in the
    // left half.
    Input::TouchDown(2, Lower(0.25f));
    StepFrames(1);
    Input::TouchMove(2, Lower(0.25f) + Vector2(0, 120));
    StepFrames(1);
    Input::TouchUp(2, Lower(0.25f) + Vector2(0, 120));
    ASSERT_TRUE(StepUntilIn("Slide", 12));
    EXPECT_TRUE(hero->damageable()->ignoreDamage);
    ASSERT_TRUE(StepUntilIn("Idle", 60));
    EXPECT_FALSE(hero->damageable()->ignoreDamage);
    // A lower bound on purpose: the slide's exact length depends on the path point it aims at.
    EXPECT_GT(Position().z - beforeSlide.z, 4.0f);
    EXPECT_LT(OffPath(), 0.8f);
}

} // namespace
} // namespace Grimward
