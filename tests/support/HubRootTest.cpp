#include "tests/support/HubRootTest.h"

#include "game/Prelude.h"
#include "tests/support/RootStatics.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace Grimward {

void HubRootTest::SetUp() {
    RootTest::SetUp();
    SceneManager::LoadScene("Bootstrap");
    ASSERT_TRUE(StepUntil(HubReady, 10));
}

bool HubRootTest::StepUntil(const std::function<bool()>& done, double seconds) {
    for (double t = 0; t < seconds; t += kFrameDelta) {
        if (done()) return true;
        StepFrames(1);
    }
    return done();
}

void HubRootTest::FingerAt(const Vector2& at) {
    EventSystem* events = EventSystem::current();
    events->FeedPointer(0, at, true);
    events->FeedPointer(0, at, false);
    events->Process();
}

void HubRootTest::Tap(const Component& control) {
    Canvas::ForceUpdateCanvases();
    const auto c = dynamic_cast<RectTransform*>(control.transform())->GetWorldCorners();
    FingerAt(Vector2((c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2));
}

} // namespace Grimward
