/*
 * Opens the screen with freshly made default settings on each call.
 */
#include "game/ui/CharacterScreen.h"

namespace Grimward {

void CharacterScreen::Show() {
    m_settings = std::make_shared<ScreenSettings>();
    ShowThisScreen();
}

} // namespace Grimward
