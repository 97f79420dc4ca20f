/*
 * Draws one event's cover and keeps its countdown current. Instantiate copies the event's template
 * and calls Init, which either fixes the plain active look or starts Countdown, a coroutine that
 * calls Redraw about once a second until the event's window is over. OnTap picks its target from
 * the event's state at that moment, not from what is drawn.
 */
#include "game/missions/ui/CombatEventCoverUI.h"

#include "game/foundation/ExtMethods.h"
#include "game/missions/activities/CombatEvent.h"
#include "game/missions/ui/AllEventsScreen.h"
#include "game/missions/ui/EventScreen.h"
#include "game/app/UI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

#include <cctype>

namespace Grimward {

namespace {
std::string Upper(std::string text) {
    // The cast matters because toupper is undefined for negative values, which a plain char can
    // hold.
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}
void SetActive(const Ref<GameObject>& go, bool state) {
    if (go) go->SetActive(state);
}
} // namespace

CombatEventCoverUI* CombatEventCoverUI::Instantiate(CombatEvent& combatEvent, bool onlyCover) {
    auto prefab = combatEvent.CoverTemplate();
    if (!prefab) return nullptr;
    GameObject* go = Object::Instantiate(prefab);
    auto* cover = go ? go->GetComponent<CombatEventCoverUI>() : nullptr;
    if (!cover) return nullptr;
    // An event outside the manager's shared ownership still gets a cover; it then must outlive it.
    std::shared_ptr<CombatEvent> self = combatEvent.weak_from_this().lock();
    // The empty owner makes this pointer non-null yet without any share in the event's lifetime.
    if (!self) self = std::shared_ptr<CombatEvent>(std::shared_ptr<CombatEvent>(), &combatEvent);
    cover->Init(self, onlyCover);
    return cover;
}

void CombatEventCoverUI::Init(std::shared_ptr<CombatEvent> combatEvent, bool onlyCover) {
    m_combatEvent = std::move(combatEvent);
    if (eventName && m_combatEvent) eventName->text = Upper(m_combatEvent->name);
    // A cover used as a mere picture: no timer and no coroutine, so it does not hide itself when
    // the event ends.
    if (onlyCover) {
        SetActive(active, true);
        SetActive(upcoming, false);
        if (timer) timer->gameObject()->SetActive(false);
        if (timerLabel) timerLabel->gameObject()->SetActive(false);
        return;
    }
    StartCoroutine(Countdown());
}

Routine CombatEventCoverUI::Countdown() {
    while (Redraw()) co_await Wait::Realtime(1.0f);
}

bool CombatEventCoverUI::Redraw() {
    if (!m_combatEvent) return false;
    // Tested before active(), so a finished event is hidden rather than drawn as upcoming.
    if (m_combatEvent->timeLeft().TotalMinutes() < 0) {
        gameObject()->SetActive(false);
        return false;
    }
    if (m_combatEvent->active()) {
        SetActive(active, true);
        SetActive(upcoming, false);
        if (timerLabel) timerLabel->text = "<color=white>TIME LEFT</color>";
        if (timer) timer->text = ExtMethods::ToNiceString(m_combatEvent->timeLeft());
    } else {
        SetActive(upcoming, true);
        SetActive(active, false);
        if (timerLabel) timerLabel->text = "STARTS IN";
        if (timer) timer->text = ExtMethods::ToNiceString(m_combatEvent->timeToStart());
    }
    return true;
}

void CombatEventCoverUI::OnTap() {
    if (!m_combatEvent) return;
    if (m_combatEvent->active()) {
        if (UI::Event) UI::Event->Show(m_combatEvent);
    } else if (auto* all = dynamic_cast<AllEventsScreen*>(UI::AllEvents.get())) {
        all->ShowReward(m_combatEvent);
    }
}

} // namespace Grimward
