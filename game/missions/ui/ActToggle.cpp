/*
 * Links a toggle to its label colour and to the world map, listening from Awake until OnDestroy.
 */
#include "game/missions/ui/ActToggle.h"
#include "game/missions/ui/GlobalMapScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Grimward {

void ActToggle::Awake() {
    m_toggle = gameObject()->GetComponent<Toggle>();
    if (m_toggle) m_toggle->onValueChanged.Add(this, &ActToggle::OnTap);
}

void ActToggle::OnDestroy() {
    if (m_toggle) m_toggle->onValueChanged.Remove(this, &ActToggle::OnTap);
}

void ActToggle::OnTap(bool state) {
    if (actName) actName->color = state ? selectedColor : notSelectedColor;
    // A change to false only recolours the label; the map is told of selections alone.
    if (state && map) map->OnActSelected(ActId);
}

} // namespace Grimward
