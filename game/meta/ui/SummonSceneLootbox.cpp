/*
 * Moves one crate between a resting and a presented pose, plays its opening and closing, and swaps
 * the weapon model on its anchor. Init must come first, since it measures both poses from where
 * the crate was placed. Animation goes through Move, which sets m_moving so that OpenSequence can
 * wait for a slide to finish. OpenChest builds the inner parts and the first weapon, and
 * OpenSequence ends with the stored callback. CloseSequence brings the crate back to its presented
 * position, and OnDisable resets what an interrupted sequence leaves behind.
 */
#include "game/meta/ui/SummonSceneLootbox.h"
#include "game/arsenal/Weapon.h"
#include "game/combat/battle/CombatObjectsPool.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/render/AudioManager.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Grimward {

namespace {

constexpr float kPresentOffset = 0.06f;
constexpr float kVer2RestLift = 0.2f;
constexpr float kRestLift = 0.1f;
constexpr float kOpenStep = 0.06f;

// Flat at both ends: t = 0.1 gives only 0.03 - 0.002 = 0.028, so moves start and stop softly.
float SmoothStep01(float t) {
    return 3 * t * t - 2 * t * t * t;
}

// A world-space offset of `t`, expressed in its parent's space.
Vector3 ParentSpace(Transform& t, const Vector3& worldPoint) {
    Transform* parent = t.parent();
    return parent ? parent->InverseTransformPoint(worldPoint) : worldPoint;
}

} // namespace

Quaternion SummonSceneLootbox::ComponentEuler(const Quaternion& q, int axis, float degrees) {
    // The components of a unit quaternion are at most 1, so read as degrees they turn almost
    // nothing and the chosen axis decides. For the identity, axis 1 and 90 degrees, the result is
    // a plain quarter turn about y.
    Vector3 euler(q.x, q.y, q.z);
    if (axis == 0) euler.x = degrees;
    if (axis == 1) euler.y = degrees;
    if (axis == 2) euler.z = degrees;
    return q * Quaternion::Euler(euler);
}

void SummonSceneLootbox::Init() {
    Transform& t = *transform();
    // Measured once only: on a later call the crate may stand in one of its computed poses, and
    // measuring again would add the offsets a second time.
    if (!m_initialized) {
        // The pose placed in the room is the presented rotation.
        m_selectedRotation = t.localRotation();
        if (ver2) {
            m_defaultRotation = ComponentEuler(m_selectedRotation, 0, kRestTilt);
            m_defaultPosition = ParentSpace(t, t.position() + t.up() * kVer2RestLift);
            m_selectedPosition = ParentSpace(t, t.position() + t.forward() * kPresentOffset);
        } else {
            m_defaultRotation = ComponentEuler(m_selectedRotation, 0, -kRestTilt);
            m_defaultPosition = t.localPosition() + Vector3(0, 1, 0) * kRestLift;
            m_selectedPosition = t.localPosition() - t.forward() * kPresentOffset;
        }
        m_initialized = true;
    }
    MoveToDefaultPosition(true);
}

void SummonSceneLootbox::MoveToSelectedPosition(bool immediate) {
    if (immediate) {
        transform()->SetLocalPositionAndRotation(m_selectedPosition, m_selectedRotation);
        return;
    }
    Play(selectSound, 0.8f);
    // Ends an earlier slide, which would otherwise write the same transform in turn with this one.
    // An opening or closing routine on this crate ends as well.
    StopAllCoroutines();
    StartCoroutine(Move(transform(), m_selectedPosition, m_selectedRotation, kMoveSeconds));
}

void SummonSceneLootbox::MoveToDefaultPosition(bool immediate) {
    if (immediate) {
        transform()->SetLocalPositionAndRotation(m_defaultPosition, m_defaultRotation);
        return;
    }
    Play(unselectSound, 0.8f);
    StopAllCoroutines();
    StartCoroutine(Move(transform(), m_defaultPosition, m_defaultRotation, kMoveSeconds));
}

void SummonSceneLootbox::OpenChest(std::shared_ptr<Weapon> weapon, std::function<void()> onChestOpened) {
    m_onChestOpened = std::move(onChestOpened);
    // A crate opened again before it closed keeps one set of inner parts.
    if (m_capInside) Object::Destroy(m_capInside.get());
    if (m_baseInside) Object::Destroy(m_baseInside.get());
    // Parts are parented to the cap and the base, so they follow their movement; a missing prefab
    // or parent gives null and the crate opens without that part.
    auto inner = [](const std::shared_ptr<Prefab>& prefab, const Ref<Transform>& parent) -> GameObject* {
        if (!prefab || !parent) return nullptr;
        GameObject* go = Object::Instantiate(prefab, parent.get());
        if (go) go->transform()->SetLocalPositionAndRotation(Vector3::zero, Quaternion::identity);
        return go;
    };
    m_capInside = inner(lootboxCapInside, lootboxCap);
    m_baseInside = inner(lootboxBaseInside, lootboxBase);
    // Passing true holds the epic cue back until OpenSequence swings the cap open.
    ShowNextWeapon(std::move(weapon), true);
    StartCoroutine(OpenSequence());
}

void SummonSceneLootbox::ShowNextWeapon(std::shared_ptr<Weapon> weapon, bool firsttime) {
    m_currentWeapon = std::move(weapon);
    DestroyWeaponModel();
    RangedWeapon* model = nullptr;
    if (m_currentWeapon && CombatObjectsPool::ME) model = CombatObjectsPool::ME->GetWeapons(m_currentWeapon);
    if (!model) {
        // The presentation goes on with an empty anchor.
        Debug::LogWarning("Shipment crate: no battle model for " +
                          (m_currentWeapon ? m_currentWeapon->name : std::string("no weapon")));
    } else if (weaponAnchor) {
        m_weapon = model->gameObject();
        m_weapon->transform()->SetParent(weaponAnchor.get(), false);
        m_weapon->transform()->SetLocalPositionAndRotation(Vector3::zero, Quaternion::identity);
    } else {
        // Without an anchor nothing would hold the fetched model, so it is destroyed instead of
        // staying in the scene.
        Object::Destroy(model->gameObject());
    }
    if (!firsttime) PlayEpicCue();
}

void SummonSceneLootbox::CloseChest() {
    StartCoroutine(CloseSequence());
}

Routine SummonSceneLootbox::OpenSequence() {
    while (m_moving) co_await Wait::Frame();
    Transform& t = *transform();
    Play(open1Sound, 0.8f);
    // The target is worked out from where the crate stands now, so this lift and the forward step
    // below add up.
    co_await Move(&t, ParentSpace(t, t.position() + t.up() * kOpenStep), t.localRotation(), 0.5f);
    Play(open1Sound, 0.6f);
    co_await Move(&t, ParentSpace(t, t.position() + t.forward() * kOpenStep), t.localRotation(), 0.5f);
    if (hand) {
        Play(open2Sound, 0.8f);
        co_await Move(hand.get(), hand->localPosition(), ComponentEuler(hand->localRotation(), 1, 90), 0.5f);
        Play(open1Sound, 0.8f);
        co_await Move(hand.get(), hand->localPosition(), ComponentEuler(hand->localRotation(), 2, 32), 0.5f);
    }
    co_await Wait::Realtime(1);
    if (lootboxCap) {
        Transform* cap = lootboxCap.get();
        Play(capOpenSound, 1);
        // The cap lifts to 2 degrees, drops to 1 and waits, then swings to 105 and settles at 100.
        co_await Move(cap, cap->localPosition(), Quaternion::Euler(0, 0, 2), 0.1f);
        co_await Move(cap, cap->localPosition(), Quaternion::Euler(0, 0, 1), 0.2f);
        co_await Wait::Realtime(1);
        PlayEpicCue();
        co_await Move(cap, cap->localPosition(), Quaternion::Euler(0, 0, 105), 0.6f);
        co_await Move(cap, cap->localPosition(), Quaternion::Euler(0, 0, 100), 0.3f);
    }
    // Runs even when the hand or cap is missing, so the weapon is still reported.
    if (m_onChestOpened) m_onChestOpened();
}

Routine SummonSceneLootbox::CloseSequence() {
    Play(closeSound, 0.8f);
    DestroyWeaponModel();
    if (hand) StartCoroutine(Move(hand.get(), hand->localPosition(), Quaternion::identity, 0.5f));
    if (lootboxCap) co_await Move(lootboxCap.get(), lootboxCap->localPosition(), Quaternion::identity, 0.5f);
    Play(open1Sound, 0.8f);
    co_await Move(transform(), m_selectedPosition, transform()->localRotation(), 0.8f);
    if (m_capInside) Object::Destroy(m_capInside.get());
    if (m_baseInside) Object::Destroy(m_baseInside.get());
    m_capInside = nullptr;
    m_baseInside = nullptr;
}

Routine SummonSceneLootbox::Move(Transform* target, Vector3 position, Quaternion rotation, float duration) {
    m_moving = true;
    // The move lasts many frames and the target may be destroyed meanwhile; the Ref is tested each
    // frame in place of the raw pointer.
    Ref<Transform> moved = target;
    const Vector3 startPosition = target->localPosition();
    const Quaternion startRotation = target->localRotation();
    // The duration must be above zero. With 0.5 s and 0.02 s frames, t grows by 0.04 a frame; the
    // exact end pose is written after the loop.
    for (float t = 0; t <= 1; t += Time::deltaTime / duration) {
        if (!moved) {
            m_moving = false;
            co_return;
        }
        const float s = SmoothStep01(t);
        moved->SetLocalPositionAndRotation(Vector3::Lerp(startPosition, position, s),
                                           Quaternion::Lerp(startRotation, rotation, s));
        co_await Wait::Frame();
    }
    if (moved) moved->SetLocalPositionAndRotation(position, rotation);
    m_moving = false;
}

void SummonSceneLootbox::PlayEpicCue() {
    if (m_currentWeapon && m_currentWeapon->rarity == WeaponTag::Epic) Play(epicWeapon, 1);
}

void SummonSceneLootbox::DestroyWeaponModel() {
    if (m_weapon) Object::Destroy(m_weapon.get());
    m_weapon = nullptr;
}

void SummonSceneLootbox::Play(const std::shared_ptr<AudioClip>& clip, float volume) {
    if (clip) AudioManager::PlayOneShot(clip, volume);
}

void SummonSceneLootbox::OnDisable() {
    DestroyWeaponModel();
    if (m_capInside) Object::Destroy(m_capInside.get());
    if (m_baseInside) Object::Destroy(m_baseInside.get());
    m_capInside = nullptr;
    m_baseInside = nullptr;
    if (hand) hand->SetLocalRotation(Quaternion::identity);
    if (lootboxCap) lootboxCap->SetLocalRotation(Quaternion::identity);
    // A routine cut off by the deactivation can't clear the flag, and OpenSequence would then wait
    // on it without end.
    m_moving = false;
    // Before Init the placed position is still to be measured, so it is left alone.
    if (m_initialized) transform()->SetLocalPosition(m_selectedPosition);
}

} // namespace Grimward
