#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

#include <array>
#include <memory>
#include <vector>

namespace engine {
class AudioClip;
class AudioSource;
class Camera;
} // namespace engine

namespace Grimward {

class CameraController;
class Post;
class SummonSceneLootbox;
class SummonScreen;
class Weapon;

// The crate room behind the shipments screen: turns the ring to the chosen crate, opens it with a
// camera zoom and a light change, presents the received weapons one by one and closes it again.
class SummonScene : public Behaviour {
public:
    static constexpr int kSlots = 9;
    static constexpr float kFieldOfView = 37.8f, kZoomFieldOfView = 22;
    static constexpr float kFarPlane = 2.3f, kZoomFarPlane = 0.6f;
    static constexpr float kZoomDof = 30;
    static constexpr float kZoomSeconds = 5, kZoomBackSeconds = 1;
    static constexpr float kSelectAngle = 4, kStopAngle = 0.01f;

    Ref<Transform> lootboxRing;
    Ref<SummonScreen> summonScreen;
    Ref<AudioSource> audioSource;
    std::shared_ptr<AudioClip> loopEnd;
    std::vector<Ref<SummonSceneLootbox>> chests; // index = ring slot
    Ref<Camera> clearCamera;
    Ref<Camera> camera;
    Ref<CameraController> cameraCtrl;
    Ref<Post> cameraPost;
    Ref<Transform> openCamera, openCameraRifle, defaultCamera;
    Ref<GameObject> RoomLight, LootboxLight;

    std::array<int, kSlots> m_ringAngles{};
    int m_currentSlot = 1;
    Quaternion m_deriv = Quaternion::identity;
    bool chestSelected = false;
    std::vector<std::shared_ptr<Weapon>> weapons;
    int currentWeapon = 0;
    bool m_rotating = false;
    // Depth of field as the zoom drives it (mirrored on the camera's post effect).
    bool dofEnabled = false;
    float dof = 0;

    void Init(int defaultSlot);
    void ShowLootbox(int slot, bool immediate);
    void OpenChest(std::vector<std::shared_ptr<Weapon>> list);
    // Starts the opening routine on the weapons already stored, from index 0.
    void StartOpening();
    bool Next();
    void CloseChest();
    void OnWeaponShowed();

    SummonSceneLootbox* chest(int slot) const;
    SummonSceneLootbox* currentChest() const { return chest(m_currentSlot); }
    bool zooming() const { return m_zooming; }

    // Component-wise critically damped smoothing of a rotation toward a target, renormalised.
    static Quaternion SmoothDamp(const Quaternion& rotation, Quaternion target, Quaternion& deriv,
                                 float smoothTime, float maxSpeed, float deltaTime);
    static constexpr int RingAngle(int slot) { return -50 + 30 * slot; }

private:
    Routine RingRotation(int slot);
    Routine Opening();
    Routine CameraZoom();
    Routine ZoomBack();
    Routine LightsAfterClose();
    Routine ShowWeaponLater();
    void AimCamera(const std::shared_ptr<Weapon>& weapon);
    void ResetCamera();
    void SetDof(bool enabled, float amount);
    void SetLights(bool roomOn);
    static void SetViewportHeight(Camera& camera, float height);

    bool m_zooming = false;
};

} // namespace Grimward
