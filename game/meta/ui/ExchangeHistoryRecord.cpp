/*
 * Fills one exchange row with its price and product, then counts the product amount up from zero
 * and reveals the bonus text at the end.
 */
#include "game/meta/ui/ExchangeHistoryRecord.h"
#include "game/foundation/ExtMethods.h"
#include "game/ui/SpriteManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace Grimward {

void ExchangeHistoryRecord::Init(const Item& product, const Price& price, const std::string& bonusText) {
    if (priceItem) priceItem->sprite = SpriteManager::GetSprite(price.item().itemType);
    if (priceAmount) priceAmount->text = ExtMethods::ToShortString(price.item().amount);
    if (productItem) productItem->sprite = SpriteManager::GetSprite(product.itemType);
    m_amount = product.amount;
    m_bonus = bonusText;
    // Hidden until CountUp finishes, and left hidden if the bonus text is empty.
    if (bonusLabel) bonusLabel->gameObject()->SetActive(false);
    StartCoroutine(CountUp());
}

Routine ExchangeHistoryRecord::CountUp() {
    for (float t = 0;; t += Time::deltaTime / kCountUpSeconds) {
        // Rounds up, so 10 at t = 0.25 shows 3. Capping t at 1 makes the last pass show the exact
        // amount even when a long frame overshoots.
        const int shown = static_cast<int>(std::ceil(float(m_amount) * std::min(t, 1.0f)));
        if (productAmount) productAmount->text = ExtMethods::ToShortString(shown);
        if (t >= 1) break;
        co_await Wait::Frame();
    }
    if (!m_bonus.empty() && bonusLabel) {
        bonusLabel->text = m_bonus;
        bonusLabel->gameObject()->SetActive(true);
    }
}

} // namespace Grimward
