/*
 * Covers how a spot light sorts scene objects into blurred, hard or no shadow, and how it packs
 * the blurred ones into a square atlas. Classify compares objects with the camera's and the shadow
 * camera's frustums, then writes keywords, layers and tile coordinates to each object's own
 * material. The fixture aims both cameras at the origin and steps one frame, because the shadow
 * blend needs a frame delta. Atlas and light-pool arithmetic is tested through static functions
 * without a scene.
 */
#include "tests/render/PipelineFixture.h"

#include "engine/core/LayerMask.h"

#include <algorithm>
#include <cmath>

using namespace engine;
using namespace Grimward;

namespace {

// A spot light high over the scene looking down at the origin, a camera looking at it too.
class SpotLightTest : public PipelineTest {
protected:
    void SetUp() override {
        PipelineTest::SetUp();
        camera->transform()->SetPosition(Vector3(0, 5, -15));
        camera->transform()->LookAt(Vector3(0, 0, 0));
        spot = Spot(Vector3(0, 12, 0), Vector3(0, 0, 0));
        StepFrames(1); // a frame's delta for the blend
    }
    // Both sets of planes are computed anew on each call, so a test may move the camera or the
    // light and simply classify again.
    void Classify() {
        spot->Classify(camera->CalculateFrustumPlanes(), spot->m_ShadowCamera->CalculateFrustumPlanes());
    }
    SpotLight* spot = nullptr;
};

// Objects with id -1 each get a tile of their own, while equal ids from 0 up share one. Tiles fill
// a column first: tile 3 in a grid of 3 is column 1, row 0, so its offset is (1/3, 0).
TEST_F(SpotLightTest, AtlasTilesFollowSortedIdsWhateverTheRegistrationOrder) {
    const int orders[][5] = {{-1, -1, 4, 4, 7}, {7, 4, -1, 4, -1}};
    for (const auto& order : orders) {
        std::vector<MaterialSettings*> made;
        for (int i = 0; i < 5; ++i) made.push_back(Lit(Vector3(float(i) - 2, 0.5f, 0), order[i]));
        Classify();
        ASSERT_EQ(spot->candidates().size(), 5u);
        EXPECT_EQ(spot->gridSize(), 3);
        std::vector<Vector4> uvs;
        for (MaterialSettings* m : spot->candidates()) {
            uvs.push_back(m->m_material->GetVector("_BakedUV"));
            EXPECT_TRUE(m->m_material->IsKeywordEnabled("BLURRED_SHADOW"));
            EXPECT_EQ(m->gameObject()->layer, LayerMask::NameToLayer(SpotLight::kBlurredLayer));
        }
        // Tiles 0, 1, 2, 2, 3 in a 3 × 3 grid.
        const float t = 1.0f / 3;
        const Vector4 expected[] = {
            {t, t, 0, 0}, {t, t, 0, t}, {t, t, 0, 2 * t}, {t, t, 0, 2 * t}, {t, t, t, 0}};
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_NEAR(uvs[i].z, expected[i].z, 1e-6f) << i;
            EXPECT_NEAR(uvs[i].w, expected[i].w, 1e-6f) << i;
            EXPECT_NEAR(uvs[i].x, t, 1e-6f);
        }
        for (MaterialSettings* m : made) Object::DestroyImmediate(m->gameObject());
    }
}

// The grid is the smallest square that holds all tiles, but at least 3 wide: 10 tiles need 4 and
// 17 need 5. Ids are distinct here, so each candidate takes its own tile.
TEST_F(SpotLightTest, GridSizeGrowsWithTheTiles) {
    struct Case {
        int candidates, grid;
    };
    const Case cases[] = {{0, 3}, {9, 3}, {10, 4}, {17, 5}};
    for (const Case& c : cases) {
        std::vector<MaterialSettings*> made;
        for (int i = 0; i < c.candidates; ++i)
            made.push_back(Lit(Vector3(float(i % 5) - 2, 0.5f, float(i / 5)), i));
        Classify();
        EXPECT_EQ(spot->gridSize(), c.grid) << c.candidates;
        for (MaterialSettings* m : made) Object::DestroyImmediate(m->gameObject());
    }
    EXPECT_EQ(SpotLight::GetListHash({}), 487);
}

TEST_F(SpotLightTest, ClassificationModes) {
    MaterialSettings* outside = Lit(Vector3(0, 0.5f, -30)); // in no frustum
    MaterialSettings* hardOnly = Lit(Vector3(1, 0.5f, 0), -1, false);
    // A marker value no atlas tile could produce, so an unwanted write to this material would
    // show.
    hardOnly->m_material->SetVector("_BakedUV", Vector4(9, 9, 9, 9));
    MaterialSettings* aside = Lit(Vector3(40, 0.5f, 25)); // in view, outside the light cone
    camera->farClipPlane = 200;
    camera->transform()->SetPosition(Vector3(20, 20, -40));
    camera->transform()->LookAt(Vector3(20, 0, 10));
    // The camera now stands at z -40, so the object goes to -80 to be clearly behind it.
    outside->transform()->SetPosition(Vector3(20, 0.5f, -80));
    Classify();
    EXPECT_TRUE(outside->m_material->IsKeywordEnabled("NO_SPOTLIGHT"));
    EXPECT_TRUE(aside->m_material->IsKeywordEnabled("NO_SPOTLIGHT"));
    const Vector4 baked = aside->m_material->GetVector("_BakedUV");
    EXPECT_EQ(baked.x + baked.y + baked.z + baked.w, 0);
    EXPECT_FALSE(hardOnly->m_material->IsKeywordEnabled("NO_SPOTLIGHT"));
    EXPECT_FALSE(hardOnly->m_material->IsKeywordEnabled("BLURRED_SHADOW"));
    EXPECT_FLOAT_EQ(hardOnly->m_material->GetVector("_BakedUV").x, 9)
        << "depth shadows keep the earlier value";

    // With a hard-shadow light nothing qualifies for the atlas, so the candidate list empties.
    spot->shadows = LightShadows::Hard;
    Classify();
    EXPECT_TRUE(spot->candidates().empty());
    EXPECT_EQ(hardOnly->gameObject()->layer, LayerMask::Default);
}

// The blend drops by 30 × frame delta per Classify call and stops at 0.8. No frame is stepped in
// between, so each call reuses the delta from SetUp. Adding an object changes the candidate set
// and restarts the blend at 1.
TEST_F(SpotLightTest, BlendSettlesAfterAChangeOfCandidates) {
    Lit(Vector3(0, 0.5f, 0));
    Classify();
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_BlurredShadowBlend"), 1) << "a new set shows at 1";
    Classify();
    EXPECT_NEAR(Shader::GetGlobalFloat("_BlurredShadowBlend"), 1 - 30 * float(kFrameDelta), 1e-5f);
    Classify();
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_BlurredShadowBlend"), 0.8f);
    Classify();
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_BlurredShadowBlend"), 0.8f);
    Lit(Vector3(1, 0.5f, 0));
    Classify();
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_BlurredShadowBlend"), 1);
}

TEST(SpotLightMath, AtlasRegionCoversTheTilesInUse) {
    // Tile t sits at column t div n and row t mod n; two texels of blur margin.
    struct Case {
        int tiles, grid, size;
        float w, h;
    };
    // One tile of 1024 / 3 = 341.33 plus 2 rounds up to 344. Four tiles reach into a second
    // column: 682.67 + 2 gives 685, while the height is capped at the map's 1024. No tiles give an
    // empty region.
    const Case cases[] = {
        {0, 3, 1024, 0, 0},       {1, 3, 1024, 344, 344},   {3, 3, 1024, 344, 1024}, {4, 3, 1024, 685, 1024},
        {9, 3, 1024, 1024, 1024}, {10, 4, 1024, 770, 1024}, {2, 4, 1024, 258, 514},
    };
    for (const Case& c : cases) {
        const Rect r = SpotLight::AtlasRegion(c.tiles, c.grid, c.size);
        EXPECT_EQ(r.x, 0) << c.tiles;
        EXPECT_EQ(r.y, 0) << c.tiles;
        EXPECT_EQ(r.width, c.w) << c.tiles << " tiles on " << c.grid;
        EXPECT_EQ(r.height, c.h) << c.tiles << " tiles on " << c.grid;
    }
}

TEST(SpotLightMath, IndirectSpotDownLevelAndUp) {
    struct Case {
        Vector3 forward;
        bool pool;
    };
    // Only a light that clearly points down makes a pool on the floor. A level one would divide by
    // zero, and the last case would hit the floor about a million units away, so both must return
    // zeros.
    const Case cases[] = {
        {{0, -1, 0}, true}, {{0, 0, 1}, false}, {{0, 1, 0}, false}, {{0, -0.00001f, 1}, false}};
    for (const Case& c : cases) {
        const Vector4 v = SpotLight::IndirectSpot(Vector3(2, 10, 3), c.forward.normalized(), 60);
        for (float x : {v.x, v.y, v.z, v.w}) EXPECT_TRUE(std::isfinite(x));
        if (c.pool) {
            // The shortened degree factor is deliberate to match: with exact radians r × r would
            // differ by about 0.015, far beyond the tolerance of 1e-4. The last component is 1 /
            // (10 × 10 + 1).
            const float r = 10 * std::tan(30 * 0.01745f);
            EXPECT_FLOAT_EQ(v.x, 2);
            EXPECT_FLOAT_EQ(v.y, 3);
            EXPECT_NEAR(v.z, r * r, 1e-4f);
            EXPECT_NEAR(v.w, 1.0f / 101, 1e-7f);
        } else {
            EXPECT_EQ(v.x + v.y + v.z + v.w, 0) << c.forward.y;
        }
    }
}

TEST_F(SpotLightTest, SetupLightWritesTheLightsValues) {
    spot->color = Color(0.5f, 1, 1, 1);
    spot->intensity = 100;
    spot->bias = 0.02f;
    spot->normalBias = 0.003f;
    // Colour is squared before scaling, 0.5 × 0.5 × 100 = 25, and the two biases are summed into
    // one global. The direction is the light's forward as it stands, not negated like the rim
    // light's.
    spot->SetupLight(nullptr, nullptr, nullptr);
    EXPECT_FLOAT_EQ(Global("_MainSpotColor").x, 25);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_ShadowNormalBias"), 0.023f);
    EXPECT_FLOAT_EQ(Global("_MainSpotPosition").y, 12);
    EXPECT_NEAR(Global("_MainSpotDirection").y, -1, 1e-5f);
    // The depth-map matrix takes the light's centre line to the middle of the map.
    const Vector4 c = Shader::GetGlobalMatrix("WorldToDepthMap") * Vector4(0, 0, 0, 1);
    // The matrix is a perspective one, so x and y only become map coordinates after dividing by w.
    EXPECT_NEAR(c.x / c.w, 0.5f, 1e-4f);
    EXPECT_NEAR(c.y / c.w, 0.5f, 1e-4f);
}

TEST_F(SpotLightTest, MaterialCopyAndFlash) {
    MaterialSettings* m = Lit(Vector3(0, 0.5f, 0));
    auto* r = m->GetComponent<Renderer>();
    // The renderer draws with a private copy, which lets keywords, tile coordinates and flashes
    // change one object without touching others that share the material.
    EXPECT_EQ(r->sharedMaterial(), m->m_material);
    EXPECT_EQ(m->m_material->name, "Body Copy");
    auto shared = m->m_sharedMaterial;
    StepFrames(1); // a frame's delta for the first step

    m->Flash(Color(1, 1, 1, 1));
    // The first sample is taken before any frame passes, since Flash sets the full colour at once.
    std::vector<float> seen{m->m_material->GetColor("_EmissionColor").r};
    for (int i = 0; i < 6; ++i) {
        StepFrames(1);
        seen.push_back(m->m_material->GetColor("_EmissionColor").r);
    }
    // Factors 1, 0.8, 0.6, 0.4, 0.2 accumulate, then black.
    const float expected[] = {1, 0.8f, 0.48f, 0.192f, 0.0384f, 0, 0};
    for (size_t i = 0; i < 7; ++i) EXPECT_NEAR(seen[i], expected[i], 1e-4f) << i;

    m->Flash(Color(1, 0, 0, 1));
    StepFrames(1);
    m->Flash(Color(0, 0, 1, 1)); // a second flash restarts from 1 with its colour
    EXPECT_FLOAT_EQ(m->m_material->GetColor("_EmissionColor").b, 1);
    EXPECT_FLOAT_EQ(m->m_material->GetColor("_EmissionColor").r, 0);

    // Disabling must undo both effects of enabling: the material swap and the entry in the
    // pipeline's static object list, which would otherwise keep pointing at this object.
    m->SetEnabled(false);
    EXPECT_EQ(r->sharedMaterial(), shared) << "the shared material comes back";
    EXPECT_TRUE(std::find(RenderPipeline::m_sceneObjects.begin(), RenderPipeline::m_sceneObjects.end(), m) ==
                RenderPipeline::m_sceneObjects.end());
}

} // namespace
