#pragma once
#include "game/Prelude.h"
#include "game/ui/Activity.h"

#include "engine/core/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
class Toggle;
class Transform;
} // namespace engine

namespace Grimward {

class GameState;

// The developer device's start: how play begins (new profile, load, load saving nothing) and a
// start-combat popup listing every enemy template.
class DebugScreen : public Activity {
public:
    // Builds a copy of the inactive toggle template under the given parent.
    using ToggleFactory = std::function<Toggle*(Transform* parent)>;

    Ref<GameObject> NewProfilePreButton, NewProfileButton;
    Ref<GameObject> StartCombatPopup;
    Ref<Toggle> toggleProto;
    ToggleFactory toggleFactory;
    Ref<Toggle> cheats, infinite;
    Ref<Button> all, none;
    // BATTLE (without effect, shown disabled), SANDBOX and ARCHERO.
    std::vector<Ref<Button>> startButtons;
    // One button per prototype scene.
    std::vector<Ref<Button>> prototypeButtons;

    std::vector<std::string> enemies;
    std::vector<Ref<Toggle>> toggles;

    void NewProfilePre();
    void NewProfile();
    void LoadSavedProfile();
    void LoadSavedProfileDisabledSaves();
    void ShowStartCombatPopup();
    void StartBattle() {}
    // The sandbox battle with the selected enemies, in the touch scheme or the joystick scheme.
    void StartSandboxBattle();
    void StartArchero();
    // Loads a prototype's scene in place of the game; its BACK returns through the bootstrap scene.
    void OpenPrototype(const std::string& sceneName);

    // "AbcDef" reads "Abc Def".
    static std::string DisplayName(const std::string& objectName);

protected:
    void Start() override;

private:
    bool m_popupBuilt = false;
};

// The screen (inactive, on top of everything) with its device-id strip; set as the root's debugScreen.
DebugScreen* BuildDebugScreen(Transform* canvas, GameState& root);

} // namespace Grimward
