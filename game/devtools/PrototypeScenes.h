#pragma once
#include "game/Prelude.h"

#include "engine/math/Color.h"

#include <string>
#include <vector>

namespace engine {
class Camera;
class RectTransform;
class Scene;
} // namespace engine

namespace Grimward {

// One developer prototype: the scene it lives in and the line the developer screen lists.
struct PrototypeEntry {
    std::string scene;
    std::string title;
    void (*build)(Scene&);
};

// Every prototype, in the order the developer screen lists them.
const std::vector<PrototypeEntry>& Prototypes();
void RegisterPrototypeScenes();

// What every prototype scene starts from: a camera, a sun, the event system and a canvas with the
// prototype's title and a BACK button that reloads the bootstrap scene.
struct PrototypeStage {
    Camera* camera = nullptr;
    RectTransform* canvas = nullptr;
    // A strip under the title for the prototype's own controls.
    RectTransform* toolbar = nullptr;
};
PrototypeStage BuildPrototypeStage(const std::string& title, const std::string& hint,
                                   const Color& background = Color(0.03f, 0.04f, 0.05f, 1));

// The bootstrap scene that BACK reloads.
inline constexpr const char* kBootstrapScene = "Bootstrap";

} // namespace Grimward
