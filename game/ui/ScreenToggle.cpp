/*
 * Subscribes at Start to the toggle on the same object and passes each later change to the panel's
 * active flag.
 */
#include "game/ui/ScreenToggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"

namespace Grimward {

void ScreenToggle::Start() {
    if (auto* toggle = GetComponent<Toggle>())
        toggle->onValueChanged.Add(this, &ScreenToggle::OnValueChanged);
}

void ScreenToggle::OnValueChanged(bool isOn) {
    if (Screen) Screen->SetActive(isOn);
}

} // namespace Grimward
