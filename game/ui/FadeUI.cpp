/*
 * Runs one fade at a time, stopping the previous one before each start.
 */
#include "game/ui/FadeUI.h"

#include "engine/core/Time.h"

namespace Grimward {

namespace {
constexpr float kOpaqueEnough = 0.99f;
}

void FadeUI::OnEnable() {
    if (cg) cg->alpha = 0;
    FadeIn();
}

void FadeUI::OnDisable() {
    StopCoroutine(m_fade);
}

void FadeUI::FadeIn() {
    StopCoroutine(m_fade);
    if (gameObject()->activeInHierarchy()) m_fade = StartCoroutine(Fade());
}

Routine FadeUI::Fade() {
    co_await Wait::Realtime(waitBeforeFade);
    if (!cg) co_return;
    // Cleared only after the wait, so a direct FadeIn call keeps the current alpha until then.
    cg->alpha = 0;
    while (cg && cg->alpha < kOpaqueEnough) {
        // A zero duration shows the group at once.
        cg->alpha = duration > 0 ? cg->alpha + Time::unscaledDeltaTime / duration : 1;
        co_await Wait::Frame();
    }
    // The loop may stop just short of 1 or overshoot it.
    if (cg) cg->alpha = 1;
}

} // namespace Grimward
