#pragma once
#include "game/Prelude.h"
#include "game/render/Singleton.h"

#include "engine/math/Vector2.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Camera;
class CommandBuffer;
class Material;
class Mesh;
class RenderTexture;
} // namespace engine

namespace Grimward {

class EnvironmentLight;
class MaterialSettings;
class PointLight;
class RenderTierManager;
class RimLight;
class SpotLight;

// Resolution in pixels.
struct Resolution {
    int width = 0;
    int height = 0;
};

// The lighting director of a lit scene: lights and lit renderers register while enabled; after every
// frame it picks the lights for the view, writes them as global shader values, bakes the fog and
// renders the main spot light's shadows. One pipeline (in the main scene) serves every loaded scene.
class RenderPipeline : public Singleton<RenderPipeline> {
public:
    // After the camera rig and scene settings, before pre-shading, trails and the exposure.
    static constexpr int DefaultExecutionOrder = 200;
    static constexpr int kAtlasSize = 512; // the soft-shadow atlas, square
    static constexpr const char* kMissingPipelineError =
        "There needs to be one active RenderPipeline script on a GameObject in your scene.";
    static constexpr const char* kNoPipelineNote =
        "No RenderPipeline in the loaded scenes: rendering at scale 1 with bilinear filtering.";

    int targetFPS = 30;
    Ref<RenderTierManager> m_renderTier;
    std::shared_ptr<Mesh> fogMesh;
    std::shared_ptr<RenderTexture> FogRT;
    std::shared_ptr<RenderTexture> shadowMapRT;
    std::shared_ptr<RenderTexture> shadowMapUVRT;
    std::shared_ptr<RenderTexture> shadowMapUVblurredRT;
    std::shared_ptr<CommandBuffer> m_buf;
    std::shared_ptr<Material> m_material;
    RenderTexture* m_rtid = nullptr;
    int flippedProjection = 1;
    int m_fogFrame = 0;
    bool m_generateFog = true;

    // Registration lists: static, they outlive every pipeline and scene.
    static inline std::vector<EnvironmentLight*> m_environment;
    static inline std::vector<SpotLight*> m_spotLights;
    static inline std::vector<PointLight*> m_pointLights;
    static inline std::vector<RimLight*> rimLights;
    static inline std::vector<MaterialSettings*> m_sceneObjects;
    static inline bool ForceFogRender = false;
    static inline Ref<RenderPipeline> renderPipeline;

    static RenderPipeline* instance();
    // The tier manager on the pipeline's object; null without a pipeline.
    static RenderTierManager* renderTier();
    // Screen size × the tier's scale (scale 1 without a pipeline).
    static Resolution GetResolution();
    static std::vector<MaterialSettings*>& GetSceneObjects() { return m_sceneObjects; }

    static void Register(MaterialSettings* m);
    static void Unregister(MaterialSettings* m);
    static void Register(EnvironmentLight* l);
    static void Unregister(EnvironmentLight* l);
    static void Register(PointLight* l);
    static void Unregister(PointLight* l);
    static void Register(SpotLight* l);
    static void Unregister(SpotLight* l);

    // The after-frame steps 1 to 9 (public for tests and the benchmark).
    void AfterFrame();
    void RenderFog();
    // Fog bakes since start (tests).
    int fogBakes() const { return m_fogBakes; }
    // Bakes that drew (the others found the fog texture current).
    int fogDraws() const { return m_fogDraws; }
    // Seconds spent in the fog and shadow passes since start, wherever in the frame they ran
    // (the benchmark's frame split).
    static inline double fogPassSeconds = 0;
    static inline double shadowPassSeconds = 0;

    // Shared render textures: the fog at a quarter of the screen, the 1024² depth map and atlas.
    void CreateTargets();

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void ApplyEnvironment();
    void WritePointLights();
    void WriteRimLight();
    void RenderPendingPasses();
    uint64_t FogSignature(const Camera& cam) const;
    int m_fogBakes = 0;
    int m_fogDraws = 0;
    uint64_t m_fogSignature = 0;
    // Headless runs draw only the frames someone looks at: the fog and shadow passes of the other
    // frames wait for the next drawn one.
    bool m_fogPending = false;
    bool m_shadowPending = false;
    int m_beforeDrawHook = 0;
};

} // namespace Grimward
