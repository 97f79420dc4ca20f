#pragma once
// A booted missions world per test: the engine fixture (fixed clock, seeded random, captured log), an
// event bus in the scene, a fresh profile and species database in GameState, and an empty arsenal.
#include "tests/support/TestEnv.h"

#include "game/arsenal/WeaponManager.h"
#include "game/foundation/EventManager.h"
#include "game/app/GameState.h"
#include "game/foundation/IGameProgress.h"
#include "game/foundation/Item.h"
#include "game/foundation/Profile.h"
#include "game/arsenal/RewardContainer.h"
#include "game/missions/SpeciesDB.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Grimward {

// A progress source the test sets by hand.
class FakeProgress : public IGameProgress {
public:
    int value = 0;
    int gameProgress() const override { return value; }
};

// Records the bus and typed events the missions raise while it lives.
class EventCounter {
public:
    EventCounter();
    ~EventCounter();
    EventCounter(const EventCounter&) = delete;
    EventCounter& operator=(const EventCounter&) = delete;

    int Count(ZVEvent key) const;

    std::vector<int> progressUpdates;
    std::vector<int> actsCompleted;
    std::vector<Item> idleCollected;

private:
    std::map<ZVEvent, int> m_counts;
    std::vector<std::pair<ZVEvent, EventToken>> m_busTokens;
    EventToken m_progressToken = 0, m_actToken = 0, m_idleToken = 0;
};

class MissionsFixture : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The profile GameState holds, as the campaign's progress sink.
    std::shared_ptr<Grimward::Profile> Progress() const { return GameState::profile; }
    // A profile of its own, for a hub that must not share progress with another.
    static std::shared_ptr<Grimward::Profile> NewProfile() { return std::make_shared<Grimward::Profile>(); }
    static void SetProfileProgress(int progress) { GameState::profile->SetProgress(progress); }

    static int Amount(ItemType type) { return GameState::profile->inventory->AmountOf(type); }
    static int Crystals() { return Amount(ItemType::crystals); }
    static void GiveCrystals(int amount) { GameState::profile->inventory->Add(ItemType::crystals, amount); }
    static bool SaveRequested() { return GameState::profileSaveOnLateUpdateRequired; }
    static std::shared_ptr<Weapon> AddWeapon(ItemType type, int stars) {
        return WeaponManager::AddWeapon(type, stars);
    }

    // The item rewards of a container as (type, amount), in list order.
    static std::vector<Item> RewardAmounts(const RewardContainer& container);
    static int RewardCount(const RewardContainer& container) {
        return static_cast<int>(container.reward.size());
    }
    // "credits 50000" for item rewards, "w_smg01 2*" for weapon rewards.
    static std::vector<std::string> RewardDescriptions(const RewardContainer& container);
};

} // namespace Grimward
