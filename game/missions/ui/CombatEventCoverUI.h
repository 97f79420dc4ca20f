#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>

namespace engine {
class Text;
}

namespace Grimward {

class CombatEvent;

// An event's cover on the all-events screen: its active or upcoming look with a live countdown.
class CombatEventCoverUI : public Behaviour {
public:
    Ref<GameObject> active;
    Ref<GameObject> upcoming;
    Ref<Text> timerLabel;
    Ref<Text> timer;
    Ref<Text> eventName; // the template's caption, for covers shared by several events

    // A new copy of the event's cover template, initialised with the event; null without one.
    static CombatEventCoverUI* Instantiate(CombatEvent& combatEvent, bool onlyCover);

    void Init(std::shared_ptr<CombatEvent> combatEvent, bool onlyCover);
    void OnTap();
    // One countdown pass; false once the event's window is over and the cover hid itself.
    bool Redraw();

    const std::shared_ptr<CombatEvent>& combatEvent() const { return m_combatEvent; }

private:
    Routine Countdown();

    std::shared_ptr<CombatEvent> m_combatEvent;
};

} // namespace Grimward
