/*
 * Gives the screen fresh default settings, then shows it.
 */
#include "game/ui/LobbyScreen.h"

namespace Grimward {

void LobbyScreen::Show() {
    m_settings = std::make_shared<ScreenSettings>();
    ShowThisScreen();
}

} // namespace Grimward
