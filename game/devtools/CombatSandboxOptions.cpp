/*
 * Opening the panel pauses the battle through the static TimeManager and closing it resumes play;
 * in between, each choice takes effect at once. A camera choice swaps the active rig and can also
 * change the joystick's space, so it affects steering too. A control choice turns every input off
 * before enabling the chosen one. Unassigned references are skipped, and both choices end with a
 * short message.
 */
#include "game/devtools/CombatSandboxOptions.h"

#include "game/combat/battle/TimeManager.h"
#include "game/combat/input/TouchInput.h"
#include "game/devtools/VaingloryInput.h"
#include "game/ui/ShortMessagePopup.h"
#include "game/app/UI.h"

#include "engine/core/GameObject.h"

namespace Grimward {

namespace {

void Show(const Ref<GameObject>& go, bool show) {
    if (go) go->SetActive(show);
}

void Message(const char* text) {
    if (UI::ShortMessage) UI::ShortMessage->Show(text, ZVMessageType::Normal);
}

} // namespace

void CombatSandboxOptions::Init() {
    gameObject()->SetActive(true);
    TimeManager::Pause();
}

void CombatSandboxOptions::Close() {
    gameObject()->SetActive(false);
    TimeManager::Play();
}

std::optional<JoystickSpace> CombatSandboxOptions::SpaceForCamera(int id) {
    switch (id) {
    case 0:
        return JoystickSpace::Self;
    case 1:
    case 2:
        return JoystickSpace::Back;
    case 3:
    case 4:
        return JoystickSpace::Side;
    default:
        return std::nullopt;
    }
}

void CombatSandboxOptions::SetCamera(int id) {
    for (auto& rig : cameras) Show(rig, false);
    // An index without a rig leaves every rig off: the hero's own camera takes over.
    if (id >= 0 && id < static_cast<int>(cameras.size())) Show(cameras[static_cast<size_t>(id)], true);
    // An id outside 0 to 4 yields no space, and the stick keeps the one it had: id 5 after id 3
    // leaves it at Side.
    if (auto space = SpaceForCamera(id); space && joyscticInput) joyscticInput->joystickSpace = *space;
    Message(kCameraChanged);
}

void CombatSandboxOptions::SetControls(int id) {
    // Everything is reset before the switch so that nothing of the previous scheme lingers; an id
    // outside 0 to 4 therefore leaves all three inputs off.
    if (joyscticInput) {
        joyscticInput->FireOnTap(false);
        joyscticInput->FireOnRelease(false);
    }
    if (vgInput) vgInput->autofire = false;
    Show(joystick, false);
    Show(changeWeaponButton, false);
    Show(changeWeaponGroup, false);
    if (touchInput) touchInput->SetEnabled(false);
    if (joyscticInput) joyscticInput->SetEnabled(false);
    if (vgInput) vgInput->SetEnabled(false);

    switch (id) {
    case 0:
        if (touchInput) touchInput->SetEnabled(true);
        Show(changeWeaponButton, true);
        break;
    case 1:
    case 2:
        if (joyscticInput) {
            joyscticInput->SetEnabled(true);
            if (id == 1)
                joyscticInput->FireOnTap(true);
            else
                joyscticInput->FireOnRelease(true);
        }
        Show(joystick, true);
        Show(changeWeaponButton, true);
        break;
    case 3:
    case 4:
        if (vgInput) {
            vgInput->SetEnabled(true);
            // Schemes 3 and 4 share one input and differ only here: 3 assigns false, 4 true.
            vgInput->autofire = id == 4;
        }
        Show(changeWeaponGroup, true);
        break;
    default:
        break;
    }
    Message(kControlsChanged);
}

} // namespace Grimward
