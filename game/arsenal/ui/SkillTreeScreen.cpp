#include "game/arsenal/ui/SkillTreeScreen.h"

namespace Grimward {

void SkillTreeScreen::Show() {
    m_settings = std::make_shared<ScreenSettings>();
    m_settings->scrollRectNormalizedPosition = 1;
    ShowThisScreen();
}

} // namespace Grimward
