#include "game/devtools/WeaponController.h"

#include "game/combat/ColliderInfo.h"
#include "game/combat/Damage.h"
#include "game/combat/Damageable.h"
#include "game/combat/camera/CameraExt.h"
#include "game/content/RenderContent.h"
#include "game/content/RoomBuilder.h"
#include "game/scenes/PrototypeScenes.h"
#include "game/ui/UIKit.h"

#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Grimward {

namespace {

void ShakeMain() {
    if (Camera* cam = Camera::main()) CameraExt::Shake(cam, 2, 2, 1);
}

// A ray from the main camera through a screen point; the hit or none.
bool CastFromCamera(const Vector2& screen, RaycastHit& hit) {
    Camera* cam = Camera::main();
    return cam && Physics::Raycast(cam->ScreenPointToRay(Vector3(screen.x, screen.y, 0)), hit);
}

Vector2 ViewCentre() {
    return Vector2(Screen::width * 0.5f, Screen::height * 0.5f);
}

void Push(const RaycastHit& hit, const Vector3& force) {
    if (Rigidbody* body = hit.collider ? hit.collider->attachedRigidbody() : nullptr) body->AddForce(force);
}

} // namespace

// ---- presentations ----

void WeaponVisualBehaviour::Start() {
    m_ready = true;
    static const bool registered = [] {
        AnimationEvents::Register("OnAnimationEnd", &WeaponVisualBehaviour::OnAnimationEnd);
        return true;
    }();
    (void)registered;
    auto controller = animator ? animator->runtimeAnimatorController() : nullptr;
    auto it = controller ? controller->clips.find("Fire") : decltype(controller->clips)::iterator{};
    if (!controller || it == controller->clips.end()) {
        Debug::LogError("Cant find Fire animation clip!");
        return;
    }
    AnimationEvent end;
    end.time = it->second->length - kEndBeforeClip;
    end.functionName = "OnAnimationEnd";
    it->second->AddEvent(end);
}

void WeaponVisualBehaviour::Attack() {
    if (!m_ready) return;
    m_ready = false;
    if (animator) animator->SetTrigger("Fire");
    if (fx) fx->SetActive(true);
    ShakeMain();
}

void WeaponVisualBehaviour::OnAnimationEnd() {
    if (fx) fx->SetActive(false);
    m_ready = true;
}

void AutomaticRifle::Start() {
    m_ready = true;
}

void AutomaticRifle::Attack() {
    if (!m_ready) return;
    m_ready = false;
    if (fx) fx->SetActive(true);
    ShakeMain();
    StartCoroutine(EndShot());
}

Routine AutomaticRifle::EndShot() {
    co_await Wait::Seconds(kShotTime);
    OnAnimationEnd();
}

void AutomaticRifle::OnAnimationEnd() {
    if (fx) fx->SetActive(false);
    m_ready = true;
}

// ---- controller ----

bool WeaponController::ready() const {
    return weaponVisual && weaponVisual->ready() && (!needAmmo || magazineAmmo > 0);
}

void WeaponController::Attack() {
    if (!ready()) return;
    weaponVisual->Attack();
    if (needAmmo) {
        --magazineAmmo;
        onAmmoChange.Invoke();
    }
    if (autoreload) Reload();
    if (!aoe) RayHit();
}

void WeaponController::RayHit() {
    const Vector3 m = Input::mousePosition();
    RaycastHit hit;
    if (!CastFromCamera(Vector2(m.x, m.y), hit) || !hit.collider) return;
    GameObject* go = hit.collider->gameObject();
    Debug::Log("This hit at " + go->name);
    if (auto* health = go->GetComponent<Damageable>()) health->TakeDamage(Damage(float(damage)));
    if (Camera* cam = Camera::main()) Push(hit, cam->transform()->forward() * kPushForce);
}

void WeaponController::Reload() {
    const int moved = std::max(0, std::min(magazineSize - magazineAmmo, ammo));
    magazineAmmo += moved;
    ammo -= moved;
    onAmmoChange.Invoke();
}

void WeaponController::Draw() {
    gameObject()->SetActive(true);
}

void WeaponController::PutDown() {
    gameObject()->SetActive(false);
}

std::string WeaponController::GetAmmoString() const {
    if (autoreload) return std::to_string(magazineAmmo + ammo);
    return std::to_string(magazineAmmo) + "/" + std::to_string(ammo);
}

// ---- range ----

void WeaponPolygonScene::Init() {
    gameObject()->SetActive(true);
}

void WeaponPolygonScene::Dispose() {
    gameObject()->SetActive(false);
}

void WeaponPolygonScene::Fire() {
    if (!weapon || !weapon->ready()) return;
    weapon->Attack();
    RaycastHit hit;
    if (CastFromCamera(ViewCentre(), hit)) Push(hit, Vector3(0, 0, kPushForce));
}

void PolygonProjectile::Update() {
    if (!Input::GetMouseButtonDown(0)) return;
    RaycastHit hit;
    if (CastFromCamera(ViewCentre(), hit)) Push(hit, Vector3(0, 0, kPushForce));
}

// ---- the range scene ----

namespace {

// Fires while a finger or the mouse is down and keeps the ammunition label current.
class RangeTrigger : public Behaviour {
public:
    Ref<WeaponController> controller;
    Ref<Text> ammoLabel;

protected:
    void Update() override {
        if (!controller) return;
        if (Input::GetMouseButton(0)) controller->Attack();
        if (ammoLabel) ammoLabel->text = controller->GetAmmoString();
    }
};

} // namespace

void BuildWeaponRangeScene(Scene&) {
    using namespace UIKit;
    PrototypeStage stage =
        BuildPrototypeStage("WEAPON RANGE", "HOLD TO FIRE AT THE CRATES; RELOAD FROM THE RESERVE");
    stage.camera->transform()->SetPosition(Vector3(0, 2.2f, -8));
    stage.camera->transform()->SetRotation(Quaternion::Euler(8, 0, 0));
    GameObject* world = GameObject::Create("World");
    RenderContent::BuildPipeline();
    RenderContent::Look look;
    look.intensity = 2.4f;
    RenderContent::AddEnvironment(world, look);
    RenderContent::AddSpotLight(world->transform(), Vector3(0, 10, -6), Vector3(0, 0, 8),
                                Color(1, 0.92f, 0.8f, 1), 4.0f, 70, 40);
    const auto& palette = RoomBuilder::Palette::Get();
    RoomBuilder::Solid("Floor", nullptr, Vector3(0, -0.5f, 8), Vector3(20, 1, 30), palette.floor,
                       ColliderType::Wall, "Untagged");
    for (int i = 0; i < 6; ++i) {
        GameObject* crate =
            RoomBuilder::Solid("Crate", nullptr, Vector3(-5.0f + 2 * i, 0.5f + (i % 2) * 1.05f, 6),
                               Vector3(1, 1, 1), palette.crate, ColliderType::Wall, "Untagged");
        crate->AddComponent<Rigidbody>()->mass = 20;
    }

    GameObject* weaponGo = GameObject::Create("Rifle");
    auto* rifle = weaponGo->AddComponent<AutomaticRifle>();
    rifle->fx = RoomBuilder::Decor("Flash", stage.camera->transform(), Vector3(0.35f, -0.3f, 1.2f),
                                   Vector3(0.15f, 0.15f, 0.15f), palette.glow, true);
    rifle->fx->SetActive(false);
    auto* controller = weaponGo->AddComponent<WeaponController>();
    controller->damage = 25;
    controller->ammo = 90;
    controller->magazineSize = 30;
    controller->magazineAmmo = 30;
    controller->weaponVisual = rifle;
    weaponGo->AddComponent<PolygonProjectile>();
    auto* range = weaponGo->AddComponent<WeaponPolygonScene>();
    range->weapon = rifle;

    auto* trigger = GameObject::Create("Trigger")->AddComponent<RangeTrigger>();
    trigger->controller = controller;
    Image* panel = Panel("Ammo", stage.canvas, At({1, 0}, {-200, 120}, {320, 140}), Palette::Panel);
    trigger->ammoLabel = Label("Count", panel->transform(), At({0.5f, 0.5f}, {0, 20}, {300, 60}), "", 40,
                               Palette::Amber, TextAnchor::MiddleCenter, FontStyle::Bold);
    MakeButton("Reload", stage.toolbar, At({0.5f, 0.5f}, {0, 0}, {260, 70}), "RELOAD", Palette::Button, 26)
        .button->onClick.Add([controller] { controller->Reload(); });
}

} // namespace Grimward
