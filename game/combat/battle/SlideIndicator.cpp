/*
 * Turns requests made since the last LateUpdate into the marker's visibility.
 */
#include "game/combat/battle/SlideIndicator.h"

namespace Grimward {

void SlideIndicator::LateUpdate() {
    if (Indicator && Indicator->activeSelf() != m_iconEnabled) Indicator->SetActive(m_iconEnabled);
    m_iconEnabled = false;
}

} // namespace Grimward
