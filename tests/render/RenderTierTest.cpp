/*
 * Checks how a render tier is picked from the screen width, turned into a resolution scale and
 * passed on to the pipeline's resolution and to analytics. The tier manager reads the screen when
 * it is added, so tests that depend on the width set the resolution first. The pipeline uses the
 * tier manager on its own game object, and both consumers must also cope with having no pipeline.
 */
#include "tests/render/PipelineFixture.h"

#include "game/foundation/AnalyticsManager.h"
#include "game/render/Post.h"
#include "game/render/RenderPipeline.h"
#include "game/render/RenderTierManager.h"
#include "game/render/ResoScaler.h"

#include "engine/platform/Screen.h"

using namespace engine;
using namespace Grimward;

namespace {

TEST_F(PipelineTest, TierChosenFromTheScreenWidth) {
    struct Case {
        int width;
        RenderTier tier;
        float scale;
    };
    // The widths 2100 and 2160 bracket the switch from High to Medium.
    const Case cases[] = {
        {1920, RenderTier::High, 0.8f}, {2100, RenderTier::High, 0.8f}, {2160, RenderTier::Medium, 0.6f}};
    for (const Case& c : cases) {
        Screen::SetResolution(c.width, 1080);
        auto* tier = GameObject::Create("Tier")->AddComponent<RenderTierManager>();
        EXPECT_EQ(tier->renderTier, c.tier) << c.width;
        EXPECT_FLOAT_EQ(tier->resolutionScale, c.scale) << c.width;
        Object::DestroyImmediate(tier->gameObject());
    }
}

TEST_F(PipelineTest, TierTableAndResolutionSteps) {
    auto* tier = GameObject::Create("Tier")->AddComponent<RenderTierManager>();
    const float scales[] = {0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f};
    for (int i = 0; i < 8; ++i) {
        tier->SetTier(RenderTier(i));
        EXPECT_FLOAT_EQ(tier->GetResolutionScale(), scales[i]) << i;
    }
    tier->SetTier(RenderTier::Lowest);
    // Four steps down from 0.3 must end at exactly 0: the scale is clamped and never turns
    // negative. The step up from Nightmare below checks the upper limit of 1 in the same way.
    for (int i = 0; i < 4; ++i) tier->DecreaseResolution();
    EXPECT_FLOAT_EQ(tier->resolutionScale, 0);
    tier->SetTier(RenderTier::Nightmare);
    tier->IncreaseResolution();
    EXPECT_FLOAT_EQ(tier->resolutionScale, 1);
    tier->SetTier(RenderTier::High);
    tier->SetTier(RenderTier(12));
    EXPECT_EQ(int(tier->renderTier), 12);
    EXPECT_FLOAT_EQ(tier->resolutionScale, 0.8f) << "out of the table: the scale stays";
}

TEST_F(PipelineTest, AnalyticsReportsThePipelinesTier) {
    GameObject* go = GameObject::Create("Pipeline");
    auto* tier = go->AddComponent<RenderTierManager>();
    go->AddComponent<RenderPipeline>();
    ASSERT_TRUE(AnalyticsManager::renderTierScale);
    tier->SetTier(RenderTier::High);
    // Adding 0.5 before the cast rounds to the nearest tenth, so a float just under 8 is not cut
    // down to 7.
    EXPECT_EQ(int(AnalyticsManager::renderTierScale() * 10 + 0.5f), 8) << "GraphicsTier of High";
    tier->SetTier(RenderTier::Lowest);
    EXPECT_EQ(int(AnalyticsManager::renderTierScale() * 10 + 0.5f), 3);
    // The hook stays callable after the pipeline is destroyed, so it must look the pipeline up on
    // each call and not hold on to it.
    Object::DestroyImmediate(go);
    EXPECT_FLOAT_EQ(AnalyticsManager::renderTierScale(), 1) << "no pipeline: scale 1, no crash";
}

TEST_F(PipelineTest, ResolutionFollowsThePipelinesTier) {
    Screen::SetResolution(1280, 720);
    const Resolution none = RenderPipeline::GetResolution();
    EXPECT_EQ(none.width, 1280);
    EXPECT_EQ(none.height, 720);
    RenderPipeline::GetResolution();
    int notes = 0;
    for (const auto& e : log().Entries())
        if (e.message.find("No RenderPipeline") != std::string::npos) ++notes;
    // At most one, not exactly one: the message appears once per process, so an earlier test may
    // already have used it up.
    EXPECT_LE(notes, 1) << "one line per run";

    GameObject* go = GameObject::Create("Pipeline");
    go->AddComponent<RenderTierManager>();
    go->AddComponent<RenderPipeline>();
    // A width of 1280 selects High with scale 0.8, giving 1280 × 0.8 = 1024 and 720 × 0.8 = 576.
    const Resolution scaled = RenderPipeline::GetResolution();
    EXPECT_EQ(scaled.width, 1024);
    EXPECT_EQ(scaled.height, 576);
    EXPECT_EQ(RenderPipeline::renderTier(), go->GetComponent<RenderTierManager>());
}

TEST(ResoScalerSize, ScaleDividesTheScreen) {
    EXPECT_EQ(ResoScaler::SizeFor(1080, 1920, 2), std::make_pair(540, 960));
    EXPECT_EQ(ResoScaler::SizeFor(1080, 1920, 0.5f), std::make_pair(2160, 3840));
}

} // namespace
