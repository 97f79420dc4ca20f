/*
 * Trades crystals for one resource, at an amount worked out from minutes of income and raised by a
 * random bonus. The base amount is refreshed at construction, on load and after a completed
 * campaign level. The purchase counter drives both the rate and the remaining exchanges, and it is
 * the one piece of progress saved.
 */
#include "game/meta/ResourcesStore.h"
#include "game/foundation/AnalyticsManager.h"
#include "game/foundation/EnumNames.h"
#include "game/foundation/EventManager.h"
#include "game/app/GameState.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Profile.h"
#include "game/foundation/Utils.h"
#include "game/missions/activities/ITimeToRewardConverter.h"

#include <cmath>
#include <vector>

namespace Grimward {

ResourcesStore::ResourcesStore(std::string name_, ItemType product, int minutes_, int crystalsValue_,
                               std::shared_ptr<ITimeToRewardConverter> converter)
    : Store(std::move(name_)), productType(product), minutes(minutes_), crystalsValue(crystalsValue_),
      m_timeToRewardConverter(std::move(converter)) {
    UpdateExchangeRate();
    // A won campaign level raises the offer at once.
    m_listener = EventManager::StartListening(ZVEvent::CampaignLevelCompleted, this,
                                              &ResourcesStore::UpdateExchangeRate);
}

// The listener is bound to this object, so it must be removed before the object goes, or the next
// event would call into freed memory.
ResourcesStore::~ResourcesStore() {
    if (m_listener) EventManager::StopListening(ZVEvent::CampaignLevelCompleted, m_listener);
}

void ResourcesStore::UpdateExchangeRate() {
    productAmount =
        m_timeToRewardConverter ? m_timeToRewardConverter->GetRewardAmount(productType, float(minutes)) : 0;
}

void ResourcesStore::GetExchangeRate(Item& product, Price& price) const {
    const int f = rateFactor();
    const float amount = static_cast<float>(productAmount * f) / averageBonusMultiplier;
    product = Item(productType, static_cast<int>(std::ceil(amount)));
    price = Price(ItemType::crystals, crystalsValue * f);
}

// Both outputs are reset first, so a refusal leaves an empty item and a multiplier of 1.
bool ResourcesStore::Exchange(Item& item, int& bonusMultiplier) {
    bonusMultiplier = 1;
    item = Item();
    if (GetRemainingPurchases() <= 0) return false;
    Item product;
    Price price;
    GetExchangeRate(product, price);
    if (!price.Charge()) return false;
    // Counted after the rate was read, so the tenth exchange still runs at factor 1 and the
    // eleventh is the first at factor 2.
    purchaseCounter.Increment();
    bonusMultiplier =
        Utils::PickRandom(std::vector<int>(bonuses.begin(), bonuses.end()),
                          std::vector<float>(bonusesProbabilities.begin(), bonusesProbabilities.end()));
    // Guards the product below against being multiplied down to nothing.
    if (bonusMultiplier <= 0) bonusMultiplier = 1;
    item = Item(product.itemType, product.amount * bonusMultiplier);
    if (GameState::Analytics)
        GameState::Analytics->TrackHardCurrencySpend(std::string(EnumName(productType)), price.item().amount,
                                                     1);
    if (GameState::profile) GameState::profile->inventory->Add(item);
    GameState::SaveProfile();
    return true;
}

void ResourcesStore::RestockContent() {
    purchaseCounter.Reset();
}

JSONNode ResourcesStore::GetObjectJSON() const {
    JSONNode node = JSONNode::Object();
    node["storeName"] = name;
    node["purchaseCount"] = purchaseCounter.level();
    return node;
}

// The offer itself is not saved, so it is worked out anew from the converter.
void ResourcesStore::LoadFromJSON(const JSONNode& node) {
    purchaseCounter.ForceSetLevel(node["purchaseCount"].AsInt());
    UpdateExchangeRate();
}

} // namespace Grimward
