#pragma once
#include <vector>

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Vector2.h"
#include "game/Prelude.h"

namespace engine {
class Camera;
class RectTransform;
} // namespace engine

namespace Grimward {

class Hero;
class PointConstrain;

enum class CameraState {
    Normal = 0,
    Slide = 1,
    Cover = 2,
    Fire = 3,
    CoverFire = 4,
    Pushed = 5,
    GloryKill = 6,
    Dead = 7,
    LevelCompleted = 8,
    SittingPosition = 9,
    SlideMelee = 10,
    Idle = 11,
    Revive = 12,
    Run = 13,
};

// The hero's camera rig: one anchor per camera state; the main camera glides between them.
class CameraStates : public Behaviour {
public:
    // False while a scene overrides the camera: states set meanwhile are dropped.
    bool enabled = true;
    Ref<PointConstrain> camerasGroup;
    Ref<Transform> startCamera;
    Ref<Transform> idleCamera;
    Ref<Transform> normalCamera;
    Ref<Transform> runCamera;
    Ref<Transform> slideCamera;
    Ref<Transform> slideMeleeCamera;
    Ref<Transform> coverCamera;
    Ref<Transform> coverFireCamera;
    Ref<Transform> fireCamera;
    Ref<Transform> punchCamera;
    Ref<Transform> gloryKillCamera;
    Ref<Transform> sittingCamera;
    Ref<Transform> deathCamera;
    Ref<Transform> reviveCamera;
    Ref<Transform> winCamera;
    Ref<Camera> camera;

    void Init();
    void SetState(CameraState state, float followSpeed = 4, bool immediate = false);
    void OverrideCamera(Transform* anchor, float speed);
    void DisableOverride();

    Transform* current() const { return m_current.get(); }
    // The anchor a state asks for; null for a value outside the enumeration.
    Transform* AnchorFor(CameraState state) const;

private:
    Ref<Transform> m_current;
};

// Scene-bound handlers that take the camera from the battle hero's rig and give it back.
class CameraStatesOverride : public Behaviour {
public:
    Ref<Transform> camera;
    float followSpeed = 4;

    void EnableOverride();
    void DisableOverride();
};

// On the hero's animator states: entering the state points the rig at the state's anchor.
class CombatCameraController : public StateMachineBehaviour {
public:
    CameraState state = CameraState::Normal;
    float followSpeed = 4;
    bool jump = false;

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void LoadFields(const BehaviourFields& fields) override;
    // Makes the type known to controller files as "CombatCameraController".
    static void Register();
};

class SwitchCameras : public Behaviour {
public:
    Ref<CameraStates> cs;
    Ref<Transform> cam1;
    Ref<Transform> cam2;

    void Switch(bool value);
};

// Keeps a portrait and a landscape rig and swaps them with the screen's shape. The desktop game is
// landscape only, so in practice this always reports and applies landscape.
class Orientation : public Behaviour {
public:
    Ref<Hero> hero;
    Ref<CameraStates> verticalCams;
    Ref<CameraStates> horizontalCams;
    std::vector<Ref<GameObject>> verticalGO;
    std::vector<Ref<GameObject>> horizontalGO;

    bool isVertical() const;
    void SetOrientation();

protected:
    void Awake() override;
    void Update() override;

private:
    Ref<RectTransform> m_rectTransform;
    Vector2 m_lastSize{-1, -1};
};

// Polls the screen size and device orientation every half second of game time.
class DeviceOrientationChange : public Behaviour {
public:
    static inline Event<Vector2> OnResolutionChange;
    static inline Event<DeviceOrientation> OnOrientationChange;
    static inline float CheckDelay = 0.5f;
    static inline Vector2 resolution;
    static inline DeviceOrientation orientation = DeviceOrientation::Unknown;
    // Never set back: after the first instance dies no other one polls for the rest of the run.
    static inline bool isAlive = true;

protected:
    void Start() override;
    void OnDestroy() override { isAlive = false; }

private:
    Routine CheckForChange();
};

class CameraHelperFOV : public Behaviour {
public:
    int filmHeight = 24;
    // Vertical field of view from a focal length in millimetres.
    void SetFov(float fl);
};

// Carries a group of camera anchors along with the battle hero, turning toward its target.
class CameraGroupControlller : public Behaviour {
public:
    static constexpr int DefaultExecutionOrder = 900;
    bool position = true;
    bool rotation = true;

protected:
    void OnEnable() override;
    void LateUpdate() override;
};

// Keeps a camera looking just ahead of the battle hero.
class ArenaCamera : public Behaviour {
protected:
    void Update() override;
};

// The battle's main camera (controller, post-processing) and the hero's camera rig with its fifteen
// anchors, built under `parent`. The caller hands the rig to the hero (`Hero::cameras`) and points
// the rig's group at the hero (`camerasGroup->parent`).
CameraStates* BuildCombatCamera(Transform* parent);

} // namespace Grimward
