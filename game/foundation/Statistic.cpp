/*
 * Counts play events in a list of key and value pairs held by one scene component. The static
 * functions reach it through instance(), which on first use caches the component and subscribes
 * its handlers; until then none of them is subscribed, so something must call instance() before
 * the events that should count. Afterwards the handlers add to the list through AddValue(), and
 * OnDestroy() undoes the subscriptions. The private helpers dereference the optional list without
 * a check and therefore depend on SetUp() having run.
 */
#include "game/foundation/Statistic.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/Item.h"

#include "engine/core/Debug.h"

#include <algorithm>

namespace Grimward {

Statistic* Statistic::instance() {
    // The scene search and the set-up are skipped once a component is cached; while none is found,
    // each call searches and logs again.
    if (Statistic* found = m_instance.get()) return found;
    Statistic* found = Object::FindObjectOfType<Statistic>();
    if (!found) {
        Debug::LogError(EventManager::kMissingComponentError);
        return nullptr;
    }
    m_instance = found;
    found->SetUp();
    return found;
}

void Statistic::SetUp() {
    // The list doubles as the set-up flag. Without this test a second call would subscribe the
    // handlers twice and could count each event double.
    if (statisticDB) return;
    statisticDB.emplace();
    EventManager::onCurrencyAdded.Add(this, &Statistic::Earn);
    EventManager::onCurrencyRemoved.Add(this, &Statistic::Spend);
    EventManager::onIdleCollected.Add(this, &Statistic::IdleCollected);
    EventManager::onWeaponAcquired.Add(this, &Statistic::WeaponAquired);
    EventManager::onWeaponMerged.Add(this, &Statistic::WeaponMerged);
    EventManager::onWeaponUpgraded.Add(this, &Statistic::WeaponUpgraded);
    EventManager::StartListening(ZVEvent::GameStarted, this, &Statistic::GameStarted);
    EventManager::StartListening(ZVEvent::ChapterCompleted, this, &Statistic::ChapterCompleted);
    EventManager::StartListening(ZVEvent::CampaignLevelCompleted, this, &Statistic::CampaignLevelCompleted);
    EventManager::StartListening(ZVEvent::TowerLevelCompleted, this, &Statistic::TowerLevelCompleted);
    EventManager::StartListening(ZVEvent::VivadoviLevelCompleted, this, &Statistic::VivadoviLevelCompleted);
    EventManager::StartListening(ZVEvent::ChallengeLevelCompleted, this, &Statistic::ChallengeLevelCompleted);
}

void Statistic::OnDestroy() {
    // The typed events are static and outlive the scene.
    EventManager::onCurrencyAdded.RemoveOwner(this);
    EventManager::onCurrencyRemoved.RemoveOwner(this);
    EventManager::onIdleCollected.RemoveOwner(this);
    EventManager::onWeaponAcquired.RemoveOwner(this);
    EventManager::onWeaponMerged.RemoveOwner(this);
    EventManager::onWeaponUpgraded.RemoveOwner(this);
    // Clears the cache just when it points at this component, so destroying a duplicate leaves the
    // one in use alone.
    if (m_instance.get() == this) m_instance = nullptr;
    EventManager::StopListening(ZVEvent::GameStarted, this, &Statistic::GameStarted);
    EventManager::StopListening(ZVEvent::ChapterCompleted, this, &Statistic::ChapterCompleted);
    EventManager::StopListening(ZVEvent::CampaignLevelCompleted, this, &Statistic::CampaignLevelCompleted);
    EventManager::StopListening(ZVEvent::TowerLevelCompleted, this, &Statistic::TowerLevelCompleted);
    EventManager::StopListening(ZVEvent::VivadoviLevelCompleted, this, &Statistic::VivadoviLevelCompleted);
    EventManager::StopListening(ZVEvent::ChallengeLevelCompleted, this, &Statistic::ChallengeLevelCompleted);
}

// A linear search that does not create the key, so a missing counter and one standing at 0 look
// the same to the caller.
int Statistic::Value(const std::string& key) const {
    for (const auto& [k, v] : *statisticDB)
        if (k == key) return v;
    return 0;
}

void Statistic::AddValue(const std::string& key, int v) {
    for (auto& [k, value] : *statisticDB)
        if (k == key) {
            // A counter read from a hand-edited save may already stand at the top of the range.
            value = SaturatingAdd(value, v);
            return;
        }
    // A key seen for the first time starts at v and goes to the end, which keeps the list in
    // insertion order.
    statisticDB->emplace_back(key, v);
}

// Overwrites where AddValue() accumulates: with 5 stored, a v of 3 leaves 3 here and 8 there.
void Statistic::ReplaceValue(const std::string& key, int v) {
    for (auto& [k, value] : *statisticDB)
        if (k == key) {
            value = v;
            return;
        }
    statisticDB->emplace_back(key, v);
}

int Statistic::GetValue(const std::string& key) {
    Statistic* s = instance();
    return s ? s->Value(key) : 0;
}

void Statistic::Add(const std::string& key, int v) {
    if (Statistic* s = instance()) s->AddValue(key, v);
}

void Statistic::Replace(const std::string& key, int v) {
    if (Statistic* s = instance()) s->ReplaceValue(key, v);
}

bool Statistic::IsTracking(ItemType type) {
    Statistic* s = instance();
    // Without a component nothing counts as tracked.
    if (!s) return false;
    return std::find(s->trackCurrencies.begin(), s->trackCurrencies.end(), type) != s->trackCurrencies.end();
}

void Statistic::Earn(ItemType type, int amount) {
    // Gains and losses run up under separate keys, so neither is a balance: earning 50 and
    // spending 20 leaves 50 and 20. The type's name is part of the key, so a changed name would
    // start a new counter.
    if (IsTracking(type)) AddValue("earn_" + std::string(EnumName(type)), amount);
}

void Statistic::Spend(ItemType type, int amount) {
    if (IsTracking(type)) AddValue("spend_" + std::string(EnumName(type)), amount);
}

void Statistic::IdleCollected(ItemType type, int amount) {
    // Idle credits are counted whatever trackCurrencies holds; other idle types are ignored.
    if (type == ItemType::credits) AddValue("idle_credits_collected", amount);
}

JSONNode Statistic::GetObjectJSON() {
    JSONNode node = JSONNode::Object();
    Statistic* s = instance();
    // With no component the caller still gets an object, just an empty one.
    if (!s) return node;
    for (const auto& [key, value] : *s->statisticDB) node[key] = value;
    return node;
}

void Statistic::LoadObjectFromJSON(const JSONNode& node) {
    Statistic* s = instance();
    if (!s) return;
    // Clearing comes before the type check, so a null or malformed section resets the counters
    // instead of keeping those already in memory.
    s->statisticDB->clear();
    if (!node.IsObject()) return;
    // AsInt saturates numbers beyond the int range, so a counter never starts out of range.
    for (const std::string& key : node.Keys()) s->statisticDB->emplace_back(key, node[key].AsInt());
}

} // namespace Grimward
