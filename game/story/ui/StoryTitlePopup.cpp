/*
 * Plays a title card as a coroutine and reports its end through a callback. Show stores the texts,
 * the duration and the callback, then restarts TitleRoutine, so a Show during a running card
 * replaces it and the earlier callback is not called. BuildTitleCard makes the parts and leaves
 * the card inactive until Show.
 */
#include "game/story/ui/StoryTitlePopup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Canvas.h"

#include "game/app/UI.h"
#include "game/ui/UIKit.h"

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
    // Stopping the routine first keeps it from reaching its own call of the callback later.
    StopAllCoroutines();
    if (m_onTitleEnd) m_onTitleEnd();
}

Routine StoryTitlePopup::TitleRoutine() {
    if (fade) fade->alpha = 1;
    // Alpha goes 1, 0.95, 0.9 and so on, one step a frame. Without a cover both fades are skipped,
    // but the hold and the callback still run.
    while (fade && fade->alpha > 0) {
        fade->alpha -= kFadeStep;
        co_await Wait::Frame();
    }
    co_await Wait::Realtime(m_duration);
    while (fade && fade->alpha < 1) {
        fade->alpha += kFadeStep;
        co_await Wait::Frame();
    }
    // The card goes off first, so the callback finds it already closed.
    gameObject()->SetActive(false);
    if (m_onTitleEnd) m_onTitleEnd();
}

using namespace UIKit;

void BuildTitleCard(Transform* canvas, UI& ui) {
    RectTransform* rt = Rect("StoryTitle", canvas, Fill());
    auto* card = rt->gameObject()->AddComponent<StoryTitlePopup>();
    Panel("Back", rt, Fill(), Color(0, 0, 0, 1), false);
    card->title = Label("Title", rt, At({0.5f, 0.5f}, {0, 40}, {1600, 110}), "", 84, Palette::Amber,
                        TextAnchor::MiddleCenter, FontStyle::Bold);
    card->subtitle = Label("Subtitle", rt, At({0.5f, 0.5f}, {0, -50}, {1600, 60}), "", 36, Palette::Dim,
                           TextAnchor::MiddleCenter);
    // The cover over the card: opaque first, then it clears to show the title.
    RectTransform* cover = Rect("Fade", rt, Fill());
    Panel("Black", cover, Fill(), Color(0, 0, 0, 1), false);
    // Only the cover is in the group, so fading it leaves the texts at full strength.
    card->fade = cover->gameObject()->AddComponent<CanvasGroup>();
    ui.storyTitlePopup = card;
    rt->gameObject()->SetActive(false);
}

} // namespace Grimward
