#pragma once
// A test on the real root (RootTest) that boots to the bare hub, without the opening story, before
// every test. Taps go through the event system, as a finger.
#include "tests/support/RootTest.h"
#include "tests/support/Tap.h"

#include "engine/math/Vector2.h"

#include <functional>

namespace engine {
class Component;
}

namespace Grimward {

class HubRootTest : public RootTest {
protected:
    void SetUp() override;

    // A finger down and up at a screen point; whatever is on top there takes it.
    static void FingerAt(const engine::Vector2& at);
};

} // namespace Grimward
