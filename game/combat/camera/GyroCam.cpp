/*
 * Sways the camera's local rotation with the device's gyroscope and eases it back to the rotation
 * it had at start. Start inserts two holders between the camera and its former parent, then
 * records the rest pose and first rate that Update needs.
 */
#include "game/combat/camera/GyroCam.h"

#include "game/combat/camera/CameraGyro.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace Grimward {

void GyroCam::Start() {
    Transform* cam = transform();
    Transform* formerParent = cam->parent();
    GameObject* parent = GameObject::Create("GyroCamParent");
    // Both holders are moved to the camera before parenting, which leaves the camera at their
    // origin.
    parent->transform()->SetPosition(cam->position());
    GameObject* grandParent = GameObject::Create("GyroCamGrandParent");
    grandParent->transform()->SetPosition(cam->position());
    cam->SetParent(parent->transform(), true);
    parent->transform()->SetParent(grandParent->transform(), true);
    grandParent->transform()->SetParent(formerParent, true);

    gyroBool = Input::supportsGyroscope();
    if (!gyroBool) return;
    Input::gyro().enabled = true;
    // Read after reparenting, because a local rotation depends on the parent.
    local_rotation_initial = cam->localRotation();
    rotationRatePre = Input::gyro().rotationRate;
}

void GyroCam::Update() {
    if (!gyroBool) return;
    Camera* camera = gameObject()->GetComponent<Camera>();
    if (!camera || !camera->enabled()) return;
    const Vector3 rate = Input::gyro().rotationRate;
    Transform* t = transform();
    // StepSway needs the previous frame's rate for its average, so the stored rate is replaced
    // afterwards.
    t->SetLocalRotation(CameraGyro::StepSway(t->localRotation(), local_rotation_initial, rate,
                                             rotationRatePre, kSensitivity, Time::deltaTime * kReturnSpeed));
    rotationRatePre = rate;
}

} // namespace Grimward
