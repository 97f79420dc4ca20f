#include "game/story/ui/StoryTitlePopup.h"

#include "engine/core/GameObject.h"

namespace Grimward {

void StoryTitlePopup::Show(const std::string& titleText, const std::string& subtitleText, float duration,
                           std::function<void()> onTitleEnd) {
    if (title) title->text = titleText;
    if (subtitle) subtitle->text = subtitleText;
    m_duration = duration;
    m_onTitleEnd = std::move(onTitleEnd);
    gameObject()->SetActive(true);
    StopAllCoroutines();
    StartCoroutine(TitleRoutine());
}

void StoryTitlePopup::Close() {
    StopAllCoroutines();
    if (m_onTitleEnd) m_onTitleEnd();
}

Routine StoryTitlePopup::TitleRoutine() {
    if (fade) fade->alpha = 1;
    while (fade && fade->alpha > 0) {
        fade->alpha -= kFadeStep;
        co_await Wait::Frame();
    }
    co_await Wait::Realtime(m_duration);
    while (fade && fade->alpha < 1) {
        fade->alpha += kFadeStep;
        co_await Wait::Frame();
    }
    gameObject()->SetActive(false);
    if (m_onTitleEnd) m_onTitleEnd();
}

} // namespace Grimward
