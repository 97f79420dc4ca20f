/*
 * Drives the life of behaviours: waking, enabling, starting, the update passes, and the
 * destruction of objects and components. Attach and activation lead to Awake and OnEnable,
 * FlushStarts then calls Start, and only started behaviours take part in the passes. Destruction
 * has two stages: scheduling marks and disables at once, while FlushDestroyed or DestroyNow later
 * calls OnDestroy and frees. All of it shares one WorldState, whose lists may be changed by the
 * very hooks being run, so loops use indexes, null slots or moved-out copies. Nothing here takes a
 * lock, so calls must come from one thread.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cxxabi.h>
#include <exception>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Behaviours of one execution order. Removal leaves a null slot, counted in holes, so the indexes
// of a running pass and the stored m_slot values stay valid until CompactBuckets.
struct Bucket {
    std::vector<Behaviour*> items;
    std::size_t holes = 0;
};

// due is compared with Time::timeAsDouble, so it is a moment on the game clock, not a remaining
// delay.
struct Delayed {
    Ref<Object> object;
    double due = 0.0;
};

struct WorldState {
    // A map keeps its elements in place when others are added, which Behaviour::m_bucket relies
    // on, as it points straight at a Bucket.
    std::map<int, Bucket> buckets; // by execution order
    // Number of passes in progress; buckets may be compacted only at 0.
    int iterating = 0;
    std::vector<Behaviour*> pendingStarts;
    int buildDepth = 0;
    std::vector<Ref<Behaviour>> deferred;
    // Detached objects are owned here until freed. Components in the next list are only
    // referenced, since their game object still owns them.
    std::vector<std::unique_ptr<GameObject>> graveyard;
    std::vector<Ref<Component>> componentGraveyard;
    std::vector<Delayed> delayed;
    // While above 0, Release parks objects and components in the two held lists instead of freeing
    // them.
    int holdDepth = 0;
    std::vector<std::unique_ptr<GameObject>> heldObjects;
    std::vector<std::unique_ptr<Component>> heldComponents;
    int nextInstanceId = 0;
    std::uint64_t nextSequence = 0;
};

WorldState& S() {
    static WorldState state;
    return state;
}

// Uses the dynamic type, so the log names the derived class. The demangled buffer is allocated
// with malloc and must be freed; on failure the raw name is used.
std::string TypeName(const Behaviour* b) {
    const char* mangled = typeid(*b).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    return name;
}

// A fault in one behaviour's hook is logged and the frame goes on with the others.
template <class Call> void Guarded(Behaviour* b, const char* hook, Call call) {
    try {
        call();
    } catch (const std::exception& e) {
        Debug::LogError("Exception in " + TypeName(b) + "." + hook + ": " + e.what());
    } catch (...) {
        Debug::LogError("Exception in " + TypeName(b) + "." + hook);
    }
}

} // namespace

// Closes the gaps in place, keeping the order: [A, null, C] becomes [A, C] and C's slot goes from
// 2 to 1. Slots must be rewritten here, or Unregister would clear the wrong entry.
void World::CompactBuckets() {
    auto& s = S();
    if (s.iterating > 0) return;
    for (auto& [order, bucket] : s.buckets) {
        if (bucket.holes == 0) continue;
        std::size_t out = 0;
        for (Behaviour* b : bucket.items) {
            if (!b) continue;
            b->m_slot = static_cast<std::uint32_t>(out);
            bucket.items[out++] = b;
        }
        bucket.items.resize(out);
        bucket.holes = 0;
    }
}

BuildScope::BuildScope() {
    World::OpenBuildScope();
}
BuildScope::~BuildScope() {
    World::CloseBuildScope();
}
bool BuildScope::IsOpen() {
    return World::buildScopeOpen();
}

int World::NextInstanceId() {
    return ++S().nextInstanceId;
}
std::uint64_t World::NextSequence() {
    return ++S().nextSequence;
}

std::size_t World::updatingCount() {
    std::size_t n = 0;
    for (auto& [order, bucket] : S().buckets) n += bucket.items.size() - bucket.holes;
    return n;
}

void World::OpenBuildScope() {
    ++S().buildDepth;
}
bool World::buildScopeOpen() {
    return S().buildDepth > 0;
}

void World::CloseBuildScope() {
    auto& s = S();
    // Only the outermost scope wakes anything; inner ones just lower the depth.
    if (--s.buildDepth > 0) return;
    // Wake what the builders made, in execution order, then creation order.
    while (!s.deferred.empty()) {
        // Moved out first, because an Awake may open a scope of its own and fill the list again
        // while this batch is being walked.
        auto batch = std::move(s.deferred);
        s.deferred.clear();
        // Behaviours already gone sort to the end. The stable sort keeps equal orders in the
        // sequence they were attached.
        std::stable_sort(batch.begin(), batch.end(), [](const Ref<Behaviour>& a, const Ref<Behaviour>& b) {
            const Behaviour* pa = a.get();
            const Behaviour* pb = b.get();
            if (!pa || !pb) return pa != nullptr && pb == nullptr;
            return pa->executionOrder() < pb->executionOrder();
        });
        // Cleared for the whole batch before the first Awake, so a hook that activates or enables
        // another member isn't turned away by the flag.
        for (auto& ref : batch)
            if (Behaviour* b = ref.get()) b->m_flags &= ~Behaviour::kDeferred;
        for (auto& ref : batch) {
            // Looked up again for each entry, since an earlier hook may have freed it.
            Behaviour* b = ref.get();
            if (b && b->gameObject()->activeInHierarchy()) BecameActive(b);
        }
    }
}

// Wakes a new behaviour at once if its object is active, or queues it when a build scope is open,
// so that builders can finish setting up before Awake runs.
void World::Attach(Behaviour* b) {
    b->m_sequence = NextSequence();
    if (b->gameObject()->IsDestroying()) return; // never active again, so never woken
    if (buildScopeOpen()) {
        b->m_flags |= Behaviour::kDeferred;
        S().deferred.emplace_back(b);
        return;
    }
    if (b->gameObject()->activeInHierarchy()) BecameActive(b);
}

void World::BecameActive(Behaviour* b) {
    if ((b->m_flags & Behaviour::kDeferred) || b->IsDestroying() || b->gameObject()->IsDestroying()) return;
    if (!(b->m_flags & Behaviour::kAwoken)) {
        // Set before the call, so Awake runs once even if it causes another activation.
        b->m_flags |= Behaviour::kAwoken;
        Guarded(b, "Awake", [b] { b->Awake(); });
        // Awake may have destroyed the behaviour or deactivated its object; OnEnable must not
        // follow then.
        if (b->IsDestroying() || !b->gameObject()->activeInHierarchy()) return;
    }
    // The flag is tested because Awake may have toggled enabled, which already goes through
    // EnabledChanged.
    if (b->m_enabled && !(b->m_flags & Behaviour::kEnabledCalled)) Enable(b);
}

// Losing activity also stops the behaviour's routines; EnabledChanged only calls Disable and
// doesn't stop them.
void World::BecameInactive(Behaviour* b) {
    if (b->m_flags & Behaviour::kEnabledCalled) Disable(b);
    RoutineScheduler::StopAllOf(b);
}

// Before Awake nothing needs doing, as BecameActive reads m_enabled later. The kEnabledCalled flag
// keeps OnEnable and OnDisable strictly alternating.
void World::EnabledChanged(Behaviour* b) {
    if ((b->m_flags & Behaviour::kDeferred) || !(b->m_flags & Behaviour::kAwoken)) return;
    if (!b->gameObject()->activeInHierarchy()) return;
    const bool called = (b->m_flags & Behaviour::kEnabledCalled) != 0;
    if (b->m_enabled && !called && !b->IsDestroying())
        Enable(b);
    else if (!b->m_enabled && called)
        Disable(b);
}

// All bookkeeping is finished before the hook, so an OnEnable that disables its own behaviour
// finds a complete state to undo. Start is queued only if it has neither run nor been queued, so
// enabling again doesn't repeat it.
void World::Enable(Behaviour* b) {
    b->m_flags |= Behaviour::kEnabledCalled;
    b->gameObject()->BumpComponentStamp();
    Register(b);
    if (!(b->m_flags & (Behaviour::kStarted | Behaviour::kPendingStart))) {
        b->m_flags |= Behaviour::kPendingStart;
        S().pendingStarts.push_back(b);
    }
    Guarded(b, "OnEnable", [b] { b->OnEnable(); });
}

void World::Disable(Behaviour* b) {
    b->m_flags &= ~Behaviour::kEnabledCalled;
    b->gameObject()->BumpComponentStamp();
    Unregister(b);
    if (b->m_flags & Behaviour::kPendingStart) {
        b->m_flags &= ~Behaviour::kPendingStart;
        auto& p = S().pendingStarts;
        // Nulled rather than erased, because FlushStarts may be walking this list by index.
        std::replace(p.begin(), p.end(), b, static_cast<Behaviour*>(nullptr));
    }
    Guarded(b, "OnDisable", [b] { b->OnDisable(); });
}

void World::Register(Behaviour* b) {
    if (b->m_flags & Behaviour::kInLists) return;
    Bucket& bucket = S().buckets[b->m_executionOrder];
    b->m_bucket = &bucket;
    // Remembering bucket and slot lets Unregister remove the entry without a search.
    b->m_slot = static_cast<std::uint32_t>(bucket.items.size());
    bucket.items.push_back(b);
    b->m_flags |= Behaviour::kInLists;
}

void World::Unregister(Behaviour* b) {
    if (!(b->m_flags & Behaviour::kInLists)) return;
    auto* bucket = static_cast<Bucket*>(b->m_bucket);
    bucket->items[b->m_slot] = nullptr;
    ++bucket->holes;
    b->m_bucket = nullptr;
    b->m_flags &= ~Behaviour::kInLists;
}

// Drops the raw pointers held in the buckets and the start queue without calling any hook. These
// lists don't notice a behaviour's end by themselves, unlike the Ref lists.
void World::Forget(Behaviour* b) {
    Unregister(b);
    if (b->m_flags & Behaviour::kPendingStart) {
        auto& p = S().pendingStarts;
        std::replace(p.begin(), p.end(), b, static_cast<Behaviour*>(nullptr));
    }
    RoutineScheduler::StopAllOf(b);
}

void World::FlushStarts() {
    auto& p = S().pendingStarts;
    if (p.empty()) return;
    // Sorted once, with null entries last. Behaviours added by a Start during the loop run in the
    // order they were added.
    std::stable_sort(p.begin(), p.end(), [](const Behaviour* a, const Behaviour* b) {
        if (!a || !b) return a != nullptr && b == nullptr;
        return a->executionOrder() < b->executionOrder();
    });
    // Starts may enable more behaviours; those start in the same flush.
    for (std::size_t i = 0; i < p.size(); ++i) {
        Behaviour* b = p[i];
        if (!b) continue;
        // Entry and flags are settled before the hook, so a Start that disables its behaviour has
        // no pending entry left to remove.
        p[i] = nullptr;
        b->m_flags &= ~Behaviour::kPendingStart;
        b->m_flags |= Behaviour::kStarted;
        Guarded(b, "Start", [b] { b->Start(); });
    }
    p.clear();
}

// 0 is the fixed pass, 1 the update and 2 the late update; the matching skip flag leaves out
// behaviours that opted out of that hook.
void World::RunPass(int which) {
    auto& s = S();
    const std::uint16_t skip = which == 0   ? Behaviour::kNoFixedUpdate
                               : which == 1 ? Behaviour::kNoUpdate
                                            : Behaviour::kNoLateUpdate;
    ++s.iterating;
    for (auto& [order, bucket] : s.buckets) {
        // Behaviours enabled during the pass wait for the next one.
        const std::size_t n = bucket.items.size();
        for (std::size_t i = 0; i < n; ++i) {
            // Read through the index every time: a hook may append to items and move its storage,
            // or null a later slot.
            Behaviour* b = bucket.items[i];
            if (!b || (b->m_flags & skip) || !(b->m_flags & Behaviour::kStarted)) continue;
            if (which == 0)
                Guarded(b, "FixedUpdate", [b] { b->FixedUpdate(); });
            else if (which == 1)
                Guarded(b, "Update", [b] { b->Update(); });
            else
                Guarded(b, "LateUpdate", [b] { b->LateUpdate(); });
        }
    }
    --s.iterating;
    CompactBuckets();
}

void World::RunFixedUpdate() {
    RunPass(0);
}
void World::RunUpdate() {
    RunPass(1);
}
void World::RunLateUpdate() {
    RunPass(2);
}

void World::Broadcast(const std::function<void(Behaviour&)>& fn) {
    // Copied as Refs first, so fn may enable, disable or destroy behaviours. One freed on the way
    // is skipped.
    std::vector<Ref<Behaviour>> all;
    for (auto& [order, bucket] : S().buckets)
        for (Behaviour* b : bucket.items)
            if (b) all.emplace_back(b);
    for (auto& ref : all)
        if (Behaviour* b = ref.get()) Guarded(b, "message", [&fn, b] { fn(*b); });
}

// Only the objects are marked: their components stay reachable (GetComponent) from OnDisable and
// OnDestroy until they are freed.
void World::MarkSubtreeDestroying(GameObject* go) {
    go->m_destroying = true;
    go->BumpComponentStamp();
    for (auto& child : go->m_children) MarkSubtreeDestroying(child.get());
}

void World::ScheduleDestroy(GameObject* go) {
    if (!go || go->IsDestroying()) return;
    // Marked before any OnDisable runs, so hooks already see the subtree as being destroyed and a
    // repeated request returns early.
    MarkSubtreeDestroying(go);
    // Deactivate first (OnDisable sees the hierarchy as it was), then detach.
    go->UpdateActiveInHierarchy(false);
    if (auto self = go->DetachSelf()) S().graveyard.push_back(std::move(self));
}

void World::ScheduleDestroy(Component* c) {
    if (!c || c->IsDestroying()) return;
    if (c == c->gameObject()->transform()) {
        Debug::LogError("Destroying the transform component is not permitted. Destroy the game object '" +
                        c->gameObject()->name + "' instead.");
        return;
    }
    // Set before OnDisable for the same reason. The component stays in its object's list until
    // FreeComponent removes it.
    c->m_destroying = true;
    c->gameObject()->BumpComponentStamp();
    if (auto* b = dynamic_cast<Behaviour*>(c)) BecameInactive(b);
    S().componentGraveyard.emplace_back(c);
}

void World::ScheduleDelayedDestroy(Object* obj, double dueGameTime) {
    if (!obj || obj->IsDestroying()) return;
    S().delayed.push_back({Ref<Object>(obj), dueGameTime});
}

void World::ProcessDelayedDestroys() {
    auto& d = S().delayed;
    if (d.empty()) return;
    // Collected first and destroyed afterwards, because the hooks may schedule further delayed
    // entries and change the list.
    std::vector<Ref<Object>> due;
    std::erase_if(d, [&](const Delayed& entry) {
        if (!entry.object) return true;
        // The small tolerance absorbs rounding in the clock: something due at 2.0 goes at
        // 1.9999995 instead of a frame later.
        if (entry.due > Time::timeAsDouble + 1e-6) return false;
        due.push_back(entry.object);
        return true;
    });
    for (auto& ref : due) Object::Destroy(ref.get());
}

// Visits an object's own components before its children. The flag limits OnDestroy to one call,
// and a behaviour that never had Awake gets none.
void World::CallOnDestroy(GameObject* go) {
    for (std::size_t i = 0; i < go->m_components.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(go->m_components[i].get());
        if (!b || (b->m_flags & Behaviour::kDestroyCalled)) continue;
        b->m_flags |= Behaviour::kDestroyCalled;
        if (b->m_flags & Behaviour::kAwoken) Guarded(b, "OnDestroy", [b] { b->OnDestroy(); });
    }
    for (std::size_t i = 0; i < go->m_children.size(); ++i) CallOnDestroy(go->m_children[i].get());
}

void World::FreeComponent(Component* c) {
    GameObject* go = c->gameObject();
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        if (!(b->m_flags & Behaviour::kDestroyCalled)) {
            b->m_flags |= Behaviour::kDestroyCalled;
            if (b->m_flags & Behaviour::kAwoken) Guarded(b, "OnDestroy", [b] { b->OnDestroy(); });
        }
    }
    auto& list = go->m_components;
    // Searched after OnDestroy, as the hook may have changed the list.
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (it == list.end()) return;
    std::unique_ptr<Component> owned = std::move(*it);
    list.erase(it);
    Release(std::move(owned));
}

FreeHold::FreeHold() {
    ++S().holdDepth;
}

FreeHold::~FreeHold() {
    auto& s = S();
    if (--s.holdDepth > 0) return;
    // Freeing may destroy more (a destructor's own cleanup); hold those too until this pass ends.
    ++s.holdDepth;
    while (!s.heldComponents.empty() || !s.heldObjects.empty()) {
        // Both lists are moved out, so destructors that release more add to fresh lists and the
        // loop picks those up.
        auto components = std::move(s.heldComponents);
        auto objects = std::move(s.heldObjects);
        s.heldComponents.clear();
        s.heldObjects.clear();
        components.clear();
        objects.clear();
    }
    --s.holdDepth;
}

// Clears the link that Refs read, for the whole subtree, so held objects already count as gone
// while their memory still exists.
void World::MarkFreed(GameObject* go) {
    go->m_life->object = nullptr;
    for (auto& c : go->m_components) c->m_life->object = nullptr;
    for (auto& child : go->m_children) MarkFreed(child.get());
}

void World::Release(std::unique_ptr<GameObject> go) {
    auto& s = S();
    // Without a hold, returning here destroys the object, since the parameter owns it.
    if (!go || s.holdDepth == 0) return;
    MarkFreed(go.get());
    s.heldObjects.push_back(std::move(go));
}

void World::Release(std::unique_ptr<Component> c) {
    auto& s = S();
    if (!c || s.holdDepth == 0) return;
    c->m_life->object = nullptr;
    s.heldComponents.push_back(std::move(c));
}

void World::FlushDestroyed() {
    auto& s = S();
    // Repeats because OnDestroy hooks and destructors may schedule more.
    while (!s.componentGraveyard.empty() || !s.graveyard.empty()) {
        auto components = std::move(s.componentGraveyard);
        s.componentGraveyard.clear();
        for (auto& ref : components)
            if (engine::Component* c = ref.get()) FreeComponent(c);

        auto objects = std::move(s.graveyard);
        s.graveyard.clear();
        // Every OnDestroy in the batch runs before any object is freed, so hooks can still reach
        // the others.
        for (auto& go : objects) CallOnDestroy(go.get());
        for (auto& go : objects) Release(std::move(go));
        objects.clear(); // frees them (or hands them to the open hold); Refs read null from here on
    }
}

void World::DestroyNow(GameObject* go) {
    if (!go) return;
    auto& s = S();
    ScheduleDestroy(go);
    auto it =
        std::find_if(s.graveyard.begin(), s.graveyard.end(), [go](const auto& p) { return p.get() == go; });
    // Not found when the object is a descendant of one already scheduled; it is then freed
    // together with that root.
    if (it == s.graveyard.end()) return;
    std::unique_ptr<GameObject> owned = std::move(*it);
    s.graveyard.erase(it);
    CallOnDestroy(owned.get());
    Release(std::move(owned));
}

void World::DestroyNow(engine::Component* c) {
    if (!c) return;
    auto& s = S();
    // Returns early for a component scheduled before, which is still found below and freed now.
    ScheduleDestroy(c);
    auto it = std::find_if(s.componentGraveyard.begin(), s.componentGraveyard.end(),
                           [c](const Ref<engine::Component>& r) { return r.get() == c; });
    if (it == s.componentGraveyard.end()) return;
    s.componentGraveyard.erase(it);
    FreeComponent(c);
}

// Frees what is scheduled first, as those hooks may still use the lists. The id and sequence
// counters carry on, so numbers aren't reused.
void World::Reset() {
    auto& s = S();
    FlushDestroyed();
    s.buckets.clear();
    s.pendingStarts.clear();
    s.deferred.clear();
    s.delayed.clear();
    s.buildDepth = 0;
}

} // namespace engine
