/*
 * Runs coroutines as tasks that advance at set points of the frame. Start runs a body up to its
 * first wait; the awaiters then note on its task what it waits for and which coroutine frame is
 * suspended. Each Resume function makes a Scan that resumes the tasks whose wait is over. The
 * scheduler's list, Coroutine handles and waiting tasks share ownership of a task, while its owner
 * links it by raw pointer. A task that ends leaves its owner's list at once or as control returns
 * to Resume, but the scheduler's list only after an outermost scan.
 */
#include "engine/core/Routine.h"
#include "engine/core/World.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Float durations (Wait::Seconds(0.1f)) must not slip a frame against double clocks.
constexpr double kTimeEpsilon = 1e-6;

struct SchedulerState {
    std::vector<std::shared_ptr<detail::RoutineTask>> tasks; // waiting ones (done ones pruned lazily)
    // Raised by each scan and stamped on waits, so a scan can tell waits posted before it from
    // those posted while it runs.
    std::uint64_t serial = 1;
    // Depth of nested scans; entries are erased only at 0, because outer scans walk the list by
    // index.
    int scanning = 0;
};

SchedulerState& S() {
    static SchedulerState state;
    return state;
}

void Link(detail::RoutineTask* task, Behaviour* owner);

} // namespace

// Owner bookkeeping needs Behaviour's private list head.
struct RoutineOwnerAccess {
    static void Link(detail::RoutineTask* task, Behaviour* owner) {
        task->owner = owner;
        task->prevOfOwner = nullptr;
        task->nextOfOwner = owner->m_routines;
        if (owner->m_routines) owner->m_routines->prevOfOwner = task;
        owner->m_routines = task;
        ++owner->m_routineCount;
    }
    // Does nothing once owner is null, so Resume can unlink again after a routine has stopped
    // itself.
    static void Unlink(detail::RoutineTask* task) {
        Behaviour* owner = task->owner;
        if (!owner) return;
        if (task->prevOfOwner)
            task->prevOfOwner->nextOfOwner = task->nextOfOwner;
        else
            owner->m_routines = task->nextOfOwner;
        if (task->nextOfOwner) task->nextOfOwner->prevOfOwner = task->prevOfOwner;
        task->prevOfOwner = task->nextOfOwner = nullptr;
        task->owner = nullptr;
        --owner->m_routineCount;
    }
    static detail::RoutineTask* First(Behaviour* owner) { return owner->m_routines; }
};

namespace {

void Link(detail::RoutineTask* task, Behaviour* owner) {
    RoutineOwnerAccess::Link(task, owner);
}

// Clears top before destroying it, so destructors that lead back here find no frame to destroy
// twice. Dropping awaiting and the predicate frees what they hold even if a Coroutine handle keeps
// the task alive.
void DestroyFrames(detail::RoutineTask& task) {
    if (task.top) {
        auto top = std::exchange(task.top, {});
        task.leaf = {};
        top.destroy(); // nested frames go with the awaiters that own them
    }
    task.awaiting.reset();
    task.wait.predicate = nullptr;
}

void Resume(const std::shared_ptr<detail::RoutineTask>& keep) {
    FreeHold hold; // the routine may destroy its owner from inside
    detail::RoutineTask& task = *keep;
    // While this is set, Stop only marks the task: its frames are still executing and are
    // destroyed below, once control has come back.
    task.running = true;
    task.leaf.resume();
    task.running = false;
    if (task.done()) {
        RoutineOwnerAccess::Unlink(&task);
        DestroyFrames(task);
    }
}

bool FrameWaitReady(const detail::RoutineTask& t) {
    // Checked first because HandleAwaiter leaves the previous wait in place, so kind may be stale
    // here.
    if (t.awaiting) return t.awaiting->done();
    // Even Seconds(0) posted in frame 10 resumes no earlier than frame 11.
    if (Time::frameCount <= t.postedFrame) return false;
    switch (t.wait.kind) {
    case Wait::Kind::Frame:
        return true;
    case Wait::Kind::Seconds:
        // Seconds(0.1f) is stored as about 0.1000000015, so a clock at exactly 0.1 would miss it
        // without the epsilon.
        return Time::timeAsDouble + kTimeEpsilon >= t.wakeAt;
    case Wait::Kind::Realtime:
        return Time::realtimeSinceStartupAsDouble + kTimeEpsilon >= t.wakeAt;
    case Wait::Kind::Until:
        // Calling an empty std::function would throw, so a missing predicate counts as ready.
        return !t.wait.predicate || t.wait.predicate();
    case Wait::Kind::While:
        return !t.wait.predicate || !t.wait.predicate();
    default:
        return false;
    }
}

template <class Ready> void Scan(Ready ready) {
    auto& s = S();
    const std::uint64_t serial = ++s.serial;
    ++s.scanning;
    const std::size_t n = s.tasks.size(); // routines that start during the scan wait for the next one
    for (std::size_t i = 0; i < n; ++i) {
        // A copy, not a reference: the resumed routine may start another, and the push_back can
        // reallocate the list.
        std::shared_ptr<detail::RoutineTask> task = s.tasks[i];
        // A running task is not suspended, and resuming it from a nested scan would be undefined
        // behaviour.
        if (task->done() || task->running || !task->leaf) continue;
        if (!ready(*task, serial)) continue;
        // Must be cleared before resuming, or the routine's next wait would be judged by this
        // finished task.
        task->awaiting.reset();
        Resume(task);
    }
    --s.scanning;
    if (s.scanning == 0)
        std::erase_if(s.tasks, [](const std::shared_ptr<detail::RoutineTask>& t) { return t->done(); });
}

} // namespace

namespace detail {

// A finished nested routine hands control straight to its parent. A finished top-level one marks
// the task, and a stopped one goes no further; both return to Resume, which destroys the frames.
std::coroutine_handle<>
RoutinePromise::FinalAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept {
    RoutinePromise& p = h.promise();
    if (p.continuation && p.task && !p.task->done()) {
        p.task->leaf = p.continuation;
        return p.continuation;
    }
    if (p.task && !p.continuation) p.task->finished = true;
    return std::noop_coroutine();
}

void RoutinePromise::unhandled_exception() noexcept {
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Debug::LogError("Routine stopped by an exception: " + what);
    // Ends the whole task even when a nested routine threw: FinalAwaiter then sees it done and
    // does not continue the parent.
    if (task) task->finished = true;
}

void RoutinePromise::WaitAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept {
    RoutineTask* t = h.promise().task;
    t->leaf = h;
    t->postedFrame = Time::frameCount;
    t->postedSerial = S().serial;
    // Durations become absolute times here: Seconds(0.5) posted at 2.0 wakes at 2.5.
    switch (wait.kind) {
    case Wait::Kind::Seconds:
        t->wakeAt = Time::timeAsDouble + wait.seconds;
        break;
    case Wait::Kind::Realtime:
        t->wakeAt = Time::realtimeSinceStartupAsDouble + wait.seconds;
        break;
    default:
        break;
    }
    t->wait = std::move(wait);
}

void RoutinePromise::HandleAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept {
    RoutineTask* t = h.promise().task;
    t->leaf = h;
    t->postedFrame = Time::frameCount;
    t->postedSerial = S().serial;
    t->awaiting = std::move(other);
}

std::coroutine_handle<>
RoutinePromise::NestedAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept {
    auto c = child.handle();
    // The child shares its parent's task, and needs it before running because its own awaiters
    // read it.
    c.promise().task = h.promise().task;
    c.promise().continuation = h;
    h.promise().task->leaf = c;
    return c; // the child runs now, up to its first wait
}

} // namespace detail

// When the start is refused, the Routine parameter destroys the unstarted frame on return.
Coroutine RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    if (!routine) return {};
    if (!owner || owner->IsDestroying() || !owner->gameObject()->activeInHierarchy()) {
        const std::string name = owner ? owner->gameObject()->name : std::string("(none)");
        Debug::LogError("Coroutine couldn't be started because the game object '" + name + "' is inactive!");
        return {};
    }
    auto task = std::make_shared<detail::RoutineTask>();
    auto handle = routine.release();
    handle.promise().task = task.get();
    task->top = handle;
    task->leaf = handle;
    // Linked before the first run, so that StopAllOf finds the routine if its own body stops the
    // owner's routines.
    Link(task.get(), owner);
    Resume(task);
    // A routine that ends in its first run never enters the list.
    if (!task->done()) S().tasks.push_back(task);
    return Coroutine(std::move(task));
}

void RoutineScheduler::Stop(detail::RoutineTask* task) {
    if (!task || task->done()) return;
    task->stopped = true;
    RoutineOwnerAccess::Unlink(task);
    if (!task->running) DestroyFrames(*task);
}

// Takes the head afresh each time, since Stop unlinks it and frame destructors may change the
// list.
void RoutineScheduler::StopAllOf(Behaviour* owner) {
    while (detail::RoutineTask* t = RoutineOwnerAccess::First(owner)) Stop(t);
}

void RoutineScheduler::ResumeFrameWaits() {
    Scan([](const detail::RoutineTask& t, std::uint64_t) {
        if (t.wait.kind == Wait::Kind::EndOfFrame || t.wait.kind == Wait::Kind::FixedUpdate)
            return t.awaiting && t.awaiting->done();
        return FrameWaitReady(t);
    });
}

void RoutineScheduler::ResumeEndOfFrame() {
    Scan([](const detail::RoutineTask& t, std::uint64_t serial) {
        // Comparing serials holds back a wait posted in this very scan: stamped 6 in scan 6, it is
        // ready from the next end-of-frame scan on.
        return !t.awaiting && t.wait.kind == Wait::Kind::EndOfFrame && t.postedSerial < serial;
    });
}

void RoutineScheduler::ResumeFixedUpdate() {
    Scan([](const detail::RoutineTask& t, std::uint64_t serial) {
        return !t.awaiting && t.wait.kind == Wait::Kind::FixedUpdate && t.postedSerial < serial;
    });
}

void RoutineScheduler::Clear() {
    // Moved out first, so code run by frame destructors can change the scheduler's list without
    // disturbing the loop.
    auto tasks = std::move(S().tasks);
    S().tasks.clear();
    for (auto& t : tasks) Stop(t.get());
}

// Filters by done() because ended tasks stay listed until a scan prunes them.
std::size_t RoutineScheduler::liveCount() {
    return static_cast<std::size_t>(
        std::count_if(S().tasks.begin(), S().tasks.end(), [](const auto& t) { return !t->done(); }));
}

} // namespace engine
