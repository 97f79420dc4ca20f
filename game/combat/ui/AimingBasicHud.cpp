/*
 * Init shows the reticle and records its resting pose, which UpdateVisuals then blends towards as
 * rate rises, until StopAiming hides it.
 */
#include "game/combat/ui/AimingBasicHud.h"

#include "engine/render/Camera.h"
#include "game/combat/enemies/Enemy.h"

namespace Grimward {

void AimingBasicHud::Init() {
    gameObject()->SetActive(true);
    // Captured only once: UpdateVisuals alters size and rotation, so a second capture could take a
    // half-settled pose as the resting one.
    if (!m_firstTime || !aimingDevice) return;
    m_firstTime = false;
    auto* rt = static_cast<RectTransform*>(aimingDevice->transform());
    initPosition = rt->anchoredPosition();
    initSize = rt->sizeDelta();
    initRotation = rt->localRotation();
}

void AimingBasicHud::UpdateVisuals(Enemy* enemy, float rate) {
    if (enemy && aimParent)
        if (Camera* cam = Camera::main()) {
            const Vector3 p = cam->WorldToScreenPoint(enemy->transform()->position());
            aimParent->SetPosition(Vector3(p.x, p.y, 0));
        }
    if (!aimingDevice) return;
    auto* rt = static_cast<RectTransform*>(aimingDevice->transform());
    // At rate 0 the reticle is twice its size and turned 45 degrees; at 0.5 it is 1.5 times its
    // size.
    rt->SetSizeDelta(Vector2::Lerp(initSize * 2, initSize, rate));
    rt->SetLocalRotation(Quaternion::Lerp(Quaternion::Euler(0, 0, 45) * initRotation, initRotation, rate));
    aimingDevice->color = rate > 0.99f ? Color::green : Color::red;
}

void AimingBasicHud::StopAiming() {
    gameObject()->SetActive(false);
}

} // namespace Grimward
