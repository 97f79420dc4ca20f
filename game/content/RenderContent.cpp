/*
 * Sets up the look of a scene: procedural lens textures, lit materials, lamps, spot lights, fog,
 * trails and camera effects. BuildMainScene makes the render pipeline and the music; LightBattle
 * and LightSet then dress one object tree each, using the smaller helpers. Both add the
 * environment first, then lights and materials, and the camera last. The material helpers mark
 * renderers with components, and those marks stop a later pass from setting up the same renderer
 * twice.
 */
#include "game/content/RenderContent.h"
#include "game/content/MusicContent.h"
#include "game/render/DrawFarplaneQuad.h"
#include "game/render/DustStorm.h"
#include "game/render/EnvironmentLight.h"
#include "game/render/MaterialSettings.h"
#include "game/render/Post.h"
#include "game/render/PreShade.h"
#include "game/render/RenderPipeline.h"
#include "game/render/RenderTierManager.h"
#include "game/render/RimLight.h"
#include "game/render/SceneRenderSettings.h"
#include "game/render/SpotLight.h"
#include "game/render/Trail.h"

#include "game/app/GameState.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace Grimward::RenderContent {

namespace {

constexpr const char* kLitShader = "Grimward/Lit";

// Clamping comes first because converting an out-of-range float to uint8_t is undefined. Adding
// 0.5 rounds to nearest: 0.5 becomes 127.5, then 128.
uint8_t Byte(float v) {
    return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Calls the value function once per colour channel, with channel 0, 1 and 2 for red, green and
// blue; alpha is fixed at 255.
std::shared_ptr<Texture> Procedural(int size, float (*value)(float u, float v, int channel)) {
    auto tex = std::make_shared<Texture2D>(size, size);
    std::vector<Color32> px(size_t(size * size));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Samples at pixel centres, so the picture is symmetric: with size 128, u runs from
            // about 0.004 to 0.996 and never reaches 0 or 1.
            const float u = (float(x) + 0.5f) / float(size), v = (float(y) + 0.5f) / float(size);
            px[size_t(y * size + x)] =
                Color32(Byte(value(u, v, 0)), Byte(value(u, v, 1)), Byte(value(u, v, 2)), 255);
        }
    tex->SetPixels32(px);
    // Clamping keeps filtering at one border from blending in the opposite one.
    tex->SetWrapMode(TextureWrapMode::Clamp);
    tex->Apply();
    return tex;
}

// Dark corners, untouched centre.
float VignetteValue(float u, float v, int) {
    const float dx = (u - 0.5f) * 1.6f, dy = (v - 0.5f) * 1.9f;
    const float r2 = dx * dx + dy * dy;
    // The centre gives 1.08, clamped to 1, and stays at 1 until r2 passes about 0.145. At a corner
    // r2 is about 1.54, which gives 0.23 and is raised to the floor of 0.45, so corners are dimmed
    // but not black.
    return std::clamp(1.08f - 0.55f * r2, 0.45f, 1.0f);
}

// A few soft smudges and a faint film: only what the glow lights up shows.
float DirtValue(float u, float v, int channel) {
    struct Blob {
        float x, y, r, k;
    };
    static const Blob blobs[] = {{0.18f, 0.72f, 0.12f, 0.5f}, {0.8f, 0.25f, 0.16f, 0.4f},
                                 {0.62f, 0.8f, 0.08f, 0.6f},  {0.35f, 0.2f, 0.1f, 0.35f},
                                 {0.9f, 0.7f, 0.07f, 0.5f},   {0.5f, 0.5f, 0.3f, 0.15f}};
    float d = 0.06f;
    for (const Blob& b : blobs) {
        const float dx = u - b.x, dy = v - b.y;
        // Each blob adds its full k at its centre and about 0.37 of k at distance r. Blobs overlap
        // by adding up, which is why the sum is capped below.
        d += b.k * std::exp(-(dx * dx + dy * dy) / (b.r * b.r));
    }
    // Blue keeps its full value while green and red are reduced, which gives the dirt a cool tint.
    // The cap is applied before the tint, so red cannot pass 0.85.
    const float tint = channel == 2 ? 1.0f : channel == 1 ? 0.92f : 0.85f;
    return std::min(1.0f, d) * tint;
}

// The inverse of the squaring that AddEnvironment does for its fog colour, after scaling by k.
// Negative channels are raised to zero first, since their root would be NaN.
Color Sqrt(const Color& c, float k) {
    return Color(std::sqrt(std::max(0.0f, c.r * k)), std::sqrt(std::max(0.0f, c.g * k)),
                 std::sqrt(std::max(0.0f, c.b * k)), 1);
}

} // namespace

// Contains the soft shadow layer as well as the default one, so objects moved to that layer still
// cast.
int ShadowCasterMask() {
    return (1 << LayerMask::Default) | SoftShadowMask();
}

int SoftShadowMask() {
    const int layer = LayerMask::NameToLayer(SpotLight::kBlurredLayer);
    // A negative layer number means the name was not found. Shifting by it would be undefined, so
    // bit 8 stands in.
    return layer >= 0 ? 1 << layer : 1 << 8;
}

void RegisterTextures() {
    Resources::Register<Texture>("Post/LensDirt", [] { return Procedural(128, &DirtValue); });
    Resources::Register<Texture>("Post/Vignette", [] { return Procedural(128, &VignetteValue); });
}

GameObject* BuildPipeline() {
    // Registered before the components are added, so a lookup they make can already find the
    // textures.
    RegisterTextures();
    GameObject* go = GameObject::Create("RenderPipeline");
    go->AddComponent<RenderTierManager>();
    go->AddComponent<RenderPipeline>();
    return go;
}

// Returns one lit copy per source material, so renderers that shared a material still share one
// afterwards. The copy is taken on first use: later edits to the source do not reach it, and edits
// to the copy show on each renderer using it.
std::shared_ptr<Material> LitMaterial(const std::shared_ptr<Material>& standard) {
    if (!standard) return nullptr;
    static std::map<const Material*, std::pair<std::weak_ptr<Material>, std::shared_ptr<Material>>> cache;
    auto& entry = cache[standard.get()];
    // The key is only an address, and a new material may get the address of a destroyed one. The
    // weak pointer tells them apart without keeping the source alive; on a mismatch the copy is
    // made anew.
    if (entry.first.expired() || entry.first.lock() != standard || !entry.second) {
        entry.first = standard;
        entry.second = std::make_shared<Material>(*standard);
        entry.second->shader = Shader::Find(kLitShader);
    }
    return entry.second;
}

// Swaps Standard materials for their lit copies and attaches per-renderer settings. Renderers
// already on the lit shader keep their material but still get settings; other shaders are left
// alone.
void MakeLit(GameObject* root, bool softShadows, int uvID) {
    if (!root) return;
    for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>(true)) {
        auto m = r->sharedMaterial();
        if (!m || !m->shader || (m->shader->name() != "Standard" && m->shader->name() != kLitShader))
            continue;
        if (m->shader->name() == "Standard") r->SetSharedMaterial(LitMaterial(m));
        // A second call leaves existing settings as they are, so the first call's softShadows and
        // uvID hold.
        if (r->GetComponent<MaterialSettings>() || r->GetComponent<PreShade>()) continue;
        auto* settings = r->gameObject()->AddComponent<MaterialSettings>();
        settings->BlurShadows = softShadows;
        settings->uvID = uvID;
    }
}

// Gives small parts their own pre-shaded material and returns how many it changed. It takes only
// Standard materials, so it must run before MakeLit, which would already have replaced them.
int PreShadeDetails(GameObject* root, float maxSize) {
    if (!root) return 0;
    int count = 0;
    for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>(true)) {
        auto m = r->sharedMaterial();
        if (!m || !m->shader || m->shader->name() != "Standard") continue;
        if (r->GetComponent<MaterialSettings>() || r->GetComponent<PreShade>()) continue;
        const Vector3 size = r->bounds().size();
        // The longest side decides, and the limit is exclusive: with maxSize 0.3, a part 0.29 long
        // is taken and one 0.3 long is not.
        if (std::max({size.x, size.y, size.z}) >= maxSize) continue;
        // A fresh copy for each renderer, outside the LitMaterial cache, so the keyword does not
        // reach other users of the source material.
        auto pre = std::make_shared<Material>(*m);
        pre->shader = Shader::Find(kLitShader);
        pre->EnableKeyword("PRE_SHADE");
        r->SetSharedMaterial(pre);
        r->gameObject()->AddComponent<PreShade>();
        ++count;
    }
    return count;
}

// The two end points are children of the mover and travel with it, while the ribbon object sits
// under the world, so the mover does not drag it along. Returns null when either object is
// missing.
Trail* AddTrail(GameObject* world, Transform* mover, const Vector3& fromLocal, const Vector3& toLocal,
                const Color& color, float lifetime) {
    if (!world || !mover) return nullptr;
    GameObject* from = GameObject::Create("TrailFrom", mover);
    from->transform()->SetLocalPosition(fromLocal);
    GameObject* to = GameObject::Create("TrailTo", mover);
    to->transform()->SetLocalPosition(toLocal);
    GameObject* go = GameObject::Create("Trail", world->transform());
    go->SetActive(false);                 // set up before it first runs
    go->layer = LayerMask::TransparentFX; // a see-through ribbon casts no shadow
    go->transform()->SetPosition(Vector3::zero);
    go->transform()->SetRotation(Quaternion::identity);
    go->transform()->SetLocalScale(Vector3::one);
    go->AddComponent<MeshFilter>();
    auto ribbon = std::make_shared<Material>(Shader::Find("Grimward/Trail"));
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(ribbon);
    auto* trail = go->AddComponent<Trail>();
    trail->trailFrom = from->transform();
    trail->trailTo = to->transform();
    trail->lifetime = lifetime;
    trail->minDistance = 0.15f;
    trail->startColor = color;
    // Same colour with zero alpha, so the ribbon fades out without shifting hue.
    trail->endColor = Color(color.r, color.g, color.b, 0);
    go->SetActive(true);
    return trail;
}

PointLight* AddLamp(Transform* parent, const Vector3& localPosition, const Color& color, float intensity,
                    PointLight::LightMode mode) {
    GameObject* go = GameObject::Create("Lamp", parent);
    go->transform()->SetLocalPosition(localPosition);
    // This sets the world rotation, so a tilted parent does not tip the lamp when it is made.
    go->transform()->SetRotation(Quaternion::Euler(90, 0, 0)); // shining down
    auto* lamp = go->AddComponent<PointLight>();
    lamp->color = color;
    lamp->intensity = intensity;
    lamp->m_intensity = intensity;
    lamp->lightMode = mode;
    // The range runs from 55% of the given intensity up to the full value: 2 gives 1.1 to 2.
    lamp->minIntensity = intensity * 0.55f;
    lamp->maxIntensity = intensity;
    return lamp;
}

// The root must not be null. Scene settings and environment light receive the same colours and fog
// density, so a change to one must be matched in the other.
EnvironmentLight* AddEnvironment(GameObject* root, const Look& look) {
    auto* settings = root->AddComponent<SceneRenderSettings>();
    settings->fog = true;
    settings->fogDensity = look.fogDensity;
    settings->mode = AmbientLightMode::Trilight;
    settings->marsSkyColor = look.sky;
    settings->marsHorizonColor = look.horizon;
    settings->marsGroundColor = look.ground;
    // The mean of the squared sky and horizon colours. With the Sqrt factors in LightSet, 2.2 and
    // 1.4, it comes to 1.8 times the ambient colour: 0.1 gives 0.18.
    settings->fogColor = Color((look.sky.r * look.sky.r + look.horizon.r * look.horizon.r) / 2,
                               (look.sky.g * look.sky.g + look.horizon.g * look.horizon.g) / 2,
                               (look.sky.b * look.sky.b + look.horizon.b * look.horizon.b) / 2, 1);
    auto* env = root->AddComponent<EnvironmentLight>();
    env->skyColor = look.sky;
    env->horizonColor = look.horizon;
    env->groundColor = look.ground;
    env->intensity = look.intensity;
    env->fogDensity = look.fogDensity;
    env->fogLightScattering = look.fogScattering;
    // An empty or reversed range means no dust. The storm needs pointers to both the settings and
    // the environment light, so it is made after them.
    if (look.dust.y > look.dust.x) {
        auto* dust = root->AddComponent<DustStorm>();
        dust->range = look.dust;
        dust->frequency = 0.12f;
        dust->seed = 3.7f;
        dust->renderSettings = settings;
        dust->envLight = env;
    }
    GameObject* rimGo = GameObject::Create("RimLight", root->transform());
    rimGo->transform()->SetRotation(Quaternion::Euler(15, 180, 0));
    auto* rim = rimGo->AddComponent<RimLight>();
    rim->color = look.rim;
    rim->intensity = 0.6f;
    return env;
}

// Both points are in the parent's space, or in world space when there is no parent. The light
// carries its own Camera, which code searching for the view camera must skip.
SpotLight* AddSpotLight(Transform* parent, const Vector3& localPosition, const Vector3& lookAtLocal,
                        const Color& color, float intensity, float cone, float range) {
    GameObject* go = GameObject::Create("SpotLight", parent);
    go->transform()->SetLocalPosition(localPosition);
    // LookAt takes a world point, hence the conversion. The position is set beforehand because the
    // direction is measured from it.
    const Vector3 target = parent ? parent->TransformPoint(lookAtLocal) : lookAtLocal;
    go->transform()->LookAt(target);
    auto* cam = go->AddComponent<Camera>();
    cam->nearClipPlane = 0.5f;
    auto* spot = go->AddComponent<SpotLight>();
    spot->color = color;
    spot->intensity = intensity;
    spot->cone = cone;
    spot->shadowRange = range;
    spot->ShadowLayer = ShadowCasterMask();
    spot->BlurUVlayer = SoftShadowMask();
    if (cam->enabled()) cam->SetEnabled(false);
    return spot;
}

// Existing effect components are reused, so repeated calls do not stack them, but the tag and the
// values below are written again each time.
void DressMainCamera(GameObject* camera) {
    if (!camera) return;
    camera->tag = "MainCamera";
    Post* post = camera->GetComponent<Post>();
    if (!post) post = camera->AddComponent<Post>();
    // Rooms keep their dark corners readable: only the deepest blacks are cut.
    post->preGradeOffset = -0.012f;
    // Glow for lamps and shots, not for every lit shoulder.
    post->GlowIntensity = 0.6f;
    if (!camera->GetComponent<DrawFarplaneQuad>()) camera->AddComponent<DrawFarplaneQuad>();
}

// Without a hero the world still gets its environment and camera effects, but no spot light or
// trail. Only cameras already tagged as main are dressed.
void LightBattle(GameObject* world, Transform* hero) {
    if (!world) return;
    Look look;
    look.sky = Color(0.34f, 0.4f, 0.5f, 1);
    look.horizon = Color(0.27f, 0.3f, 0.36f, 1);
    look.ground = Color(0.17f, 0.16f, 0.16f, 1);
    look.fogDensity = 0.018f;
    look.dust = Vector2(0.014f, 0.024f);
    AddEnvironment(world, look);
    if (hero) {
        // Above and behind the hero, lighting the fight ahead: every body there casts its shadow.
        AddSpotLight(hero, Vector3(0.8f, 8.5f, -4.5f), Vector3(0, 0, 5), Color(1, 0.93f, 0.82f, 1), 160, 64,
                     26);
        MakeLit(hero->gameObject(), true);
        // A short, faint after-image of the running hero: it reads the speed of a slide or a dash
        // without drawing a stripe along the path.
        AddTrail(world, hero, Vector3(0, 0.55f, -0.1f), Vector3(0, 1.35f, -0.1f), Color(0.55f, 0.8f, 1, 0.1f),
                 0.15f);
    }
    for (Camera* cam : world->GetComponentsInChildren<Camera>(true))
        if (cam->gameObject()->CompareTag("MainCamera")) DressMainCamera(cam->gameObject());
}

// Replaces a set's plain lighting with this renderer's own, deriving the environment from the
// ambient colour.
void LightSet(GameObject* root, const Color& fogColor, float fogDensity, const Color& ambient) {
    if (!root) return;
    Look look;
    look.sky = Sqrt(ambient, 2.2f);
    look.horizon = Sqrt(ambient, 1.4f);
    look.ground = Sqrt(ambient, 0.7f);
    look.fogDensity = fogDensity * 0.7f;
    // The range is centred on 0.7 of the given density, the same value as the steady fog above. A
    // density of zero makes both ends equal, so no dust is added.
    look.dust = Vector2(fogDensity * 0.55f, fogDensity * 0.85f);
    (void)fogColor; // the environment's own mean colour is the fog: the set's colours feed it
    AddEnvironment(root, look);
    bool hasSpot = false;
    for (Light* l : root->GetComponentsInChildren<Light>(true)) {
        if (l->type == LightType::Point) {
            auto* lamp = l->gameObject()->AddComponent<PointLight>();
            lamp->color = l->color;
            lamp->intensity = lamp->m_intensity = l->intensity * 4;
            l->transform()->SetRotation(Quaternion::Euler(90, 0, 0));
        } else if (l->type == LightType::Spot && !hasSpot) {
            // Only the first spot light found gets a SpotLight; further ones fall through
            // untouched.
            hasSpot = true;
            Transform* t = l->transform();
            // Zero offset and a target one unit ahead keep the original light's place and aim. The
            // floors widen narrow lights: angle 30 and range 5 become 40 and 12, while 50 and 10
            // become 50 and 20.
            AddSpotLight(t, Vector3::zero, Vector3(0, 0, 1), l->color, l->intensity * 60,
                         std::max(40.0f, l->spotAngle), std::max(12.0f, l->range * 2));
        } else if (l->type == LightType::Directional) {
            // The settings exist because AddEnvironment ran earlier. With several directional
            // lights, the last one found becomes the sun.
            if (auto* settings = root->GetComponent<SceneRenderSettings>()) settings->sun = l;
        }
    }
    if (!hasSpot)
        AddSpotLight(root->transform(), Vector3(-2, 10, 0), Vector3(0, 0, 7), Color(0.85f, 0.92f, 1, 1), 180,
                     70, 30);
    // Visors, strips and small parts: one colour each is all they show.
    PreShadeDetails(root, 0.3f);
    // Takes what the pre-shading pass left; the PreShade component keeps the small parts out of
    // it.
    MakeLit(root, false);
    if (Camera* cam = root->GetComponentInChildren<Camera>(true)) {
        // The spot light's own camera is not the view.
        for (Camera* c : root->GetComponentsInChildren<Camera>(true))
            if (!c->GetComponent<SpotLight>()) cam = c;
        DressMainCamera(cam->gameObject());
    }
}

void BuildMainScene(GameState& root) {
    BuildPipeline();
    MusicContent::Build(root);
}

} // namespace Grimward::RenderContent
