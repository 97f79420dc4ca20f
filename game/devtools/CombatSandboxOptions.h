#pragma once
#include "game/Prelude.h"

#include "game/devtools/ArcheroInput.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <optional>
#include <vector>

namespace Grimward {

class TouchInput;
class VaingloryInput;

// The developer panel of a sandbox battle: pauses the battle while open, chooses the camera rig and
// hands the hero to one of the control schemes.
class CombatSandboxOptions : public Behaviour {
public:
    static constexpr const char* kCameraChanged = "Camera changed";
    static constexpr const char* kControlsChanged = "Controls changed";

    std::vector<Ref<GameObject>> cameras;
    Ref<TouchInput> touchInput;
    Ref<ArcheroInput> joyscticInput;
    Ref<VaingloryInput> vgInput;
    Ref<GameObject> joystick;
    Ref<GameObject> changeWeaponButton; // with schemes 0 to 2
    Ref<GameObject> changeWeaponGroup;  // with schemes 3 and 4

    void Init();
    void Close();
    void SetCamera(int id);
    void SetControls(int id);

    // The stick's space for a camera rig: 0 the hero's own, 1 and 2 the world's, 3 and 4 across; none else.
    static std::optional<JoystickSpace> SpaceForCamera(int id);
};

} // namespace Grimward
