// Pixels of a headless lit room: the render pipeline, its shaders and Post on the software rasteriser.
#include "tests/engine/render/RenderFixture.h"

#include "game/content/RenderContent.h"
#include "game/render/EnvironmentLight.h"
#include "game/render/MaterialSettings.h"
#include "game/render/PointLight.h"
#include "game/render/Post.h"
#include "game/render/RenderPipeline.h"
#include "game/render/RenderTierManager.h"
#include "game/render/RenderUtils.h"
#include "game/render/SpotLight.h"

#include "engine/core/Application.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <functional>

using namespace engine;
using namespace Grimward;

namespace {

// A room with a camera, an environment light and the pipeline, but no geometry. A test adds its
// solids and lights, steps frames so that they are drawn, then reads pixels back; the helpers here
// build the solids and turn world points into brightness.
class LitRoomTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Application::isPlaying = true;
        // This flag and Application::isPlaying are static and outlive a test, so they are set here
        // rather than taken as the last test left them.
        RenderPipeline::ForceFogRender = false;
        GameObject* p = GameObject::Create("Pipeline");
        // The tier is chosen before the pipeline component is added, so the pipeline never exists
        // without it.
        p->AddComponent<RenderTierManager>()->SetTier(RenderTier::Nightmare);
        pipeline = p->AddComponent<RenderPipeline>();
        env = GameObject::Create("Env")->AddComponent<EnvironmentLight>();
        // The same grey for sky, horizon and ground keeps the ambient light from favouring a
        // direction. The fog is on but so thin that it hardly tints a room this size.
        env->skyColor = env->horizonColor = env->groundColor = Color(0.2f, 0.2f, 0.2f, 1);
        env->fogDensity = 0.0001f;
        RenderSettings::fog = true;
        camera->transform()->SetPosition(Vector3(0, 7, -7));
        camera->transform()->LookAt(Vector3(0, 0, 1));
        // Far enough to keep the wall of the fog test, about 210 units away, from being clipped.
        camera->farClipPlane = 300;
    }
    void TearDown() override {
        Application::isPlaying = false;
        RenderTest::TearDown();
    }
    // Adds a box, or a flat floor if plane is true, with its own material. Size is a scale: the
    // cube is one unit wide, so it reads as the real size there, but the plane is ten units wide
    // and a scale of 4 gives 40.
    GameObject* Solid(const Vector3& at, const Vector3& size, const Color& c, bool plane = false) {
        GameObject* go = GameObject::Create("Solid");
        go->AddComponent<MeshFilter>()->sharedMesh = plane ? Mesh::CreatePlane() : Mesh::CreateCube();
        auto m = std::make_shared<Material>(Shader::Find("Grimward/Lit"));
        m->SetColor(c);
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(m);
        go->transform()->SetPosition(at);
        go->transform()->SetLocalScale(size);
        // Keeps solids out of the soft-shadow candidates by default; a test that wants one turns
        // this back on.
        go->AddComponent<MaterialSettings>()->BlurShadows = false;
        return go;
    }
    // Plain sum of the three channels, from 0 to 765, with no weighting. A margin of 60 thus means
    // about 20 levels per channel.
    int Luma(int x, int y) {
        const Color32 c = Pixel(x, y);
        return int(c.r) + int(c.g) + int(c.b);
    }
    // Brightness of the pixel where a world point lands. It reads whatever is drawn there, so the
    // point must be in view and not hidden behind a solid.
    int LumaAt(const Vector3& world) {
        const Vector3 s = camera->WorldToScreenPoint(world);
        // Screen points count y from the bottom and Pixel counts rows from the top, so y = 0
        // becomes row kHeight - 1.
        return Luma(int(s.x), kHeight - 1 - int(s.y));
    }
    RenderPipeline* pipeline = nullptr;
    EnvironmentLight* env = nullptr;
};

TEST_F(LitRoomTest, SpotPoolAndABoxShadow) {
    Solid(Vector3(0, 0, 0), Vector3(4, 1, 4), Color(0.7f, 0.7f, 0.7f, 1), true); // 40 × 40 floor
    Solid(Vector3(0, 0.75f, 0), Vector3(1.5f, 1.5f, 1.5f), Color(0.6f, 0.6f, 0.6f, 1));
    // The light stands off to the left, so the box throws its shadow to the right.
    RenderContent::AddSpotLight(nullptr, Vector3(-5, 8, 0), Vector3(0, 0, 0), Color(1, 1, 1, 1), 200, 60, 30);
    StepFrames(3);

    // A ray from the light over the box's top right edge, at x = 0.75 and height 1.5, reaches the
    // floor near x = 2.1. The shadow thus covers x = 1.6, and at that depth it is under one unit
    // wide to either side, which leaves z = -2.2 lit.
    const int inShadow = LumaAt(Vector3(1.6f, 0, 0));
    const int besideShadow = LumaAt(Vector3(1.6f, 0, -2.2f));
    const int pool = LumaAt(Vector3(-2.5f, 0, -1));
    // About 40 degrees off the line from the light to its target.
    const int outside = LumaAt(Vector3(9, 0, 9));
    EXPECT_GT(pool, outside + 60) << "the pool under the spot is brighter than outside its cone";
    EXPECT_LT(inShadow + 40, besideShadow) << "the box's shadow is darker than the floor beside it";
}

// The depth map, the soft-shadow atlas and the fog keep their pictures while nothing they draw moves,
// and draw again as soon as something does: a stale shadow would stay where the box was.
TEST_F(LitRoomTest, StillPassesAreKeptAndRedrawnWhenSomethingMoves) {
    Solid(Vector3(0, 0, 0), Vector3(4, 1, 4), Color(0.7f, 0.7f, 0.7f, 1), true);
    GameObject* box = Solid(Vector3(0, 0.75f, 0), Vector3(1.5f, 1.5f, 1.5f), Color(0.6f, 0.6f, 0.6f, 1));
    GameObject* figure = Solid(Vector3(-2, 0.9f, 2), Vector3(0.5f, 1.8f, 0.4f), Color(0.5f, 0.5f, 0.5f, 1));
    figure->GetComponent<MaterialSettings>()->BlurShadows = true;
    SpotLight* spot = RenderContent::AddSpotLight(nullptr, Vector3(-5, 8, 0), Vector3(0, 0, 0),
                                                  Color(1, 1, 1, 1), 200, 60, 30);
    StepFrames(3);
    // Only the figure has BlurShadows on. Without a candidate the atlas counts below would prove
    // nothing.
    ASSERT_EQ(spot->candidates().size(), 1u);

    // Running totals of passes drawn so far. The checks compare two snapshots, so work done while
    // the scene was set up does not matter.
    struct Counts {
        int depth, atlas, fog;
    };
    auto counts = [&] { return Counts{spot->depthPasses(), spot->atlasPasses(), pipeline->fogDraws()}; };
    const int shadowBefore = LumaAt(Vector3(1.6f, 0, 0));
    const Counts still = counts();
    const int bakes = pipeline->fogBakes();
    // Doubles the density without moving anything, so a changed density alone must not cause a fog
    // redraw.
    env->fogDensity = 0.0002f; // a breathing dust storm: the readers scale the baked fog
    StepFrames(4);
    EXPECT_EQ(counts().depth, still.depth) << "nothing moved: the depth map is kept";
    EXPECT_EQ(counts().atlas, still.atlas);
    EXPECT_EQ(counts().fog, still.fog);
    EXPECT_EQ(pipeline->fogBakes(), bakes + 2) << "the fog counter still runs every second frame";

    struct Move {
        const char* what;
        std::function<void()> act;
        bool depth, atlas, fog;
    };
    // The moves are applied in order and not undone. The camera row expects only the fog to
    // redraw, since the depth map and atlas are seen from the light. The box ends up spanning x
    // from 2.25 to 3.75, and its shadow falls further right, which clears the point at x = 1.6
    // measured before.
    const Move moves[] = {
        {"a caster", [&] { box->transform()->SetPosition(Vector3(3, 0.75f, -2)); }, true, true, true},
        {"a soft candidate", [&] { figure->transform()->SetPosition(Vector3(-2.5f, 0.9f, 2)); }, true, true,
         true},
        {"the light", [&] { spot->transform()->SetPosition(Vector3(-5, 8.5f, 0)); }, true, true, true},
        {"the camera", [&] { camera->transform()->SetPosition(Vector3(0, 7.2f, -7)); }, false, false, true},
    };
    for (const Move& m : moves) {
        const Counts before = counts();
        m.act();
        // Two frames, because the fog counter advances only every second frame; one frame could
        // miss it.
        StepFrames(2);
        const Counts after = counts();
        // Compares yes or no with the table, so a needless redraw fails just as a missing one
        // does. How often a pass redraws is left open.
        EXPECT_EQ(after.depth > before.depth, m.depth) << m.what;
        EXPECT_EQ(after.atlas > before.atlas, m.atlas) << m.what;
        EXPECT_EQ(after.fog > before.fog, m.fog) << m.what;
    }
    // The box left: its old shadow is floor in the light again.
    EXPECT_GT(LumaAt(Vector3(1.6f, 0, 0)), shadowBefore + 40);
}

TEST_F(LitRoomTest, FarPixelsTakeTheFogColour) {
    env->fogDensity = 0.03f;
    env->skyColor = env->horizonColor = env->groundColor = Color(0.5f, 0.6f, 0.7f, 1);
    camera->transform()->SetPosition(Vector3(0, 1, -10));
    camera->transform()->LookAt(Vector3(0, 1, 0));
    // Pure red, so wall colour showing through would raise red and lower green and blue. At about
    // 210 units and density 0.03, even plain exponential fog leaves only some 0.2% of it.
    Solid(Vector3(0, 1, 200), Vector3(400, 100, 1), Color(1, 0, 0, 1));
    StepFrames(3);
    const Color32 far = Pixel(kWidth / 2, kHeight / 2);
    // Read after the frames have run, so the pixel is compared with the fog colour in force at the
    // end.
    const Color fog = RenderSettings::fogColor;
    EXPECT_NEAR(far.r, fog.r * 255, 8);
    EXPECT_NEAR(far.g, fog.g * 255, 8);
    EXPECT_NEAR(far.b, fog.b * 255, 8);
}

TEST_F(LitRoomTest, CpuShadingMatchesTheShader) {
    // A white wall facing the camera, lit by a lamp and the spot light; fog and glow out of the way.
    env->skyColor = env->horizonColor = env->groundColor = Color(0.3f, 0.3f, 0.3f, 1);
    env->fogSettings = FogSettings::FastFog;
    RenderSettings::fog = false;
    camera->transform()->SetPosition(Vector3(0, 0, -6));
    camera->transform()->LookAt(Vector3(0, 0, 0));
    // White, so the surface takes nothing away and the pixel shows the light that reaches it.
    GameObject* wall = Solid(Vector3(0, 0, 0), Vector3(20, 20, 0.1f), Color(1, 1, 1, 1));
    (void)wall;
    PointLight* lamp =
        RenderContent::AddLamp(nullptr, Vector3(1, 0.5f, -2), Color(0.8f, 0.6f, 0.4f, 1), 0.8f);
    lamp->transform()->SetRotation(Quaternion::Euler(0, 0, 0));
    RenderContent::AddSpotLight(nullptr, Vector3(-1, 1, -4), Vector3(0, 0, 0), Color(0.7f, 0.8f, 1, 1), 6, 60,
                                30);
    StepFrames(2);
    // Switched off again just before the last frame, in case the two frames before it turned fog
    // back on.
    RenderSettings::fog = false;
    StepFrames(1);
    // The wall is 0.1 thick and centred on z = 0, so its near face lies at z = -0.05 and faces the
    // camera along -z. The camera looks straight at this point, which puts it in the middle pixel
    // read below.
    const Vector3 p(0, 0, -0.05f), n(0, 0, -1);
    const Color cpu = RenderUtils::ShadePoint(p, n);
    const Color32 gpu = Pixel(kWidth / 2, kHeight / 2);
    // The CPU result can exceed 1 but a pixel stops at 255, so it is capped before scaling: 1.3
    // would compare as 255.
    EXPECT_NEAR(gpu.r, std::min(1.0f, cpu.r) * 255, 4);
    EXPECT_NEAR(gpu.g, std::min(1.0f, cpu.g) * 255, 4);
    EXPECT_NEAR(gpu.b, std::min(1.0f, cpu.b) * 255, 4);
}

TEST_F(LitRoomTest, AFinishedFadeOutBlacksThe3DViewAndLeavesTheInterface) {
    Solid(Vector3(0, 0, 0), Vector3(4, 1, 4), Color(0.8f, 0.8f, 0.8f, 1), true);
    // Not black, so the corner check at the end shows that the fade also covers pixels no solid is
    // drawn on.
    camera->backgroundColor = Color(0.3f, 0.3f, 0.4f, 1);
    env->skyColor = env->horizonColor = env->groundColor = Color(0.6f, 0.6f, 0.6f, 1);
    auto* post = camera->gameObject()->AddComponent<Post>();
    GameObject* canvasGo = GameObject::Create("Canvas");
    canvasGo->AddComponent<RectTransform>();
    canvasGo->AddComponent<Canvas>();
    GameObject* badge = GameObject::Create("Badge", canvasGo->transform());
    auto* rt = badge->AddComponent<RectTransform>();
    // Anchor and pivot both sit in the top left corner, so the 40 by 40 badge covers pixel (10,
    // 10), which is read before and after the fade.
    rt->SetAnchors(Vector2(0, 1), Vector2(0, 1));
    rt->SetPivot(Vector2(0, 1));
    rt->SetSizeDelta(Vector2(40, 40));
    rt->SetAnchoredPosition(Vector2(0, 0));
    badge->AddComponent<Image>()->color = Color(0, 1, 0, 1);
    StepFrames(3);
    const Color32 uiBefore = Pixel(10, 10);
    EXPECT_GT(Luma(kWidth / 2, kHeight / 2), 30) << "the floor shows";
    post->FadeOut(0.5f);
    // At 30 frames a second this is about 0.27 s of the 0.5 s fade, so the view must still show
    // something. The 20 frames after it bring the total to about 0.93 s, well past the end.
    StepFrames(8);
    const int halfway = Luma(kWidth / 2, kHeight / 2);
    StepFrames(20);
    EXPECT_EQ(Luma(kWidth / 2, kHeight / 2), 0) << "the 3D view is black";
    EXPECT_EQ(Luma(kWidth - 5, kHeight - 5), 0) << "its clear colour too";
    EXPECT_GT(halfway, 0);
    const Color32 uiAfter = Pixel(10, 10);
    EXPECT_EQ(uiAfter.g, uiBefore.g) << "the interface is not faded";
    EXPECT_EQ(uiAfter.r, uiBefore.r);
}

} // namespace
