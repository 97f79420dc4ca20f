#pragma once
#include "game/Prelude.h"

#include "engine/json/JSONNode.h"
#include "game/arsenal/WeaponSet.h"
#include "game/missions/activities/CombatActivity.h"
#include "game/missions/activities/MapActivity.h"

#include <memory>
#include <string>
#include <vector>

namespace Grimward {

class Level;
class RewardContainer;
class TheHiveGrid;
class Weapon;

// The endless tower: one tree run per floor, never reset. Reached as GameState::Activities->tower.
class TowerDailyActivity : public MapActivity, public CombatActivity {
public:
    explicit TowerDailyActivity(int unlockedLevel);
    ~TowerDailyActivity() override;

    int tier = 1;
    // Past this floor the rewards leave the int range; a saved floor beyond it is a damaged save.
    static constexpr int kMaxTier = 100000;
    std::shared_ptr<Level> level;
    std::shared_ptr<TheHiveGrid> grid;

    std::string mapDescription() const override;

    void StartMission();
    void OnGridCompleted();
    void RemoveWeapon(std::shared_ptr<Weapon> weapon);
    std::vector<std::shared_ptr<Weapon>> GetGridWeapons() const;
    static std::shared_ptr<RewardContainer> TowerReward(int floor);
    static int GridLength(int floor);

    void OnLevelCompleted(MissionResults results) override;
    void StartSelectedLevel(WeaponSet weaponSet) override;

    const std::shared_ptr<WeaponSet>& lastSelectedWeapon() const { return m_lastSelectedWeapon; }

protected:
    void OnUnlock() override;
    void LoadFromJSON(const JSONNode& node) override;
    void SaveToJSON(JSONNode& node) const override;

private:
    void UpdateLevel();
    void BuildLevelDescriptor();
    void SubscribeGrid();
    void UnsubscribeGrid();
    void NextFloor();

    std::shared_ptr<WeaponSet> m_lastSelectedWeapon;
    bool m_weaponRemovedSubscribed = false;
    // The run whose completion event is being raised: its event must outlive the call.
    std::shared_ptr<TheHiveGrid> m_completedGrid;
};

} // namespace Grimward
