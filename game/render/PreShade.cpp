/*
 * Lights a list of renderers from a single sample: Start falls back to the object's own renderer
 * or switches the component off, and LateUpdate picks the point and writes the colour.
 */
#include "game/render/PreShade.h"
#include "game/render/RenderUtils.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"

namespace Grimward {

void PreShade::Start() {
    if (renderers.empty())
        if (auto* own = GetComponent<Renderer>()) renderers.emplace_back(own);
    if (renderers.empty()) SetEnabled(false);
}

void PreShade::LateUpdate() {
    const bool wasRendered = render;
    render = !render;
    if (wasRendered) return; // every second frame
    Camera* cam = Camera::main();
    // The normal looks back along the view; without a camera it points up.
    const Vector3 n = cam ? -cam->transform()->forward() : Vector3(0, 1, 0);
    Vector3 p = transform()->position();
    if (point)
        p = point->position();
    else if (shadingPointAtBBCenter && !renderers.empty() && renderers.front())
        p = renderers.front()->bounds().center;
    const Color c = RenderUtils::ShadePoint(p, n);
    for (const auto& r : renderers)
        if (r)
            if (auto m = r->material()) m->SetColor("_PreShade", c);
}

} // namespace Grimward
