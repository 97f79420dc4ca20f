#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Behaviour;
class Routine;
class Coroutine;

// What a routine waits for: `co_await Wait::Seconds(0.5f);`
struct Wait {
    enum class Kind : std::uint8_t { Frame, Seconds, Realtime, EndOfFrame, FixedUpdate, Until, While };

    Kind kind = Kind::Frame;
    double seconds = 0.0;
    std::function<bool()> predicate;

    // The next frame, after Update.
    static Wait Frame() { return {}; }
    // Game time (scaled by Time::timeScale); never ends while the time scale is 0.
    static Wait Seconds(double s) { return {Kind::Seconds, s, {}}; }
    // Unscaled time, unaffected by the time scale.
    static Wait Realtime(double s) { return {Kind::Realtime, s, {}}; }
    // After rendering, this frame (next frame when already there).
    static Wait EndOfFrame() { return {Kind::EndOfFrame, 0.0, {}}; }
    // After the next fixed step's physics.
    static Wait FixedUpdate() { return {Kind::FixedUpdate, 0.0, {}}; }
    // Checked once a frame after Update, from the next frame on.
    static Wait Until(std::function<bool()> pred) { return {Kind::Until, 0.0, std::move(pred)}; }
    static Wait While(std::function<bool()> pred) { return {Kind::While, 0.0, std::move(pred)}; }
};

namespace detail {

struct RoutinePromise;

// One started routine (a top-level coroutine and whatever it is awaiting inside).
struct RoutineTask {
    Behaviour* owner = nullptr;
    std::coroutine_handle<> top;  // owned
    std::coroutine_handle<> leaf; // innermost suspended frame: what the scheduler resumes
    Wait wait;
    double wakeAt = 0.0;
    std::int64_t postedFrame = 0;
    std::uint64_t postedSerial = 0;
    std::shared_ptr<RoutineTask> awaiting; // another started routine this one waits for
    bool running = false;
    bool finished = false; // ran to its end (or failed)
    bool stopped = false;  // killed: stopped, or its object went away
    RoutineTask* prevOfOwner = nullptr;
    RoutineTask* nextOfOwner = nullptr;

    bool done() const { return finished || stopped; }
};

struct RoutinePromise {
    RoutineTask* task = nullptr;
    std::coroutine_handle<> continuation; // the routine that awaits this one, if nested

    Routine get_return_object() noexcept;
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept;
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    struct WaitAwaiter {
        Wait wait;
        bool await_ready() noexcept { return false; }
        void await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept;
        void await_resume() noexcept {}
    };
    WaitAwaiter await_transform(Wait wait) noexcept { return {std::move(wait)}; }

    struct NestedAwaiter;
    NestedAwaiter await_transform(Routine&& routine) noexcept;

    struct HandleAwaiter {
        std::shared_ptr<RoutineTask> other;
        bool await_ready() noexcept { return !other || other->done(); }
        void await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept;
        void await_resume() noexcept {}
    };
    HandleAwaiter await_transform(const Coroutine& handle) noexcept;
};

} // namespace detail

// The return type of a routine: `Routine Blink() { for (;;) { ...; co_await Wait::Realtime(1); } }`.
// Nothing runs until it is started (Behaviour::StartCoroutine) or awaited by another routine.
class [[nodiscard]] Routine {
public:
    using promise_type = detail::RoutinePromise;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    explicit operator bool() const { return static_cast<bool>(m_handle); }
    Handle release() { return std::exchange(m_handle, {}); }
    Handle handle() const { return m_handle; }

private:
    void Reset() {
        if (m_handle) m_handle.destroy();
        m_handle = {};
    }
    Handle m_handle;
};

// Handle of a started routine, for StopCoroutine and for awaiting it from another routine.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(std::shared_ptr<detail::RoutineTask> task) : m_task(std::move(task)) {}

    // False when the routine has finished or been stopped (or never started).
    bool isRunning() const { return m_task && !m_task->done(); }
    explicit operator bool() const { return static_cast<bool>(m_task); }
    const std::shared_ptr<detail::RoutineTask>& task() const { return m_task; }

private:
    std::shared_ptr<detail::RoutineTask> m_task;
};

namespace detail {

struct RoutinePromise::NestedAwaiter {
    Routine child;
    bool await_ready() noexcept { return !child; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept;
    void await_resume() noexcept {}
};

inline Routine RoutinePromise::get_return_object() noexcept {
    return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
}
inline RoutinePromise::NestedAwaiter RoutinePromise::await_transform(Routine&& routine) noexcept {
    return {std::move(routine)};
}
inline RoutinePromise::HandleAwaiter RoutinePromise::await_transform(const Coroutine& handle) noexcept {
    return {handle.task()};
}

} // namespace detail

// Resumes routines at their points of the frame; driven by Application.
class RoutineScheduler {
public:
    // Starts `routine` for `owner` (the body runs now up to its first wait).
    static Coroutine Start(Behaviour* owner, Routine routine);
    static void Stop(detail::RoutineTask* task);
    static void StopAllOf(Behaviour* owner);

    // Called by the frame loop.
    static void ResumeFrameWaits();
    static void ResumeEndOfFrame();
    static void ResumeFixedUpdate();
    static void Clear(); // drops every routine (application shutdown)
    static std::size_t liveCount();
};

} // namespace engine
