/*
 * Runs one tier of an event: it checks the weapons, builds the hive grid, shows it and notes when
 * it is finished. Init must come before the first grid, whose uid and name are made from those
 * labels. The grid is kept between openings, so StartCombat returns to the same run until it is
 * dropped. Completion blocks further entry until ResetTier is paid for.
 */
#include "game/missions/activities/CombatEventTierSettings.h"
#include "game/missions/activities/BattleScreens.h"

#include "game/app/GameState.h"
#include "game/foundation/Price.h"
#include "game/arsenal/RewardContainer.h"
#include "game/hive/DynamicHiveGridConstructor.h"

namespace Grimward {

CombatEventTierSettings::CombatEventTierSettings(WeaponSetRequirements requirements,
                                                 std::shared_ptr<RewardContainer> reward)
    : weaponRequirements(std::move(requirements)), reward(std::move(reward)) {}

CombatEventTierSettings::~CombatEventTierSettings() {
    // Other holders may keep the grid alive, so the handler has to be removed before this object
    // goes away.
    DropGrid();
}

Price CombatEventTierSettings::resetPrice() const {
    return Price(ItemType::crystals, resetCrystals);
}

void CombatEventTierSettings::Init(std::string eventUid, std::string eventName, int tierId) {
    uid = std::move(eventUid);
    name = std::move(eventName);
    id = tierId;
}

void CombatEventTierSettings::StartCombat() {
    if (completed || !TierRequirementsMet()) return;
    if (!m_grid) GetGrid();
    if (m_grid) BattleScreens::ShowHive(m_grid);
}

// Each call discards the current run and builds a fresh one; StartCombat calls it only when there
// is none. Tier index 0 of InTheDark gets the uid EInTheDark0 and the name "In The Dark // Tier
// 1".
std::shared_ptr<TheHiveGrid> CombatEventTierSettings::GetGrid() {
    DropGrid();
    const std::string gridUid = "E" + uid + std::to_string(id);
    const std::string gridName = name + " // Tier " + std::to_string(id + 1);
    m_grid = std::make_shared<DynamicHiveGridConstructor>(gridUid, gridName, 1, gridRequiredDPS);
    m_grid->onGridCompleted.Add(this, &CombatEventTierSettings::OnGridCompleted);
    m_grid->SetRequiredWeapons(weaponRequirements);
    m_grid->CreateGrid();
    // A copy: the run adds its completion energy to the container it holds, and the tier's own
    // reward must not grow with every completion.
    m_grid->SetReward(std::make_shared<RewardContainer>(*reward));
    return m_grid;
}

void CombatEventTierSettings::OnGridCompleted() {
    completed = true;
}

bool CombatEventTierSettings::ResetTier() {
    Price price = resetPrice();
    // Charged first, so a failed payment leaves the completed flag and the grid untouched. After
    // payment both are cleared, and the next StartCombat builds a new run.
    if (!price.Charge()) return false;
    completed = false;
    DropGrid();
    GameState::SaveProfile();
    return true;
}

bool CombatEventTierSettings::TierRequirementsMet() const {
    return weaponRequirements.WeaponAvailable();
}

void CombatEventTierSettings::DropGrid() {
    if (!m_grid) return;
    m_grid->onGridCompleted.Remove(this, &CombatEventTierSettings::OnGridCompleted);
    m_grid.reset();
}

} // namespace Grimward
