/*
 * Checks the effect components by their counts and generated geometry, without reading any
 * picture. Particle tests build a stopped, empty system, set its modules, start it with Play, and
 * then advance it either directly with Simulate or through the frame loop, which follows game
 * time. The geometry tests hand camera axes or a camera position to the build calls and inspect
 * the vertices that come back.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "tests/support/TestEnv.h"

namespace engine {
namespace {

struct ParticlesTest : EngineTest {
    // Stopping with a clear leaves no particles behind, so the counts in each test start from
    // zero.
    ParticleSystem* Make(const char* name) {
        GameObject* go = GameObject::Create(name);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main.playOnAwake = false;
        ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
        return ps;
    }
};

TEST_F(ParticlesTest, RateAndBurstsEmitOverTheDuration) {
    ParticleSystem* ps = Make("sparks");
    ps->main.loop = false;
    ps->main.duration = 1.0f;
    // Lifetimes far beyond the simulated 1.4 seconds keep early particles alive, so the count
    // equals the number emitted.
    ps->main.startLifetime = 10.0f;
    ps->emission.rateOverTime = 20.0f;
    ps->emission.bursts = {{0.0f, 5}, {0.5f, 3, 2, 0.25f}}; // 5 at 0, 3 at 0.5 and 0.75
    ps->Play();
    ps->Simulate(0.4f, false);
    // The burst at 0 gives 5 and the rate gives 20 × 0.4 = 8; the second burst is still ahead.
    EXPECT_EQ(ps->particleCount(), 5 + 8);
    ps->Simulate(1.0f, false);
    EXPECT_EQ(ps->particleCount(), 5 + 20 + 6); // the one-shot system emits for its duration only
    EXPECT_FALSE(ps->isEmitting());
    // Emission has ended, but a system with live particles still counts as playing.
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(ps->IsAlive());
}

TEST_F(ParticlesTest, LifetimeSpeedSizeAndColourOverLife) {
    ParticleSystem* ps = Make("puff");
    ps->main.startLifetime = 2.0f;
    ps->main.startSpeed = 3.0f;
    ps->main.startSize = 2.0f;
    ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
    ps->shape.shapeType = ParticleSystemShapeType::Point;
    // No rate emission: the single particle from Emit is the one measured.
    ps->emission.rateOverTime = 0.0f;
    ps->sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 0);
    ps->colorOverLifetime = Gradient::Linear(Color(1, 1, 1, 1), Color(1, 0, 0, 0));
    ps->transform()->SetPosition({0, 5, 0});
    ps->Play();
    ps->Emit(1);
    ps->Simulate(1.0f, false);
    ASSERT_EQ(ps->particleCount(), 1);
    const auto& p = ps->particles().front();
    EXPECT_NEAR(Vector3::Distance(ps->WorldPosition(p), {0, 5, 3}), 0.0f, 1e-3f); // forward at 3 m/s
    // After 1 of 2 seconds the curve stands at half, so size is 2 × 0.5 = 1; green and alpha have
    // likewise fallen halfway from 1 to 0.
    EXPECT_NEAR(ps->CurrentSize(p), 1.0f, 1e-3f);
    const Color c = ps->CurrentColor(p);
    EXPECT_NEAR(c.g, 0.5f, 1e-3f);
    EXPECT_NEAR(c.a, 0.5f, 1e-3f);
    // Brings the age to 2.01 seconds, just past the lifetime of 2.
    ps->Simulate(1.01f, false);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticlesTest, PlayStopClearAndGameTime) {
    ParticleSystem* ps = Make("smoke");
    ps->emission.rateOverTime = 30.0f;
    ps->main.startLifetime = 1.0f;
    ps->Play();
    StepSeconds(0.5);
    const int alive = ps->particleCount();
    // 30 per second for half a second is 15; the margin allows for how frames divide the time.
    EXPECT_NEAR(alive, 15, 2);
    Time::timeScale = 0.0f; // game time stands: so does the effect
    StepFrames(10);
    EXPECT_EQ(ps->particleCount(), alive);
    Time::timeScale = 1.0f;
    ps->Stop(); // stop emitting: what is out finishes its life
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_GT(ps->particleCount(), 0);
    // Longer than the 1 second lifetime, so even the last particle emitted before Stop has
    // expired.
    StepSeconds(1.1);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
    ps->Play();
    StepSeconds(0.2);
    // Unlike Stop, Clear removes the particles and leaves the system playing.
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticlesTest, QuadsFaceTheCamera) {
    ParticleSystem* ps = Make("q");
    ps->main.startSize = 2.0f;
    ps->main.startSpeed = 0.0f;
    // Without a shape or speed all three particles stay at the origin, so the corners lie half the
    // size, 1, from it along the given axes. Three quads take 3 × 4 vertices and 3 × 6 indices.
    ps->shape.enabled = false;
    ps->Play();
    ps->Emit(3);
    RibbonGeometry geo;
    ps->BuildQuads(Vector3::right, Vector3::up, geo);
    ASSERT_EQ(geo.vertices.size(), 12u);
    EXPECT_EQ(geo.indices.size(), 18u);
    EXPECT_EQ(geo.vertices[0], Vector3(-1, -1, 0));
    EXPECT_EQ(geo.vertices[2], Vector3(1, 1, 0));
}

TEST_F(ParticlesTest, TrailsAgeOutAndLinesCarryWidthAndColour) {
    GameObject* go = GameObject::Create("bullet");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.1f;
    trail->SetWidth(1.0f, 0.0f);
    for (int i = 0; i < 10; ++i) {
        go->transform()->SetPosition({static_cast<float>(i), 0, 0});
        StepFrames(1);
    }
    EXPECT_GT(trail->positionCount(), 5);
    EXPECT_LE(trail->positionCount(), 16); // only the last half second
    RibbonGeometry geo;
    trail->BuildGeometry({0, 10, 0}, geo);
    // Two vertices per cross-section, with one cross-section more than the stored positions.
    EXPECT_EQ(geo.vertices.size(), 2u * (trail->positionCount() + 1));
    // With emission off no new points arrive, and 0.6 seconds outlasts the trail time of 0.5.
    trail->emitting = false;
    StepSeconds(0.6);
    EXPECT_EQ(trail->positionCount(), 0);

    auto* line = GameObject::Create("laser")->AddComponent<LineRenderer>();
    line->SetPositions({{0, 0, 0}, {0, 0, 10}});
    line->SetWidth(2.0f, 0.5f);
    line->SetColors(Color::red, Color(0, 0, 1, 0));
    // The buffer still holds the trail's geometry; exactly four vertices are expected, so a build
    // must replace the contents rather than append.
    line->BuildGeometry({0, 10, 5}, geo);
    ASSERT_EQ(geo.vertices.size(), 4u);
    // Vertices come in pairs across the line: 0 and 1 span the start width, 2 and 3 the end width.
    EXPECT_NEAR(Vector3::Distance(geo.vertices[0], geo.vertices[1]), 2.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(geo.vertices[2], geo.vertices[3]), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(geo.colors[2].a, 0.0f);
    EXPECT_FLOAT_EQ(geo.colors[0].r, 1.0f);
    // Drawn by the renderer's frame without a GL device: harmless.
    StepFrames(2);
}

} // namespace
} // namespace engine
