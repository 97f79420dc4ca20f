#pragma once
#include "game/Prelude.h"
#include "game/combat/battle/Damage.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <memory>

namespace engine {
class Image;
class Prefab;
class RectTransform;
} // namespace engine

namespace Grimward {

class Damageable;

// Delivers the kit weapon's hit: along a ray, to everything in a sphere, or (a cone) to nothing.
class CSRweaponDamager : public Behaviour {
public:
    enum class DamageType { Raycast = 0, Cone = 1, Area = 2 };

    Damage damage;
    DamageType damageType = DamageType::Raycast;
    bool damageFalloff = false;
    float fullDamageDistance = 4;
    int range = 60;

    void DoDamage(const Vector3& source, const Vector3& direction);
    void InitDamage(float stoppingPower, int physicalDamage);
    // The hit a target at this distance from the origin takes.
    Damage HitAt(float distance) const;
};

// Throws the kit's projectiles from two units above itself.
class CSRprojectileLauncher : public Behaviour {
public:
    static constexpr float kLaunchHeight = 2;
    std::shared_ptr<Prefab> projectile;
    float projectileSpeed = 10;

    void launchProjectile(const Vector3& direction, CSRweaponDamager* damager);
};

// A lobbed projectile: flies, falls, bounces off the floor and goes off when its life span is over.
class CSRprojectile : public Behaviour {
public:
    static constexpr float kGravity = 9.8f, kDrag = 1.1f, kLift = 2, kBounce = -0.4f, kFloor = 0.03f;
    float lifeSpan = 2;
    std::shared_ptr<Prefab> OnHitFX;
    Vector3 direction;
    float speedZ = 0, speedY = 0;
    Ref<CSRweaponDamager> damager;

    void Init(const Vector3& position, const Vector3& direction, float speed, CSRweaponDamager* damager);

private:
    Routine Fly();
};

// Five random poses, one a frame, then hidden.
class CSRmuzzleFlash : public Behaviour {
public:
    static constexpr int kPoses = 5;
    void Play();

private:
    Routine Flash();
};

// The sight: wider than tall as the weapon's accuracy drops.
class CSRweaponCrosshairUI : public Behaviour {
public:
    static constexpr float kSize = 135;
    Ref<RectTransform> rt;
    float scale = 1;

    void SetScale(float value);
    void Redraw();
};

// The target marker: in-range colour and size, growing in the out-of-range colour just beyond.
class CSRTargetingUI : public Behaviour {
public:
    static constexpr float kSize = 135;
    Ref<Image> image;
    Color outOfRange{1, 0.55f, 0.15f, 1};
    Color inRange{1, 0.2f, 0.15f, 1};
    Ref<Transform> target;
    Vector3 PosOffset{0, 1, 0};
    Ref<Transform> player;
    float weaponRange = 20;
    Ref<RectTransform> rt;
    float preTargetRange = 4;

    void SetTarget(Transform* value);
    void SetRange(float value) { weaponRange = value; }

protected:
    void Start() override;
    void Update() override;
};

} // namespace Grimward
