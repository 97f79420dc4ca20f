/*
 * Follows the battle hero's position each frame and, while enabled, places the hero's camera at an
 * anchor. A rig without an anchor ends the override instead.
 */
#include "game/devtools/SandboxCameraRig.h"

#include "game/combat/battle/BattleScene.h"
#include "game/combat/hero/Hero.h"
#include "game/combat/camera/CameraStates.h"

#include "engine/core/GameObject.h"

namespace Grimward {

namespace {

Hero* BattleHero() {
    return BattleScene::ME ? BattleScene::ME->hero.get() : nullptr;
}

} // namespace

void SandboxCameraRig::Follow() {
    if (Hero* hero = BattleHero()) transform()->SetPosition(hero->transform()->position());
}

void SandboxCameraRig::OnEnable() {
    Hero* hero = BattleHero();
    CameraStates* rig = hero ? hero->cameras.get() : nullptr;
    if (!rig) return;
    // Moved first, so the anchor is already beside the hero when the camera takes it.
    Follow();
    if (anchor) {
        rig->OverrideCamera(anchor.get(), followSpeed);
        m_overriding = true;
    } else {
        rig->DisableOverride();
    }
}

void SandboxCameraRig::OnDisable() {
    // Only a rig that took the camera gives it back.
    if (!m_overriding) return;
    m_overriding = false;
    Hero* hero = BattleHero();
    if (CameraStates* rig = hero ? hero->cameras.get() : nullptr) rig->DisableOverride();
}

void SandboxCameraRig::LateUpdate() {
    Follow();
}

} // namespace Grimward
