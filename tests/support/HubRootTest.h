#pragma once
// A test on the real root (RootTest) that boots to the bare hub, without the opening story, before
// every test. Taps go through the event system, as a finger.
#include "tests/support/RootTest.h"

#include "engine/math/Vector2.h"

#include <functional>

namespace engine {
class Component;
}

namespace Grimward {

class HubRootTest : public RootTest {
protected:
    void SetUp() override;

    // Steps frames until `done` holds or `seconds` of game time have passed; whether it holds.
    static bool StepUntil(const std::function<bool()>& done, double seconds);
    // A finger down and up at a screen point; whatever is on top there takes it.
    static void FingerAt(const engine::Vector2& at);
    // The same at the centre of an overlay control.
    static void Tap(const engine::Component& control);
};

} // namespace Grimward
