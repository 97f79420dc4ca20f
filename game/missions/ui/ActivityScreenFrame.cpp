/*
 * Builds the parts the activity screens have in common. Decorate lays a tinted backdrop, a title
 * bar and a wired BACK button over a given rect, while the other helpers make the materials,
 * meshes and point lights of a 3D set. Nothing is stored here: the caller gets each new object
 * back and places or keeps it.
 */
#include "game/missions/ui/ActivityScreenFrame.h"

#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Grimward::ActivityScreenFrame {

using namespace UIKit;

Text* Decorate(RectTransform* rt, ScreenBase* screen, const std::string& title, float shade) {
    auto* backdrop = rt->gameObject()->AddComponent<Image>();
    backdrop->color = Color(0.01f, 0.015f, 0.025f, shade);
    // The bar stretches with the screen: a width of -32 around a centred pivot leaves 16 units
    // free on each side, and it hangs 16 below the top edge.
    Image* top = Panel("TopBar", rt, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -16}, {-32, 96}}, Palette::Panel);
    top->raycastTarget = false;
    Text* text = Label("Title", top->transform(), {{0, 0}, {0.7f, 1}, {0, 0.5f}, {32, 0}, {0, 0}}, title, 40,
                       Palette::Accent, TextAnchor::MiddleLeft, FontStyle::Bold);
    ButtonParts back = MakeButton("Back", rt, At({1, 1}, {-130, -64}, {200, 72}), "BACK");
    back.button->onClick.Add(screen, &ScreenBase::Back);
    // The screen also keeps the button itself, so code holding the screen can reach it.
    screen->backButton = back.button;
    return text;
}

std::shared_ptr<Material> Lit(const Color& color) {
    auto material = std::make_shared<Material>(Shader::Find("Standard"));
    material->SetColor(color);
    return material;
}

std::shared_ptr<Material> Glow(const Color& color) {
    Color base = color * 0.3f;
    // Scaling is meant for the colour alone, so alpha is set back to 1. A red of 1.0 gives a base
    // of 0.3 under an emission of 1.0.
    base.a = 1;
    auto material = Lit(base);
    material->SetColor("_EmissionColor", color);
    return material;
}

GameObject* Solid(const std::string& name, Transform* parent, std::shared_ptr<Mesh> mesh, Vector3 position,
                  Vector3 scale, const std::shared_ptr<Material>& material) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<MeshFilter>()->sharedMesh = std::move(mesh);
    // The material is shared, not private to this object: a later change to it shows on every
    // solid built with it.
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    go->transform()->SetPosition(position);
    go->transform()->SetLocalScale(scale);
    return go;
}

GameObject* Lamp(Transform* parent, Vector3 position, const Color& color, float range, float intensity) {
    GameObject* go = GameObject::Create("Lamp", parent);
    auto* light = go->AddComponent<Light>();
    light->type = LightType::Point;
    light->color = color;
    light->range = range;
    light->intensity = intensity;
    go->transform()->SetPosition(position);
    return go;
}

} // namespace Grimward::ActivityScreenFrame
