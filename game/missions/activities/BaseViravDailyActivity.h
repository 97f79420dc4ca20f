/*
 * Declares the state and operations of the daily room crawl. The class is both a map activity,
 * with unlock, save and load hooks, and a combat activity, which receives the chosen weapons and
 * the battle's outcome. It owns its rooms; the raw pointers from GetRoom, and selectedRoom, are
 * valid only until CreateMap builds a new map.
 */
#pragma once
#include "game/Prelude.h"

#include "engine/core/Event.h"
#include "engine/json/JSONNode.h"
#include "game/arsenal/WeaponSet.h"
#include "game/foundation/Price.h"
#include "game/missions/activities/CombatActivity.h"
#include "game/missions/activities/MapActivity.h"
#include "game/missions/activities/ViravBaseRoom.h"

#include <memory>
#include <string>
#include <vector>

namespace Grimward {

class ITimeToRewardConverter;
class Level;
class Perk;
class PerkManager;
class Weapon;
class ZVTimer;

// The daily crawl through 23 rooms on ten lines, with carried health, used weapons and perks.
// Reached as GameState::Activities->baseVirav.
class BaseViravDailyActivity : public MapActivity, public CombatActivity {
public:
    // Sizes the room graph and is the count a saved map must have.
    static constexpr int kRooms = 23;
    static constexpr int kLines = 10;
    // Lines are numbered from 0, so the last of the 10 is 9.
    static constexpr int kFinalLine = 9;
    static constexpr int kRestoreCrystals = 29;

    BaseViravDailyActivity(int unlockedLevel, std::shared_ptr<ITimeToRewardConverter> timeToRewardConverter);
    ~BaseViravDailyActivity() override;

    std::shared_ptr<ZVTimer> timer;
    Event<> onReset;
    std::vector<std::unique_ptr<ViravBaseRoom>> viravBaseRooms;
    float health = -1; // -1: full health
    std::vector<std::shared_ptr<Weapon>> usedWeapons;
    // Rested weapons the catalogue could not describe, kept until the day's reset.
    std::vector<JSONNode> heldUsedWeapons;
    std::shared_ptr<PerkManager> perks;
    // Size of the waiting perk choice: 2 after a normal room, 3 after a hard one, 0 once a perk is
    // picked.
    int perksAvailable = 0;
    std::shared_ptr<Level> level;
    ViravBaseRoom* selectedRoom = nullptr;

    std::string mapDescription() const override;

    ViravBaseRoom* GetRoom(int id) const;
    void CreateMap();
    void StartMission(ViravBaseRoom* room, std::shared_ptr<Level> level);
    std::vector<std::shared_ptr<Perk>> GetRandomPerks() const;
    void PickAPerk(std::shared_ptr<Perk> perk);
    void RestoreHealth();
    std::shared_ptr<Weapon> RestoreRandomWeapon();
    void RemoveUsedWeapon(std::shared_ptr<Weapon> weapon);
    bool RestoreWeapon(const std::shared_ptr<Weapon>& weapon);
    // The daily timer's callback.
    void Reset();

    void OnLevelCompleted(MissionResults results) override;
    void StartSelectedLevel(WeaponSet weaponSet) override;

    const std::shared_ptr<WeaponSet>& lastSelectedWeapon() const { return m_lastSelectedWeapon; }

protected:
    void OnUnlock() override;
    void LoadFromJSON(const JSONNode& node) override;
    void SaveToJSON(JSONNode& node) const override;

private:
    Price m_restorePrice{ItemType::crystals, kRestoreCrystals};
    // The set of the last battle that was not won, passed to planning again; a win clears it.
    std::shared_ptr<WeaponSet> m_lastSelectedWeapon;
    std::shared_ptr<ITimeToRewardConverter> m_timeToRewardConverter;
    bool m_weaponRemovedSubscribed = false;
};

} // namespace Grimward
