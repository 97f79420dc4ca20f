/*
 * Boots the real root to the hub before a test and turns a screen point into a tap.
 */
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

void HubRootTest::FingerAt(const Vector2& at) {
    EventSystem* events = EventSystem::current();
    // Press and release are both fed before Process(), so one call handles the tap.
    events->FeedPointer(0, at, true);
    events->FeedPointer(0, at, false);
    events->Process();
}

} // namespace Grimward
