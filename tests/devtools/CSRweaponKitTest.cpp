// The kit's damage delivery with falloff, its lobbed projectile and its sights.
#include "game/combat/battle/Damageable.h"
#include "game/devtools/CSRweaponDamager.h"

#include "tests/support/TestEnv.h"

#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Grimward;

namespace {
// Checks how CSRweaponDamager delivers damage by area, ray and cone, how a launched CSRprojectile
// flies and sets off the damager's area hit when its life ends, and how the sight and the target
// marker are sized. Targets are Recorder bodies, which store the damage they are given without
// passing it on to Damageable, so they can be hit repeatedly. The fixture makes a scene with one
// damager at the origin, worth 100 physical damage and 10 stopping power with falloff on. The
// tests change its type or range and then call DoDamage directly or go through a launcher.
class Recorder : public Damageable {
public:
    std::vector<Damage> hits;
    void TakeDamage(Damage d) override { hits.push_back(d); }
};
} // namespace

class CSRweaponKitTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::UnloadAll();
        SceneManager::CreateScene("Kit");
        m_damager = GameObject::Create("Weapon")->AddComponent<CSRweaponDamager>();
        m_damager->damage = Damage(100);
        m_damager->damage.stoppingPower = 10;
        m_damager->damageFalloff = true;
    }
    Recorder* Target(const Vector3& at, bool withCollider = true) {
        GameObject* go = GameObject::Create("Target");
        go->transform()->SetPosition(at);
        if (withCollider) go->AddComponent<BoxCollider>();
        return go->AddComponent<Recorder>();
    }
    CSRweaponDamager* m_damager = nullptr;
};

TEST_F(CSRweaponKitTest, AreaHitsFallOffWithDistance) {
    struct Case {
        float distance, factor;
    };
    // Damage is full up to 4 units and then falls in a straight line over the next 60: at 22 the
    // factor is 1 - (22 - 4) / 60 = 0.7, and at 64 it is 0. The row for 100 makes sure that it
    // does not turn negative further out.
    const Case cases[] = {{3, 1}, {4, 1}, {22, 0.7f}, {64, 0}, {100, 0}};
    for (const auto& c : cases) {
        const Damage hit = m_damager->HitAt(c.distance);
        EXPECT_NEAR(hit.physical, 100 * c.factor, 1e-3f) << c.distance;
        EXPECT_NEAR(hit.stoppingPower, 10 * c.factor, 1e-3f) << c.distance;
    }
    // With falloff off the distance no longer matters, so a hit at 100 units keeps its full 100.
    m_damager->damageFalloff = false;
    EXPECT_FLOAT_EQ(m_damager->HitAt(100).physical, 100);
    m_damager->damageFalloff = true;

    Recorder* near = Target({3, 0, 0});
    Recorder* mid = Target({22, 0, 0});
    // Past 64 units the damage would be zero. The check below wants no TakeDamage call at all, not
    // a hit worth nothing.
    Recorder* outside = Target({70, 0, 0});
    StepFrames(1);
    m_damager->damageType = CSRweaponDamager::DamageType::Area;
    m_damager->DoDamage(Vector3(0, 0, 0), Vector3(1, 0, 0));
    ASSERT_EQ(near->hits.size(), 1u);
    EXPECT_FLOAT_EQ(near->hits[0].physical, 100);
    ASSERT_EQ(mid->hits.size(), 1u);
    EXPECT_NEAR(mid->hits[0].physical, 70, 1e-3f);
    EXPECT_TRUE(outside->hits.empty());
}

TEST_F(CSRweaponKitTest, ARayStopsAtTheFirstThingAndAConeHitsNothing) {
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->SetPosition(Vector3(0, 0, 5));
    // Four wide, so it covers x from -2 to 2: it hides the target at x = 0, while the ray at x = 6
    // passes beside it.
    wall->AddComponent<BoxCollider>()->size = Vector3(4, 4, 0.5f);
    Recorder* behind = Target({0, 0, 10});
    Recorder* open = Target({6, 0, 10});
    StepFrames(1);
    m_damager->DoDamage(Vector3(0, 0, 0), Vector3(0, 0, 1));
    EXPECT_TRUE(behind->hits.empty());
    m_damager->DoDamage(Vector3(6, 0, 0), Vector3(0, 0, 1));
    ASSERT_EQ(open->hits.size(), 1u);
    // The ray starts 10 units from the target, but the damager stands at the origin, about 11.66
    // away. The factor is 1 - (11.66 - 4) / 60, so about 87.2 arrives, where the ray's own length
    // would give 90.
    EXPECT_NEAR(open->hits[0].physical, 100 * (1 - (Vector3(6, 0, 10).magnitude() - 4) / 60), 1e-3f)
        << "measured from the damager";

    // The origin and direction are those of the ray that just hit, so an unchanged count shows
    // that the cone delivered nothing.
    m_damager->damageType = CSRweaponDamager::DamageType::Cone;
    m_damager->DoDamage(Vector3(6, 0, 0), Vector3(0, 0, 1));
    EXPECT_EQ(open->hits.size(), 1u);
}

TEST_F(CSRweaponKitTest, AProjectileRisesFallsBouncesAndGoesOffAtItsLifeSpan) {
    auto prefab = std::make_shared<Prefab>("Test/Grenade", [] {
        GameObject* go = GameObject::Create("Grenade");
        go->AddComponent<CSRprojectile>();
        return go;
    });
    auto* launcher = m_damager->gameObject()->AddComponent<CSRprojectileLauncher>();
    launcher->projectile = prefab;
    launcher->projectileSpeed = 10;
    m_damager->damageType = CSRweaponDamager::DamageType::Area;
    // Three units do not reach from the origin to the target at z = 18, so a hit has to be centred
    // on the projectile at the end of its flight.
    m_damager->range = 3;
    Recorder* target = Target({0, 0, 18}, true);
    StepFrames(1);

    launcher->launchProjectile(Vector3(0, 0, 1), m_damager);
    auto* p = Object::FindObjectOfType<CSRprojectile>();
    ASSERT_NE(p, nullptr);
    // The flight's first frame runs as it starts: from two units up, rising at 2.
    EXPECT_NEAR(p->transform()->position().y, 2 + 2 * kFrameDelta, 1e-4);
    // The height above used the full starting speed of 2, so a step moves first and lets gravity
    // slow the projectile afterwards.
    EXPECT_NEAR(p->speedY, 2 - 9.8 * kFrameDelta, 1e-4);
    float top = 0, lastY = 2;
    int bounces = 0, frames = 0;
    // The Ref turns false once the projectile is destroyed, where the raw p would dangle. The cap
    // of 200 frames ends the loop if it does not go off.
    Ref<CSRprojectile> alive = p;
    while (alive && frames < 200) {
        const float y = alive->transform()->position().y;
        top = std::max(top, y);
        // A bounce is a rise that begins below kFloor. A rise from higher up is not counted.
        if (y > lastY && lastY < CSRprojectile::kFloor) ++bounces;
        lastY = y;
        StepFrames(1);
        ++frames;
    }
    EXPECT_FALSE(alive) << "gone off";
    EXPECT_NEAR(frames * kFrameDelta, 2, 2 * kFrameDelta);
    // A speed of 2 against a pull of 9.8 adds about 2 * 2 / (2 * 9.8) = 0.2 to the starting height
    // of 2.
    EXPECT_GT(top, 2.1f) << "rose first";
    EXPECT_GE(bounces, 1);
    ASSERT_EQ(target->hits.size(), 1u) << "the area hit where it landed";
}

TEST_F(CSRweaponKitTest, SightsScaleAndTheMarkerGrowsBeyondRange) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    cam->transform()->SetPosition(Vector3(0, 5, -10));

    GameObject* sightGo = GameObject::Create("Sight", canvas->transform());
    auto* sight = sightGo->AddComponent<CSRweaponCrosshairUI>();
    sight->rt = sightGo->AddComponent<RectTransform>();
    sight->SetScale(1);
    EXPECT_EQ(sight->rt->sizeDelta(), Vector2(135, 135));
    sight->SetScale(2);
    // At scale 2 the sight is 337.5 wide but 270 high: the width grows faster than the height.
    EXPECT_EQ(sight->rt->sizeDelta(), Vector2(2.5f * 135, 2 * 135));

    GameObject* markerGo = GameObject::Create("Marker", canvas->transform());
    markerGo->AddComponent<RectTransform>();
    auto* marker = markerGo->AddComponent<CSRTargetingUI>();
    marker->image = markerGo->AddComponent<Image>();
    GameObject* player = GameObject::Create("Player");
    GameObject* enemy = GameObject::Create("Enemy");
    marker->player = player->transform();
    marker->SetTarget(enemy->transform());
    marker->SetTarget(nullptr);
    EXPECT_EQ(marker->target.get(), enemy->transform()) << "an absent object keeps the old target";
    struct Case {
        float distance;
        bool shown;
        bool inRange;
        float size;
    };
    // The player stays at the origin, so z is the distance. At 20 the marker already has the
    // out-of-range colour but still its size of 135, by 24 it has doubled to 270, and at 24.5 it
    // is fully transparent. The size in that last row is not read.
    const Case cases[] = {
        {10, true, true, 135}, {20, true, false, 135}, {24, true, false, 270}, {24.5f, false, false, 0}};
    for (const auto& c : cases) {
        enemy->transform()->SetPosition(Vector3(0, 0, c.distance));
        StepFrames(1);
        const Color color = marker->image->color;
        if (!c.shown) {
            EXPECT_EQ(color, Color(0, 0, 0, 0)) << c.distance;
            continue;
        }
        EXPECT_EQ(color, c.inRange ? marker->inRange : marker->outOfRange) << c.distance;
        EXPECT_NEAR(marker->rt->sizeDelta().x, c.size, 1e-3f) << c.distance;
    }
}
