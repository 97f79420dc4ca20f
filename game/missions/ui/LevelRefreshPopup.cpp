#include "game/missions/ui/LevelRefreshPopup.h"
#include "game/foundation/GrowingPrice.h"
#include "game/missions/Level.h"
#include "game/ui/ItemUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace Grimward {

std::string LevelRefreshPopup::Description(int dailyWinsLimit) {
    return "You have run out of completitions for this mission. You can choose to refresh back to the "
           "maximum "
           "of " +
           std::to_string(dailyWinsLimit) +
           ".\n\nWould you like to <color=lime>refresh the Attempts</color> timer by using Crystals?";
}

void LevelRefreshPopup::Show(std::shared_ptr<Level> level, std::function<void()> onRefresh) {
    m_level = std::move(level);
    m_onRefresh = std::move(onRefresh);
    if (!m_level) return;
    if (header) header->text = kHeader;
    if (description) description->text = Description(m_level->dailyWinsLimit);
    if (purchaseCost && m_level->refreshPrice) purchaseCost->Init(*m_level->refreshPrice);
    gameObject()->SetActive(true);
}

void LevelRefreshPopup::Purchase() {
    if (!m_level || !m_level->Refresh()) return;
    if (m_onRefresh) m_onRefresh();
    gameObject()->SetActive(false);
}

} // namespace Grimward
