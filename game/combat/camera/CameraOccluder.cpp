/*
 * On each late update, tests the sight lines from the main camera to the hero against the
 * renderer's box and hides the renderer while at least one is blocked. Disabling the component
 * shows the renderer again, so a piece hidden at that moment doesn't stay hidden.
 */
#include "game/combat/camera/CameraOccluder.h"

#include "game/combat/battle/BattleScene.h"
#include "game/combat/hero/Hero.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace Grimward {

bool CameraOccluder::Blocks(const Bounds& box, const Vector3& eye, const Vector3& target) {
    const Vector3 along = target - eye;
    const float length = along.magnitude();
    // A target inside the box doesn't count as blocked, and a near-zero line has no usable
    // direction.
    if (length <= 1e-4f || box.Contains(target)) return false;
    Bounds padded = box;
    padded.Expand(kMargin * 2);
    float distance = 0;
    // The ray runs on past the target, so the distance check drops pieces standing behind the
    // hero.
    return padded.IntersectRay(Ray(eye, along), distance) && distance < length;
}

void CameraOccluder::LateUpdate() {
    auto* renderer = GetComponent<Renderer>();
    if (!renderer) return;
    const Camera* camera = Camera::main();
    const Hero* hero = BattleScene::ME ? BattleScene::ME->hero.get() : nullptr;
    bool blocks = false;
    if (camera && hero) {
        const Vector3 eye = camera->transform()->position(), feet = hero->transform()->position();
        // The box as drawn, whether or not it is drawn this frame.
        const Bounds box = renderer->bounds();
        for (float h : kSightHeights) blocks = blocks || Blocks(box, eye, feet + Vector3(0, h, 0));
    }
    // Equal flags mean a visible blocker or a hidden piece with a clear view, so the renderer is
    // touched just on a change.
    if (renderer->enabled() == blocks) renderer->SetEnabled(!blocks);
}

void CameraOccluder::OnDisable() {
    if (auto* renderer = GetComponent<Renderer>()) renderer->SetEnabled(true);
}

} // namespace Grimward
