#pragma once
#include "game/Prelude.h"
#include "game/hive/HexGrid.h"
#include "game/hive/HiveHex.h"

#include "engine/core/Event.h"
#include "engine/json/JSONNode.h"

#include <memory>
#include <string>

namespace Grimward {

class RewardContainer;
class TheHiveCombatManager;
class WeaponSetRequirements;

// One hex-grid run: the cells, the state carried from room to room, the reward for finishing,
// and the events the map view and the run's owner follow. A generator subclass decides how the
// map is built and how completing a hex opens the next ones.
class TheHiveGrid {
public:
    std::shared_ptr<TheHiveCombatManager> combatManager;
    std::string uid;
    std::string name;
    bool completed = false;
    // Never null: a run built without a reward carries an empty container.
    std::shared_ptr<RewardContainer> reward;

    // A generator created a hex while the run is played (raised before the hex joins the grid).
    Event<std::shared_ptr<HiveHex>> onHexCreated;
    // Hex states changed after a completion.
    Event<> onHexUpdated;
    // The run has just been completed.
    Event<> onGridCompleted;

    TheHiveGrid(std::string uid, std::string name, int length, float requiredDPS);
    explicit TheHiveGrid(const JSONNode& node);
    virtual ~TheHiveGrid();

    TheHiveGrid(const TheHiveGrid&) = delete;
    TheHiveGrid& operator=(const TheHiveGrid&) = delete;

    virtual void CreateGrid() = 0;
    virtual void UpdateGrid(const std::shared_ptr<HiveHex>& comlpetedHex) = 0;
    virtual bool IsGridCompleted() const = 0;

    void SetRequiredWeapons(const WeaponSetRequirements& requirement);
    // The container itself is kept (the run screen adds to it before paying it out).
    void SetReward(std::shared_ptr<RewardContainer> newReward);

    // Called by the run screen once per room won or entered.
    void OnHexCompleted(const std::shared_ptr<HiveHex>& comlpetedHex);

    // Starts over: identity, reward, flags and subscribers stay; the caller calls CreateGrid.
    void Reset();
    void Dispose();

    JSONNode GetObjectJSON() const;
    void debug_log_data() const;

    int length() const { return m_length; }
    // A saved run with no cells or no rows can be neither played nor left: its owner drops it.
    bool playable() const { return m_length >= 1 && m_hexGrid.Count() > 0; }
    int completedHexCount() const { return m_completedHexCount; }
    int currentDepth() const { return m_completedHexCount; }
    const HexGrid& hexGrid() const { return m_hexGrid; }
    std::shared_ptr<HiveHex> GetHex(HexCoord position) const { return m_hexGrid[position]; }

    auto begin() const { return m_hexGrid.begin(); }
    auto end() const { return m_hexGrid.end(); }

protected:
    virtual void OnHexCreated(const std::shared_ptr<HiveHex>& hex);
    virtual void OnHexUpdated();
    virtual void OnGridCompleted();
    // Hooks for generator state: the JSON constructors of the generators call the load hook
    // last (a base constructor cannot reach the derived override).
    virtual void LoadGridSpecificJSON(const JSONNode& node);
    virtual void SaveGridSpecificJSON(JSONNode& node) const;

    // Some hex is final and completed: the shared completion test of every generator.
    bool FinalHexCompleted() const;

    HexGrid m_hexGrid;
    int m_length = 0;
    int m_completedHexCount = 0;
};

} // namespace Grimward
