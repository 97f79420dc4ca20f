/*
 * Drives single frames of the render pipeline by hand and checks what they leave behind: sorted
 * light lists, shader globals, fog settings and pass counters. A typical test places lights
 * through the fixture, calls AfterFrame and then reads the results. The light lists, the
 * forced-fog flag and the shader globals are static state that outlives a frame, and several tests
 * check exactly what carries over, so the order of calls within a test matters.
 */
#include "tests/render/PipelineFixture.h"

#include "game/render/RimLight.h"

#include "engine/render/FrameRenderer.h"
#include "engine/render/RenderTexture.h"

using namespace engine;
using namespace Grimward;

namespace {

// The light behind is created first, so it can only end up last if AfterFrame reorders the list.
// The main-spot globals are then filled from the front entry, which is why z reads 15 and not -5.
TEST_F(PipelineTest, TheSpotLightInFrontWinsOverANearerOneBehind) {
    auto* pipeline = Pipeline();
    SpotLight* behind = Spot(Vector3(0, 0, -5), Vector3(0, 0, -10));
    SpotLight* front = Spot(Vector3(0, 0, 15), Vector3(0, 0, 20));
    pipeline->AfterFrame();
    ASSERT_EQ(RenderPipeline::m_spotLights.size(), 2u);
    EXPECT_EQ(RenderPipeline::m_spotLights.front(), front) << "5 × 4 = 20 > 15";
    EXPECT_EQ(RenderPipeline::m_spotLights.back(), behind);
    EXPECT_FLOAT_EQ(Global("_MainSpotPosition").z, 15);
}

// Light positions are stored by axis: one global vector holds the z of four lights, with x as lane
// 0 and y as lane 1. A light behind the camera has its distance multiplied by 3 here, against 4
// for spot lights.
TEST_F(PipelineTest, PointLightLanesFollowTheWeightedDistance) {
    struct Case {
        float behind;
        int behindLane;
    };
    // Behind at 4 (key 12) loses to 10 in front; behind at 3 (key 9) wins.
    const Case cases[] = {{4, 1}, {3, 0}};
    auto* pipeline = Pipeline();
    for (const Case& c : cases) {
        PointLight* back = Point(Vector3(0, 0, -c.behind));
        PointLight* ahead = Point(Vector3(0, 0, 10));
        back->color = Color(1, 0, 0, 1);
        ahead->color = Color(0, 1, 0, 1);
        pipeline->AfterFrame();
        const Vector4 z = Global("_ELightPositionZ");
        EXPECT_FLOAT_EQ(c.behindLane == 0 ? z.x : z.y, -c.behind) << c.behind;
        EXPECT_FLOAT_EQ(c.behindLane == 0 ? z.y : z.x, 10) << c.behind;
        EXPECT_FLOAT_EQ(z.z, 0) << "empty lanes are zeros";
        EXPECT_FLOAT_EQ(z.w, 0);
        for (const char* name : {"_ELightColor2", "_ELightColor3"}) {
            const Vector4 col = Global(name);
            EXPECT_EQ(col.x + col.y + col.z + col.w, 0) << name;
        }
        // Colour is squared and scaled by the current intensity.
        EXPECT_FLOAT_EQ(Global(c.behindLane == 0 ? "_ELightColor0" : "_ELightColor1").x, 200);
        // Both lights must go before the next case, or four lights would compete for the lanes and
        // the empty-lane checks would fail.
        Object::DestroyImmediate(back->gameObject());
        Object::DestroyImmediate(ahead->gameObject());
    }
}

// Both lights are √50 away and in front, so their keys tie. The sort has to be stable, otherwise
// equal lights could trade lanes.
TEST_F(PipelineTest, EqualKeysKeepRegistrationOrder) {
    auto* pipeline = Pipeline();
    PointLight* first = Point(Vector3(5, 0, 5));
    PointLight* second = Point(Vector3(-5, 0, 5));
    pipeline->AfterFrame();
    EXPECT_EQ(RenderPipeline::m_pointLights[0], first);
    EXPECT_EQ(RenderPipeline::m_pointLights[1], second);
}

// The expected fog colour fits the mean of sky, horizon and ground, 1/3 per channel, times
// intensity 2 times fog scale 0.5. The last two cancel out, leaving 1/3.
TEST_F(PipelineTest, EnvironmentValuesAndFogColour) {
    auto* pipeline = Pipeline();
    auto* env = GameObject::Create("Env")->AddComponent<EnvironmentLight>();
    env->skyColor = Color(1, 0, 0, 1);
    env->horizonColor = Color(0, 1, 0, 1);
    env->groundColor = Color(0, 0, 1, 1);
    env->intensity = 2;
    env->fogAmbientLightScale = 0.5f;
    env->fogDensity = 0.02f;
    env->gridLightColor = Color(0.5f, 0.5f, 0.5f, 1);
    pipeline->AfterFrame();
    EXPECT_NEAR(RenderSettings::fogColor.r, 1.0f / 3, 1e-6f);
    EXPECT_NEAR(RenderSettings::fogColor.g, 1.0f / 3, 1e-6f);
    EXPECT_NEAR(RenderSettings::fogColor.b, 1.0f / 3, 1e-6f);
    EXPECT_NEAR(RenderSettings::fogColor.a, 1, 1e-6f);
    EXPECT_FLOAT_EQ(RenderSettings::fogDensity, 0.02f);
    EXPECT_FLOAT_EQ(Global("_SkyColor").x, 2);
    EXPECT_FLOAT_EQ(Global("_GridLightColor").x, 0.5f) << "0.25 × intensity 2";
    EXPECT_TRUE(Shader::IsKeywordEnabled("ADVANCED_FOG"));
    EXPECT_FLOAT_EQ(Global("_MainSpotColor").w, 0) << "no spot light: black";

    // A scene without an environment light keeps the values of the one before.
    Object::DestroyImmediate(env->gameObject());
    RenderSettings::fogDensity = 0.02f;
    pipeline->AfterFrame();
    EXPECT_FLOAT_EQ(Global("_SkyColor").x, 2);
    EXPECT_TRUE(Shader::IsKeywordEnabled("ADVANCED_FOG"));
}

// Disabling b must uncover a again, so the pipeline cannot simply remember the last environment it
// was given.
TEST_F(PipelineTest, TheLastEnabledEnvironmentWinsAndDisablingBringsThePreviousBack) {
    auto* pipeline = Pipeline();
    auto* a = GameObject::Create("A")->AddComponent<EnvironmentLight>();
    auto* b = GameObject::Create("B")->AddComponent<EnvironmentLight>();
    a->fogDensity = 0.01f;
    b->fogDensity = 0.05f;
    pipeline->AfterFrame();
    EXPECT_FLOAT_EQ(RenderSettings::fogDensity, 0.05f);
    b->SetEnabled(false);
    pipeline->AfterFrame();
    EXPECT_FLOAT_EQ(RenderSettings::fogDensity, 0.01f);
}

TEST_F(PipelineTest, FogCounterForcedBakesAndFastFog) {
    auto* pipeline = Pipeline();
    auto* env = GameObject::Create("Env")->AddComponent<EnvironmentLight>();
    // Each call runs exactly one frame and returns the bakes it added, so the sequence of calls
    // below is also the sequence of frames.
    auto bakes = [&] {
        const int before = pipeline->fogBakes();
        pipeline->AfterFrame();
        return pipeline->fogBakes() - before;
    };
    EXPECT_EQ(bakes(), 1) << "the first frame bakes";
    EXPECT_EQ(pipeline->m_fogFrame, 1);
    // Unforced bakes fall on even counter values. The counter goes 0 (bake) to 1, stays 1 through
    // the forced bake, moves to 2 without baking, then bakes again at 2.
    RenderPipeline::ForceFogRender = true; // on a frame whose counter is 1
    EXPECT_EQ(bakes(), 1);
    EXPECT_FALSE(RenderPipeline::ForceFogRender);
    EXPECT_EQ(pipeline->m_fogFrame, 1) << "a forced bake leaves the counter";
    EXPECT_EQ(bakes(), 0);
    EXPECT_EQ(bakes(), 1);

    env->fogSettings = FogSettings::FastFog;
    RenderPipeline::ForceFogRender = true;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(bakes(), 0);
    EXPECT_FALSE(Shader::IsKeywordEnabled("ADVANCED_FOG"));
    EXPECT_TRUE(RenderPipeline::ForceFogRender) << "kept until fog baking resumes";
    env->fogSettings = FogSettings::AdvancedFog;
    EXPECT_EQ(bakes(), 1);
    EXPECT_FALSE(RenderPipeline::ForceFogRender);
}

// A headless run without a GL context draws nothing anybody sees: rendering on demand, its frames
// leave the fog and shadow passes pending until a frame is looked at.
TEST_F(PipelineTest, OnDemandTheNullDeviceRunsThePassesOnlyForWatchedFrames) {
    // The switch is global, so a destructor resets it even when a failed assertion leaves the test
    // early.
    struct OnDemand {
        OnDemand() { FrameRenderer::SetRenderOnDemand(true); }
        ~OnDemand() { FrameRenderer::SetRenderOnDemand(false); }
    } onDemand;
    auto* pipeline = Pipeline();
    GameObject::Create("Env")->AddComponent<EnvironmentLight>();
    SpotLight* spot = Spot(Vector3(0, 5, 0), Vector3(0, 0, 5));
    Lit(Vector3(0, 0, 5));
    for (int i = 0; i < 4; ++i) pipeline->AfterFrame();
    EXPECT_EQ(pipeline->fogBakes(), 0);
    EXPECT_EQ(spot->depthPasses(), 0);
    {
        // The frame counts as watched only while this object lives, hence the narrow scope around
        // a single AfterFrame.
        FrameRenderer::PictureNeed watched;
        pipeline->AfterFrame();
    }
    EXPECT_EQ(pipeline->fogBakes(), 1) << "the pending bake, once";
    EXPECT_EQ(spot->depthPasses(), 1);
}

// Outside play mode the every-other-frame rhythm is dropped: three frames give three bakes where
// playing would give two.
TEST_F(PipelineTest, EditingBakesEveryFrameAndNoMainCameraDoesNothing) {
    auto* pipeline = Pipeline();
    Application::isPlaying = false;
    for (int i = 0; i < 3; ++i) pipeline->AfterFrame();
    EXPECT_EQ(pipeline->fogBakes(), 3);
    Application::isPlaying = true;
    // Without the tag there is no main camera and AfterFrame does no work. The new light at z 3
    // would otherwise show up in lane 0, which still holds the 0 written by the earlier frames
    // without lights.
    camera->gameObject()->tag = "Untagged";
    Point(Vector3(0, 0, 3));
    pipeline->AfterFrame();
    EXPECT_EQ(pipeline->fogBakes(), 3);
    EXPECT_FLOAT_EQ(Global("_ELightPositionZ").x, 0) << "lights keep their last values";
}

// A yaw of 90 degrees turns forward to +x, while the global reads -1: the rim direction points
// against the light's forward. The colour is squared and scaled, 0.5 × 0.5 × 2 = 0.5.
TEST_F(PipelineTest, RimLightAndLightsRegisteredWithoutAPipeline) {
    auto* rimGo = GameObject::Create("Rim");
    rimGo->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    auto* rim = rimGo->AddComponent<RimLight>();
    rim->color = Color(0.5f, 1, 1, 1);
    rim->intensity = 2;
    PointLight* early = Point(Vector3(0, 0, 2)); // before any pipeline exists
    auto* pipeline = Pipeline();
    pipeline->AfterFrame();
    EXPECT_NEAR(Global("_RimDirection").x, -1, 1e-5f);
    EXPECT_FLOAT_EQ(Global("_RimColor").x, 0.5f);
    EXPECT_FLOAT_EQ(Global("_ELightPositionZ").x, 2);
    (void)early;
    Object::DestroyImmediate(rimGo);
    // Unlike the environment values, which persist once their light is gone, the rim colour
    // returns to black on the next frame.
    pipeline->AfterFrame();
    EXPECT_FLOAT_EQ(Global("_RimColor").x, 0);
}

// The first lookup must happen before a pipeline exists. Its failure is not remembered, since the
// second lookup finds the new one. The two textures are already bound globally without an
// AfterFrame call in this test.
TEST_F(PipelineTest, InstanceIsFoundAndAMissingOneIsLogged) {
    EXPECT_EQ(RenderPipeline::instance(), nullptr);
    EXPECT_TRUE(log().Contains(RenderPipeline::kMissingPipelineError));
    auto* pipeline = Pipeline();
    EXPECT_EQ(RenderPipeline::instance(), pipeline);
    EXPECT_EQ(Shader::GetGlobalTexture("_FogTex").get(), static_cast<Texture*>(pipeline->FogRT.get()));
    EXPECT_EQ(Shader::GetGlobalTexture("_DepthMap").get(),
              static_cast<Texture*>(pipeline->shadowMapRT.get()));
}

} // namespace
