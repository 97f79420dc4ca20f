/*
 * Checks how point lights change from frame to frame and how lamps, the main spot and the ambient
 * colours shade a point on the processor. The fixture supplies the scene; the tests set light
 * fields or shader globals directly, step frames or call the shading functions, and compare with
 * values worked out by hand. Light changes are counted in frames, so the number of steps matters
 * as much as the values.
 */
#include "tests/render/PipelineFixture.h"

#include "game/render/PreShade.h"
#include "game/render/RenderUtils.h"

#include <cmath>

#include "engine/core/Time.h"

using namespace engine;
using namespace Grimward;

namespace {

TEST_F(PipelineTest, FlashingLightDecaysPerFrameAndFlashesAgain) {
    PointLight* l = Point(Vector3(0, 0, 3));
    l->lightMode = PointLight::LightMode::Flashing;
    l->minTime = l->maxTime = 10; // no flash during the check
    // Switching the light off and on makes it start afresh with the mode and times just set. The
    // intensity is written afterwards, so the restart cannot overwrite it.
    l->SetEnabled(false);
    l->SetEnabled(true);
    l->m_intensity = 200;
    l->decayRate = 5;
    // At 5 a frame, 200 reaches zero after exactly 40 frames. The next frame takes it below zero,
    // which the stored value allows and the colour handed to the renderer does not.
    StepFrames(40);
    EXPECT_FLOAT_EQ(l->m_intensity, 0);
    StepFrames(1);
    EXPECT_LT(l->m_intensity, 0);
    const Vector4 c = l->GetLightInfo().color;
    EXPECT_EQ(c.x + c.y + c.z, 0) << "no light below zero";
    // A flash time already past makes the next frame flash, so the test need not wait out the ten
    // seconds.
    l->nextFlashTime = Time::time - 1;
    StepFrames(1);
    EXPECT_FLOAT_EQ(l->m_intensity, 200);
}

TEST_F(PipelineTest, FlickeringStaysInItsRange) {
    PointLight* l = Point(Vector3(0, 0, 3));
    l->lightMode = PointLight::LightMode::Flickering;
    l->minIntensity = 20;
    l->maxIntensity = 40;
    l->frequency = 7;
    for (int i = 0; i < 300; ++i) {
        StepFrames(1);
        ASSERT_GE(l->m_intensity, 20);
        ASSERT_LE(l->m_intensity, 40);
    }
}

TEST_F(PipelineTest, FlashAndFade) {
    struct Case {
        PointLight::LightMode mode;
        float start;
    };
    // The flash doubles the light's steady level. That is 2 * 200 = 400 for a plain light, and for
    // a flickering one twice the middle of its range, 2 * (20 + 40) / 2 = 60.
    const Case cases[] = {{PointLight::LightMode::None, 400}, {PointLight::LightMode::Flickering, 60}};
    for (const Case& c : cases) {
        PointLight* l = Point(Vector3(0, 0, 3));
        l->lightMode = c.mode;
        l->minIntensity = 20;
        l->maxIntensity = 40;
        const float decay = 0.7f;
        l->FlashAndFade(2, decay);
        EXPECT_EQ(l->lightMode, PointLight::LightMode::None);
        EXPECT_NEAR(l->intensity, c.start * decay, 1e-3f) << "the first multiplication is at once";
        int multiplications = 1;
        while (l->intensity > 0.1f && multiplications < 100) {
            StepFrames(1);
            ++multiplications;
        }
        if (c.mode == PointLight::LightMode::None) {
            // Counting the one made at once, 400 * 0.7^23 is about 0.11, still above the 0.1
            // limit, and the 24th multiplication brings it to about 0.077.
            EXPECT_EQ(multiplications, 24);
            EXPECT_NEAR(l->intensity, 400 * std::pow(0.7f, 24.0f), 1e-4f);
        }
        StepFrames(3);
        EXPECT_LE(l->intensity, 0.1f) << "stays faded";
        Object::DestroyImmediate(l->gameObject());
    }
}

TEST_F(PipelineTest, ShadePointLaneFactors) {
    // One lamp at the origin shining along its forward axis, +z.
    PointLight* l = Point(Vector3(0, 0, 0));
    // With unit intensity the shade is the bare factor. Distance 1 gives 1 and distance 2 gives 1
    // / 4.
    l->intensity = l->m_intensity = 1;
    RenderPipeline* pipeline = Pipeline();
    struct Case {
        Vector3 at, normal;
        float factor;
    };
    // In the first case the surface faces the lamp but lies behind it, so the lamp's direction
    // alone makes it dark. A surface in front that faces away still keeps 0.2.
    const Case cases[] = {
        {{0, 0, -1}, {0, 0, 1}, 0},    // behind the lamp
        {{0, 0, 1}, {0, 0, -1}, 1},    // facing it, along its axis
        {{0, 0, 1}, {0, 0, 1}, 0.2f},  // facing away
        {{0, 0, 2}, {0, 0, -1}, 0.25f} // twice as far
    };
    camera->transform()->SetPosition(Vector3(0, 0, -20));
    for (const Case& c : cases) {
        // Called by hand because no frame is stepped in this loop.
        pipeline->AfterFrame();
        const Color shade = RenderUtils::ShadePointLights(c.at, c.normal);
        EXPECT_NEAR(shade.r, c.factor, 1e-4f) << c.at.z << " " << c.normal.z;
        EXPECT_FLOAT_EQ(shade.a, 1);
    }
}

TEST_F(PipelineTest, ShadeSpotAndAmbient) {
    Shader::SetGlobalVector("_MainSpotPosition", Vector4(0, 10, 0, 0));
    Shader::SetGlobalVector("_MainSpotDirection", Vector4(0, -1, 0, 0));
    Shader::SetGlobalColor("_MainSpotColor", Color(101, 101, 101, 101));
    const Color below = RenderUtils::ShadeSpot(Vector3(0, 0, 0), Vector3(0, 1, 0), {0, 0});
    EXPECT_NEAR(below.r, 1, 1e-4f) << "101 / (100 + 1)";
    // The point is the lamp's own position, so the distance is zero and the direction to it has no
    // length; the result must still be a finite number.
    const Color at = RenderUtils::ShadeSpot(Vector3(0, 10, 0), Vector3(0, 1, 0), {0, 0});
    EXPECT_TRUE(std::isfinite(at.r));
    Shader::SetGlobalColor("_SkyColor", Color(0.3f, 0, 0, 0));
    Shader::SetGlobalColor("_HorizonColor", Color(0.3f, 0, 0, 0));
    Shader::SetGlobalColor("_GroundColor", Color(0.3f, 0, 0, 0));
    EXPECT_NEAR(RenderUtils::ShadeAmbient().r, 0.3f, 1e-6f);
}

TEST_F(PipelineTest, PreShadeEverySecondFrameAndWithoutRenderers) {
    auto* lone = GameObject::Create("Lone")->AddComponent<PreShade>();
    MaterialSettings* body = Lit(Vector3(0, 0, 5));
    auto* shade = body->gameObject()->AddComponent<PreShade>();
    Shader::SetGlobalColor("_SkyColor", Color(0.6f, 0.6f, 0.6f, 1));
    StepFrames(1);
    EXPECT_FALSE(lone->enabled()) << "nothing to shade";
    auto m = body->GetComponent<Renderer>()->material();
    const bool first = m->HasProperty("_PreShade");
    StepFrames(1);
    EXPECT_NE(first, m->HasProperty("_PreShade")) << "the colour comes on the second frame";
    // Only the sky colour was set and the fixture cleared the rest, so the ambient mean is (0.6 +
    // 0 + 0) / 3 = 0.2.
    EXPECT_NEAR(m->GetColor("_PreShade").r, 0.2f, 1e-5f);
    (void)shade;
}

} // namespace
