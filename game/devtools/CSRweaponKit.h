#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Image;
class RectTransform;
class Scene;
class Text;
} // namespace engine

namespace Grimward {

class CSRReloadSliderUI;
class CSRTargetingUI;
class CSRcurrentWeaponUI;
class CSRgrenadeButton;
class CSRweapon;
class Damageable;

// The owner the kit's weapons wait for: draws one weapon at a time, aims it at the pointer, fires it
// while the pointer is held on the range, and keeps the sight, marker and labels on it.
class CSRweaponKit : public Behaviour {
public:
    static constexpr float kToastTime = 0.9f;
    std::vector<Ref<CSRweapon>> weapons; // switched with 1, 2 ... or their buttons
    std::vector<std::string> weaponNames;
    Ref<CSRweapon> grenades;
    Ref<Transform> aim;  // turned towards the pointer; the weapons sit under it
    Ref<Transform> body; // the shooter, turned with the aim
    Ref<RectTransform> sight;
    Ref<CSRTargetingUI> marker;
    Ref<CSRcurrentWeaponUI> ammoLabel;
    Ref<Text> weaponName;
    Ref<CSRReloadSliderUI> reloadBar;
    Ref<CSRgrenadeButton> grenadeButton;
    Ref<Image> grenadeCooldown; // covers the button while the next grenade is not ready
    Ref<Text> perfectToast;     // a perfect reload ends at once, bar and all: say so for a moment
    std::vector<Ref<Damageable>> targets;
    Ref<Text> killsLabel;

    int kills() const { return m_kills; }

    int current() const { return m_current; }
    void Select(int index);
    void ReloadCurrent();
    void ThrowGrenade();

protected:
    void Start() override;
    void Update() override;

private:
    void Aim(const Vector3& screen);
    void MarkTarget();
    void OnPerfectReload();
    void OnTargetDown();

    int m_current = -1;
    bool m_firing = false;
    float m_toastLeft = 0;
    int m_kills = 0;
};

// The kit on a range: two guns with magazines and an active reload, grenades, and zombie targets.
void BuildWeaponKitScene(Scene& scene);

} // namespace Grimward
