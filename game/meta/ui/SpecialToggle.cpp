/*
 * Ties one tab of the specials screen to its panel. Init joins the toggle to its group and
 * subscribes OnTap, which then shows or hides the panel, the selection mark and the notification
 * dot as the tab changes.
 */
#include "game/meta/ui/SpecialToggle.h"
#include "game/meta/Special.h"
#include "game/meta/ui/SpecialPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"

namespace Grimward {

void SpecialToggle::Init(std::shared_ptr<Special> special, SpecialPanel* specialPanel, ToggleGroup* group) {
    m_special = std::move(special);
    m_specialPanel = specialPanel;
    m_toggle = GetComponent<Toggle>();
    if (m_toggle) {
        m_toggle->SetGroup(group);
        m_toggle->onValueChanged.Add(this, &SpecialToggle::OnTap);
    }
    UpdateNotification();
}

void SpecialToggle::UpdateNotification() {
    if (!notification) return;
    const bool selected = m_toggle && m_toggle->isOn();
    // The dot stays off on the selected tab, whose offer is already in view.
    notification->SetActive(!selected && m_special && m_special->notify);
}

void SpecialToggle::TurnOn() {
    if (m_toggle) m_toggle->SetIsOn(true);
}

void SpecialToggle::OnTap(bool state) {
    if (m_specialPanel) m_specialPanel->SetActive(state);
    if (state) {
        // Opening the tab counts as seeing the offer, so the flag on the special is cleared along
        // with the dot.
        if (m_special) m_special->TurnOffNotification();
        if (notification) notification->SetActive(false);
    }
    if (selection) selection->SetActive(state);
}

} // namespace Grimward
