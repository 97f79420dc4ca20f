/*
 * Gives mission tests a fresh world to run in, a recorder for game events, and helpers that
 * flatten a reward container into values a test can compare. SetUp builds on the engine fixture
 * and then fills the shared state in GameState and WeaponManager, which TearDown empties again
 * before the engine part goes down. An EventCounter subscribes in its constructor and unsubscribes
 * in its destructor, so it records just what is raised in between.
 */
#include "tests/missions/MissionsFixture.h"

#include "engine/core/GameObject.h"
#include "game/foundation/BasicReward.h"
#include "game/foundation/Reward.h"
#include "game/arsenal/WeaponReward.h"

namespace Grimward {

namespace {
constexpr ZVEvent kCountedEvents[] = {ZVEvent::CampaignStarted, ZVEvent::CampaignLevelCompleted,
                                      ZVEvent::ChapterCompleted, ZVEvent::IdleRewardCollected};
} // namespace

EventCounter::EventCounter() {
    // The key is captured by value because the loop variable is gone by the time an event fires.
    // Each token is stored with its key since StopListening needs both.
    for (ZVEvent key : kCountedEvents)
        m_busTokens.emplace_back(key, EventManager::StartListening(key, [this, key] { ++m_counts[key]; }));
    m_progressToken = EventManager::onGameProgressUpdated.Add(
        [this](int progress) { progressUpdates.push_back(progress); });
    m_actToken = EventManager::onActCompleted.Add([this](int act) { actsCompleted.push_back(act); });
    m_idleToken = EventManager::onIdleCollected.Add(
        [this](ItemType type, int amount) { idleCollected.emplace_back(type, amount); });
}

// The callbacks hold a raw this, so they must be removed here or a later event would write into a
// destroyed counter.
EventCounter::~EventCounter() {
    for (const auto& [key, token] : m_busTokens) EventManager::StopListening(key, token);
    EventManager::onGameProgressUpdated.Remove(m_progressToken);
    EventManager::onActCompleted.Remove(m_actToken);
    EventManager::onIdleCollected.Remove(m_idleToken);
}

// An event that was not raised has no entry in the map and counts as 0.
int EventCounter::Count(ZVEvent key) const {
    auto it = m_counts.find(key);
    return it == m_counts.end() ? 0 : it->second;
}

void MissionsFixture::SetUp() {
    EngineTest::SetUp();
    GameObject::Create("EventManager")->AddComponent<EventManager>();
    WeaponManager::Init();
    GameState::profile = std::make_shared<Grimward::Profile>();
    // The species database is built over the profile, so the profile has to exist first.
    GameState::Species = std::make_shared<SpeciesDB>(GameState::profile);
    GameState::profileSaveOnLateUpdateRequired = false;
}

void MissionsFixture::TearDown() {
    GameState::Species.reset();
    GameState::profile.reset();
    WeaponManager::ALL.clear();
    GameState::profileSaveOnLateUpdateRequired = false;
    EngineTest::TearDown();
}

std::vector<Item> MissionsFixture::RewardAmounts(const RewardContainer& container) {
    std::vector<Item> items;
    // Rewards that are not an ItemReward are skipped, so the result can be shorter than the
    // container's list.
    for (const auto& reward : container.reward)
        if (auto item = std::dynamic_pointer_cast<ItemReward>(reward))
            items.emplace_back(item->itemType, item->minAmount());
    return items;
}

std::vector<std::string> MissionsFixture::RewardDescriptions(const RewardContainer& container) {
    std::vector<std::string> texts;
    for (const auto& reward : container.reward) {
        // The weapon cast is tried first, so a reward that passes both casts is described by its
        // stars and not by its amount. One that passes neither adds no text.
        if (auto weapon = std::dynamic_pointer_cast<WeaponReward>(reward))
            texts.push_back(ToString(weapon->itemType) + " " + std::to_string(weapon->stars()) + "*");
        else if (auto item = std::dynamic_pointer_cast<ItemReward>(reward))
            texts.push_back(ToString(item->itemType) + " " + std::to_string(item->minAmount()));
    }
    return texts;
}

} // namespace Grimward
