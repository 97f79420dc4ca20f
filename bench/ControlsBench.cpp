// Per-frame cost of the hero's control schemes and the hand-driven camera effects: each scheme reads
// one frame of two fingers (or keys, or the stick) and drives a hero; the orbit and gyro effects step
// a camera pose.
#include <benchmark/benchmark.h>

#include <vector>

#include "game/combat/hero/Hero.h"
#include "game/combat/ui/JoystickInput.h"
#include "game/combat/input/KeyboardInput.h"
#include "game/combat/input/TouchInput.h"
#include "game/combat/input/TouchInputAutoRun.h"
#include "game/combat/input/TouchInputDodje.h"
#include "game/combat/input/TouchInputVertical.h"
#include "game/combat/ui/VirtualJoystick.h"
#include "game/combat/camera/CameraGyro.h"
#include "game/combat/camera/CameraOrbit.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

using namespace Grimward;

namespace {

// A left finger held still and a right finger dragging: the busiest ordinary frame of a touch scheme.
std::vector<Touch> TwoFingers() {
    Touch left;
    left.fingerId = 0;
    // The left finger's current and raw positions are the same point, so it shows no travel from
    // its raw position.
    left.position = left.rawPosition = Vector2(300, 300);
    left.phase = TouchPhase::Stationary;
    Touch right = left;
    right.fingerId = 1;
    right.position = Vector2(1500, 320);
    // The list is built once and reused, so every measured call sees this same step of 3 across
    // and 1 up, not a growing drag.
    right.deltaPosition = Vector2(3, 1);
    right.phase = TouchPhase::Moved;
    return {left, right};
}

// Brings the engine up around one hero for a single benchmark run. Declare it first in a
// benchmark: its constructor must run before any component is added, and its destructor shuts the
// engine down when the benchmark returns.
struct HeroRig {
    HeroRig() {
        Application::Init({.realClock = false, .frameDelta = 1.0 / 30.0});
        go = GameObject::Create("Hero");
        hero = go->AddComponent<Hero>();
    }
    ~HeroRig() { Application::Shutdown(); }
    // As a member it is constructed before the constructor body and destroyed after the destructor
    // body, so it spans both Init and Shutdown.
    LogCapture quiet;
    GameObject* go = nullptr;
    Hero* hero = nullptr;
};

// Works for any component whose HandleTouches accepts the touch list. The call is made directly
// and no application frame is stepped, so the timing covers the scheme's own handling and not the
// engine loop.
template <class Scheme> void BM_TwoZoneScheme(benchmark::State& state) {
    HeroRig rig;
    auto* scheme = rig.go->AddComponent<Scheme>();
    const std::vector<Touch> touches = TwoFingers();
    for (auto _ : state) {
        scheme->HandleTouches(touches);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TwoZoneScheme<TouchInput>)->Name("BM_Controls_TouchInput");
BENCHMARK(BM_TwoZoneScheme<TouchInputAutoRun>)->Name("BM_Controls_TouchInputAutoRun");
BENCHMARK(BM_TwoZoneScheme<TouchInputDodje>)->Name("BM_Controls_TouchInputDodje");
BENCHMARK(BM_TwoZoneScheme<TouchInputVertical>)->Name("BM_Controls_TouchInputVertical");

void BM_Controls_Joystick(benchmark::State& state) {
    HeroRig rig;
    GameObject* stickGo = GameObject::Create("Stick");
    auto* stick = stickGo->AddComponent<VirtualJoystick>();
    auto* input = rig.go->AddComponent<JoystickInput>();
    input->joystick = stick;
    PointerEventData press;
    stick->OnPointerDown(press); // held, no images: the direction tests read a centred stick
    for (auto _ : state) {
        input->Tick();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Controls_Joystick);

void BM_Controls_Keyboard(benchmark::State& state) {
    HeroRig rig;
    auto* keys = rig.go->AddComponent<KeyboardInput>();
    // The key goes in before the single BeginFrame, and no other frame begins inside the loop, so
    // each Tick is measured within that one input frame.
    Input::InjectKey(KeyCode::W, true);
    Input::BeginFrame();
    for (auto _ : state) {
        keys->Tick();
        benchmark::ClobberMemory();
    }
    // Input is static and outlives the rig, so the held W is cleared here before the next
    // benchmark runs.
    Input::Reset();
}
BENCHMARK(BM_Controls_Keyboard);

void BM_Controls_OrbitAndGyroEffects(benchmark::State& state) {
    Application::Init({.realClock = false, .frameDelta = 1.0 / 30.0});
    Input::SetGyroscopeSupported(true);
    Input::gyro().rotationRate = Vector3(4, -3, 1);
    Input::TouchDown(0, Vector2(400, 400));
    Application::StepFrames(1);
    // A frame is stepped between press and move, so the finger lands in one frame and travels (20,
    // 5) in the next.
    Input::TouchMove(0, Vector2(420, 405));
    Application::StepFrames(1);
    CameraOrbit orbit(Vector3::zero, Vector2(200, 100), false, true);
    CameraGyro gyro;
    for (auto _ : state) {
        // The pose starts afresh each pass so offsets cannot pile up in it, while orbit and gyro
        // themselves persist across passes.
        Vector3 position(0, 2, -6);
        Quaternion rotation = Quaternion::identity;
        orbit.Apply(position, rotation);
        gyro.Apply(position, rotation);
        benchmark::DoNotOptimize(position);
        benchmark::DoNotOptimize(rotation);
    }
    Input::Reset();
    Application::Shutdown();
}
BENCHMARK(BM_Controls_OrbitAndGyroEffects);

} // namespace
