#pragma once
#include "game/Prelude.h"
#include "game/ui/ScreenBase.h"
#include "game/ui/UIKit.h"

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Material;
class Mesh;
class RectTransform;
class Text;
class Transform;
} // namespace engine

namespace Grimward {

// What the activity screens share: a full-screen frame with a title bar and BACK, and the few
// pieces their lit 3D sets are made of.
namespace ActivityScreenFrame {

// A full-screen rect with a title bar and a BACK button wired to `screen`; the title text is returned.
Text* Decorate(RectTransform* rt, ScreenBase* screen, const std::string& title, float shade);

template <class T>
T* Build(const std::string& name, Transform* screens, const std::string& title, RectTransform*& rt,
         Text** titleOut = nullptr, float shade = 0.55f) {
    rt = UIKit::Rect(name, screens, UIKit::Fill());
    auto* screen = rt->gameObject()->AddComponent<T>();
    Text* text = Decorate(rt, screen, title, shade);
    if (titleOut) *titleOut = text;
    return screen;
}

std::shared_ptr<Material> Lit(const Color& color);
// An unlit, glowing material for strips and signs.
std::shared_ptr<Material> Glow(const Color& color);
GameObject* Solid(const std::string& name, Transform* parent, std::shared_ptr<Mesh> mesh, Vector3 position,
                  Vector3 scale, const std::shared_ptr<Material>& material);
// A point light with a colour, range and intensity.
GameObject* Lamp(Transform* parent, Vector3 position, const Color& color, float range, float intensity);

} // namespace ActivityScreenFrame
} // namespace Grimward
