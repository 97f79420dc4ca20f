#include "tests/support/RootStatics.h"

#include "game/ui/MainMenuButton.h"
#include "game/ui/ScreenBase.h"
#include "game/ui/UI.h"

namespace Grimward {

void ForgetRootStatics() {
    ScreenBase::ResetNavigation();
    UI::ResetStatics();
    MainMenuButton::activeButton = nullptr;
    MainMenuButton::tutorialButton = nullptr;
}

} // namespace Grimward
