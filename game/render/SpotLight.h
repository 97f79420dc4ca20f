#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector4.h"
#include "engine/render/Light.h"

#include <array>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Camera;
class CommandBuffer;
class Material;
class RenderTexture;
class Shader;
} // namespace engine

namespace Grimward {

class MaterialSettings;

enum class MaterialSpotMode : int { DepthShadow = 0, NoSpot = 1, BlurredShadow = 2 };

// The main spot light: the one light that casts real-time shadows, through a camera of its own.
class SpotLight : public Behaviour {
public:
    static constexpr const char* kMissingShaderError = "Can't find one of the shadow generation shader";
    static constexpr const char* kBlurredLayer = "BlurredShadows";
    static constexpr const char* kDefaultLayer = "Default";

    Color color{1, 1, 1, 1};
    float intensity = 200;
    float cone = 60;
    LightShadows shadows = LightShadows::Soft;
    int minGridSize = 3;
    float shadowRange = 20;
    float bias = 0.01f;
    float normalBias = 0.002f;
    int ShadowLayer = -1;
    int BlurUVlayer = 0;
    std::shared_ptr<RenderTexture> shadowMap;
    std::shared_ptr<RenderTexture> shadowMapUV;
    std::shared_ptr<RenderTexture> shadowMapUVblurred;
    Ref<Camera> m_ShadowCamera;
    Matrix4x4 toUv = Matrix4x4::identity;
    std::shared_ptr<CommandBuffer> buf;
    std::shared_ptr<Shader> m_renderDepthShader;
    std::shared_ptr<Shader> m_renderUVShadow;
    std::shared_ptr<Material> m_materialBlur;
    int32_t m_prevListHash = 0;
    float m_blurredShadowBlend = 1;

    void SetupLight(std::shared_ptr<RenderTexture> shadowMap, std::shared_ptr<RenderTexture> uvShadows,
                    std::shared_ptr<RenderTexture> blurredShadows);
    void RenderShadow();

    static Vector4 GetUV(int index, int gridSize);
    static Vector4 GetUV(int x, int y, int gridSize);
    static int32_t GetListHash(const std::vector<MaterialSettings*>& list);

    // The light's ground pool for the shaders; (0, 0, 0, 0) for a light that never meets y = 0.
    static Vector4 IndirectSpot(const Vector3& position, const Vector3& forward, float fieldOfView);
    // Soft-shadow candidates of the last RenderShadow in atlas order, and the atlas grid size.
    const std::vector<MaterialSettings*>& candidates() const { return m_candidates; }
    int gridSize() const { return m_gridSize; }
    int tileCount() const { return m_tileCount; }
    // Passes drawn since start (tests): a pass is skipped while the light and what it draws stand
    // still, since it would draw the same picture again.
    int depthPasses() const { return m_depthPasses; }
    int atlasPasses() const { return m_atlasPasses; }
    // The part of the atlas that the tiles in use cover, in pixels of a size × size atlas.
    static Rect AtlasRegion(int tiles, int gridSize, int size);

    // Classification and atlas layout against the given frustums (no drawing): the CPU half of
    // RenderShadow, exposed for tests and the benchmark.
    void Classify(const std::array<Plane, 6>& view, const std::array<Plane, 6>& light);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetUp();
    void LayOutAtlas(float unscaledDelta);

    // What the pass drawing `mask` would draw: the light's pose and every renderer on those layers.
    uint64_t PassSignature(int mask) const;

    std::vector<MaterialSettings*> m_candidates;
    int m_gridSize = 3;
    int m_tileCount = 0;
    uint64_t m_depthSignature = 0, m_atlasSignature = 0;
    int m_depthPasses = 0, m_atlasPasses = 0;
};

} // namespace Grimward
