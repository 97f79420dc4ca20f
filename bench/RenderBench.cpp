// The render pipeline's per-frame steps. On the null device: the after-frame CPU work of one battle
// room (200 lit renderers, 40 point lights, 2 spot lights, 30 soft-shadow candidates, 50 pre-shaded
// objects, 20 trails) and culling 500 renderers against the view and the light. On the headless
// software rasteriser at 1280×720: a plain forward frame of a room against the full pipeline per tier,
// and the fixed cost of each render target a frame draws into.
#include "game/content/RenderContent.h"
#include "game/render/EnvironmentLight.h"
#include "game/render/MaterialSettings.h"
#include "game/render/PointLight.h"
#include "game/render/Post.h"
#include "game/render/PreShade.h"
#include "game/render/RenderPipeline.h"
#include "game/render/RenderTierManager.h"
#include "game/render/SpotLight.h"
#include "game/render/Trail.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Random.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

#include "engine/render/RenderTexture.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>

using namespace Grimward;

namespace {

// CPU time of the whole process, the rasteriser's worker threads included: on a loaded machine
// the wall clock measures the other jobs, this measures the frame's own work.
double ProcessCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) * 1e-6;
}

GameObject* Box(const Vector3& at, const Vector3& size, const Color& c, const char* shader, bool lit) {
    static auto cube = Mesh::CreateCube();
    GameObject* go = GameObject::Create("Box");
    go->AddComponent<MeshFilter>()->sharedMesh = cube;
    auto m = std::make_shared<Material>(Shader::Find(shader));
    m->SetColor(c);
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(m);
    go->transform()->SetPosition(at);
    go->transform()->SetLocalScale(size);
    if (lit) go->AddComponent<MaterialSettings>()->BlurShadows = false;
    return go;
}

Camera* MainCamera() {
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    auto* cam = go->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0.02f, 0.03f, 0.05f, 1);
    cam->farClipPlane = 200;
    go->transform()->SetPosition(Vector3(0, 4, -6));
    go->transform()->LookAt(Vector3(0, 1, 8));
    return cam;
}

// The battle room of the after-frame figures.
struct CpuRoom {
    RenderPipeline* pipeline = nullptr;
    std::vector<Trail*> trails;
    std::vector<Transform*> heads;

    CpuRoom() {
        Application::Init();
        Application::isPlaying = true;
        Screen::ResetToHeadless();
        Random::InitState(7);
        MainCamera();
        GameObject* p = GameObject::Create("Pipeline");
        p->AddComponent<RenderTierManager>();
        pipeline = p->AddComponent<RenderPipeline>();
        GameObject::Create("Env")->AddComponent<EnvironmentLight>();
        for (int i = 0; i < 2; ++i)
            RenderContent::AddSpotLight(nullptr, Vector3(float(i) * 8 - 4, 9, float(i) * 10),
                                        Vector3(0, 0, 8), Color(1, 1, 1, 1), 200);
        for (int i = 0; i < 200; ++i) {
            GameObject* go = Box(Vector3(Random::Range(-6.0f, 6.0f), 0.5f, Random::Range(-2.0f, 30.0f)),
                                 Vector3(0.6f, 1, 0.6f), Color(0.5f, 0.5f, 0.5f, 1), "Grimward/Lit", true);
            auto* m = go->GetComponent<MaterialSettings>();
            m->BlurShadows = i < 30;
            m->uvID = i < 30 ? i / 3 : -1;
            if (i >= 100 && i < 150) go->AddComponent<PreShade>();
        }
        for (int i = 0; i < 40; ++i)
            RenderContent::AddLamp(
                nullptr, Vector3(Random::Range(-6.0f, 6.0f), 3.4f, Random::Range(0.0f, 40.0f)),
                Color(1, 0.7f, 0.4f, 1), 10,
                i % 3 == 0 ? PointLight::LightMode::Flickering : PointLight::LightMode::None);
        for (int i = 0; i < 20; ++i) {
            GameObject* from = GameObject::Create("From");
            GameObject* to = GameObject::Create("To", from->transform());
            to->transform()->SetLocalPosition(Vector3(0, 0.3f, 0));
            GameObject* go = GameObject::Create("Trail");
            go->SetActive(false);
            go->layer = LayerMask::TransparentFX; // as the game places ribbons: they cast no shadow
            go->AddComponent<MeshFilter>();
            go->AddComponent<MeshRenderer>();
            auto* trail = go->AddComponent<Trail>();
            trail->trailFrom = from->transform();
            trail->trailTo = to->transform();
            go->SetActive(true);
            trails.push_back(trail);
            heads.push_back(from->transform());
        }
        Application::StepFrames(3);
    }
    ~CpuRoom() {
        Application::isPlaying = false;
        Application::Shutdown();
    }
};

void BM_RenderAfterFrameCpu(benchmark::State& state) {
    CpuRoom room;
    float t = 0;
    for (auto _ : state) {
        t += 1.0f / 30;
        for (size_t i = 0; i < room.heads.size(); ++i)
            room.heads[i]->SetPosition(Vector3(std::sin(t * 3 + float(i)), 1, t * 4));
        room.pipeline->AfterFrame();
        for (Trail* trail : room.trails) trail->Step(t);
    }
}
BENCHMARK(BM_RenderAfterFrameCpu)->Unit(benchmark::kMicrosecond);

// A whole frame of the same room on the null device: the lights' and pre-shading's own updates too.
void BM_RenderRoomFrameNullDevice(benchmark::State& state) {
    CpuRoom room;
    for (auto _ : state) Application::Step();
}
BENCHMARK(BM_RenderRoomFrameNullDevice)->Unit(benchmark::kMicrosecond);

void BM_CullBothFrustums500(benchmark::State& state) {
    CpuRoom room;
    for (int i = 0; i < 300; ++i)
        Box(Vector3(Random::Range(-30.0f, 30.0f), 0.5f, Random::Range(-30.0f, 60.0f)), Vector3(1, 1, 1),
            Color(1, 1, 1, 1), "Grimward/Lit", true);
    Camera* main = Camera::main();
    SpotLight* spot = RenderPipeline::m_spotLights.front();
    const auto view = main->CalculateFrustumPlanes();
    const auto light = spot->m_ShadowCamera->CalculateFrustumPlanes();
    for (auto _ : state) spot->Classify(view, light);
    state.counters["renderers"] = double(RenderPipeline::m_sceneObjects.size());
}
BENCHMARK(BM_CullBothFrustums500)->Unit(benchmark::kMicrosecond);

// The room of the frame ratio: floor, walls, props, a lamp and two standing figures.
void BuildFrameRoom(bool full) {
    const char* shader = full ? "Grimward/Lit" : "Standard";
    Box(Vector3(0, -0.25f, 12), Vector3(12, 0.5f, 30), Color(0.2f, 0.22f, 0.25f, 1), shader, full);
    for (float x : {-6.25f, 6.25f})
        Box(Vector3(x, 2.3f, 12), Vector3(0.5f, 4.6f, 30), Color(0.3f, 0.34f, 0.38f, 1), shader, full);
    for (int i = 0; i < 6; ++i)
        Box(Vector3(float(i % 3) * 3 - 3, 0.6f, 4 + float(i) * 3), Vector3(1.2f, 1.2f, 1.2f),
            Color(0.5f, 0.38f, 0.2f, 1), shader, full);
    for (float x : {-1.0f, 1.5f}) {
        GameObject* figure =
            Box(Vector3(x, 0.9f, 6), Vector3(0.5f, 1.8f, 0.35f), Color(0.4f, 0.45f, 0.4f, 1), shader, full);
        if (full) figure->GetComponent<MaterialSettings>()->BlurShadows = true;
    }
    if (full) {
        GameObject* p = GameObject::Create("Pipeline");
        p->AddComponent<RenderTierManager>();
        p->AddComponent<RenderPipeline>();
        GameObject* env = GameObject::Create("Env");
        RenderContent::AddEnvironment(env, RenderContent::Look{});
        RenderContent::AddSpotLight(nullptr, Vector3(0.8f, 8.5f, -1), Vector3(0, 0, 8),
                                    Color(1, 0.93f, 0.82f, 1), 160);
        RenderContent::AddLamp(nullptr, Vector3(-2.5f, 3.4f, 8), Color(1, 0.62f, 0.32f, 1), 11);
    } else {
        GameObject* lamp = GameObject::Create("Lamp");
        auto* l = lamp->AddComponent<Light>();
        l->type = LightType::Point;
        l->color = Color(1, 0.62f, 0.32f, 1);
        l->intensity = 4.5f;
        l->range = 14;
        lamp->transform()->SetPosition(Vector3(-2.5f, 3.4f, 8));
        auto* key = GameObject::Create("Key")->AddComponent<Light>();
        key->type = LightType::Directional;
        key->transform()->SetRotation(Quaternion::Euler(50, -30, 0));
        RenderSettings::fog = true;
    }
}

// 0: plain forward frame; 1..8: the full pipeline at tier arg − 1.
void BM_HeadlessFrame1280(benchmark::State& state) {
    const int arg = int(state.range(0));
    Application::Init();
    Application::isPlaying = true;
    Screen::SetResolution(1280, 720);
    if (!GraphicsDevice::InitHeadless(1280, 720)) {
        state.SkipWithError("no headless GL");
        Application::Shutdown();
        return;
    }
    FrameRenderer::Install();
    Camera* cam = MainCamera();
    BuildFrameRoom(arg > 0);
    if (arg > 0) {
        // The tier is set before the camera is dressed: Post sizes its target from it.
        RenderPipeline::renderTier()->SetTier(arg <= 8 ? RenderTier(arg - 1) : RenderTier::High);
        RenderContent::DressMainCamera(cam->gameObject());
        Post* post = cam->GetComponent<Post>();
        // 9: High without multisampling, 10: High with fast fog (no bake), to show where the time goes.
        if (arg == 9) {
            Application::StepFrames(1); // the view's target is made as it first draws
            post->m_mainRenderTexture->SetAntiAliasing(1);
            post->m_mainRenderTexture->Create();
        }
        // The environment light switches the bake on after every frame: fast fog switches it off.
        if (arg == 10)
            for (auto* e : Object::FindObjectsOfType<EnvironmentLight>())
                e->fogSettings = FogSettings::FastFog;
    }
    // 11: High with a running figure and a following camera, as in a battle: every pass redraws.
    // 12: only the camera moves (the fog bakes again), 13: only the figure (shadows and fog redraw).
    GameObject* runner = nullptr;
    if (arg >= 11) {
        runner = Box(Vector3(0, 0.9f, 5), Vector3(0.5f, 1.8f, 0.35f), Color(0.4f, 0.4f, 0.45f, 1),
                     "Grimward/Lit", true);
        runner->GetComponent<MaterialSettings>()->BlurShadows = true;
    }
    Application::StepFrames(4); // shaders compiled, targets made
    float t = 0;
    const double cpuStart = ProcessCpuMs();
    for (auto _ : state) {
        if (runner) {
            t += 1.0f / 30;
            if (arg != 12)
                runner->transform()->SetPosition(Vector3(std::sin(t) * 2, 0.9f, 5 + std::sin(t * 0.5f)));
            if (arg != 13)
                cam->transform()->SetPosition(Vector3(std::sin(t) * 0.5f, 4, -6 + std::sin(t * 0.5f)));
        }
        Application::Step(); // each drawn frame ends with glFinish
    }
    state.counters["process_cpu_ms"] =
        (ProcessCpuMs() - cpuStart) / double(std::max<int64_t>(1, state.iterations()));
    if (arg > 0 && !RenderPipeline::m_spotLights.empty()) {
        state.counters["depth"] = double(RenderPipeline::m_spotLights.front()->depthPasses());
        state.counters["atlas"] = double(RenderPipeline::m_spotLights.front()->atlasPasses());
        state.counters["fog"] = double(RenderPipeline::instance()->fogDraws());
        state.counters["frames"] = double(state.iterations());
    }
    state.SetLabel(arg == 0    ? "plain forward"
                   : arg == 9  ? "High, no multisampling"
                   : arg == 10 ? "High, fast fog (no bake)"
                   : arg == 11 ? "High, figure and camera moving"
                   : arg == 12 ? "High, camera moving"
                   : arg == 13 ? "High, figure moving"
                               : "full pipeline, tier " + std::to_string(arg - 1));
    Application::isPlaying = false;
    FrameRenderer::Uninstall();
    Application::Shutdown();
    GraphicsDevice::Shutdown();
}
BENCHMARK(BM_HeadlessFrame1280)
    ->Arg(0)
    ->Arg(1)
    ->Arg(4)
    ->Arg(6)
    ->Arg(8)
    ->Arg(9)
    ->Arg(10)
    ->Arg(11)
    ->Arg(12)
    ->Arg(13)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);

// Where a High frame's time goes: each pass alone, finished before the clock stops.
// 0: depth map, 1: soft-shadow atlas and its blur, 2: fog bake (kept while the room stands still),
// 3: the main camera with its post, 4: clearing and resolving the multisampled target, 5: Post's
// image step alone (glow, composite) on the resolved target, 6: the fog bake with the camera moving.
void BM_HeadlessPass1280(benchmark::State& state) {
    const int pass = int(state.range(0));
    Application::Init();
    Application::isPlaying = true;
    Screen::SetResolution(1280, 720);
    if (!GraphicsDevice::InitHeadless(1280, 720)) {
        state.SkipWithError("no headless GL");
        Application::Shutdown();
        return;
    }
    FrameRenderer::Install();
    Camera* cam = MainCamera();
    BuildFrameRoom(true);
    RenderPipeline::renderTier()->SetTier(RenderTier::High);
    RenderContent::DressMainCamera(cam->gameObject());
    Application::StepFrames(4);
    RenderPipeline* pipeline = RenderPipeline::instance();
    SpotLight* spot = RenderPipeline::m_spotLights.front();
    const double cpuStart = ProcessCpuMs();
    for (auto _ : state) {
        switch (pass) {
        case 0:
            spot->m_ShadowCamera->targetTexture = spot->shadowMap;
            spot->m_ShadowCamera->cullingMask = spot->ShadowLayer;
            spot->m_ShadowCamera->RenderWithShader(spot->m_renderDepthShader, "");
            break;
        case 1:
            spot->m_ShadowCamera->targetTexture = spot->shadowMapUV;
            spot->m_ShadowCamera->cullingMask = spot->BlurUVlayer;
            spot->m_ShadowCamera->RenderWithShader(spot->m_renderUVShadow, "");
            spot->m_ShadowCamera->targetTexture = spot->shadowMap;
            // The blur covers the tiles in use, as in a frame.
            Graphics::SetRenderTarget(spot->shadowMapUVblurred.get());
            Graphics::EnableScissorRect(SpotLight::AtlasRegion(spot->tileCount(), spot->gridSize(),
                                                               spot->shadowMapUVblurred->width()));
            spot->buf->Execute();
            Graphics::DisableScissorRect();
            Graphics::SetRenderTarget(nullptr);
            break;
        case 2:
            pipeline->RenderFog();
            break;
        case 4: {
            auto rt = cam->GetComponent<Post>()->m_mainRenderTexture;
            Graphics::SetRenderTarget(rt.get());
            Graphics::Clear(true, true, Color(0, 0, 0, 1));
            Graphics::SetRenderTarget(nullptr);
            rt->Resolve();
            break;
        }
        case 5: {
            auto rt = cam->GetComponent<Post>()->m_mainRenderTexture;
            Graphics::SetRenderTarget(nullptr);
            cam->GetComponent<Post>()->OnRenderImage(rt.get(), nullptr);
            break;
        }
        case 6: {
            static float t = 0;
            t += 1.0f / 30;
            cam->transform()->SetPosition(Vector3(std::sin(t) * 0.5f, 4, -6));
            pipeline->RenderFog();
            break;
        }
        default:
            cam->Render();
            break;
        }
        GraphicsDevice::EndFrame();
    }
    state.counters["process_cpu_ms"] =
        (ProcessCpuMs() - cpuStart) / double(std::max<int64_t>(1, state.iterations()));
    static const char* kNames[] = {"depth map",
                                   "soft-shadow atlas",
                                   "fog bake",
                                   "main camera and post",
                                   "multisample resolve",
                                   "post image step",
                                   "fog bake, camera moving"};
    state.SetLabel(kNames[std::clamp(pass, 0, 6)]);
    Application::isPlaying = false;
    FrameRenderer::Uninstall();
    Application::Shutdown();
    GraphicsDevice::Shutdown();
}
BENCHMARK(BM_HeadlessPass1280)->DenseRange(0, 6)->Unit(benchmark::kMillisecond)->MinTime(1);

// What one more render target costs a frame, apart from its pixels: arg passes of a 64² copy, each
// into another target, finished once. The rasteriser draws each target's work before it takes the
// next, so every pass pays its threads' start and finish. A plain frame draws one target; a still
// High frame nine (scene, resolve, the two halvings, four blurs, composite), a moving one about 12.
void BM_RenderTargetPasses(benchmark::State& state) {
    const int passes = int(state.range(0));
    Application::Init();
    Screen::SetResolution(1280, 720);
    if (!GraphicsDevice::InitHeadless(1280, 720)) {
        state.SkipWithError("no headless GL");
        Application::Shutdown();
        return;
    }
    auto source = RenderTexture::GetTemporary(64, 64, 0);
    auto a = RenderTexture::GetTemporary(64, 64, 0);
    auto b = RenderTexture::GetTemporary(64, 64, 0);
    for (auto _ : state) {
        for (int i = 0; i < passes; ++i)
            Graphics::Blit(static_cast<Texture*>(source.get()), i % 2 ? b.get() : a.get());
        GraphicsDevice::EndFrame();
    }
    state.counters["us_per_pass"] = benchmark::Counter(
        double(passes), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    RenderTexture::ReleaseTemporary(source);
    RenderTexture::ReleaseTemporary(a);
    RenderTexture::ReleaseTemporary(b);
    Application::Shutdown();
    GraphicsDevice::Shutdown();
}
BENCHMARK(BM_RenderTargetPasses)->Arg(1)->Arg(9)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace
