/*
 * Shows the toggle's own panel while it is on and brings the default one back once no toggle of
 * the group is on.
 */
#include "game/missions/ui/EventInfoToggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"

namespace Grimward {

void EventInfoToggle::Start() {
    toggle = GetComponent<Toggle>();
    if (toggle) toggle->onValueChanged.Add(this, &EventInfoToggle::OnTap);
}

void EventInfoToggle::OnTap(bool state) {
    if (state) {
        if (infoPanel) infoPanel->SetActive(true);
        if (defaultInfoPanel) defaultInfoPanel->SetActive(false);
        return;
    }
    if (infoPanel) infoPanel->SetActive(false);
    ToggleGroup* group = toggle ? toggle->group() : nullptr;
    // During a switch this may show the default panel early; the toggle coming on then hides it.
    if (defaultInfoPanel && (!group || !group->AnyTogglesOn())) defaultInfoPanel->SetActive(true);
}

} // namespace Grimward
