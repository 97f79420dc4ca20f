#include "tests/render/PipelineFixture.h"

#include "game/render/Post.h"

#include "engine/render/RenderTexture.h"

using namespace engine;
using namespace Grimward;

namespace {

class PostTest : public PipelineTest {
protected:
    void SetUp() override {
        PipelineTest::SetUp();
        post = camera->gameObject()->AddComponent<Post>();
        StepFrames(1); // a frame's delta for the routines' first step
    }
    Post* post = nullptr;
};

TEST_F(PostTest, GlowSizesAndOffsets) {
    struct Case {
        int w, h, glowW, glowH;
        float offset;
    };
    const Case cases[] = {
        {1080, 1920, 270, 480, 0.675f}, {720, 1280, 360, 640, 0.9f}, {1536, 864, 384, 216, 0.96f}};
    for (const Case& c : cases) {
        const Post::GlowPlan plan = post->PlanGlow(c.w, c.h);
        EXPECT_EQ(plan.width, c.glowW) << c.w;
        EXPECT_EQ(plan.height, c.glowH) << c.w;
        EXPECT_NEAR(plan.offset, c.offset, 1e-5f) << c.w;
    }
}

TEST_F(PostTest, FlashTakesOverAFadeOut) {
    post->FadeOut(2);
    StepFrames(3);
    post->Flash(5, 1);
    EXPECT_NEAR(post->exposureMult(), 5 - 4.0f / 30, 1e-4f);
    StepFrames(1);
    EXPECT_NEAR(post->exposureMult(), 5 - 8.0f / 30, 1e-4f);
    StepSeconds(1.1);
    EXPECT_FLOAT_EQ(post->exposureMult(), 1) << "the fade-out was stopped";
}

TEST_F(PostTest, FadesRunSideBySide) {
    post->FadeOut(1);
    StepFrames(15);
    post->FadeIn(1); // does not stop the fade-out: both move the multiplier, and they cancel
    StepFrames(10);
    EXPECT_LT(post->exposureMult(), 0.1f);
    EXPECT_GE(post->exposureMult(), 0);
}

TEST_F(PostTest, ExposureGlobalAndGrading) {
    post->tintColor = Color(1, 0.5f, 0.25f, 1);
    post->exposure = 2;
    StepFrames(1);
    const Vector4 e = Shader::GetGlobalVector("_Exposure");
    EXPECT_FLOAT_EQ(e.x, 2);
    EXPECT_FLOAT_EQ(e.y, 1);
    EXPECT_FLOAT_EQ(e.z, 0.5f);
    post->OverExposure(0.5f);
    EXPECT_FLOAT_EQ(post->ScreenFade, 0.5f);
    EXPECT_FLOAT_EQ(post->FlashOffset, 0.25f);
}

TEST_F(PostTest, DisablingMidFadeRestoresFullBrightness) {
    post->FadeOut(1);
    StepFrames(10);
    ASSERT_LT(post->exposureMult(), 1);
    post->ScreenFade = 0.3f;
    post->SetEnabled(false);
    EXPECT_FLOAT_EQ(post->exposureMult(), 1);
    EXPECT_FLOAT_EQ(post->ScreenFade, 1);
    EXPECT_FLOAT_EQ(Shader::GetGlobalVector("_Exposure").x, 1);
    StepFrames(30);
    EXPECT_FLOAT_EQ(post->exposureMult(), 1) << "the routine is gone";
}

TEST_F(PostTest, PanelsBlurAndDimTheMainCamera) {
    auto* panel = GameObject::Create("Panel");
    panel->SetActive(false);
    panel->AddComponent<BlurBG>();
    panel->AddComponent<FadeBG>()->brightness = 0.4f;
    panel->SetActive(true);
    EXPECT_TRUE(post->blur);
    EXPECT_FLOAT_EQ(post->ScreenFade, 0.4f);
    panel->SetActive(false);
    EXPECT_FALSE(post->blur);
    EXPECT_FLOAT_EQ(post->ScreenFade, 1);

    Object::DestroyImmediate(post);
    panel->SetActive(true); // a camera without the effect: nothing happens
    panel->SetActive(false);
}

// Every view with Post draws into one multisampled target, kept when views take turns (a battle
// after the hub, the hub after a battle), so no view holds a target of its own or makes it again.
TEST_F(PostTest, ViewsShareOneMainTargetKeptAcrossTurns) {
    auto* other = GameObject::Create("Battle Camera")->AddComponent<Camera>();
    Post* otherPost = other->gameObject()->AddComponent<Post>();
    EXPECT_FALSE(post->m_mainRenderTexture) << "made only when a view draws";
    camera->Render();
    other->Render();
    ASSERT_TRUE(post->m_mainRenderTexture);
    EXPECT_EQ(otherPost->m_mainRenderTexture, post->m_mainRenderTexture);
    EXPECT_GT(post->m_mainRenderTexture->antiAliasing(), 1);
    const RenderTexture* made = post->m_mainRenderTexture.get();

    camera->gameObject()->SetActive(false);
    other->gameObject()->SetActive(false);
    EXPECT_FALSE(post->m_mainRenderTexture);
    StepFrames(3); // no view shows
    other->gameObject()->SetActive(true);
    other->Render();
    EXPECT_EQ(otherPost->m_mainRenderTexture.get(), made);
    // A view that is disabled but still rendered (its camera calls every hook) takes no target.
    camera->gameObject()->SetActive(true);
    post->SetEnabled(false);
    camera->Render();
    EXPECT_FALSE(post->m_mainRenderTexture);
}

} // namespace
