/*
 * Shows the act map with fresh settings, so no earlier scroll position survives.
 */
#include "game/missions/ui/ActMap.h"

namespace Grimward {

void ActMap::Show() {
    m_settings = std::make_shared<ScreenSettings>();
    m_settings->scrollRectNormalizedPosition = 1; // the top
    ShowThisScreen();
}

} // namespace Grimward
