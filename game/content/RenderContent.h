#pragma once
#include "game/Prelude.h"
#include "game/render/PointLight.h"

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <memory>

namespace engine {
class GameObject;
class Material;
class Transform;
} // namespace engine

namespace Grimward {

class EnvironmentLight;
class GameState;
class SpotLight;
class Trail;

// How the game's 3D scenes are lit: the pipeline of the main scene, lit materials, lamps, the spot
// light with its shadow camera, the environment with fog and dust, and the camera's post effect.
namespace RenderContent {

// Layers the depth and soft-shadow passes draw.
int ShadowCasterMask();
int SoftShadowMask();

// Procedural lens dirt ("Post/LensDirt") and vignette ("Post/Vignette").
void RegisterTextures();

// The one pipeline, with its tier manager, in the main scene.
GameObject* BuildPipeline();

// A copy of a "Standard" material on the game's lit shader (cached per source material).
std::shared_ptr<Material> LitMaterial(const std::shared_ptr<Material>& standard);
// Every Standard renderer below `root` goes to the lit shader with its own MaterialSettings.
// Soft shadows suit small bodies; parts of one body share `uvID`'s atlas tile.
void MakeLit(GameObject* root, bool softShadows, int uvID = -1);
// Small details below `root` (every side under `maxSize` metres) take one colour, shaded on the CPU
// at their centre, instead of per-pixel light: the lit shader's pre-shaded variant.
int PreShadeDetails(GameObject* root, float maxSize);
// A fading ribbon swept by the segment from `fromLocal` to `toLocal` on `mover`; the ribbon's own
// object sits at the origin of `world`, since the ribbon is written in world coordinates.
Trail* AddTrail(GameObject* world, Transform* mover, const Vector3& fromLocal, const Vector3& toLocal,
                const Color& color, float lifetime);
// A lamp shining down from `localPosition`.
PointLight* AddLamp(Transform* parent, const Vector3& localPosition, const Color& color, float intensity,
                    PointLight::LightMode mode = PointLight::LightMode::None);

struct Look {
    Color sky{0.32f, 0.38f, 0.48f, 1};
    Color horizon{0.26f, 0.3f, 0.36f, 1};
    Color ground{0.16f, 0.15f, 0.15f, 1};
    float intensity = 1;
    float fogDensity = 0.015f;
    float fogScattering = 0.5f;
    Vector2 dust{0.012f, 0.022f}; // the dust storm's density range; x = y: no storm
    Color rim{0.5f, 0.65f, 0.85f, 1};
};
// Environment light, scene render settings, dust storm and rim light on `root`.
EnvironmentLight* AddEnvironment(GameObject* root, const Look& look);
// The main spot light with its shadow camera.
SpotLight* AddSpotLight(Transform* parent, const Vector3& localPosition, const Vector3& lookAtLocal,
                        const Color& color, float intensity, float cone = 60, float range = 22);
// Post and the far-plane fog on a camera, made the main camera.
void DressMainCamera(GameObject* camera);

// The battle's lighting: environment, a spot light riding above and behind the hero, a lit hero.
void LightBattle(GameObject* world, Transform* hero);
// A cinematic set (the hub's hangar among them) lit by the pipeline: its engine lamps become the
// pipeline's lights, its camera gets the post effect.
void LightSet(GameObject* root, const Color& fogColor, float fogDensity, const Color& ambient);

// The main scene's share: the pipeline and the music.
void BuildMainScene(GameState& root);

} // namespace RenderContent
} // namespace Grimward
