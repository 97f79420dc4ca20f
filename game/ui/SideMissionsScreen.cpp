/*
 * Replaces the settings with a default-constructed set before each showing.
 */
#include "game/ui/SideMissionsScreen.h"

namespace Grimward {

void SideMissionsScreen::Show() {
    m_settings = std::make_shared<ScreenSettings>();
    ShowThisScreen();
}

} // namespace Grimward
