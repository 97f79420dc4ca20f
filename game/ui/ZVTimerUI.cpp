/*
 * Rewrites a label with a timer's remaining time from one looping coroutine, started by whichever
 * comes last, Init or enabling.
 */
#include "game/ui/ZVTimerUI.h"
#include "game/foundation/ExtMethods.h"
#include "game/foundation/ZVTimer.h"

#include "engine/core/GameObject.h"

namespace Grimward {

void ZVTimerUI::Init(std::shared_ptr<ZVTimer> timer) {
    m_timer = std::move(timer);
    if (gameObject()->activeInHierarchy()) Restart();
}

void ZVTimerUI::OnEnable() {
    if (m_timer) Restart();
}

void ZVTimerUI::OnDisable() {
    if (m_routine) StopCoroutine(m_routine);
    m_routine = {};
}

void ZVTimerUI::Restart() {
    // Stops the previous loop first, so a second Init while shown doesn't leave two loops writing
    // the label.
    if (m_routine) StopCoroutine(m_routine);
    m_routine = StartCoroutine(UpdateLabel());
}

Routine ZVTimerUI::UpdateLabel() {
    for (;;) {
        if (m_timer && text) text->text = prefix + ExtMethods::ToNiceString(m_timer->timeleft()) + sufix;
        co_await Wait::Realtime(1.0);
    }
}

} // namespace Grimward
