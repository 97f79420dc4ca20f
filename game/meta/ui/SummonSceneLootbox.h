#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <functional>
#include <memory>

namespace engine {
class AudioClip;
class Prefab;
} // namespace engine

namespace Grimward {

class Weapon;

// One crate of the summon ring: its resting and presented poses, the opening and closing
// sequences, and the weapon model on its anchor.
class SummonSceneLootbox : public Behaviour {
public:
    static constexpr float kRestTilt = 17;
    static constexpr float kMoveSeconds = 0.5f;

    Ref<Transform> hand;
    Ref<Transform> lootboxCap;
    Ref<Transform> lootboxBase;
    std::shared_ptr<Prefab> lootboxCapInside;
    std::shared_ptr<Prefab> lootboxBaseInside;
    Ref<Transform> weaponAnchor;
    bool ver2 = false;
    std::shared_ptr<AudioClip> selectSound, unselectSound, open1Sound, open2Sound, capOpenSound, closeSound,
        epicWeapon;

    void Init();
    void MoveToSelectedPosition(bool immediate);
    void MoveToDefaultPosition(bool immediate);
    void OpenChest(std::shared_ptr<Weapon> weapon, std::function<void()> onChestOpened);
    void ShowNextWeapon(std::shared_ptr<Weapon> weapon, bool firsttime);
    void CloseChest();
    // The closing sequence; the scene starts it directly.
    Routine CloseSequence();

    bool moving() const { return m_moving; }
    bool initialized() const { return m_initialized; }
    const Vector3& defaultPosition() const { return m_defaultPosition; }
    const Vector3& selectedPosition() const { return m_selectedPosition; }
    const Quaternion& defaultRotation() const { return m_defaultRotation; }
    const Quaternion& selectedRotation() const { return m_selectedRotation; }
    GameObject* weaponModel() const { return m_weapon.get(); }
    GameObject* capInside() const { return m_capInside.get(); }
    GameObject* baseInside() const { return m_baseInside.get(); }
    const std::shared_ptr<Weapon>& currentWeapon() const { return m_currentWeapon; }

    // Rotation × Euler of the quaternion's own components read as degrees (the resting tilt and the
    // hand turns are authored this way).
    static Quaternion ComponentEuler(const Quaternion& q, int axis, float degrees);

protected:
    void OnDisable() override;

private:
    Routine OpenSequence();
    Routine Move(Transform* target, Vector3 position, Quaternion rotation, float duration);
    void PlayEpicCue();
    void DestroyWeaponModel();
    static void Play(const std::shared_ptr<AudioClip>& clip, float volume);

    Vector3 m_defaultPosition;
    Vector3 m_selectedPosition;
    Quaternion m_defaultRotation = Quaternion::identity;
    Quaternion m_selectedRotation = Quaternion::identity;
    Ref<GameObject> m_capInside, m_baseInside, m_weapon;
    bool m_initialized = false;
    bool m_moving = false;
    std::function<void()> m_onChestOpened;
    std::shared_ptr<Weapon> m_currentWeapon;
};

} // namespace Grimward
