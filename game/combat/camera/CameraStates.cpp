/*
 * Chooses where the battle camera stands and how it follows the hero. An animator state passes its
 * CameraState to the hero's rig, which looks up an anchor and hands it to CameraExt as the
 * camera's target. The anchors hang under a group that follows the hero, so a target moves with
 * the fight. Overrides suspend the rig through its enabled flag and later return to the anchor it
 * remembers. The rest adapts rigs, input and field of view to the screen's shape, and builds the
 * default rig from a table.
 */
#include "game/combat/camera/CameraStates.h"

#include "game/combat/input/TouchInputVertical.h"

#include <cmath>
#include <iterator>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/battle/BattleScene.h"
#include "game/combat/hero/Hero.h"
#include "game/combat/input/TouchInput.h"
#include "game/combat/input/TouchInputVertical.h"
#include "game/combat/camera/CameraController.h"
#include "game/combat/camera/CameraExt.h"
#include "game/combat/camera/PointConstrain.h"
#include "game/render/Post.h"

namespace Grimward {

namespace {

constexpr float kReturnSpeed = 2;
constexpr float kPortraitFov = 65;
constexpr float kLandscapeFov = 50;
// Share of the remaining turn taken per LateUpdate: from 20 degrees off, roughly 2 degrees go in
// the first step.
constexpr float kGroupTurnShare = 0.1f;

// Null when there is no battle scene or it has no hero yet, so callers must check.
Hero* BattleHero() {
    return BattleScene::ME ? BattleScene::ME->hero.get() : nullptr;
}

} // namespace

void CameraStates::Init() {
    // The rig's root is placed first because the start anchor hangs below it and the camera is
    // sent there at once.
    if (camerasGroup) camerasGroup->UpdatePosition();
    // The battle's camera may not be enabled yet when combat is set up; keep the rig's own then.
    if (Camera* main = Camera::main()) camera = main;
    // This doesn't set m_current, so current() stays null until a SetState finds an anchor.
    CameraExt::SetTarget(camera.get(), startCamera.get(), 4, true);
}

// Fields don't all share their state's name: Pushed uses punchCamera, Dead uses deathCamera and
// LevelCompleted uses winCamera. The start anchor has no state and is used by Init. Leaving out a
// default case lets compilers warn when a new state isn't handled.
Transform* CameraStates::AnchorFor(CameraState state) const {
    switch (state) {
    case CameraState::Normal:
        return normalCamera.get();
    case CameraState::Slide:
        return slideCamera.get();
    case CameraState::Cover:
        return coverCamera.get();
    case CameraState::Fire:
        return fireCamera.get();
    case CameraState::CoverFire:
        return coverFireCamera.get();
    case CameraState::Pushed:
        return punchCamera.get();
    case CameraState::GloryKill:
        return gloryKillCamera.get();
    case CameraState::Dead:
        return deathCamera.get();
    case CameraState::LevelCompleted:
        return winCamera.get();
    case CameraState::SittingPosition:
        return sittingCamera.get();
    case CameraState::SlideMelee:
        return slideMeleeCamera.get();
    case CameraState::Idle:
        return idleCamera.get();
    case CameraState::Revive:
        return reviveCamera.get();
    case CameraState::Run:
        return runCamera.get();
    }
    return nullptr;
}

void CameraStates::SetState(CameraState state, float followSpeed, bool immediate) {
    // A dropped state isn't queued: when an override ends, the camera goes back to the anchor from
    // before it.
    if (!enabled) return;
    // A state without an anchor keeps the previous one, but the new speed and immediate flag still
    // apply.
    if (Transform* anchor = AnchorFor(state)) m_current = anchor;
    CameraExt::SetTarget(camera.get(), m_current.get(), followSpeed, immediate);
}

void CameraStates::OverrideCamera(Transform* anchor, float speed) {
    // Blocks SetState while m_current keeps the anchor to return to, so DisableOverride needs no
    // argument.
    enabled = false;
    CameraExt::SetTarget(Camera::main(), anchor, speed, false);
}

void CameraStates::DisableOverride() {
    enabled = true;
    CameraExt::SetTarget(Camera::main(), m_current.get(), kReturnSpeed, false);
}

void CameraStatesOverride::EnableOverride() {
    Hero* hero = BattleHero();
    if (!hero || !hero->cameras) return;
    // This is the same flag that CameraStates::OverrideCamera clears. Overrides therefore don't
    // nest: the first one released lets the rig take states again, even if another was begun
    // meanwhile.
    hero->cameras->enabled = false;
    CameraExt::SetTarget(Camera::main(), camera.get(), followSpeed, false);
}

void CameraStatesOverride::DisableOverride() {
    Hero* hero = BattleHero();
    if (!hero || !hero->cameras) return;
    hero->cameras->enabled = true;
    // Uses the rig the hero has now, which may differ from the one that was overridden if
    // Orientation swapped rigs in between.
    CameraExt::SetTarget(Camera::main(), hero->cameras->current(), kReturnSpeed, false);
}

void CombatCameraController::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
    // The hero is looked up on the animator's own object, so a hero placed on a parent or child
    // isn't found and the state has no effect on the camera.
    Hero* hero = animator.gameObject()->GetComponent<Hero>();
    if (hero && hero->cameras) hero->cameras->SetState(state, followSpeed, jump);
}

namespace {
// The order must match CameraState's values, because LoadFields casts the index: "Fire" at index 3
// becomes CameraState::Fire. A new state needs its name at the same position.
constexpr const char* kStateNames[] = {
    "Normal", "Slide",          "Cover",           "Fire",       "CoverFire", "Pushed", "GloryKill",
    "Dead",   "LevelCompleted", "SittingPosition", "SlideMelee", "Idle",      "Revive", "Run"};
} // namespace

void CombatCameraController::LoadFields(const BehaviourFields& fields) {
    // Controller files name the state; a number is read as its value.
    const std::string name = fields.GetString("state");
    bool named = false;
    for (int i = 0; i < int(std::size(kStateNames)); ++i)
        if (name == kStateNames[i]) {
            state = CameraState(i);
            named = true;
        }
    // Reached by a number or an unknown name. The number isn't range-checked: 20 becomes a state
    // for which AnchorFor gives null, so the rig keeps its last anchor.
    if (!named && fields.Has("state")) state = CameraState(fields.GetInt("state", int(state)));
    // The present values serve as fallbacks, so fields left out of the controller file keep the
    // defaults of the class.
    followSpeed = fields.GetFloat("followSpeed", followSpeed);
    jump = fields.GetBool("jump", jump);
}

void CombatCameraController::Register() {
    StateMachineBehaviour::Register<CombatCameraController>("CombatCameraController");
}

void SwitchCameras::Switch(bool value) {
    if (!cs) return;
    // Replaces the rig's Normal anchor itself, so later Normal states use the chosen camera too.
    // During an override the swap still happens, although the SetState below is dropped.
    cs->normalCamera = value ? cam1 : cam2;
    cs->SetState(CameraState::Normal, 4, false);
}

void Orientation::Awake() {
    // Null when the object has a plain transform. The shape is then taken from the screen, and
    // Update does nothing, so the layout is set here and by outside calls.
    m_rectTransform = dynamic_cast<RectTransform*>(transform());
    SetOrientation();
}

bool Orientation::isVertical() const {
    if (!m_rectTransform) return Screen::width < Screen::height;
    const Rect r = m_rectTransform->rect();
    // A square counts as landscape: 800 by 800 gives false.
    return r.width < r.height;
}

void Orientation::Update() {
    if (!m_rectTransform) return;
    const Rect r = m_rectTransform->rect();
    const Vector2 size(r.width, r.height);
    // SetOrientation repeats for any size change, even when the shape stays landscape.
    if (size.x != m_lastSize.x || size.y != m_lastSize.y) SetOrientation();
}

void Orientation::SetOrientation() {
    // The size is stored before anything is switched, so the next Update sees no change and
    // doesn't apply the layout again.
    if (m_rectTransform) {
        const Rect r = m_rectTransform->rect();
        m_lastSize = Vector2(r.width, r.height);
    }
    const bool vertical = isVertical();
    if (Camera* main = Camera::main()) main->fieldOfView = vertical ? kPortraitFov : kLandscapeFov;
    if (hero) {
        CameraStates* rig = vertical ? verticalCams.get() : horizontalCams.get();
        // A missing rig leaves the hero's current one in place. The swap itself sets no camera
        // target; states entered later go to the new rig.
        if (rig) hero->cameras = rig;
        hero->disableBurstFire = vertical;
        // The two touch components get opposite flags, so that one drag isn't handled by both.
        if (auto* touch = hero->gameObject()->GetComponent<TouchInputVertical>()) touch->SetEnabled(vertical);
        if (auto* touch = hero->gameObject()->GetComponent<TouchInput>()) touch->SetEnabled(!vertical);
    }
    // Only landscape layouts are authored; the portrait list is normally empty.
    const auto& show = vertical ? verticalGO : horizontalGO;
    // Hiding comes after showing, so an object listed for both shapes ends up inactive.
    const auto& hide = vertical ? horizontalGO : verticalGO;
    for (const auto& go : show)
        if (go) go->SetActive(true);
    for (const auto& go : hide)
        if (go) go->SetActive(false);
}

void DeviceOrientationChange::Start() {
    StartCoroutine(CheckForChange());
}

Routine DeviceOrientationChange::CheckForChange() {
    // The starting values are recorded without an event, so listeners hear of changes and must
    // read the initial size and orientation themselves.
    resolution = Vector2(float(Screen::width), float(Screen::height));
    orientation = Input::deviceOrientation();
    while (isAlive) {
        const Vector2 now(float(Screen::width), float(Screen::height));
        if (now.x != resolution.x || now.y != resolution.y) {
            resolution = now;
            OnResolutionChange.Invoke(resolution);
        }
        const DeviceOrientation o = Input::deviceOrientation();
        // Other readings, such as a device lying flat, are ignored. Going from portrait to flat
        // and back to portrait therefore raises no event.
        const bool determined =
            o == DeviceOrientation::Portrait || o == DeviceOrientation::PortraitUpsideDown ||
            o == DeviceOrientation::LandscapeLeft || o == DeviceOrientation::LandscapeRight;
        if (determined && o != orientation) {
            orientation = o;
            OnOrientationChange.Invoke(orientation);
        }
        // The delay is read anew each round, so a changed CheckDelay counts from the next wait.
        // After the wait, isAlive decides whether polling goes on.
        co_await Wait::Seconds(CheckDelay);
    }
}

void CameraHelperFOV::SetFov(float fl) {
    // Half the film height over the focal length is the tangent of half the angle. A 12 mm lens
    // with 24 mm film gives atan(1) = 45 degrees, doubled to 90; a 50 mm lens gives about 27.
    if (auto* cam = gameObject()->GetComponent<Camera>())
        cam->fieldOfView = 2 * std::atan(float(filmHeight) / (2 * fl)) * Mathf::Rad2Deg;
}

void CameraGroupControlller::OnEnable() {
    // Starts from the world's forward. With rotation off, nothing here turns the group again, so
    // anchor offsets keep +z as the way ahead.
    transform()->SetPositionAndRotation(Vector3::zero, Quaternion::identity);
}

void CameraGroupControlller::LateUpdate() {
    Hero* hero = BattleHero();
    if (!hero) return;
    // Done in LateUpdate so that movement made in the hero's Update is already included.
    if (position) transform()->SetPosition(hero->transform()->position());
    if (rotation) {
        const Vector3 to = hero->currentTarget.direction();
        const Vector3 forward = Vector3::Lerp(transform()->forward(), to, kGroupTurnShare);
        // A blend near zero length has no direction to face, so the last heading is kept.
        if (forward.sqrMagnitude() > 1e-6f) transform()->SetForward(forward);
    }
}

void ArenaCamera::Update() {
    Hero* hero = BattleHero();
    if (!hero) return;
    Transform* h = hero->transform();
    // The aim point lies one unit ahead of the hero and one unit above its position, so the view
    // shifts as the hero turns.
    transform()->LookAt(h->position() + h->forward() + h->up(), Vector3::up);
}

namespace {

struct CameraAnchor {
    const char* name;
    // A pointer to the member lets BuildCombatCamera fill the matching rig field in a plain loop.
    Ref<Transform> CameraStates::*field;
    Vector3 position; // in the rig group's frame: +z is where the hero is heading
    Vector3 lookAt;
};

// Over the right shoulder (the hero left of centre, the way ahead clear) for the fight, lower and wider while
// running and sliding, to the side for melee finishers, overhead at death and in front of the hero at a win.
const CameraAnchor kAnchors[] = {
    {"StartCamera", &CameraStates::startCamera, {0.8f, 6.0f, -9.0f}, {0.6f, 0.6f, 4}},
    {"IdleCamera", &CameraStates::idleCamera, {1.8f, 3.8f, -6.4f}, {0.8f, 0.8f, 5}},
    {"NormalCamera", &CameraStates::normalCamera, {1.9f, 4.3f, -7.2f}, {0.9f, 0.7f, 7}},
    {"RunCamera", &CameraStates::runCamera, {1.5f, 4.6f, -8.2f}, {0.7f, 0.6f, 9}},
    {"SlideCamera", &CameraStates::slideCamera, {0.8f, 2.6f, -6.2f}, {0.4f, 0.8f, 8}},
    {"SlideMeleeCamera", &CameraStates::slideMeleeCamera, {3.4f, 2.4f, -2.8f}, {0, 1, 2.5f}},
    {"CoverCamera", &CameraStates::coverCamera, {2.0f, 2.6f, -4.6f}, {0.8f, 1, 6}},
    {"CoverFireCamera", &CameraStates::coverFireCamera, {1.9f, 3.4f, -5.6f}, {0.9f, 0.9f, 9}},
    {"FireCamera", &CameraStates::fireCamera, {1.8f, 3.8f, -6.0f}, {0.9f, 0.9f, 9}},
    {"PunchCamera", &CameraStates::punchCamera, {1.3f, 4.0f, -8.0f}, {0.6f, 1, 5}},
    {"GloryKillCamera", &CameraStates::gloryKillCamera, {3.4f, 1.9f, 1.2f}, {0, 1.1f, 1.4f}},
    {"SittingCamera", &CameraStates::sittingCamera, {1.6f, 2.4f, -4.2f}, {0.6f, 1, 4}},
    {"DeathCamera", &CameraStates::deathCamera, {0.5f, 8.0f, -3.5f}, {0, 0, 0.5f}},
    {"ReviveCamera", &CameraStates::reviveCamera, {0.4f, 4.4f, -5.8f}, {0.2f, 1, 1}},
    {"WinCamera", &CameraStates::winCamera, {0.6f, 2.2f, 4.6f}, {0, 1.3f, 0}},
};

} // namespace

CameraStates* BuildCombatCamera(Transform* parent) {
    GameObject* camGo = GameObject::Create("CombatCamera", parent);
    camGo->tag = "MainCamera";
    auto* cam = camGo->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0.015f, 0.02f, 0.03f, 1);
    cam->fieldOfView = kLandscapeFov;
    cam->farClipPlane = 200;
    auto* controller = camGo->AddComponent<CameraController>();
    controller->GyroscopeEnabled = false; // no gyroscope on the desktop
    camGo->AddComponent<Post>();

    GameObject* rigGo = GameObject::Create("CameraRig", parent);
    auto* rig = rigGo->AddComponent<CameraStates>();
    // The constraint has no parent yet, so its UpdatePosition returns early until the caller sets
    // one.
    rig->camerasGroup = rigGo->AddComponent<PointConstrain>();
    GameObject* group = GameObject::Create("Group", rigGo->transform());
    // Battle maps run straight ahead: a fixed heading keeps the way ahead in view and never swings the
    // camera into a side wall when the hero turns to an enemy beside it.
    group->AddComponent<CameraGroupControlller>()->rotation = false;
    for (const CameraAnchor& a : kAnchors) {
        GameObject* anchor = GameObject::Create(a.name, group->transform());
        // Both points are in the group's frame, so their difference is the local view direction.
        // For NormalCamera it is (-1, -3.6, 14.2), about 14 degrees downward.
        anchor->transform()->SetLocalPositionAndRotation(a.position,
                                                         Quaternion::LookRotation(a.lookAt - a.position));
        rig->*(a.field) = anchor->transform();
    }
    // Init falls back on this camera when Camera::main() is null.
    rig->camera = cam;
    return rig;
}

} // namespace Grimward
