/*
 * Starts the day's timed missions, remembers the weapons sent on them and pays for finished ones.
 * Each mission keeps its own status, so starting and claiming here just drive that status forward.
 * The used-weapon list grows with every start until the daily timer empties it and deals a new
 * set.
 */
#include "game/missions/activities/IntelDailyActivity.h"

#include "game/app/GameState.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Profile.h"
#include "game/foundation/ZVTimer.h"

#include <algorithm>

namespace Grimward {

// The callback captures this, so the object must stay at its address while the timer can fire.
IntelDailyActivity::IntelDailyActivity() : timer(std::make_shared<DailyTimer>(1, [this] { Reset(); })) {
    CreateMissions();
}

void IntelDailyActivity::CreateMissions() {
    for (auto& mission : missions) mission = std::make_shared<IntelMission>(1);
}

void IntelDailyActivity::Reset() {
    // Weapons and missions are both renewed before onReset fires, so listeners see the new day's
    // state.
    usedWeapons.clear();
    CreateMissions();
    onReset();
}

void IntelDailyActivity::StartMission(const std::shared_ptr<IntelMission>& mission,
                                      const std::vector<std::shared_ptr<Weapon>>& weapons) {
    if (!mission) return;
    usedWeapons.insert(usedWeapons.end(), weapons.begin(), weapons.end());
    mission->StartMission();
}

bool IntelDailyActivity::WeaponUsed(const std::shared_ptr<Weapon>& weapon) const {
    return std::find(usedWeapons.begin(), usedWeapons.end(), weapon) != usedWeapons.end();
}

bool IntelDailyActivity::ClaimReward(const std::shared_ptr<IntelMission>& mission) {
    // Claimed is set before paying so a second tap in the same frame cannot pay twice.
    if (!mission || mission->GetStatus() != IntelMissionStatus::Completed) return false;
    mission->RewardClaimed();
    if (GameState::profile && GameState::profile->inventory)
        GameState::profile->inventory->Add(mission->reward);
    GameState::SaveProfile();
    return true;
}

} // namespace Grimward
