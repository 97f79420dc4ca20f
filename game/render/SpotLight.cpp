/*
 * Publishes a spot light's parameters to the shaders and renders its shadows in two forms: a depth
 * map seen from the light, and an atlas of blurred shadows with tiles for soft-shadow objects.
 * SetupLight supplies the textures and matrices and so comes before RenderShadow, which draws the
 * depth map, sorts the lit objects, lays out the tiles and then fills and blurs the atlas. Each
 * pass is skipped while a hash of its inputs is unchanged, so a new input that affects a pass must
 * also enter its signature.
 */
#include "game/render/SpotLight.h"
#include "game/render/MaterialSettings.h"
#include "game/render/RenderPipeline.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Grimward {

namespace {
// The game's layer for soft-shadow candidates.
constexpr int kBlurredShadowsLayer = 8;

// Word-wise mixing: cheap enough to run over every caster each frame.
struct Signature {
    uint64_t h = 0xcbf29ce484222325ull;
    // Multiplication carries a changed bit only upwards; the shift folds the high bits back into
    // the low ones.
    void Word(uint64_t w) { h = (h ^ w) * 0x100000001b3ull, h ^= h >> 29; }
    void Floats(const float* f, int n) {
        for (int i = 0; i < n; ++i) {
            uint32_t bits;
            // Hashes the bit pattern, so even the smallest change counts, and 0 and -0 differ.
            std::memcpy(&bits, &f[i], sizeof bits);
            Word(bits);
        }
    }
    void Matrix(const Matrix4x4& m) {
        float f[16];
        for (int i = 0; i < 16; ++i) f[i] = m(i % 4, i / 4);
        Floats(f, 16);
    }
};

// Never equal to a real signature: the next pass draws.
uint64_t s_alwaysDraw = 1;

void NameLayers() {
    // Names the layer only if no layer has that name yet.
    if (LayerMask::NameToLayer(SpotLight::kBlurredLayer) < 0)
        LayerMask::SetLayerName(kBlurredShadowsLayer, SpotLight::kBlurredLayer);
}
} // namespace

void SpotLight::OnEnable() {
    RenderPipeline::Register(this);
    SetUp();
}

void SpotLight::OnDisable() {
    RenderPipeline::Unregister(this);
}

void SpotLight::SetUp() {
    NameLayers();
    m_renderDepthShader = Shader::Find("Hidden/RenderDepth");
    m_renderUVShadow = Shader::Find("Hidden/RenderUVShadow");
    auto blur = Shader::Find("Hidden/BlurUVShadow");
    if (!m_renderDepthShader->isSupported() || !m_renderUVShadow->isSupported() || !blur->isSupported())
        Debug::LogError(kMissingShaderError);
    m_materialBlur = std::make_shared<Material>(blur);
    m_ShadowCamera = GetComponent<Camera>();
    if (m_ShadowCamera) {
        m_ShadowCamera->clearFlags = CameraClearFlags::SolidColor;
        m_ShadowCamera->backgroundColor = Color(0, 0, 0, 0);
        m_ShadowCamera->farClipPlane = shadowRange;
        m_ShadowCamera->fieldOfView = cone;
        m_ShadowCamera->allowMSAA = false;
        // The camera component stays off; RenderShadow renders through it explicitly.
        m_ShadowCamera->SetEnabled(false);
    }
    toUv = Matrix4x4::identity;
    // Scale and offset of one half take clip coordinates from -1..1 to 0..1. The offset sits in
    // the last column and is multiplied by w, so the mapping still holds after the perspective
    // divide.
    toUv(0, 0) = toUv(1, 1) = toUv(2, 2) = 0.5f;
    toUv(0, 3) = toUv(1, 3) = toUv(2, 3) = 0.5f;
}

// Follows the light's axis to the plane y = 0 and returns the hit point's x and z, the squared
// radius of the cone there and a distance falloff. A light 3 units up, pointing straight down with
// a 90 degree cone, has t = 3 and a radius of about 3, giving (x, z, about 9, 0.1).
Vector4 SpotLight::IndirectSpot(const Vector3& p, const Vector3& f, float fieldOfView) {
    // A light that never reaches the ground plane has no pool there.
    constexpr float kEpsilon = 1e-4f;
    if (f.y >= -kEpsilon) return Vector4(0, 0, 0, 0);
    const float t = -p.y / f.y;
    const Vector3 h = p + f * t;
    // 0.01745 converts degrees to radians; half the angle is used because the radius is measured
    // from the axis.
    const float g = std::tan(fieldOfView * 0.5f * 0.01745f);
    const float r = t * g;
    return Vector4(h.x, h.z, r * r, 1 / (t * t + 1));
}

void SpotLight::SetupLight(std::shared_ptr<RenderTexture> depth, std::shared_ptr<RenderTexture> uvShadows,
                           std::shared_ptr<RenderTexture> blurredShadows) {
    shadowMap = std::move(depth);
    shadowMapUV = std::move(uvShadows);
    shadowMapUVblurred = std::move(blurredShadows);
    if (!buf) buf = std::make_shared<CommandBuffer>("Blur Shadows");
    // The buffer is reused, so the old blit must go before one for the current textures is
    // recorded. If either texture is null it stays empty.
    buf->Clear();
    if (shadowMapUV && shadowMapUVblurred) buf->Blit(shadowMapUV, shadowMapUVblurred, m_materialBlur, 0);

    const Vector3 p = transform()->position();
    const Vector3 f = transform()->forward();
    float fov = cone;
    // Without a shadow camera the matrix stays identity, and the cone field serves as the angle.
    Matrix4x4 worldToLight = Matrix4x4::identity;
    if (m_ShadowCamera) {
        m_ShadowCamera->farClipPlane = shadowRange;
        m_ShadowCamera->fieldOfView = cone;
        m_ShadowCamera->targetTexture = shadowMap;
        fov = m_ShadowCamera->fieldOfView;
        worldToLight = m_ShadowCamera->projectionMatrix() * m_ShadowCamera->worldToCameraMatrix();
    }
    Shader::SetGlobalMatrix("WorldToLight", worldToLight);
    // toUv goes on the left because it acts on the projected position.
    Shader::SetGlobalMatrix("WorldToDepthMap", toUv * worldToLight);
    Shader::SetGlobalVector("_MainSpotPosition", Vector4(p.x, p.y, p.z, 0));
    Shader::SetGlobalVector("_MainSpotDirection", Vector4(f.x, f.y, f.z, 0));
    // The colour is squared before the intensity is applied, as SceneRenderSettings does for
    // ambient colours.
    Shader::SetGlobalColor("_MainSpotColor",
                           Color(color.r * color.r * intensity, color.g * color.g * intensity,
                                 color.b * color.b * intensity, color.a * color.a * intensity));
    Shader::SetGlobalFloat("_ShadowRange", shadowRange);
    Shader::SetGlobalFloat("_ShadowBias", bias);
    // Carries the sum of both biases, not normalBias alone.
    Shader::SetGlobalFloat("_ShadowNormalBias", bias + normalBias);
    Shader::SetGlobalVector("_IndirrectSpot", IndirectSpot(p, f, fov));
}

// Hashes what a shadow pass over the masked layers depends on: the light's camera and biases, then
// each active renderer's identity, mesh and pose. Content that cannot be tracked yields a fresh
// number instead, which forces the caller to draw.
uint64_t SpotLight::PassSignature(int mask) const {
    Signature s;
    if (m_ShadowCamera) {
        s.Matrix(m_ShadowCamera->projectionMatrix() * m_ShadowCamera->worldToCameraMatrix());
        const Vector3 p = transform()->position();
        const float light[] = {p.x, p.y, p.z, shadowRange, bias, normalBias};
        s.Floats(light, 6);
    }
    for (Renderer* r : Renderer::activeRenderers()) {
        if (!r->isActiveAndEnabled() || ((1 << r->gameObject()->layer) & mask) == 0) continue;
        const auto* filter = dynamic_cast<MeshRenderer*>(r) ? r->GetComponent<MeshFilter>() : nullptr;
        // Particles, lines and trails build their meshes as they draw: they change every frame.
        if (!filter) return ++s_alwaysDraw;
        const Mesh* mesh = filter->sharedMesh.get();
        s.Word(uint64_t(reinterpret_cast<uintptr_t>(r)));
        s.Word(uint64_t(reinterpret_cast<uintptr_t>(mesh)));
        // The version catches a mesh edited in place, which its address would not show.
        s.Word(mesh ? mesh->version() : 0);
        // The world pose follows from the local poses up the chain: their change stamps tell.
        for (const Transform* t = r->transform(); t; t = t->parent()) {
            // The address goes in beside the stamp, so a new parent changes the hash even if its
            // stamp happens to be equal.
            s.Word(uint64_t(reinterpret_cast<uintptr_t>(t)));
            s.Word(t->changeStamp());
        }
    }
    // Queued draws are not hashed; a single one on a masked layer forces a redraw.
    for (const auto& q : Graphics::queuedDraws())
        if (((1 << q.layer) & mask) != 0) return ++s_alwaysDraw;
    return s.h;
}

// Refreshes the depth map if needed, then the atlas. The order matters: the atlas signature builds
// on the depth signature, and Classify must have chosen the candidates before their tiles can be
// hashed.
void SpotLight::RenderShadow() {
    bool depthDrawn = false;
    if (m_ShadowCamera && shadowMap) {
        const uint64_t signature = PassSignature(ShadowLayer);
        // A texture that is not created holds no earlier picture to reuse, even when the signature
        // matches.
        if (signature != m_depthSignature || !shadowMap->IsCreated()) {
            m_ShadowCamera->targetTexture = shadowMap;
            m_ShadowCamera->cullingMask = ShadowLayer;
            m_ShadowCamera->RenderWithShader(m_renderDepthShader, "");
            m_depthSignature = signature;
            depthDrawn = true;
            ++m_depthPasses;
        }
    }
    // Outside play mode only the depth map is refreshed; layers, modes and tiles stay as they are.
    if (!Application::isPlaying) return;
    Camera* main = Camera::main();
    if (main && m_ShadowCamera)
        Classify(main->CalculateFrustumPlanes(), m_ShadowCamera->CalculateFrustumPlanes());
    // Without candidates the atlas is not read: its passes are skipped.
    if (shadows != LightShadows::Soft || !m_ShadowCamera || !shadowMapUV || m_candidates.empty()) {
        // Forgets the last atlas, so it is drawn again when candidates return, even if they are
        // the same ones.
        m_atlasSignature = 0;
        return;
    }
    Signature s;
    // Ties the atlas to the depth pass, so a moved light redraws both.
    s.Word(m_depthSignature);
    // Taken after Classify, since SetupRenderer has by then received each candidate's layer and
    // tile.
    s.Word(PassSignature(BlurUVlayer));
    for (const MaterialSettings* m : m_candidates) {
        const Vector4 uv = m->bakedUV();
        // Reads the four floats in a row starting at x. An object whose tile moved needs a redraw
        // even if nothing else changed.
        s.Floats(&uv.x, 4);
    }
    // depthDrawn covers a depth map redrawn under an unchanged signature because its texture was
    // not created.
    if (!depthDrawn && s.h == m_atlasSignature && shadowMapUVblurred && shadowMapUVblurred->IsCreated())
        return;
    m_atlasSignature = s.h;
    ++m_atlasPasses;
    m_ShadowCamera->targetTexture = shadowMapUV;
    m_ShadowCamera->cullingMask = BlurUVlayer;
    m_ShadowCamera->RenderWithShader(m_renderUVShadow, "");
    // Restores the target that SetupLight gave the camera.
    m_ShadowCamera->targetTexture = shadowMap;
    if (!buf) return;
    // Only the tiles in use are read: the blur covers them and leaves the rest of the atlas.
    const int size = shadowMapUVblurred ? shadowMapUVblurred->width() : 0;
    Graphics::SetRenderTarget(shadowMapUVblurred.get());
    // The scissor stays in force until it is disabled, so it must be switched off after the blur
    // or later draws would be cut to this region.
    Graphics::EnableScissorRect(AtlasRegion(m_tileCount, m_gridSize, size));
    buf->Execute();
    Graphics::DisableScissorRect();
    Graphics::SetRenderTarget(nullptr);
}

// Returns the corner of the atlas that holds the used tiles. With 5 tiles in a grid of 4 and a
// size of 512, there are 2 columns and 4 rows: the width is 256 + 2 = 258 and the height 512 + 2
// is capped at 512.
Rect SpotLight::AtlasRegion(int tiles, int gridSize, int size) {
    if (tiles <= 0 || gridSize <= 0) return Rect(0, 0, 0, 0);
    // Tile t sits at column t div n, row t mod n; the blur reaches two texels past a tile.
    const int columns = std::min(gridSize, (tiles + gridSize - 1) / gridSize);
    const int rows = std::min(gridSize, tiles);
    const int w = std::min(size, int(std::ceil(float(size) * float(columns) / float(gridSize))) + 2);
    const int h = std::min(size, int(std::ceil(float(size) * float(rows) / float(gridSize))) + 2);
    return Rect(0, 0, float(w), float(h));
}

// Gives every registered object one of three modes: no spot light when it is outside the camera's
// or the light's frustum, a blurred shadow when both light and object ask for it, and otherwise
// the depth map. Candidates get their renderer setup later, in LayOutAtlas, once their tiles are
// known.
void SpotLight::Classify(const std::array<Plane, 6>& view, const std::array<Plane, 6>& light) {
    const bool soft = shadows == LightShadows::Soft;
    const Vector4 zero(0, 0, 0, 0);
    m_candidates.clear();
    for (MaterialSettings* m : RenderPipeline::m_sceneObjects) {
        const Bounds b = m->bounds();
        const bool inBoth = Camera::TestPlanesAABB(view, b) && Camera::TestPlanesAABB(light, b);
        if (!inBoth)
            m->SetupRenderer(kDefaultLayer, MaterialSpotMode::NoSpot, zero);
        else if (soft && m->BlurShadows)
            m_candidates.push_back(m);
        else
            m->SetupRenderer(kDefaultLayer, MaterialSpotMode::DepthShadow, zero);
    }
    // Runs for an empty list too, so the blend and the list hash keep up.
    if (soft) LayOutAtlas(Time::unscaledDeltaTime);
}

// Hands out atlas tiles: candidates with the same uvID share one, while each with -1 gets its own.
// Sorted ids -1, -1, 3, 3, 5 take tiles 0, 1, 2, 2, 3, so 4 tiles need a grid of at least 2 × 2.
void SpotLight::LayOutAtlas(float unscaledDelta) {
    // Brings equal ids together, which the comparison with the previous id relies on. The stable
    // sort keeps registration order among equals, so tiles and the list hash do not change from
    // frame to frame without cause.
    std::stable_sort(m_candidates.begin(), m_candidates.end(),
                     [](const MaterialSettings* a, const MaterialSettings* b) { return a->uvID < b->uvID; });
    std::vector<int> tiles(m_candidates.size());
    int tile = -1, previous = -2;
    for (size_t i = 0; i < m_candidates.size(); ++i) {
        const int id = m_candidates[i]->uvID;
        if (id == -1 || id != previous) ++tile;
        if (id != -1) previous = id;
        tiles[i] = tile;
    }
    const int tileCount = tile + 1;
    m_tileCount = tileCount;
    // The smallest square grid that holds the tiles, but not below minGridSize: 10 tiles need 4 ×
    // 4, since the root 3.16 rounds up.
    m_gridSize = m_candidates.empty() ? minGridSize
                                      : std::max(minGridSize, int(std::ceil(std::sqrt(float(tileCount)))));
    for (size_t i = 0; i < m_candidates.size(); ++i)
        m_candidates[i]->SetupRenderer(kBlurredLayer, MaterialSpotMode::BlurredShadow,
                                       GetUV(tiles[i], m_gridSize));

    // The blend falls by 30 per second of unscaled time, and a call that finds it at 0.8 or less
    // settles it at 0.8.
    if (m_blurredShadowBlend > 0.8f)
        m_blurredShadowBlend -= 30 * unscaledDelta;
    else
        m_blurredShadowBlend = 0.8f;
    const int32_t hash = GetListHash(m_candidates);
    // Comes after the decay, so a changed list publishes the full 1 in the same call.
    if (hash != m_prevListHash) m_blurredShadowBlend = 1;
    m_prevListHash = hash;
    Shader::SetGlobalFloat("_BlurredShadowBlend", m_blurredShadowBlend);
}

// Fills a column before moving to the next: index 6 in a grid of 4 is column 1, row 2, with offset
// (0.25, 0.5). AtlasRegion assumes this order.
Vector4 SpotLight::GetUV(int index, int gridSize) {
    return GetUV(index / gridSize, index % gridSize, gridSize);
}

// x and y hold the tile's scale, z and w its offset in the atlas.
Vector4 SpotLight::GetUV(int x, int y, int gridSize) {
    const float n = float(gridSize);
    return Vector4(1 / n, 1 / n, float(x) / n, float(y) / n);
}

// Depends on order as well as content, so the same objects in another order count as a change.
// Unsigned arithmetic lets the overflow wrap, where signed overflow would be undefined.
int32_t SpotLight::GetListHash(const std::vector<MaterialSettings*>& list) {
    uint32_t hash = 487;
    for (const MaterialSettings* m : list) hash = uint32_t(m->GetInstanceID()) + hash * 31u;
    return int32_t(hash);
}

} // namespace Grimward
