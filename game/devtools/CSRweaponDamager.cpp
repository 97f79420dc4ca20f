#include "game/devtools/CSRweaponDamager.h"

#include "game/combat/ColliderInfo.h"
#include "game/combat/Damageable.h"
#include "game/combat/camera/CameraExt.h"
#include "game/content/PrototypeArt.h"
#include "game/content/RenderContent.h"
#include "game/content/RoomBuilder.h"
#include "game/scenes/PrototypeScenes.h"
#include "game/ui/UIKit.h"

#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace Grimward {

namespace {

Damageable* HealthOf(GameObject* go) {
    return go ? go->GetComponent<Damageable>() : nullptr;
}

} // namespace

// ---- damager ----

void CSRweaponDamager::InitDamage(float stoppingPower, int physicalDamage) {
    damage.stoppingPower = stoppingPower;
    damage.physical = float(physicalDamage);
}

Damage CSRweaponDamager::HitAt(float distance) const {
    Damage hit = damage;
    if (damageFalloff && range > 0)
        hit.ApplyFalloff(Mathf::Clamp01(1 - (distance - fullDamageDistance) / float(range)));
    return hit;
}

void CSRweaponDamager::DoDamage(const Vector3& source, const Vector3& direction) {
    switch (damageType) {
    case DamageType::Raycast: {
        RaycastHit hit;
        if (!Physics::Raycast(source, direction, hit)) return;
        GameObject* go = hit.collider ? hit.collider->gameObject() : nullptr;
        if (Damageable* health = HealthOf(go))
            health->TakeDamage(
                HitAt(Vector3::Distance(transform()->position(), go->transform()->position())));
        return;
    }
    case DamageType::Area:
        // A target with several colliders in the sphere is hit once per collider.
        for (Collider* c : Physics::OverlapSphere(source, float(range), Physics::DefaultRaycastLayers)) {
            if (Damageable* health = HealthOf(c->gameObject()))
                health->TakeDamage(HitAt(Vector3::Distance(source, c->transform()->position())));
        }
        return;
    case DamageType::Cone:
        return; // offered, but what a cone covers was never settled
    }
}

// ---- launcher and projectile ----

void CSRprojectileLauncher::launchProjectile(const Vector3& direction, CSRweaponDamager* damager) {
    if (!projectile) return;
    GameObject* go = Object::Instantiate(projectile);
    auto* p = go ? go->GetComponent<CSRprojectile>() : nullptr;
    if (!p) return;
    p->Init(transform()->position() + Vector3(0, kLaunchHeight, 0), direction, projectileSpeed, damager);
}

void CSRprojectile::Init(const Vector3& position, const Vector3& dir, float speed,
                         CSRweaponDamager* carried) {
    damager = carried;
    transform()->SetPosition(position);
    transform()->SetRotation(Random::rotation());
    direction = dir;
    speedZ = speed;
    speedY = kLift;
    StartCoroutine(Fly());
}

Routine CSRprojectile::Fly() {
    for (float age = 0; age < lifeSpan; age += Time::deltaTime) {
        const float dt = Time::deltaTime;
        transform()->Translate(direction * dt * speedZ, Space::World);
        transform()->Translate(Vector3(0, dt * speedY, 0), Space::World);
        speedY -= kGravity * dt;
        speedZ = std::max(0.0f, speedZ - kDrag * dt);
        if (transform()->position().y < kFloor) speedY *= kBounce;
        co_await Wait::Frame();
    }
    if (OnHitFX) {
        if (GameObject* fx = Object::Instantiate(OnHitFX)) {
            fx->transform()->SetPosition(transform()->position());
            fx->transform()->SetRotation(Quaternion::identity);
        }
        if (Camera* cam = Camera::main()) CameraExt::Shake(cam, 2, 4, 0.25f);
    }
    if (damager) damager->DoDamage(transform()->position(), transform()->forward());
    Object::Destroy(gameObject());
}

// ---- muzzle flash and sights ----

void CSRmuzzleFlash::Play() {
    gameObject()->SetActive(true);
    StartCoroutine(Flash());
}

Routine CSRmuzzleFlash::Flash() {
    for (int i = 0; i < kPoses; ++i) {
        transform()->SetLocalEulerAngles(Vector3(0, 0, float(Random::Range(0, 360))));
        const float s = Random::Range(0.7f, 1.3f);
        transform()->SetLocalScale(Vector3(s, s, s));
        co_await Wait::Frame();
    }
    gameObject()->SetActive(false);
}

void CSRweaponCrosshairUI::SetScale(float value) {
    scale = value;
    Redraw();
}

void CSRweaponCrosshairUI::Redraw() {
    if (rt) rt->SetSizeDelta(Vector2(1.5f * scale - 0.5f, scale) * kSize);
}

void CSRTargetingUI::Start() {
    rt = GetComponent<RectTransform>();
}

void CSRTargetingUI::SetTarget(Transform* value) {
    if (value) target = value;
}

void CSRTargetingUI::Update() {
    const float d = target && player ? Vector3::Distance(player->position(), target->position()) : 0;
    if (!target || !player || d > weaponRange + preTargetRange) {
        if (image) image->color = Color(0, 0, 0, 0);
        return;
    }
    if (Camera* cam = Camera::main(); cam && rt) {
        const Vector3 p = cam->WorldToScreenPoint(target->position() + PosOffset);
        rt->SetPosition(Vector3(p.x, p.y, 0));
    }
    const float size = d < weaponRange ? kSize : kSize * (1 + (d - weaponRange) / preTargetRange);
    if (image) image->color = d < weaponRange ? inRange : outOfRange;
    if (rt) rt->SetSizeDelta(Vector2(size, size));
}

} // namespace Grimward

// ---- the range scene ----

namespace Grimward {

namespace {

// Throws at the ground point under a new touch or click; keeps the marker on the nearest dummy.
class WeaponKitRange : public Behaviour {
public:
    Ref<CSRprojectileLauncher> launcher;
    Ref<CSRweaponDamager> damager;
    Ref<CSRTargetingUI> marker;
    std::vector<Ref<Damageable>> dummies;
    std::vector<Ref<Text>> labels;

protected:
    void Update() override {
        Vector2 at;
        bool tapped = false;
        for (const Touch& t : Input::touches())
            if (t.phase == TouchPhase::Began) at = t.position, tapped = true;
        if (Input::GetMouseButtonDown(0)) {
            const Vector3 m = Input::mousePosition();
            at = Vector2(m.x, m.y), tapped = true;
        }
        Camera* cam = Camera::main();
        if (tapped && cam && launcher) {
            const Ray ray = cam->ScreenPointToRay(Vector3(at.x, at.y, 0));
            // The ground plane y = 0; a ray that never meets it throws straight ahead.
            Vector3 dir(0, 0, 1);
            if (ray.direction.y < -1e-4f) {
                const Vector3 ground = ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
                Vector3 flat = ground - launcher->transform()->position();
                flat.y = 0;
                if (flat.magnitude() > 1e-3f) dir = flat.normalized();
            }
            launcher->launchProjectile(dir, damager.get());
        }
        Transform* nearest = nullptr;
        float best = INFINITY;
        for (size_t i = 0; i < dummies.size(); ++i) {
            Damageable* d = dummies[i].get();
            if (!d) continue;
            if (i < labels.size() && labels[i]) labels[i]->text = std::to_string(int(std::ceil(d->health())));
            const float dist =
                Vector3::Distance(d->transform()->position(), launcher->transform()->position());
            if (dist < best) best = dist, nearest = d->transform();
        }
        if (marker && nearest) marker->SetTarget(nearest);
    }
};

} // namespace

void BuildWeaponKitScene(Scene&) {
    using namespace UIKit;
    PrototypeStage stage = BuildPrototypeStage(
        "WEAPON KIT", "TAP THE FLOOR TO LOB A GRENADE; THE BLAST FALLS OFF WITH DISTANCE");
    stage.camera->transform()->SetPosition(Vector3(0, 14, -12));
    stage.camera->transform()->SetRotation(Quaternion::Euler(45, 0, 0));
    GameObject* world = GameObject::Create("World");
    RenderContent::BuildPipeline();
    RenderContent::Look look;
    look.intensity = 2.4f;
    RenderContent::AddEnvironment(world, look);
    RenderContent::AddSpotLight(world->transform(), Vector3(0, 14, -6), Vector3(0, 0, 8),
                                Color(1, 0.92f, 0.8f, 1), 4.0f, 80, 50);
    const auto& palette = RoomBuilder::Palette::Get();
    RoomBuilder::Solid("Floor", nullptr, Vector3(0, -0.5f, 8), Vector3(26, 1, 34), palette.floor,
                       ColliderType::Wall, "Untagged");

    GameObject* weapon =
        RoomBuilder::Decor("Weapon", nullptr, Vector3(0, 0.5f, -4), Vector3(1, 1, 1), palette.metal);
    auto* damager = weapon->AddComponent<CSRweaponDamager>();
    damager->damage = Damage(60);
    damager->damageType = CSRweaponDamager::DamageType::Area;
    damager->damageFalloff = true;
    damager->fullDamageDistance = 1;
    damager->range = 5;
    auto* launcher = weapon->AddComponent<CSRprojectileLauncher>();
    launcher->projectileSpeed = 9;
    static const auto grenade = std::make_shared<Prefab>("Prototype/Grenade", [] {
        GameObject* go =
            RoomBuilder::Decor("Grenade", nullptr, Vector3(0, 0, 0), Vector3(0.35f, 0.35f, 0.35f),
                               RoomBuilder::Palette::Get().warning, true);
        go->AddComponent<CSRprojectile>()->lifeSpan = 1.6f;
        return go;
    });
    launcher->projectile = grenade;

    GameObject* range = GameObject::Create("Range");
    auto* kit = range->AddComponent<WeaponKitRange>();
    kit->launcher = launcher;
    kit->damager = damager;
    const Vector3 spots[] = {{-6, 1, 6}, {-2, 1, 10}, {3, 1, 8}, {7, 1, 14}};
    for (const Vector3& at : spots) {
        GameObject* dummy = RoomBuilder::Solid("Dummy", nullptr, at, Vector3(1, 2, 1), palette.crate,
                                               ColliderType::Enemy, "Untagged");
        auto* health = dummy->AddComponent<Damageable>();
        health->baseHealth = 100;
        health->Init(1);
        kit->dummies.emplace_back(health);
    }
    Image* board = Panel("Health", stage.canvas, At({1, 1}, {-190, -200}, {340, 300}), Palette::Panel);
    Label("Title", board->transform(), At({0.5f, 1}, {0, -30}, {300, 40}), "DUMMY HEALTH", 24,
          Palette::Accent, TextAnchor::MiddleCenter, FontStyle::Bold);
    for (size_t i = 0; i < kit->dummies.size(); ++i)
        kit->labels.emplace_back(Label("Dummy" + std::to_string(i + 1), board->transform(),
                                       At({0.5f, 1}, {0, -80.0f - 50 * float(i)}, {280, 44}), "", 26,
                                       Palette::Text, TextAnchor::MiddleCenter));

    GameObject* markerGo = GameObject::Create("Marker", stage.canvas);
    markerGo->AddComponent<RectTransform>();
    auto* marker = markerGo->AddComponent<CSRTargetingUI>();
    marker->image = markerGo->AddComponent<Image>();
    marker->image->sprite = PrototypeArt::Ring();
    marker->image->raycastTarget = false;
    marker->player = weapon->transform();
    marker->weaponRange = 12;
    kit->marker = marker;
}

} // namespace Grimward
