/*
 * Passes a behaviour's enabled changes and destruction on to World and its coroutine calls to
 * RoutineScheduler.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/World.h"

namespace engine {

Behaviour::~Behaviour() {
    World::Forget(this);
}

void Behaviour::SetEnabled(bool value) {
    // Setting the current value again does nothing, so World hears only real changes.
    if (m_enabled == value) return;
    m_enabled = value;
    World::EnabledChanged(this);
}

bool Behaviour::isActiveAndEnabled() const {
    return (m_flags & kEnabledCalled) != 0;
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
    return RoutineScheduler::Start(this, std::move(routine));
}

void Behaviour::StopCoroutine(const Coroutine& routine) {
    auto* task = routine.task().get();
    // An empty handle, or one for a routine another behaviour owns, is ignored.
    if (task && task->owner == this) RoutineScheduler::Stop(task);
}

void Behaviour::StopAllCoroutines() {
    RoutineScheduler::StopAllOf(this);
}

// The defaults mark the behaviour so the frame loop stops calling them.
void Behaviour::FixedUpdate() {
    m_flags |= kNoFixedUpdate;
}
void Behaviour::Update() {
    m_flags |= kNoUpdate;
}
void Behaviour::LateUpdate() {
    m_flags |= kNoLateUpdate;
}

} // namespace engine
