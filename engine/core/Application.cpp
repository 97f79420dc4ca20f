/*
 * Runs the engine's frame loop and holds its state in one static AppState. Init resets clocks and
 * input and starts the modules; Step then carries one frame through a fixed order, from pending
 * scene loads and time over input, fixed steps, updates, routines, animators and late updates to
 * rendering and destruction. Run, StepFrames and StepSeconds repeat Step. Other systems join in
 * with stage hooks, which Shutdown drops, or with modules, which stay registered and start again
 * at the next Init.
 */
#include "engine/core/Application.h"

#include <algorithm>
#include <array>
#include <memory>
#include <thread>
#include <unordered_map>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {

namespace {

struct Hook {
    StageHookId id = 0;
    int order = 0;
    std::function<void()> fn;
    // Tells a RunStage that still holds this hook in its copy not to call it.
    bool removed = false;
};

struct Module {
    std::string name;
    std::function<void()> start, stop;
};

struct AppState {
    std::vector<Module> modules;
    bool initialized = false;
    ApplicationConfig config;
    std::array<std::vector<std::shared_ptr<Hook>>, kStageCount> hooks;
    StageHookId nextHook = 0;
    std::unordered_map<std::type_index, int> executionOrders;
    bool quit = false;
    // True while a frame is running, so that Step can refuse a call from one of its own callbacks.
    bool stepping = false;
    int exitCode = 0;
    bool hasLastFrame = false;
    std::chrono::steady_clock::time_point lastFrame;
};

AppState& S() {
    static AppState state;
    return state;
}

double NextFrameDelta(double deltaOverride) {
    auto& s = S();
    // Without the real clock time is simulated: a positive override wins, otherwise each frame
    // lasts the configured delta. With the real clock the override is ignored.
    if (!s.config.realClock) return deltaOverride > 0.0 ? deltaOverride : s.config.frameDelta;
    const auto now = std::chrono::steady_clock::now();
    double dt = s.config.frameDelta;
    // The first frame has none before it to measure from and takes the configured delta.
    if (s.hasLastFrame) dt = std::chrono::duration<double>(now - s.lastFrame).count();
    s.lastFrame = now;
    s.hasLastFrame = true;
    return dt;
}

void Pace() {
    auto& s = S();
    if (!s.config.realClock || Application::targetFrameRate <= 0 || !s.hasLastFrame) return;
    const auto frame = std::chrono::duration<double>(1.0 / Application::targetFrameRate);
    // Counted from when this frame read the clock, so its work is part of the period: at 50 frames
    // a second, 12 ms of work leaves 8 ms to sleep. A time already past returns at once.
    const auto due = s.lastFrame + std::chrono::duration_cast<std::chrono::steady_clock::duration>(frame);
    std::this_thread::sleep_until(due);
}

} // namespace

void Application::Init(const ApplicationConfig& config) {
    auto& s = S();
    // A second Init first stops the running modules and empties the world, so nothing is started
    // on top of old state.
    if (s.initialized) Shutdown();
    s.config = config;
    s.initialized = true;
    s.quit = false;
    s.exitCode = 0;
    s.hasLastFrame = false;
    Time::Reset();
    Input::Reset();
    for (std::size_t i = 0; i < s.modules.size(); ++i)
        if (s.modules[i].start) s.modules[i].start();
}

void Application::Shutdown() {
    auto& s = S();
    // Scenes, routines and the world go first, while the modules their objects may use are still
    // running.
    SceneManager::UnloadAll();
    RoutineScheduler::Clear();
    World::Reset();
    // Modules stop in reverse, each before those registered ahead of it. If Init never ran, there
    // is nothing to stop.
    if (s.initialized)
        for (auto it = s.modules.rbegin(); it != s.modules.rend(); ++it)
            if (it->stop) it->stop();
    // Cleared after the modules stop, so their stop functions can still remove hooks by id.
    for (auto& list : s.hooks) list.clear();
    SceneManager::sceneLoaded.RemoveAll();
    SceneManager::sceneUnloaded.RemoveAll();
    SceneManager::activeSceneChanged.RemoveAll();
    Input::Reset();
    s.initialized = false;
    s.quit = false;
    isPlaying = false;
    Time::Reset();
}

bool Application::IsInitialized() {
    return S().initialized;
}
const ApplicationConfig& Application::config() {
    return S().config;
}

StageHookId Application::AddStageHook(Stage stage, std::function<void()> hook, int order) {
    auto& s = S();
    auto h = std::make_shared<Hook>();
    // The counter is not reset by Shutdown, so an id kept from an earlier run cannot match a newer
    // hook.
    h->id = ++s.nextHook;
    h->order = order;
    h->fn = std::move(hook);
    auto& list = s.hooks[static_cast<std::size_t>(stage)];
    // Finds the place after all hooks of the same order, so equals run in the order they were
    // added: a new 0 among 0, 0, 1000 goes third.
    auto at = std::upper_bound(list.begin(), list.end(), order,
                               [](int o, const std::shared_ptr<Hook>& e) { return o < e->order; });
    list.insert(at, h);
    return h->id;
}

// Marks the hook before erasing it, because a running stage walks a copy that still contains it.
// An unknown id changes nothing and returns false.
bool Application::RemoveStageHook(StageHookId id) {
    for (auto& list : S().hooks) {
        auto it = std::find_if(list.begin(), list.end(), [id](const auto& h) { return h->id == id; });
        if (it != list.end()) {
            (*it)->removed = true;
            list.erase(it);
            return true;
        }
    }
    return false;
}

void Application::RegisterModule(std::string name, std::function<void()> start, std::function<void()> stop) {
    auto& s = S();
    for (auto& m : s.modules) {
        // A known name gets new functions but keeps its place in the order, and its start is not
        // called here.
        if (m.name == name) {
            m.start = std::move(start);
            m.stop = std::move(stop);
            return;
        }
    }
    s.modules.push_back({std::move(name), std::move(start), std::move(stop)});
    // A module that arrives after Init has missed the start loop, so it is started at once.
    if (s.initialized && s.modules.back().start) s.modules.back().start();
}

void Application::RunStage(Stage stage) {
    auto& list = S().hooks[static_cast<std::size_t>(stage)];
    if (list.empty()) return;
    const auto snapshot = list; // hooks may add or remove hooks
    for (const auto& h : snapshot) {
        // A hook removed by an earlier one is skipped in this same pass; one added meanwhile waits
        // for the next run of the stage.
        if (h->removed) continue;
        // An exception is logged and ends that hook alone; the rest of the stage still runs.
        try {
            h->fn();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("Exception in a frame hook: ") + e.what());
        } catch (...) {
            Debug::LogError("Exception in a frame hook");
        }
    }
}

void Application::SetExecutionOrder(std::type_index type, int order) {
    S().executionOrders[type] = order;
}

int Application::ExecutionOrderOf(std::type_index type, int fallback) {
    auto& orders = S().executionOrders;
    auto it = orders.find(type);
    return it == orders.end() ? fallback : it->second;
}

void Application::Step(double deltaOverride) {
    auto& s = S();
    if (!s.initialized) Init();
    // A nested frame would advance the clocks and run the callbacks again in the middle of the
    // outer one.
    if (s.stepping) {
        Debug::LogError("Application::Step called from inside a frame; ignored");
        return;
    }
    s.stepping = true;
    // Scene loads come before the frame's hold: a scene unloaded is freed before the next one is
    // built, as when the two load a frame apart (a load asked for while a scene builds follows at once).
    SceneManager::ProcessPending();
    {
        // What the frame's callbacks destroy at once is freed when the frame is through.
        FreeHold hold;

        const double raw = std::max(0.0, NextFrameDelta(deltaOverride));
        const double scale = std::max(0.0f, Time::timeScale);
        // The cap comes before the scale and touches game time alone: a frame of 0.5 s with a
        // maximum of 0.1 and scale 0.5 gives 0.05 of game time, while unscaled time moves by 0.5.
        const double game = std::min(raw, static_cast<double>(Time::maximumDeltaTime)) * scale;
        ++Time::frameCount;
        Time::unscaledDeltaTime = static_cast<float>(raw);
        Time::unscaledTimeAsDouble += raw;
        Time::unscaledTime = static_cast<float>(Time::unscaledTimeAsDouble);
        Time::realtimeSinceStartupAsDouble += raw;
        Time::realtimeSinceStartup = static_cast<float>(Time::realtimeSinceStartupAsDouble);
        Time::timeAsDouble += game;
        Time::time = static_cast<float>(Time::timeAsDouble);
        Time::deltaTime = static_cast<float>(game);

        // The window's event pump runs first so that what it injects counts for this frame.
        RunStage(Stage::Input);
        Input::BeginFrame();

        // Fixed steps catch up with game time; none while the time scale is 0.
        const double fixedDt = std::max(1e-4, static_cast<double>(Time::fixedDeltaTime));
        // What is left over carries to the next frame: from zero, 0.05 of game time with steps of
        // 0.02 runs two and leaves 0.01. The small tolerance keeps rounding from putting off a
        // step that is due.
        while (Time::fixedTimeAsDouble + fixedDt <= Time::timeAsDouble + 1e-6) {
            Time::fixedTimeAsDouble += fixedDt;
            Time::fixedTime = static_cast<float>(Time::fixedTimeAsDouble);
            Time::inFixedTimeStep = true;
            // During a fixed step the general clock shows fixed time, so the same code works in
            // both kinds of update. The frame's own values return after the loop.
            Time::deltaTime = static_cast<float>(fixedDt);
            Time::time = Time::fixedTime;
            World::FlushStarts();
            World::RunFixedUpdate();
            RunStage(Stage::FixedStep);
            RoutineScheduler::ResumeFixedUpdate();
            Time::inFixedTimeStep = false;
        }
        Time::deltaTime = static_cast<float>(game);
        Time::time = static_cast<float>(Time::timeAsDouble);

        World::FlushStarts();
        World::RunUpdate();
        RunStage(Stage::Update);

        RoutineScheduler::ResumeFrameWaits();
        RunStage(Stage::Routines);

        RunStage(Stage::Animators);

        // Runs after routines and animators, so late updates see what those changed in this frame.
        World::RunLateUpdate();
        RunStage(Stage::LateUpdate);

        RunStage(Stage::Render);

        // Comes after the render stage, so routines waiting for the end of the frame resume once
        // its render hooks have run.
        RoutineScheduler::ResumeEndOfFrame();
        RunStage(Stage::EndOfFrame);
        World::ProcessDelayedDestroys();
        World::FlushDestroyed();
    }

    s.stepping = false;
    Pace();
}

void Application::SendPause(bool paused) {
    World::Broadcast([paused](Behaviour& b) { b.OnApplicationPause(paused); });
}

void Application::SendFocus(bool focused) {
    World::Broadcast([focused](Behaviour& b) { b.OnApplicationFocus(focused); });
}

void Application::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

void Application::StepSeconds(double seconds) {
    // The tolerance absorbs rounding: ten steps of 0.1 add up to slightly under 1, and without it
    // an eleventh frame would run.
    const double end = Time::unscaledTimeAsDouble + seconds - 1e-6;
    while (Time::unscaledTimeAsDouble < end) Step();
}

void Application::Run(std::int64_t maxFrames, double maxSeconds) {
    if (!S().initialized) Init();
    isPlaying = true;
    std::int64_t frames = 0;
    const double start = Time::unscaledTimeAsDouble;
    // The flag is read between frames, so a frame that calls Quit still runs to its end.
    while (!S().quit) {
        Step();
        ++frames;
        // A limit of zero or less means no limit. Both are tested after the frame, so even the
        // smallest limit lets one run.
        if (maxFrames > 0 && frames >= maxFrames) break;
        if (maxSeconds > 0.0 && Time::unscaledTimeAsDouble - start >= maxSeconds - 1e-6) break;
    }
    // Sent whichever way the loop ended, while the world is still there; Run does not shut the
    // engine down.
    World::Broadcast([](Behaviour& b) { b.OnApplicationQuit(); });
    isPlaying = false;
}

void Application::Quit(int code) {
    S().quit = true;
    S().exitCode = code;
}

bool Application::quitRequested() {
    return S().quit;
}
int Application::exitCode() {
    return S().exitCode;
}

} // namespace engine
