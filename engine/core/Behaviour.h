#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;
class Collision;

// A component with the per-frame lifecycle. Hooks run in this order:
//   Awake        once, when the object is first active (at AddComponent at run time; after the
//                builder for scene and prefab builds)
//   OnEnable     each time it becomes enabled and active, synchronously inside SetActive/SetEnabled
//   Start        once, before its first FixedUpdate/Update
//   FixedUpdate, Update, LateUpdate   each frame (see Application for the frame order)
//   OnDisable    each time it stops being enabled and active, synchronously
//   OnDestroy    once, at the end of the frame in which it was destroyed (only if it was awoken)
// Update, FixedUpdate and LateUpdate cost nothing for classes that do not override them; an override
// must not call Behaviour::Update() (the base version marks the class as not updating).
class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    // Runs the routine synchronously up to its first wait. Fails (logged, empty handle) on an inactive
    // object. The routine dies when this object is deactivated or destroyed; disabling the behaviour
    // alone does not stop it.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& routine);
    void StopAllCoroutines();
    int runningCoroutineCount() const { return m_routineCount; }

    // Order among behaviours for Start, FixedUpdate, Update and LateUpdate; lower runs first, equal
    // orders run in creation order. A class may instead declare `static constexpr int
    // DefaultExecutionOrder = N;`.
    int executionOrder() const { return m_executionOrder; }

    // Messages sent by other engine modules (physics, animation, application). Public so those modules
    // can dispatch; overrides may be private.
    virtual void OnTriggerEnter(Collider* other) { (void)other; }
    virtual void OnTriggerStay(Collider* other) { (void)other; }
    virtual void OnTriggerExit(Collider* other) { (void)other; }
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void OnCollisionStay(const Collision& collision) { (void)collision; }
    virtual void OnCollisionExit(const Collision& collision) { (void)collision; }
    virtual void OnAnimatorMove() {}
    virtual void OnAnimatorIK(int layerIndex) { (void)layerIndex; }
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationQuit() {}
    virtual void OnTransformParentChanged() {}
    virtual void OnTransformChildrenChanged() {}

protected:
    Behaviour() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class World;
    friend class GameObject;
    friend class RoutineScheduler;
    friend struct RoutineOwnerAccess;

    enum Flags : std::uint16_t {
        kAwoken = 1 << 0,
        kStarted = 1 << 1,
        kNoFixedUpdate = 1 << 2,
        kNoUpdate = 1 << 3,
        kNoLateUpdate = 1 << 4,
        kInLists = 1 << 5,       // registered for the per-frame calls
        kEnabledCalled = 1 << 6, // OnEnable ran and OnDisable has not
        kDeferred = 1 << 7,      // added inside a build scope that has not closed yet
        kDestroyCalled = 1 << 8,
        kPendingStart = 1 << 9,
    };

    bool m_enabled = true;
    std::uint16_t m_flags = 0;
    void* m_bucket = nullptr; // the per-frame list it is in (World)
    std::uint32_t m_slot = 0;
    int m_executionOrder = 0;
    std::uint64_t m_sequence = 0; // creation order, ties in execution order
    int m_routineCount = 0;
    detail::RoutineTask* m_routines = nullptr; // intrusive list of live routines
};

} // namespace engine
