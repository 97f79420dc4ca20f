#include "game/ui/ActivitySwitcher.h"
#include "game/ui/Activity.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Grimward {

void ActivitySwitcher::Awake() {
    ME = this;
}

void ActivitySwitcher::OnDestroy() {
    if (ME == this) ME = nullptr;
}

void ActivitySwitcher::Init() {
    ME = this;
    m_group = GetComponent<CanvasGroup>();
    m_blocker = GetComponent<Graphic>();
    if (m_group) m_group->alpha = 0;
    if (m_blocker) m_blocker->raycastTarget = false;
}

void ActivitySwitcher::Fade(std::function<void()> onFadeCallback) {
    // Only the latest request completes: an earlier one that had not reached full cover is dropped.
    StopAllCoroutines();
    StartCoroutine(FadeRoutine(std::move(onFadeCallback)));
}

void ActivitySwitcher::SwitchActivities(Activity* current, Activity* next) {
    Ref<Activity> from(current), to(next);
    Fade([from, to] {
        if (from) from->gameObject()->SetActive(false);
        if (to) to->gameObject()->SetActive(true);
    });
}

float ActivitySwitcher::FrameTime() const {
    // A paused or slowed game (slow motion in battle) must not leave the input blocked for long: the
    // fade then runs on real time.
    return Time::timeScale >= 1 ? Time::deltaTime : Time::unscaledDeltaTime;
}

Routine ActivitySwitcher::FadeRoutine(std::function<void()> atFullCover) {
    if (m_blocker) m_blocker->raycastTarget = true;
    if (m_group) {
        while (m_group->alpha < 1) {
            m_group->alpha += FrameTime() / fadeOutTime;
            co_await Wait::Frame();
        }
        m_group->alpha = 1;
    }
    if (atFullCover) atFullCover();
    if (m_group) {
        while (m_group->alpha > 0) {
            m_group->alpha -= FrameTime() / fadeInTime;
            co_await Wait::Frame();
        }
        m_group->alpha = 0;
    }
    if (m_blocker) m_blocker->raycastTarget = false;
}

} // namespace Grimward
