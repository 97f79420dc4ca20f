/*
 * Runs the crate room: it turns the ring, opens the chosen crate with a camera zoom, shows a list
 * of weapons in turn and restores the room. The work is done in coroutines that share
 * m_currentSlot, weapons, currentWeapon and the m_rotating flag. Init has to run first, because it
 * fills the ring angles and puts the crates in their starting poses. An opening goes from
 * StartOpening through the crate's own sequence back to OnWeaponShowed, which hands the weapon to
 * the screen; the screen answers with Next until that returns false, then calls CloseChest.
 */
#include "game/meta/ui/SummonScene.h"
#include "game/arsenal/Weapon.h"
#include "game/combat/camera/CameraController.h"
#include "game/meta/ui/SummonSceneLootbox.h"
#include "game/meta/ui/SummonScreen.h"
#include "game/render/Post.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"

namespace Grimward {

namespace {

float SmoothStep01(float t) {
    return 3 * t * t - 2 * t * t * t;
}

} // namespace

SummonSceneLootbox* SummonScene::chest(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(chests.size())) return nullptr;
    return chests[static_cast<size_t>(slot)].get();
}

Quaternion SummonScene::SmoothDamp(const Quaternion& rotation, Quaternion target, Quaternion& deriv,
                                   float smoothTime, float maxSpeed, float deltaTime) {
    // Without time passing there is no velocity to compute.
    if (deltaTime <= 0) return rotation;
    // q and -q are the same rotation. Flipping the target into the same half keeps the
    // component-wise path short instead of running through near-zero quaternions.
    if (Quaternion::Dot(rotation, target) <= 0) target = {-target.x, -target.y, -target.z, -target.w};
    float x = Mathf::SmoothDamp(rotation.x, target.x, deriv.x, smoothTime, maxSpeed, deltaTime);
    float y = Mathf::SmoothDamp(rotation.y, target.y, deriv.y, smoothTime, maxSpeed, deltaTime);
    float z = Mathf::SmoothDamp(rotation.z, target.z, deriv.z, smoothTime, maxSpeed, deltaTime);
    float w = Mathf::SmoothDamp(rotation.w, target.w, deriv.w, smoothTime, maxSpeed, deltaTime);
    // Smoothing the components separately loses the unit length, so the result is scaled back; a
    // zero length is skipped to avoid dividing by it.
    const float length = std::sqrt(x * x + y * y + z * z + w * w);
    if (length > 0) {
        x /= length;
        y /= length;
        z /= length;
        w /= length;
    }
    // The velocity is taken from the normalised result, so the next call continues from the
    // movement really made.
    deriv = {(x - rotation.x) / deltaTime, (y - rotation.y) / deltaTime, (z - rotation.z) / deltaTime,
             (w - rotation.w) / deltaTime};
    return {x, y, z, w};
}

void SummonScene::Init(int defaultSlot) {
    // Routines died with the room's last deactivation; their flags go with them.
    StopAllCoroutines();
    m_rotating = false;
    m_zooming = false;
    weapons.clear();
    currentWeapon = 0;
    // Slots are 30 degrees apart: slot 0 gets -50, slot 1 gets -20 and slot 8 gets 190.
    for (int s = 0; s < kSlots; ++s) m_ringAngles[static_cast<size_t>(s)] = RingAngle(s);
    for (auto& c : chests)
        if (c) c->Init();
    if (lootboxRing)
        lootboxRing->SetLocalRotation(Quaternion::Euler(0, float(m_ringAngles[size_t(defaultSlot)]), 0));
    // Comes after the loop above, whose Init calls leave the crates in their resting pose and
    // would undo this one.
    if (SummonSceneLootbox* c = chest(defaultSlot)) c->MoveToSelectedPosition(true);
    m_currentSlot = defaultSlot;
    SetLights(true);
    if (cameraCtrl && defaultCamera) cameraCtrl->cameraLerp()->JumpToTarget(defaultCamera.get());
    ResetCamera();
}

void SummonScene::ShowLootbox(int slot, bool immediate) {
    if (slot < 0 || slot >= kSlots) return;
    if (immediate) {
        // The old crate goes back first, so when slot is already the current one it still ends up
        // presented.
        if (SummonSceneLootbox* c = currentChest()) c->MoveToDefaultPosition(true);
        if (SummonSceneLootbox* c = chest(slot)) c->MoveToSelectedPosition(true);
        StopAllCoroutines();
        m_rotating = false;
        if (lootboxRing) lootboxRing->SetLocalRotation(Quaternion::Euler(0, float(RingAngle(slot)), 0));
        m_currentSlot = slot;
        return;
    }
    // Choosing the crate already in front does nothing, which lets the screen repeat a selection
    // without replaying the turn.
    if (slot == m_currentSlot) return;
    StopAllCoroutines();
    m_zooming = false;
    StartCoroutine(RingRotation(slot));
}

Routine SummonScene::RingRotation(int slot) {
    m_rotating = true;
    if (SummonSceneLootbox* c = currentChest()) c->MoveToDefaultPosition(false);
    // Set before the turn ends, so a turn that replaces this one sends the right crate back to
    // rest.
    m_currentSlot = slot;
    const Quaternion target = Quaternion::Euler(0, float(m_ringAngles[size_t(slot)]), 0);
    Transform* ring = lootboxRing.get();
    // Longer turns get a longer smoothing time: 30 degrees give 0.2 s. From slot 1 to slot 8 the
    // shorter way is 360 - 210 = 150 degrees, giving 1 s.
    const float smoothTime = ring ? Quaternion::Angle(ring->localRotation(), target) / 150 : 0;
    m_deriv = Quaternion::identity;
    if (audioSource) audioSource->Play();
    chestSelected = false;
    while (ring && Quaternion::Angle(ring->localRotation(), target) > kStopAngle) {
        ring->SetLocalRotation(
            SmoothDamp(ring->localRotation(), target, m_deriv, smoothTime, Mathf::Infinity, Time::deltaTime));
        if (!chestSelected && Quaternion::Angle(ring->localRotation(), target) < kSelectAngle) {
            chestSelected = true;
            if (SummonSceneLootbox* c = chest(slot)) c->MoveToSelectedPosition(false);
        }
        co_await Wait::Frame();
    }
    // Still unselected here when the loop body did not run, because there is no ring or it already
    // stands at the target.
    if (!chestSelected) {
        chestSelected = true;
        if (SummonSceneLootbox* c = chest(slot)) c->MoveToSelectedPosition(false);
    }
    if (audioSource) {
        audioSource->Stop();
        if (loopEnd) audioSource->PlayOneShot(loopEnd);
    }
    m_rotating = false;
}

void SummonScene::OpenChest(std::vector<std::shared_ptr<Weapon>> list) {
    weapons = std::move(list);
    StartOpening();
}

void SummonScene::StartOpening() {
    currentWeapon = 0;
    if (weapons.empty()) return;
    StartCoroutine(Opening());
}

Routine SummonScene::Opening() {
    while (m_rotating) co_await Wait::Frame();
    const std::shared_ptr<Weapon> first = weapons.front();
    AimCamera(first);
    StartCoroutine(CameraZoom());
    if (SummonSceneLootbox* c = currentChest()) c->OpenChest(first, [this] { OnWeaponShowed(); });
    // For a crate with hand and cap, the steps before the wide swing take about 4 x 0.5 + 1 + 0.1
    // + 0.2 + 1 = 4.3 s, so the light changes while the cap swings open.
    co_await Wait::Realtime(4.6);
    SetLights(false);
}

void SummonScene::AimCamera(const std::shared_ptr<Weapon>& weapon) {
    if (!cameraCtrl) return;
    const bool rifle = weapon && (weapon->weaponType == WeaponTag::Assault_Rifle ||
                                  weapon->weaponType == WeaponTag::Sniper_Rifle);
    Transform* pose = rifle ? openCameraRifle.get() : openCamera.get();
    if (pose) cameraCtrl->cameraLerp()->SetTarget(pose, 0.3f);
}

void SummonScene::SetViewportHeight(Camera& cam, float h) {
    cam.rect = Rect(0, (1 - h) / 2, 1, h);
}

Routine SummonScene::CameraZoom() {
    m_zooming = true;
    co_await Wait::Realtime(0.5);
    if (clearCamera) clearCamera->gameObject()->SetActive(true);
    SetDof(true, dof);
    for (float t = 0; t < 1; t += Time::deltaTime / kZoomSeconds) {
        const float s = SmoothStep01(t);
        if (camera) {
            SetViewportHeight(*camera, 1 - 0.2f * s);
            camera->fieldOfView = Mathf::Lerp(kFieldOfView, kZoomFieldOfView, s);
            camera->farClipPlane = Mathf::Lerp(kFarPlane, kZoomFarPlane, s);
        }
        SetDof(true, kZoomDof * s);
        co_await Wait::Frame();
    }
    // The loop leaves before t reaches 1, so the exact end values are written here.
    if (camera) {
        camera->rect = Rect(0, 0.1f, 1, 0.8f);
        camera->fieldOfView = kZoomFieldOfView;
        camera->farClipPlane = kZoomFarPlane;
    }
    SetDof(true, kZoomDof);
    m_zooming = false;
}

// Moves to the following weapon and returns false once the list is used up. Opening has shown
// index 0, so ten weapons give nine true results.
bool SummonScene::Next() {
    ++currentWeapon;
    if (currentWeapon >= static_cast<int>(weapons.size())) return false;
    const std::shared_ptr<Weapon>& weapon = weapons[size_t(currentWeapon)];
    if (SummonSceneLootbox* c = currentChest()) c->ShowNextWeapon(weapon, false);
    if (cameraPost) cameraPost->FadeIn(1);
    AimCamera(weapon);
    // The crate stays open and sends no callback for later weapons, so a one-second wait takes its
    // place.
    StartCoroutine(ShowWeaponLater());
    return true;
}

Routine SummonScene::ShowWeaponLater() {
    co_await Wait::Realtime(1);
    OnWeaponShowed();
}

void SummonScene::OnWeaponShowed() {
    if (!summonScreen || currentWeapon < 0 || currentWeapon >= static_cast<int>(weapons.size())) return;
    summonScreen->OnWeaponShowed(weapons[size_t(currentWeapon)]);
}

void SummonScene::CloseChest() {
    // A zoom still running would fight the zoom back.
    StopAllCoroutines();
    m_zooming = false;
    if (cameraCtrl && defaultCamera) cameraCtrl->cameraLerp()->SetTarget(defaultCamera.get(), 0.6f);
    // Started on the crate, so stopping the scene's routines does not cut it short.
    if (SummonSceneLootbox* c = currentChest()) c->StartCoroutine(c->CloseSequence());
    StartCoroutine(LightsAfterClose());
    StartCoroutine(ZoomBack());
}

Routine SummonScene::LightsAfterClose() {
    co_await Wait::Realtime(0.33);
    SetLights(true);
}

Routine SummonScene::ZoomBack() {
    for (float t = 0; t < 1; t += Time::deltaTime / kZoomBackSeconds) {
        const float s = SmoothStep01(t);
        if (camera) {
            SetViewportHeight(*camera, 0.8f + 0.2f * s);
            camera->fieldOfView = Mathf::Lerp(kZoomFieldOfView, kFieldOfView, s);
            camera->farClipPlane = Mathf::Lerp(kZoomFarPlane, kFarPlane, s);
        }
        // Keeps the effect off if closing began before CameraZoom had switched it on.
        SetDof(dofEnabled, kZoomDof * (1 - s));
        co_await Wait::Frame();
    }
    ResetCamera();
}

void SummonScene::ResetCamera() {
    if (camera) {
        camera->rect = Rect(0, 0, 1, 1);
        camera->fieldOfView = kFieldOfView;
        camera->farClipPlane = kFarPlane;
    }
    SetDof(false, dof);
    if (clearCamera) clearCamera->gameObject()->SetActive(false);
}

void SummonScene::SetDof(bool enabled, float amount) {
    dofEnabled = enabled;
    dof = amount;
    if (cameraPost) {
        cameraPost->dofEnabled = enabled;
        cameraPost->dof = amount;
    }
}

void SummonScene::SetLights(bool roomOn) {
    if (RoomLight) RoomLight->SetActive(roomOn);
    if (LootboxLight) LootboxLight->SetActive(!roomOn);
}

} // namespace Grimward
