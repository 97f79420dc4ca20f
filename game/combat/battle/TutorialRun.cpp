/*
 * Answers finger presses and lifts by swapping the opacity of two pictures and flashing one
 * highlight. Update handles at most one press or lift per frame, the first found off the
 * interface. Each one stops the running flash before starting its own, so a single coroutine fades
 * at a time and m_highlight refers to it.
 */
#include "game/combat/battle/TutorialRun.h"

#include "engine/core/Time.h"
#include "game/combat/input/InputHelper.h"

namespace Grimward {

namespace {

void SetAlpha(const Ref<CanvasGroup>& group, float alpha) {
    if (group) group->alpha = alpha;
}

} // namespace

void TutorialRun::Start() {
    SetAlpha(runHighlight, 0);
    SetAlpha(notRunHighlight, 0);
}

void TutorialRun::Update() {
    for (const Touch& touch : InputHelper::GetTouches()) {
        if (InputHelper::IsPointerOverUIObject(touch.position)) continue;
        if (touch.phase == TouchPhase::Began) {
            OnTouchBegan();
            return;
        }
        // The system taking a finger away lifts it as much as the player does.
        if (IsTouchLifted(touch.phase)) {
            OnTouchEnded();
            return;
        }
    }
}

void TutorialRun::OnTouchBegan() {
    SetAlpha(runPressed, kDimmed);
    SetAlpha(runNotPressed, 1);
    // Must come before StartHighlight, or it would stop the new flash at once.
    StopHighlights();
    StartHighlight(runHighlight);
}

void TutorialRun::OnTouchEnded() {
    SetAlpha(runPressed, 1);
    SetAlpha(runNotPressed, kDimmed);
    StopHighlights();
    StartHighlight(notRunHighlight);
}

void TutorialRun::StopHighlights() {
    if (m_highlight) StopCoroutine(m_highlight);
    m_highlight = {};
    m_highlighted = nullptr;
    SetAlpha(runHighlight, 0);
    SetAlpha(notRunHighlight, 0);
}

void TutorialRun::StartHighlight(const Ref<CanvasGroup>& group) {
    if (!group) return;
    m_highlighted = group;
    m_highlight = StartCoroutine(Highlight(group));
}

Routine TutorialRun::Highlight(Ref<CanvasGroup> group) {
    group->alpha = 1;
    for (;;) {
        co_await Wait::Frame();
        // The group can be destroyed during the wait, so it is checked again before use.
        if (!group) break;
        group->alpha -= kFadeRate * Time::deltaTime;
        // The negated test also ends the loop if alpha is not a number.
        if (!(group->alpha > 0)) {
            group->alpha = 0;
            break;
        }
    }
    m_highlight = {};
    m_highlighted = nullptr;
}

} // namespace Grimward
