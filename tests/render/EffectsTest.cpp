/*
 * Checks timed visual effects by stepping them and reading the state they leave: ribbon sections
 * and vertex colours, canvas alpha, emission colour. The ribbon tests bypass the frame loop and
 * pass the clock to Trail::Step by hand, so section ages are exact; the flash tests run frames
 * through the fixture, at 30 a second, so their durations become frame counts. Several objects are
 * built inactive and activated once their components are in place. The last test steps no time and
 * checks what RenderContent sets up: which parts get pre-shaded, and where a trail is placed.
 */
#include "tests/render/PipelineFixture.h"

#include "game/combat/battle/Damageable.h"
#include "game/content/RenderContent.h"
#include "game/combat/battle/OnHitFlash.h"
#include "game/render/PreShade.h"
#include "game/render/Trail.h"
#include "game/render/VisualEffects.h"

#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using namespace Grimward;

namespace {

// Holds two end points one unit apart and a Trail strung between them. Tests move the points with
// MoveBy, then call Step with a time in seconds.
class TrailTest : public PipelineTest {
protected:
    void SetUp() override {
        PipelineTest::SetUp();
        from = GameObject::Create("From")->transform();
        to = GameObject::Create("To")->transform();
        to->SetPosition(Vector3(0, 1, 0));
        GameObject* go = GameObject::Create("Trail");
        // Kept inactive until trailFrom and trailTo are set, so the Trail is not activated with
        // null end points.
        go->SetActive(false);
        go->AddComponent<MeshFilter>();
        go->AddComponent<MeshRenderer>();
        trail = go->AddComponent<Trail>();
        trail->trailFrom = from;
        trail->trailTo = to;
        go->SetActive(true);
    }
    // Shifts both ends by the same amount, so the segment keeps its length and direction. Moves
    // add up from call to call.
    void MoveBy(float dx) {
        from->SetPosition(from->position() + Vector3(dx, 0, 0));
        to->SetPosition(to->position() + Vector3(dx, 0, 0));
    }
    Transform* from = nullptr;
    Transform* to = nullptr;
    Trail* trail = nullptr;
};

TEST_F(TrailTest, StillPointsKeepOneLiveSectionAndDrawNothing) {
    MoveBy(1);
    trail->Step(0);
    ASSERT_EQ(trail->sections.size(), 1u);
    // Runs to 300 / 30 = 10 s, five times the 2 s life of a section. A section that kept its first
    // birth time would have expired long before the end.
    for (int frame = 1; frame <= 300; ++frame) trail->Step(float(frame) / 30);
    ASSERT_EQ(trail->sections.size(), 1u) << "its birth time follows now";
    EXPECT_FLOAT_EQ(trail->sections.front().birthtime, 10);
    EXPECT_EQ(trail->mesh->vertexCount(), 0) << "one section draws nothing";
}

TEST_F(TrailTest, MovingPointsBuildARibbonThatFadesAndExpires) {
    for (int i = 0; i < 4; ++i) {
        MoveBy(1);
        trail->Step(float(i) * 0.5f);
    }
    ASSERT_EQ(trail->sections.size(), 4u);
    // Four sections give two vertices each, 8 in all. The three gaps between them take two
    // triangles each, so 3 * 2 * 3 = 18 indices.
    EXPECT_EQ(trail->mesh->vertexCount(), 8);
    EXPECT_EQ(trail->mesh->triangles().size(), 18u);
    EXPECT_FLOAT_EQ(trail->colors[0].a, 1) << "the head is the start colour";
    // Colours run from newest to oldest, two per section, so index 6 is the first vertex of the
    // fourth section, born at 0. At 1.5 s its alpha is 1 - 0.75 = 0.25.
    EXPECT_NEAR(trail->colors[6].a, 1 - 1.5f / 2, 1e-5f) << "the oldest is 1.5 s into its 2 s";
    // No move precedes this step, so no section is added while one is dropped: the one born at 0
    // is 2.2 s old, the one born at 0.5 only 1.7 s.
    trail->Step(2.2f); // the first section (born at 0) is gone
    EXPECT_EQ(trail->sections.size(), 3u);
}

TEST_F(PipelineTest, EnabledFlashPopsForAboutTenFrames) {
    auto* go = GameObject::Create("Pop");
    go->SetActive(false);
    auto* group = go->AddComponent<CanvasGroup>();
    auto* pop = go->AddComponent<EnabledFlash>();
    StepFrames(1);
    go->SetActive(true);
    int frames = 0;
    // The cap of 100 frames turns a flash that never ends into a failed check instead of a hang. A
    // flash that never starts fails too, as the count stays 0.
    while (group->alpha > 0 && frames < 100) {
        StepFrames(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 10, 1);
    EXPECT_NEAR(go->transform()->localScale().x, 1.2f, 0.03f);
    (void)pop;
}

TEST_F(PipelineTest, InterfaceFlashOnAnInactiveObjectStaysDark) {
    auto* go = GameObject::Create("Flash");
    auto* group = go->AddComponent<CanvasGroup>();
    auto* flash = go->AddComponent<Grimward::Flash>();
    flash->FX = group;
    go->SetActive(false);
    flash->Play();
    EXPECT_FLOAT_EQ(group->alpha, 0);
    go->SetActive(true);
    flash->Play();
    EXPECT_FLOAT_EQ(group->alpha, 1);
    // Five frames are about 0.167 s, just past the flash's 0.125 s.
    StepFrames(5);
    EXPECT_FLOAT_EQ(group->alpha, 0) << "0.125 s at 30 frames a second";
}

TEST_F(PipelineTest, HitFlashFadesWithoutAnExactBlack) {
    MaterialSettings* body = Lit(Vector3(0, 0, 5));
    auto* flash = body->gameObject()->AddComponent<HitFlash>();
    StepFrames(1);
    flash->Flash();
    auto m = body->GetComponent<Renderer>()->material();
    // The first sample is taken before a frame runs, so r[0] is the full flash and r[i] is the
    // value after i frames.
    std::vector<float> r{m->GetColor("_EmissionColor").r};
    for (int i = 0; i < 10; ++i) {
        StepFrames(1);
        r.push_back(m->GetColor("_EmissionColor").r);
    }
    EXPECT_FLOAT_EQ(r[0], 1.2f);
    // The fade runs at 4 per second, so one frame takes off 4 / 30 and leaves about 0.867 of the
    // peak. A full fade needs 0.25 s, or 7.5 frames, which puts samples 9 and 10 past its end.
    EXPECT_NEAR(r[1] / r[0], 1 - 4.0f / 30, 1e-4f);
    EXPECT_GT(r.back(), 0) << "the last value stays";
    EXPECT_EQ(r[9], r[10]) << "ended after about 8 frames";
}

TEST_F(PipelineTest, OnHitFlashFollowsTheBodyUntilItDies) {
    auto* go = GameObject::Create("Body");
    go->SetActive(false);
    auto* health = go->AddComponent<Damageable>();
    auto* flash = go->AddComponent<OnHitFlash>();
    go->SetActive(true);
    MaterialSettings* part = Lit(Vector3(0, 0, 5));
    part->transform()->SetParent(go->transform());
    StepFrames(1);
    // Looks up m_material on each call, so the checks read the material the part holds at that
    // moment.
    auto emission = [&] { return part->m_material->GetColor("_EmissionColor"); };
    health->onTakeDamage.Invoke(Damage{});
    EXPECT_NEAR(emission().r, 0.9f, 1e-5f);
    StepFrames(10);
    health->onDeath.Invoke();
    EXPECT_NEAR(emission().r, 1.4f, 1e-5f);
    // Gives the death flash time to fade out. The exact 0 below therefore needs both a finished
    // fade and a hit that starts nothing.
    StepFrames(10);
    health->onTakeDamage.Invoke(Damage{});
    EXPECT_EQ(emission().r, 0) << "after death, hits no longer flash";
    flash->PlayEffect(Color(0, 0.5f, 1, 1));
    EXPECT_FLOAT_EQ(emission().b, 1) << "the teleport's flash still works";
}

} // namespace

namespace {

// The content's placements: only small Standard parts are pre-shaded, and a trail's ribbon sits at
// the world origin on a layer that casts no shadow.
TEST_F(PipelineTest, SmallDetailsArePreShadedAndTrailsCastNoShadow) {
    using namespace engine;
    using namespace Grimward;
    GameObject* root = GameObject::Create("Set");
    struct Part {
        const char* name;
        Vector3 size;
        bool lit; // already lit per pixel
        bool preShaded;
    };
    const Part parts[] = {
        {"Visor", {0.2f, 0.05f, 0.1f}, false, true},
        {"Wall", {4, 3, 0.2f}, false, false},
        {"LitBolt", {0.1f, 0.1f, 0.1f}, true, false},
    };
    for (const Part& p : parts) {
        GameObject* go = GameObject::Create(p.name, root->transform());
        go->AddComponent<MeshFilter>()->sharedMesh = Mesh::CreateCube();
        // One material per part, so a keyword or shader set for one cannot show up on another and
        // spoil the per-part checks.
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(
            std::make_shared<Material>(Shader::Find("Standard")));
        go->transform()->SetLocalScale(p.size);
        if (p.lit) RenderContent::MakeLit(go, false);
    }
    // Only the visor qualifies: its longest side is 0.2, under the 0.3 limit. The wall is too
    // large, and the bolt is small enough but was already made lit above.
    EXPECT_EQ(RenderContent::PreShadeDetails(root, 0.3f), 1);
    for (const Part& p : parts) {
        GameObject* go = root->transform()->Find(p.name)->gameObject();
        auto m = go->GetComponent<MeshRenderer>()->sharedMaterial();
        EXPECT_EQ(go->GetComponent<PreShade>() != nullptr, p.preShaded) << p.name;
        EXPECT_EQ(m->IsKeywordEnabled("PRE_SHADE"), p.preShaded) << p.name;
        if (p.preShaded) {
            EXPECT_EQ(m->shader->name(), "Grimward/Lit") << p.name;
        }
    }

    GameObject* world = GameObject::Create("World");
    GameObject* hero = GameObject::Create("Hero", world->transform());
    // The hero stands away from the origin, so a trail placed at the hero would fail the position
    // check below.
    hero->transform()->SetPosition(Vector3(3, 0, 5));
    Trail* trail = RenderContent::AddTrail(world, hero->transform(), Vector3(0, 0.5f, 0), Vector3(0, 1.3f, 0),
                                           Color(1, 1, 1, 0.1f), 0.15f);
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->transform()->position(), Vector3::zero);
    EXPECT_EQ(trail->gameObject()->layer, LayerMask::TransparentFX);
    EXPECT_EQ(RenderContent::ShadowCasterMask() & (1 << LayerMask::TransparentFX), 0);
    EXPECT_FLOAT_EQ(trail->endColor.a, 0);
}

} // namespace
