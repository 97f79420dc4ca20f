#pragma once
// Engine-internal bookkeeping of live objects: per-frame lists, pending Starts, build scopes and the
// objects waiting to be freed at the end of the frame. Game code uses GameObject/Behaviour instead.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;

// While a build scope is open, components added to objects wake (Awake/OnEnable) only when the
// outermost scope closes, after the builder has set their fields. Scene loads and Instantiate open one.
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
    static bool IsOpen();
};

// While a hold is open, what DestroyImmediate frees reads as destroyed at once (Refs null, OnDestroy
// run, detached) but its memory stays until the outermost hold closes. The frame loop, animators,
// physics messages and routines hold, so a callback that destroys its caller never pulls the ground
// from under the code that called it.
class FreeHold {
public:
    FreeHold();
    ~FreeHold();
    FreeHold(const FreeHold&) = delete;
    FreeHold& operator=(const FreeHold&) = delete;
};

class World {
public:
    // Lifecycle transitions (idempotent; they check the behaviour's flags).
    static void Attach(Behaviour* b);         // just added to its object
    static void BecameActive(Behaviour* b);   // its object became active in the hierarchy
    static void BecameInactive(Behaviour* b); // its object stopped being active (routines die)
    static void EnabledChanged(Behaviour* b); // SetEnabled changed the flag
    static void Forget(Behaviour* b);         // being freed: drop every reference

    // Frame passes.
    static void FlushStarts();
    static void RunFixedUpdate();
    static void RunUpdate();
    static void RunLateUpdate();
    // Calls `fn` on every enabled behaviour of the loaded scenes (a snapshot; destroyed ones skipped).
    static void Broadcast(const std::function<void(Behaviour&)>& fn);

    // Destruction.
    static void ScheduleDestroy(GameObject* go);
    static void ScheduleDestroy(Component* c);
    static void ScheduleDelayedDestroy(Object* obj, double dueGameTime);
    static void ProcessDelayedDestroys();
    static void FlushDestroyed(); // OnDestroy for what was destroyed, then free it
    static void DestroyNow(GameObject* go);
    static void DestroyNow(Component* c);
    static void MarkSubtreeDestroying(GameObject* go);

    static int NextInstanceId();
    static std::uint64_t NextSequence();
    static std::size_t updatingCount(); // behaviours in the per-frame lists (benchmarks, tests)
    static void Reset();

    static void OpenBuildScope();
    static void CloseBuildScope();
    static bool buildScopeOpen();

private:
    static void Enable(Behaviour* b);
    static void Disable(Behaviour* b);
    static void Register(Behaviour* b);
    static void Unregister(Behaviour* b);
    static void CallOnDestroy(GameObject* go);
    static void FreeComponent(Component* c);
    static void Release(std::unique_ptr<GameObject> go);
    static void Release(std::unique_ptr<Component> c);
    static void MarkFreed(GameObject* go);
    friend class FreeHold;
    static void RunPass(int which);
    static void CompactBuckets();
};

} // namespace engine
