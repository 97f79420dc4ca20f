/*
 * Switches two groups of objects in opposite directions as a toggle changes, and once at start so
 * that they match its initial state.
 */
#include "game/ui/ToggleHelper.h"

#include "engine/ui/Selectable.h"

namespace Grimward {

void ToggleHelper::Start() {
    Toggle* toggle = GetComponent<Toggle>();
    if (!toggle) return;
    toggle->onValueChanged.Add(this, &ToggleHelper::ToggleObjects);
    ToggleObjects(toggle->isOn());
}

void ToggleHelper::ToggleObjects(bool state) {
    for (auto& go : toggleOn)
        if (go) go->SetActive(state);
    for (auto& go : toggleOff)
        if (go) go->SetActive(!state);
}

} // namespace Grimward
