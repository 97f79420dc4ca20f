/*
 * Feeds touches to the current event system by hand. Tap steps no frames, so a test steps them
 * itself to see what follows, while Drag and StepUntil run the application as they go.
 */
#include "tests/support/Tap.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace Grimward {

void Tap(const Component& control) {
    Canvas::ForceUpdateCanvases();
    const auto corners = dynamic_cast<RectTransform*>(control.transform())->GetWorldCorners();
    // Opposite corners average to the centre: (100, 200) and (300, 260) give (200, 230).
    const Vector2 at((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
    EventSystem* events = EventSystem::current();
    events->FeedPointer(0, at, true);
    events->FeedPointer(0, at, false);
    events->Process();
}

void Tap(GameObject& control) { Tap(*control.transform()); }

void Drag(const Vector2& from, const Vector2& to, int steps) {
    EventSystem* events = EventSystem::current();
    events->FeedPointer(0, from, true);
    events->Process();
    Application::StepFrames(1);
    // Six steps from x = 0 to 60 hold the finger at 10, 20 and on to 60, so it is lifted where it
    // already rests.
    for (int i = 1; i <= steps; ++i) {
        events->FeedPointer(0, from + (to - from) * (float(i) / float(steps)), true);
        events->Process();
        Application::StepFrames(1);
    }
    events->FeedPointer(0, to, false);
    events->Process();
}

bool StepUntil(const std::function<bool()>& done, double seconds) {
    // The condition is tested before each frame, so one that already holds costs none; two seconds
    // allow about 60 frames.
    for (double waited = 0; waited < seconds && !done(); waited += 1.0 / 30) Application::StepFrames(1);
    return done();
}

} // namespace Grimward
