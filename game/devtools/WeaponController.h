#pragma once
#include "game/Prelude.h"
#include "game/ui/ScreenBase.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <memory>
#include <string>

namespace engine {
class Animator;
class Scene;
} // namespace engine

namespace Grimward {

class Weapon;

// The presentation of one range weapon: whether it may fire now, and its shot.
class WeaponVisualBase : public Behaviour {
public:
    virtual bool ready() const = 0;
    virtual void Attack() = 0;
};

// An animated model whose "Fire" clip ends the shot a little before the clip does.
class WeaponVisualBehaviour : public WeaponVisualBase {
public:
    static constexpr float kEndBeforeClip = 0.05f;
    Ref<Animator> animator;
    Ref<GameObject> fx;

    bool ready() const override { return m_ready; }
    void Attack() override;
    void OnAnimationEnd();

protected:
    void Start() override;

private:
    bool m_ready = false;
};

// A rifle with a fixed shot time: at most five shots a second.
class AutomaticRifle : public WeaponVisualBase {
public:
    static constexpr float kShotTime = 0.2f;
    Ref<GameObject> fx;

    bool ready() const override { return m_ready; }
    void Attack() override;
    void OnAnimationEnd();

protected:
    void Start() override;

private:
    Routine EndShot();
    bool m_ready = false;
};

// A range weapon with a magazine and a reserve; a shot hits what lies under the pointer.
class WeaponController : public Behaviour {
public:
    static constexpr float kPushForce = 2000;
    int damage = 10;
    int ammo = 0;
    int magazineSize = 0;
    int magazineAmmo = 0;
    bool aoe = false;
    bool needAmmo = true;
    bool autoreload = false;
    Ref<WeaponVisualBase> weaponVisual;
    Event<> onAmmoChange;

    bool ready() const;
    void Attack();
    void Reload();
    void Draw();
    void PutDown();
    std::string GetAmmoString() const;
    void DoReload() {}
    void DoDamageAOE() {}

private:
    void RayHit();
};

// The range: shows the presented weapon and fires it at the props.
class WeaponPolygonScene : public Behaviour {
public:
    static constexpr float kPushForce = 2000;
    Ref<WeaponVisualBehaviour> weapon;

    void Init();
    void Dispose();
    void Fire();
};

// The screen over the range: opened with an arsenal weapon, which it keeps and uses for nothing.
class WeaponPolygonScreen : public ScreenBase {
public:
    Ref<WeaponPolygonScene> scene;
    std::shared_ptr<Weapon> weapon;

    void Show(std::shared_ptr<Weapon> weapon);
    void Fire();

protected:
    void Init() override;
    void Dispose() override;
};

// A click pushes what lies in the middle of the view.
class PolygonProjectile : public Behaviour {
public:
    static constexpr float kPushForce = 1600;

protected:
    void Update() override;
};

// The range and its screen: the animated rifle and the fixed-time rifle, each on a controller with
// a magazine and a reserve, crates to shoot at; the scene opens through the screen.
void BuildWeaponRangeScene(Scene& scene);

} // namespace Grimward
