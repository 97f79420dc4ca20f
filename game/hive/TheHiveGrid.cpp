/*
 * Runs the shared life of a run: it holds the cells, counts completions and saves the state, while
 * a generator subclass supplies the map and the rule for opening rooms. OnHexCompleted drives play
 * by handing the room to UpdateGrid and then asking IsGridCompleted, with events raised after each
 * step. Both constructors create the combat manager and the reward, which the other methods use
 * without null checks.
 */
#include "game/hive/TheHiveGrid.h"

#include "game/arsenal/RewardContainer.h"
#include "game/hive/TheHiveCombatManager.h"

#include "engine/core/Debug.h"

#include <algorithm>

namespace Grimward {

TheHiveGrid::TheHiveGrid(std::string uid_, std::string name_, int length, float requiredDPS)
    : combatManager(std::make_shared<TheHiveCombatManager>(requiredDPS)), uid(std::move(uid_)),
      name(std::move(name_)), reward(std::make_shared<RewardContainer>()), m_length(length) {}

TheHiveGrid::TheHiveGrid(const JSONNode& node) {
    uid = node["uid"].Value();
    name = node["name"].Value();
    m_length = node["length"].AsInt();
    m_completedHexCount = node["completedHexCount"].AsInt();
    completed = node["completed"].AsBool();
    reward = std::make_shared<RewardContainer>();
    reward->LoadObjectFromJSON(node["reward"]);
    combatManager = std::make_shared<TheHiveCombatManager>(node["combatManager"]);
    const JSONNode& cells = node["hexGrid"];
    // Cells are added in saved order, which keeps the insertion order across a reload. If two
    // saved cells share a position, Add keeps the first.
    for (int i = 0; i < cells.Count(); ++i) m_hexGrid.Add(std::make_shared<HiveHex>(cells[i]));
}

TheHiveGrid::~TheHiveGrid() = default;

void TheHiveGrid::SetRequiredWeapons(const WeaponSetRequirements& requirement) {
    combatManager->SetRequiredWeapons(requirement);
}

void TheHiveGrid::SetReward(std::shared_ptr<RewardContainer> newReward) {
    // Null is replaced by an empty container because saving and logging dereference the reward.
    reward = newReward ? std::move(newReward) : std::make_shared<RewardContainer>();
}

void TheHiveGrid::OnHexCompleted(const std::shared_ptr<HiveHex>& completedHexRef) {
    // A copy: the caller may pass the grid's own handle, which the growing generator replaces.
    const std::shared_ptr<HiveHex> comlpetedHex = completedHexRef;
    if (!comlpetedHex) return;
    // Listeners rely on this order: the map redraws after the generator has finished, and the
    // owner's completion handler sees `completed` already set.
    m_completedHexCount += 1;
    comlpetedHex->SetState(HiveHexState::Completed);
    UpdateGrid(comlpetedHex);
    OnHexUpdated();
    completed = IsGridCompleted();
    if (completed) OnGridCompleted();
}

void TheHiveGrid::Reset() {
    m_hexGrid.Clear();
    m_completedHexCount = 0;
    combatManager->Reset();
}

// Drops only the cells; unlike Reset, it leaves the completion count and the combat state alone.
void TheHiveGrid::Dispose() {
    m_hexGrid.Clear();
}

JSONNode TheHiveGrid::GetObjectJSON() const {
    JSONNode node = JSONNode::Object();
    node["uid"] = uid;
    node["name"] = name;
    node["length"] = m_length;
    node["completed"] = completed;
    node["completedHexCount"] = m_completedHexCount;
    node["reward"] = reward->GetObjectJSON();
    node["combatManager"] = combatManager->GetObjectJSON();
    JSONNode cells = JSONNode::Array();
    for (const auto& hex : m_hexGrid) cells.Add(hex->GetObjectJSON());
    node["hexGrid"] = cells;
    // The generator's hook runs last, when the shared keys are already in the node, so its own
    // keys must not reuse their names.
    SaveGridSpecificJSON(node);
    return node;
}

void TheHiveGrid::debug_log_data() const {
    Debug::Log("uid: " + uid);
    Debug::Log("name: " + name);
    Debug::Log(std::string("completed: ") + (completed ? "True" : "False"));
    Debug::Log("completedHex: " + std::to_string(m_completedHexCount));
    Debug::Log("reward: " + reward->GetObjectJSON().ToString(0));
}

void TheHiveGrid::OnHexCreated(const std::shared_ptr<HiveHex>& hex) {
    if (onHexCreated.Count() > 0) onHexCreated.Invoke(hex);
}

void TheHiveGrid::OnHexUpdated() {
    if (onHexUpdated.Count() > 0) onHexUpdated.Invoke();
}

void TheHiveGrid::OnGridCompleted() {
    if (onGridCompleted.Count() > 0) onGridCompleted.Invoke();
}

void TheHiveGrid::LoadGridSpecificJSON(const JSONNode&) {}

void TheHiveGrid::SaveGridSpecificJSON(JSONNode&) const {}

bool TheHiveGrid::FinalHexCompleted() const {
    // One completed final hex is enough. An empty grid gives false, so a cleared run does not
    // count as finished.
    return std::any_of(m_hexGrid.begin(), m_hexGrid.end(), [](const auto& hex) {
        return hex->finalHex && hex->state == HiveHexState::Completed;
    });
}

} // namespace Grimward
