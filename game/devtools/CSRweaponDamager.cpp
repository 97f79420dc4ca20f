/*
 * Turns a shot into damage, carries thrown projectiles to the place where they go off, and draws
 * the flash, sight and target marker. A launcher hands its damager to the projectile it creates;
 * the projectile flies as a coroutine and calls DoDamage from where it ends. Ray and sphere hits
 * both go through HitAt, so falloff is worked out in one place. The visuals keep their own state
 * and deal no damage.
 */
#include "game/devtools/CSRweaponDamager.h"

#include "game/combat/battle/Damageable.h"
#include "game/combat/camera/CameraExt.h"

#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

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
    // Full strength up to fullDamageDistance, then a straight fall to 0 over one further range:
    // with 4 and 60, a target at 34 gets 1 - 30 / 60 = 0.5. A range of 0 skips the falloff and so
    // avoids the division.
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
    // The random turn is for looks; Fly moves along direction in world space, so it does not bend
    // the path.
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
        // Stops at 0 so drag cannot push the projectile back.
        speedZ = std::max(0.0f, speedZ - kDrag * dt);
        // A fall at 10 comes back as a rise at 4.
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
    // Comes before Destroy because it still needs the transform. An Area blast ignores the facing
    // passed here.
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
    // Width grows faster than height: scale 1 gives 135 by 135, scale 2 gives 337.5 by 270.
    if (rt) rt->SetSizeDelta(Vector2(1.5f * scale - 0.5f, scale) * kSize);
}

void CSRTargetingUI::Start() {
    rt = GetComponent<RectTransform>();
}

void CSRTargetingUI::SetTarget(Transform* value) {
    // Null is ignored, so the last target stays marked.
    if (value) target = value;
}

void CSRTargetingUI::Update() {
    const float d = target && player ? Vector3::Distance(player->position(), target->position()) : 0;
    if (!target || !player || d > weaponRange + preTargetRange) {
        // Hidden by a clear colour, not by deactivating the object, so Update keeps running and
        // can bring it back.
        if (image) image->color = Color(0, 0, 0, 0);
        return;
    }
    if (Camera* cam = Camera::main(); cam && rt) {
        const Vector3 p = cam->WorldToScreenPoint(target->position() + PosOffset);
        rt->SetPosition(Vector3(p.x, p.y, 0));
    }
    // With range 20 and a margin of 4, a target at 22 gives 135 * 1.5 = 202.5; at 24 it is 270,
    // and beyond that the marker is hidden.
    const float size = d < weaponRange ? kSize : kSize * (1 + (d - weaponRange) / preTargetRange);
    if (image) image->color = d < weaponRange ? inRange : outOfRange;
    if (rt) rt->SetSizeDelta(Vector2(size, size));
}

} // namespace Grimward
