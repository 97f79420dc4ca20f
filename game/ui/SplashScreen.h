#pragma once
#include "game/Prelude.h"
#include "game/ui/Activity.h"

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace Grimward {

class MainScreen;

// Vestigial: kept from the design; nothing in the game reaches it.
// The top-level activity before the hub: a backdrop scene with a start button.
class SplashScreen : public Activity {
public:
    Ref<Button> startButton;
    Ref<Activity> MainMenu;
    Ref<MainScreen> Main;
    Ref<GameObject> scene; // the splash backdrop

    void InitActivity() override;

private:
    // Tap on the start button: at full cover of the fader the splash goes and the hub opens.
    void Continue();
    void HandOver();
};

} // namespace Grimward
