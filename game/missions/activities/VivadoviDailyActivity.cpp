/*
 * Runs a daily series of gates whose difficulty grows with the gate and with the tier. The state
 * is tier and completedLevels, from which UpdateLevel() derives a Level descriptor and a grid run.
 * Clearing the grid, or winning a fight, goes through CountGate() to the next gate; weapons from a
 * won fight stay in usedWeapons until a restore, a removal or the daily Reset(). Reset() raises
 * the tier after a full day and starts again at gate 0. Loading takes the saved run back and
 * matches used weapons against WeaponManager::ALL.
 */
#include "game/missions/activities/VivadoviDailyActivity.h"
#include "game/foundation/JSONUtils.h"

#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponManager.h"
#include "game/foundation/AnalyticsManager.h"
#include "game/foundation/BasicReward.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/ExtMethods.h"
#include "game/app/GameState.h"
#include "game/foundation/ParseUtils.h"
#include "game/arsenal/RewardContainer.h"
#include "game/foundation/ZVTimer.h"
#include "game/hive/HiddenHexTreeHiveGridConstructor.h"
#include "game/hive/TheHiveCombatManager.h"
#include "game/missions/activities/BattleScreens.h"
#include "game/missions/activities/ITimeToRewardConverter.h"
#include "game/missions/Level.h"
#include "game/missions/SpeciesDB.h"
#include "game/app/UI.h"

#include "engine/core/Debug.h"

#include <algorithm>
#include <cmath>

namespace Grimward {

namespace {
constexpr float kPowerGrowth = 1.027f;
constexpr int kTierPowerSteps = 5;
constexpr float kBaseTimeLimit = 32;
constexpr float kHealthScale = 1.1f;
constexpr int kRooms = 3;
constexpr int kBaseGridLength = 3;
constexpr int kBaseMinutes = 30;
constexpr int kMinutesPerGate = 5;
constexpr int kBaseOrbs = 250;
constexpr int kOrbsPerGate = 50;

std::string GateName(int n, int maxLevels) {
    return "Vivadovi // Gate " + std::to_string(n + 1) + "/" + std::to_string(maxLevels);
}
} // namespace

VivadoviDailyActivity::VivadoviDailyActivity(int unlockedLevel,
                                             std::shared_ptr<ITimeToRewardConverter> timeToRewardConverter)
    : MapActivity(unlockedLevel), m_timeToRewardConverter(std::move(timeToRewardConverter)) {}

VivadoviDailyActivity::~VivadoviDailyActivity() {
    UnsubscribeGrid();
    if (m_weaponRemovedSubscribed)
        EventManager::onWeaponRemoved.Remove(this, &VivadoviDailyActivity::RemoveUsedWeapon);
}

std::string VivadoviDailyActivity::mapDescription() const {
    if (completedLevels > 8) return "COMPLETED";
    return "PROGRESS " + std::to_string(completedLevels + 1) + "/9";
}

void VivadoviDailyActivity::OnUnlock() {
    // Made before anything is loaded, as LoadFromJSON() restores the saved timer state into this
    // object. The callback holds a plain `this`, so the timer must not fire after the activity is
    // gone.
    timer = std::make_shared<DailyTimer>(1, [this] { Reset(); });
    UpdateLevel();
    if (!m_weaponRemovedSubscribed) {
        EventManager::onWeaponRemoved.Add(this, &VivadoviDailyActivity::RemoveUsedWeapon);
        m_weaponRemovedSubscribed = true;
    }
}

std::shared_ptr<RewardContainer> VivadoviDailyActivity::GetReward(int gate) const {
    // Gate 0 pays 30 minutes of credits and weapon XP plus 250 orbs; gate 8 pays 70 minutes and 50
    // * 8 + 250 = 650 orbs. Without a converter only the orbs are paid.
    const float minutes = static_cast<float>(kMinutesPerGate * gate + kBaseMinutes);
    auto reward = std::make_shared<RewardContainer>();
    if (m_timeToRewardConverter) {
        reward->AddReward(std::make_shared<BasicReward>(m_timeToRewardConverter->GetCreditsReward(minutes)));
        reward->AddReward(std::make_shared<BasicReward>(m_timeToRewardConverter->GetWeaponXPReward(minutes)));
    }
    reward->AddReward(std::make_shared<BasicReward>(ItemType::vivadoviOrbs, kOrbsPerGate * gate + kBaseOrbs));
    return reward;
}

void VivadoviDailyActivity::BuildLevelDescriptor() {
    const int n = completedLevels;
    RoomSpeciesList rooms;
    if (GameState::Species) rooms = GameState::Species->TakeRandom(kRooms);
    // The limit shrinks by one per gate: 32 at gate 0, 24 at gate 8.
    auto gate = std::make_shared<Level>("Vivadovi level", kBaseTimeLimit - static_cast<float>(n),
                                        kHealthScale, std::move(rooms));
    gate->name = GateName(n, maxLevels);
    gate->SetReward(GetReward(n));
    level = std::move(gate);
}

void VivadoviDailyActivity::UpdateLevel() {
    const int n = completedLevels;
    BuildLevelDescriptor();
    // Each tier weighs as much as five gates. Tier 1, gate 0 needs 1.027^5, about 1.14; tier 2,
    // gate 0 needs 1.027^10, the same as tier 1, gate 5.
    const float requiredDPS = std::pow(kPowerGrowth, static_cast<float>(n + kTierPowerSteps * tier));
    UnsubscribeGrid();
    grid = std::make_shared<HiddenHexTreeHiveGridConstructor>(
        std::string("H").append(std::to_string(tier)).append("L").append(std::to_string(n)),
        GateName(n, maxLevels), n + kBaseGridLength, requiredDPS);
    SubscribeGrid();
    grid->CreateGrid();
    // One container: what the screen lists is what the run pays.
    grid->SetReward(level->reward);
}

void VivadoviDailyActivity::SubscribeGrid() {
    if (grid) grid->onGridCompleted.Add(this, &VivadoviDailyActivity::OnGridCompleted);
}

void VivadoviDailyActivity::UnsubscribeGrid() {
    if (grid) grid->onGridCompleted.Remove(this, &VivadoviDailyActivity::OnGridCompleted);
}

void VivadoviDailyActivity::StartMission() {
    if (vivadoviCompleted()) {
        UI::ShowMessage(kAllCompletedMessage);
        return;
    }
    if (!grid || grid->completed) UpdateLevel();
    BattleScreens::ShowHive(grid);
}

void VivadoviDailyActivity::CountGate() {
    m_lastSelectedWeapon.reset();
    // The count goes up before the rebuild, which reads it, and the event comes last so that
    // listeners find the next gate ready.
    ++completedLevels;
    UpdateLevel();
    EventManager::TriggerEvent(ZVEvent::VivadoviLevelCompleted);
}

void VivadoviDailyActivity::OnGridCompleted() {
    UnsubscribeGrid();
    // CountGate() replaces `grid`; this keeps the run alive while its event is still being raised.
    m_completedGrid = grid;
    // The run screen requests the save in the same call.
    CountGate();
}

void VivadoviDailyActivity::Reset() {
    // Has to be read before the count is cleared: a day with a gate left open repeats the same
    // tier.
    if (completedLevels >= maxLevels) ++tier;
    completedLevels = 0;
    UpdateLevel();
    usedWeapons.clear();
    heldUsedWeapons.clear();
    onReset();
}

void VivadoviDailyActivity::RemoveUsedWeapon(std::shared_ptr<Weapon> weapon) {
    // A removed weapon must leave both places; the used list would otherwise still write it to the
    // save.
    std::erase(usedWeapons, weapon);
    if (m_lastSelectedWeapon) m_lastSelectedWeapon->RemoveWeapon(weapon);
}

std::vector<std::shared_ptr<Weapon>> VivadoviDailyActivity::GetGridWeapons() const {
    std::vector<std::shared_ptr<Weapon>> weapons;
    if (!grid || grid->completed || !grid->combatManager) return weapons;
    const auto& carried = grid->combatManager->equippedWeapons;
    if (!carried) return weapons;
    for (const auto& weapon : *carried)
        if (weapon) weapons.push_back(weapon);
    return weapons;
}

bool VivadoviDailyActivity::RestoreWeapon(const std::shared_ptr<Weapon>& weapon) {
    // Charging comes first: a failed payment leaves the weapon used and tracks no spending.
    if (!m_restorePrice.Charge()) return false;
    if (GameState::Analytics)
        GameState::Analytics->TrackHardCurrencySpend(kRestoreSpendName, kRestoreCrystals, 1);
    std::erase(usedWeapons, weapon);
    return true;
}

void VivadoviDailyActivity::StartSelectedLevel(WeaponSet weaponSet) {
    EventManager::TriggerEvent(ZVEvent::VivadoviStarted);
    BattleScreens::Fight(level, weaponSet, this);
}

void VivadoviDailyActivity::OnLevelCompleted(MissionResults results) {
    if (results.status != MissionStatus::Win) {
        // After a loss the loadout is remembered and no weapon is marked used, so the gate can be
        // tried again with the same set.
        m_lastSelectedWeapon = std::make_shared<WeaponSet>(results.weapons);
    } else {
        // Done before CountGate(), so that its event finds the spent weapons already listed.
        for (const auto& weapon : results.weapons.ToArray())
            if (weapon) usedWeapons.push_back(weapon);
        CountGate();
    }
    GameState::SaveProfile();
}

// A weapon is saved as its shard type and floored power, so 41.7 is written as 41. The weapons
// must not be null; OnLevelCompleted() and ReadUsedWeapons() leave nulls out. Held entries follow
// as clones, which keeps them through another save.
JSONNode VivadoviDailyActivity::UsedWeaponsJSON(const std::vector<std::shared_ptr<Weapon>>& weapons,
                                                const std::vector<JSONNode>& held) {
    JSONNode array = JSONNode::Array();
    for (const auto& weapon : weapons) {
        JSONNode entry = JSONNode::Object();
        entry["shardType"] = std::string(EnumName(weapon->shardsType));
        entry["power"] = static_cast<int>(std::floor(weapon->stats.power()));
        array.Add(entry);
    }
    for (const auto& entry : held) array.Add(entry.Clone());
    return array;
}

std::vector<std::shared_ptr<Weapon>> VivadoviDailyActivity::ReadUsedWeapons(const JSONNode& array,
                                                                            std::vector<JSONNode>& held) {
    std::vector<std::shared_ptr<Weapon>> weapons;
    held.clear();
    if (!array.IsArray()) return weapons;
    for (int i = 0; i < array.Count(); ++i) {
        const JSONNode entry = array[i];
        const ItemType type = ParseUtils::ParseEnum<ItemType>(entry["shardType"].Value());
        const int power = entry["power"].AsInt();
        // Floors the power just as the save does, or a weapon at 41.7 would not match its 41. The
        // first match is taken.
        const auto found =
            std::find_if(WeaponManager::ALL.begin(), WeaponManager::ALL.end(), [&](const auto& weapon) {
                return weapon && weapon->shardsType == type &&
                       static_cast<int>(std::floor(weapon->stats.power())) == power;
            });
        // An unmatched entry is kept as raw JSON when IsHeldSaved() accepts its type, and goes
        // back into the next save; otherwise it is dropped.
        if (found != WeaponManager::ALL.end())
            weapons.push_back(*found);
        else if (WeaponManager::IsHeldSaved(type))
            held.push_back(entry.Clone());
    }
    return weapons;
}

void VivadoviDailyActivity::SaveToJSON(JSONNode& node) const {
    if (timer) node["vivadoviTimer"] = timer->GetObjectJSON();
    node["tier"] = tier;
    node["completedLevels"] = completedLevels;
    if (grid) node["grid"] = grid->GetObjectJSON();
    node["usedWeapons"] = UsedWeaponsJSON(usedWeapons, heldUsedWeapons);
}

void VivadoviDailyActivity::LoadFromJSON(const JSONNode& node) {
    if (timer) timer->LoadObjectFromJSON(node["vivadoviTimer"]);
    // A tier below 1 or a gate count outside the day would build a gate no day has.
    tier = JSONUtils::SavedInt(node, "tier", 1, kMaxTier, 1);
    const int loadedGates = node["completedLevels"].AsInt();
    // maxLevels itself is valid and means a finished day; anything outside the range starts at
    // gate 0.
    completedLevels = loadedGates >= 0 && loadedGates <= maxLevels ? loadedGates : 0;
    UnsubscribeGrid();
    grid.reset();
    if (ExtMethods::KeyExist(node, "grid")) {
        auto loaded = std::make_shared<HiddenHexTreeHiveGridConstructor>(node["grid"]);
        if (loaded->playable()) {
            grid = std::move(loaded);
            SubscribeGrid();
        } else {
            Debug::LogError("Vivadovi: the saved run has no cells; a new one is built");
        }
    }
    usedWeapons = ReadUsedWeapons(node["usedWeapons"], heldUsedWeapons);
    // Only the descriptor is rebuilt here, as UpdateLevel() would replace the loaded run. If no
    // run was loaded, StartMission() builds one.
    BuildLevelDescriptor();
    // The loaded run pays the reward the screen lists.
    if (grid && grid->reward && !grid->reward->reward.empty()) level->SetReward(grid->reward);
}

} // namespace Grimward
