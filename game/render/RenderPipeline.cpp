/*
 * Gathers the registered lights and turns them each frame into global shader values, a shadow map
 * and a fog texture. LateUpdate orders the lights around the main camera, writes the values and
 * marks the fog and shadow passes as pending. RenderPendingPasses draws what is pending, either
 * straight away when the screen is wanted or later from the before-draw hook. The targets and the
 * hook are made in Awake, and the fog keeps its last picture while a hash of its inputs is
 * unchanged.
 */
#include "game/render/RenderPipeline.h"

#include "engine/render/FrameRenderer.h"
#include "game/render/EnvironmentLight.h"
#include "game/render/MaterialSettings.h"
#include "game/render/PointLight.h"
#include "game/render/RenderTierManager.h"
#include "game/render/RimLight.h"
#include "game/render/SpotLight.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Window.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

namespace Grimward {

namespace {

// The fog is baked at a quarter of the screen.
int FogWidth() {
    // Never below one texel, even for a window under four pixels wide.
    return std::max(1, Screen::width / 4);
}
int FogHeight() {
    return std::max(1, Screen::height / 4);
}

// Brings a picked colour to roughly linear light: 0.5 becomes 0.25. Alpha is squared as well.
Color Squared(const Color& c) {
    return Color(c.r * c.r, c.g * c.g, c.b * c.b, c.a * c.a);
}
Color Times(const Color& c, float k) {
    return Color(c.r * k, c.g * k, c.b * k, c.a * k);
}

// Takes out every copy of the item and keeps the order of the rest; an item that is not listed
// changes nothing.
template <class T> void Remove(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// Distance from the camera, weighted up for lights behind it.
template <class T>
void SortByView(std::vector<T*>& list, const Vector3& eye, const Vector3& forward, float behind) {
    if (list.size() < 2) return;
    std::vector<std::pair<float, T*>> keyed;
    keyed.reserve(list.size());
    for (T* l : list) {
        const Vector3 d = l->transform()->position() - eye;
        // With a weight of 3, a light 5 units behind the camera counts as 15 and comes after one
        // 12 units ahead. A light exactly beside the camera has a dot product of 0 and is weighted
        // too.
        keyed.emplace_back(d.magnitude() * (Vector3::Dot(d, forward) > 0 ? 1.0f : behind), l);
    }
    // Stable: equal keys keep their registration order.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < list.size(); ++i) list[i] = keyed[i].second;
}

// A full-screen quad in clip space: the fog bake covers every pixel of its target.
std::shared_ptr<Mesh> FogQuad() {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "FogQuad";
    mesh->SetVertices({{-1, -1, 0}, {-1, 1, 0}, {1, -1, 0}, {1, 1, 0}});
    mesh->SetUVs({{0, 0}, {0, 1}, {1, 0}, {1, 1}});
    // Both triangles share the diagonal between corners 1 and 2.
    mesh->SetTriangles({0, 1, 2, 3, 2, 1});
    return mesh;
}

// Keeps the note in GetResolution to one per run, since that function may be called every frame.
bool s_warnedNoPipeline = false;

// Searches the scene only while no pipeline is remembered. It returns null without logging, so
// each caller decides whether a missing pipeline is an error.
RenderPipeline* FindPipeline() {
    if (RenderPipeline* kept = RenderPipeline::renderPipeline.get()) return kept;
    RenderPipeline* found = Object::FindObjectOfType<RenderPipeline>();
    RenderPipeline::renderPipeline = found;
    return found;
}

} // namespace

RenderPipeline* RenderPipeline::instance() {
    RenderPipeline* p = FindPipeline();
    if (!p) Debug::LogError(kMissingPipelineError);
    return p;
}

RenderTierManager* RenderPipeline::renderTier() {
    RenderPipeline* p = instance();
    if (!p) return nullptr;
    // Looked up on first use and then kept; the result is still null if the object carries no such
    // component.
    if (!p->m_renderTier) p->m_renderTier = p->GetComponent<RenderTierManager>();
    return p->m_renderTier.get();
}

// Screen size times the tier's scale, rounded down: 1920 × 1080 at 0.75 gives 1440 × 810. It asks
// FindPipeline instead of instance() because running without a pipeline is allowed here and means
// full size.
Resolution RenderPipeline::GetResolution() {
    float scale = 1;
    RenderPipeline* p = FindPipeline();
    RenderTierManager* tier = nullptr;
    if (p) {
        if (!p->m_renderTier) p->m_renderTier = p->GetComponent<RenderTierManager>();
        tier = p->m_renderTier.get();
    }
    if (tier) {
        scale = tier->resolutionScale;
    } else if (!s_warnedNoPipeline) {
        s_warnedNoPipeline = true;
        Debug::Log(kNoPipelineNote);
    }
    return {std::max(1, int(std::floor(float(Screen::width) * scale))),
            std::max(1, int(std::floor(float(Screen::height) * scale)))};
}

// The lists are static and hold plain pointers: objects may register before a pipeline exists, and
// must unregister before they are destroyed. Registering twice lists an object twice, and one
// Unregister removes both entries.
void RenderPipeline::Register(MaterialSettings* m) {
    m_sceneObjects.push_back(m);
}
void RenderPipeline::Unregister(MaterialSettings* m) {
    Remove(m_sceneObjects, m);
}
void RenderPipeline::Register(EnvironmentLight* l) {
    m_environment.push_back(l);
}
void RenderPipeline::Unregister(EnvironmentLight* l) {
    Remove(m_environment, l);
}
void RenderPipeline::Register(PointLight* l) {
    m_pointLights.push_back(l);
}
void RenderPipeline::Unregister(PointLight* l) {
    Remove(m_pointLights, l);
}
void RenderPipeline::Register(SpotLight* l) {
    m_spotLights.push_back(l);
}
void RenderPipeline::Unregister(SpotLight* l) {
    Remove(m_spotLights, l);
}

// Makes only what is still missing, so targets that already exist are kept.
void RenderPipeline::CreateTargets() {
    // Fog at a quarter of the screen, linear so the upscale stays smooth.
    if (!FogRT) FogRT = std::make_shared<RenderTexture>(FogWidth(), FogHeight(), 0);
    if (!shadowMapRT) shadowMapRT = std::make_shared<RenderTexture>(1024, 1024, 24);
    // The soft-shadow pass draws without a depth test: its atlas needs no depth buffer to clear.
    // The atlas only holds blurred shadows: at 512² a tile of the 3 × 3 grid still has 170² texels,
    // and every moving frame fills and blurs a quarter of what 1024² would cost.
    if (!shadowMapUVRT) shadowMapUVRT = std::make_shared<RenderTexture>(kAtlasSize, kAtlasSize, 0);
    if (!shadowMapUVblurredRT)
        shadowMapUVblurredRT = std::make_shared<RenderTexture>(kAtlasSize, kAtlasSize, 0);
    // Their memory is taken when a pass first draws into them: a run that draws nothing needs none.
    for (const auto& rt : {FogRT, shadowMapRT, shadowMapUVRT, shadowMapUVblurredRT})
        rt->SetWrapMode(TextureWrapMode::Clamp);
    // Depth is packed into two bytes: filtering would blend the packing.
    shadowMapRT->SetFilterMode(FilterMode::Point);
    if (!fogMesh) fogMesh = FogQuad();
}

void RenderPipeline::Awake() {
    Singleton<RenderPipeline>::Awake();
    CreateTargets();
    m_material = std::make_shared<Material>(Shader::Find("Hidden/CubeFogToUV"));
    Shader::SetGlobalTexture("_FogTex", FogRT);
    // A plain pointer beside the owning FogRT; it is valid only as long as that target lives.
    m_rtid = FogRT.get();
    Shader::SetGlobalTexture("_DepthMap", shadowMapRT);
    Shader::SetGlobalTexture("_ShadowMapBlurred", shadowMapUVblurredRT);
    shadowMapUVblurredRT->MarkRestoreExpected();
    // The hook captures this object, so OnDestroy has to remove it before the object goes.
    m_beforeDrawHook = FrameRenderer::AddBeforeDraw([this] { RenderPendingPasses(); }, 0);
}

void RenderPipeline::Start() {
    // With vertical sync off, the target frame rate below sets the pace.
    Window::SetVSync(false);
    Application::targetFrameRate = targetFPS;
    Screen::sleepTimeout = -1; // never sleep
}

void RenderPipeline::OnDestroy() {
    if (m_beforeDrawHook) FrameRenderer::RemoveBeforeDraw(m_beforeDrawHook);
    m_beforeDrawHook = 0;
    Singleton<RenderPipeline>::OnDestroy();
    // Cleared only if it points here: destroying a second pipeline leaves the remembered one in
    // place.
    if (renderPipeline.get() == this) renderPipeline = nullptr;
}

void RenderPipeline::LateUpdate() {
    AfterFrame();
}

void RenderPipeline::AfterFrame() {
    Camera* cam = Camera::main();
    // Without a main camera the shader values and the pending flags stay as the last frame left
    // them.
    if (!cam) return;
    const Vector3 eye = cam->transform()->position();
    const Vector3 forward = cam->transform()->forward();
    // The order decides what is drawn: the first spot light casts the shadow and the first four
    // point lights reach the shaders.
    SortByView(m_spotLights, eye, forward, 4.0f);
    SortByView(m_pointLights, eye, forward, 3.0f);

    // Has to run before the fog decision below, because it sets m_generateFog.
    ApplyEnvironment();

    // Black stops the last spot light from shining on after it has been unregistered.
    if (m_spotLights.empty())
        Shader::SetGlobalColor("_MainSpotColor", Color(0, 0, 0, 0));
    else
        m_spotLights.front()->SetupLight(shadowMapRT, shadowMapUVRT, shadowMapUVblurredRT);

    WritePointLights();
    WriteRimLight();

    bool fogDue = false;
    if (m_generateFog) {
        if (Application::isPlaying) {
            if (ForceFogRender) {
                ForceFogRender = false;
                fogDue = true;
            } else {
                fogDue = m_fogFrame == 0;
                // The counter runs 0, 1, 0, 1, so the fog is due every second frame. A forced bake
                // leaves it where it was.
                m_fogFrame = m_fogFrame == 1 ? 0 : m_fogFrame + 1;
            }
        } else {
            fogDue = true;
        }
    }
    // A due bake stays pending through frames that draw nothing, while the shadow flag is worked
    // out afresh every frame.
    m_fogPending = m_fogPending || fogDue;
    m_shadowPending = !m_spotLights.empty();
    if (FrameRenderer::screenWanted()) RenderPendingPasses();
}

// Each flag is cleared before its pass, so a second call in the same frame finds nothing to do.
// The fog goes first: what RenderShadow changes in this call reaches the fog at a later bake.
void RenderPipeline::RenderPendingPasses() {
    using Clock = std::chrono::steady_clock;
    if (m_fogPending) {
        m_fogPending = false;
        const auto start = Clock::now();
        RenderFog();
        fogPassSeconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    if (m_shadowPending) {
        m_shadowPending = false;
        const auto start = Clock::now();
        // The hook can run after LateUpdate, and the last spot light may have been disabled in
        // between.
        if (!m_spotLights.empty()) m_spotLights.front()->RenderShadow();
        shadowPassSeconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
}

void RenderPipeline::ApplyEnvironment() {
    // With no environment registered, the previous colours and fog mode stay in force.
    if (m_environment.empty()) return;
    // The one registered last wins, so a newly enabled environment overrides the earlier ones.
    const EnvironmentLight& env = *m_environment.back();
    if (env.fogSettings == FogSettings::AdvancedFog) {
        m_generateFog = true;
        Shader::EnableKeyword("ADVANCED_FOG");
    } else {
        m_generateFog = false;
        Shader::DisableKeyword("ADVANCED_FOG");
    }
    const Color sky = Squared(env.skyColor), horizon = Squared(env.horizonColor),
                ground = Squared(env.groundColor);
    Shader::SetGlobalColor("_SkyColor", Times(sky, env.intensity));
    Shader::SetGlobalColor("_HorizonColor", Times(horizon, env.intensity));
    Shader::SetGlobalColor("_GroundColor", Times(ground, env.intensity));
    Shader::SetGlobalColor("_GridLightColor", Times(Squared(env.gridLightColor), env.gridLightIntensity));
    Shader::SetGlobalFloat("_FogLightScattering", env.fogLightScattering);
    // The plain average of the three squared colours, then scaled: reds of 0.3, 0.2 and 0.1 give
    // 0.2 before intensity and fog scale.
    const Color mean = Times(Color(horizon.r + ground.r + sky.r, horizon.g + ground.g + sky.g,
                                   horizon.b + ground.b + sky.b, horizon.a + ground.a + sky.a),
                             1.0f / 3.0f * env.intensity * env.fogAmbientLightScale);
    RenderSettings::fogColor = mean;
    RenderSettings::fogDensity = env.fogDensity;
}

void RenderPipeline::WritePointLights() {
    static const char* kColors[4] = {"_ELightColor0", "_ELightColor1", "_ELightColor2", "_ELightColor3"};
    float px[4] = {}, py[4] = {}, pz[4] = {}, dx[4] = {}, dy[4] = {}, dz[4] = {};
    for (int i = 0; i < 4; ++i) {
        // A slot without a light is written as black at the origin, which also wipes a light that
        // held it last frame.
        Color c(0, 0, 0, 0);
        if (int(m_pointLights.size()) > i) {
            const LightInfo info = m_pointLights[size_t(i)]->GetLightInfo();
            px[i] = info.position.x, py[i] = info.position.y, pz[i] = info.position.z;
            dx[i] = info.direction.x, dy[i] = info.direction.y, dz[i] = info.direction.z;
            c = info.color;
        }
        Shader::SetGlobalColor(kColors[i], c);
    }
    // The shader gets one vector per axis: the x of all four lights together, then y, then z. Lane
    // i belongs to colour i.
    auto lanes = [](const float* v) { return Vector4(v[0], v[1], v[2], v[3]); };
    Shader::SetGlobalVector("_ELightPositionX", lanes(px));
    Shader::SetGlobalVector("_ELightPositionY", lanes(py));
    Shader::SetGlobalVector("_ELightPositionZ", lanes(pz));
    Shader::SetGlobalVector("_ELightDirectionX", lanes(dx));
    Shader::SetGlobalVector("_ELightDirectionY", lanes(dy));
    Shader::SetGlobalVector("_ELightDirectionZ", lanes(dz));
}

void RenderPipeline::WriteRimLight() {
    // Zeros are written so that a rim light that has gone leaves nothing behind.
    if (rimLights.empty()) {
        Shader::SetGlobalVector("_RimDirection", Vector4(0, 0, 0, 0));
        Shader::SetGlobalColor("_RimColor", Color(0, 0, 0, 0));
        return;
    }
    const RimLight& rim = *rimLights.front();
    const Vector3 f = rim.transform()->forward();
    Shader::SetGlobalVector("_RimDirection", Vector4(-f.x, -f.y, -f.z, 0));
    Shader::SetGlobalColor("_RimColor", Times(Squared(rim.color), rim.intensity));
}

// Hashes what the fog picture depends on, so equal inputs give equal values. An input added to the
// bake must be added here too, or the fog keeps showing the old picture when it changes. It reads
// the global shader values, so AfterFrame must have written them first.
uint64_t RenderPipeline::FogSignature(const Camera& cam) const {
    uint64_t h = 0xcbf29ce484222325ull;
    auto word = [&h](uint64_t w) { h = (h ^ w) * 0x100000001b3ull, h ^= h >> 29; };
    auto floats = [&word](const float* f, int n) {
        for (int i = 0; i < n; ++i) {
            uint32_t bits;
            // The raw bits are hashed, so the smallest change counts; 0 and -0 differ, which costs
            // at most a needless bake.
            std::memcpy(&bits, &f[i], sizeof bits);
            word(bits);
        }
    };
    auto vector = [&floats](const Vector4& v) { floats(&v.x, 4); };
    auto matrix = [&floats](const Matrix4x4& m) {
        float f[16];
        // Walks the matrix column by column: i = 6 reads row 2 of column 1.
        for (int i = 0; i < 16; ++i) f[i] = m(i % 4, i / 4);
        floats(f, 16);
    };
    const Matrix4x4 viewProjection = cam.projectionMatrix() * cam.worldToCameraMatrix();
    matrix(viewProjection);
    const Vector3 p = cam.transform()->position();
    const float view[] = {p.x, p.y, p.z, cam.nearClipPlane, cam.farClipPlane, float(flippedProjection)};
    floats(view, 6);
    static const char* kInputs[] = {
        "_MainSpotPosition", "_MainSpotDirection", "_MainSpotColor", "_ELightPositionX", "_ELightPositionY",
        "_ELightPositionZ",  "_ELightColor0",      "_ELightColor1",  "_ELightColor2",    "_ELightColor3"};
    for (const char* name : kInputs) vector(Shader::GetGlobalVector(name));
    matrix(Shader::GetGlobalMatrix("WorldToDepthMap"));
    const float values[] = {Shader::GetGlobalFloat("_ShadowRange"),
                            Shader::GetGlobalFloat("_FogLightScattering")};
    floats(values, 2);
    // The bake reads the depth map: a new depth picture is a new input.
    word(m_spotLights.empty() ? 0 : uint64_t(m_spotLights.front()->depthPasses()));
    // The light's address tells apart two spot lights that happen to have the same pass count.
    word(uint64_t(reinterpret_cast<uintptr_t>(m_spotLights.empty() ? nullptr : m_spotLights.front())));
    return h;
}

void RenderPipeline::RenderFog() {
    Camera* cam = Camera::main();
    if (!cam || !FogRT || !fogMesh || !m_material) return;
    // A window that changed its size: the fog follows at a quarter of the new screen.
    if (FogRT->width() != FogWidth() || FogRT->height() != FogHeight())
        FogRT->Resize(FogWidth(), FogHeight());
    // Counts the bakes asked for, whereas m_fogDraws counts those really drawn; the difference is
    // what the signature saved.
    ++m_fogBakes;
    // The bake draws the same picture while its inputs stand still (the hub's backdrop): keep it.
    const uint64_t signature = FogSignature(*cam);
    // A matching signature is not enough: a target that is not created holds no picture to keep.
    if (signature == m_fogSignature && FogRT->IsCreated()) return;
    m_fogSignature = signature;
    ++m_fogDraws;
    if (!m_buf) m_buf = std::make_shared<CommandBuffer>("Bake Fog");
    m_buf->SetRenderTarget(FogRT);
    m_buf->ClearRenderTarget(true, true, Color(0, 0, 0, 0));
    // The inverse of projection times view leads from clip space, where the quad lies, back to
    // world space.
    m_buf->SetGlobalMatrix("_ViewToWorldMatrix",
                           (cam->projectionMatrix() * cam->worldToCameraMatrix()).inverse());
    const Vector3 p = cam->transform()->position();
    m_buf->SetGlobalVector("_MainCameraPosition", Vector4(p.x, p.y, p.z, 1));
    m_buf->SetGlobalVector("_ProjectionParams", Vector4(float(flippedProjection), cam->nearClipPlane,
                                                        cam->farClipPlane, 1 / cam->farClipPlane));
    m_buf->DrawMesh(fogMesh, Matrix4x4::identity, m_material);
    m_buf->Execute();
    // The buffer is reused, so without this the next bake would replay these commands before its
    // own.
    m_buf->Clear();
}

} // namespace Grimward
