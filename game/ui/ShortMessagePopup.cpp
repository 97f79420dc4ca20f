/*
 * Shows a toast, holds it on unscaled time, then fades it out and deactivates its object. Show
 * restarts the whole cycle, and a touch during the hold closes the toast at once; the fade no
 * longer looks at touches.
 */
#include "game/ui/ShortMessagePopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/combat/input/InputHelper.h"

namespace Grimward {

void ShortMessagePopup::Show(const std::string& message, ZVMessageType type) {
    // Without this the previous message's timer would go on running and hide the new message
    // early.
    if (m_routine) StopCoroutine(m_routine);
    m_routine = {};
    if (type == ZVMessageType::Warning) {
        if (plate) plate->color = WarningPlateColor;
        if (label) label->color = WarningTextColor;
        if (shadow) shadow->color = WarningShadowColor;
    } else if (type == ZVMessageType::Normal) {
        // A type other than these two keeps the colours of the message before it.
        if (plate) plate->color = NormalPlateColor;
        if (label) label->color = NormalTextColor;
        if (shadow) shadow->color = NormalShadowColor;
    }
    gameObject()->SetActive(true);
    if (label) label->text = message;
    SetAlpha(1);
    m_routine = StartCoroutine(HideRoutine());
}

void ShortMessagePopup::SetAlpha(float alpha) {
    if (group) group->alpha = alpha;
}

float ShortMessagePopup::Alpha() const {
    return group ? group->alpha : 1.0f;
}

Routine ShortMessagePopup::HideRoutine() {
    // The tap that opened the toast must not close it.
    co_await Wait::Frame();
    float timer = 0;
    while (timer < kShowSeconds) {
        if (!InputHelper::GetTouches().empty()) {
            SetAlpha(0);
            gameObject()->SetActive(false);
            co_return;
        }
        timer += Time::unscaledDeltaTime;
        co_await Wait::Frame();
    }
    float alpha = 1;
    while (alpha > 0) {
        // With frames of 0.1 s alpha goes 0.6, 0.2, then -0.2, which is written as 0 and ends the
        // loop without another wait.
        alpha -= kFadeSpeed * Time::unscaledDeltaTime;
        SetAlpha(alpha > 0 ? alpha : 0);
        if (alpha > 0) co_await Wait::Frame();
    }
    gameObject()->SetActive(false);
}

} // namespace Grimward
