#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

// Points of the frame where other engine modules plug in, in frame order. Each stage runs the
// engine's own work for it first (named in brackets), then the hooks in ascending `order`; the one
// exception is Input, whose hooks run before the engine's work.
enum class Stage {
    Input,      // the window's event pump, then [Input::BeginFrame applies what was injected]
    FixedStep,  // per fixed step: [FixedUpdate] hooks (physics, trigger callbacks) [Wait::FixedUpdate]
    Update,     // [Start of new behaviours, Update]
    Routines,   // [frame, game-time, real-time and Until/While waits]
    Animators,  // animator state machines, root motion, animation events
    LateUpdate, // [LateUpdate] ("after every frame": the save write lives here)
    Render,     // cameras, command buffers, image effects
    EndOfFrame, // [Wait::EndOfFrame] hooks, then [objects destroyed this frame are freed]
};
constexpr int kStageCount = 8;

using StageHookId = std::uint64_t;

struct ApplicationConfig {
    // Virtual clock: every frame advances exactly `frameDelta` seconds (headless runs, tests).
    // Real clock: frames measure the steady clock and are paced to Application::targetFrameRate.
    bool realClock = false;
    double frameDelta = 1.0 / 30.0;
};

// The frame loop. Frame order: Stage::Input, fixed steps, Update, routines, animators, LateUpdate,
// render, end of frame. Pending scene loads are carried out before the next frame's input.
class Application {
public:
    static inline bool isEditor = false; // developer build (--developer)
    static inline std::string version = "0.1.0";
    static inline int targetFrameRate = 30; // real clock only; <= 0 means unpaced
    static inline bool isPlaying = false;

    static void Init(const ApplicationConfig& config = {});
    // Unloads every scene (OnDisable/OnDestroy run), drops routines and hooks and resets Time.
    static void Shutdown();
    static bool IsInitialized();
    static const ApplicationConfig& config();

    // One frame. With a virtual clock, `deltaOverride` > 0 replaces the frame's delta.
    static void Step(double deltaOverride = 0.0);
    static void StepFrames(int frames);
    // Runs frames until `seconds` of unscaled time have passed (virtual clock: deterministic).
    static void StepSeconds(double seconds);
    // Runs until Quit, or until the frame / unscaled-time limit when given (<= 0: no limit).
    static void Run(std::int64_t maxFrames = 0, double maxSeconds = 0.0);

    // Ends Run after the current frame; OnApplicationQuit reaches every behaviour first.
    static void Quit(int exitCode = 0);
    static bool quitRequested();
    static int exitCode();

    // The window reports these; every enabled behaviour hears OnApplicationPause / OnApplicationFocus.
    static void SendPause(bool paused);
    static void SendFocus(bool focused);

    // Hooks belong to one run: Shutdown removes them. Engine modules that live across runs (physics,
    // animation, rendering) install theirs from a module's `start`, which runs at every Init (and at
    // once when the application is already running); `stop` runs at every Shutdown, after the scenes
    // are unloaded.
    static StageHookId AddStageHook(Stage stage, std::function<void()> hook, int order = 0);
    static bool RemoveStageHook(StageHookId id);
    static void RegisterModule(std::string name, std::function<void()> start,
                               std::function<void()> stop = {});

    // Script execution order for a class (lower first), for classes that cannot declare it.
    template <class T> static void SetExecutionOrder(int order) { SetExecutionOrder(typeid(T), order); }
    static void SetExecutionOrder(std::type_index type, int order);
    static int ExecutionOrderOf(std::type_index type, int fallback);

private:
    static void RunStage(Stage stage);
};

} // namespace engine
