/*
 * Tracks which perks of a run's pool have been taken. Candidates come from GetRandomPerks or
 * GetTutorialPerks, PerkTaken records the choice and Apply hands the recorded ones to the battle.
 * Saves hold names only; loading looks them up in the pool, which restores the identity that
 * GetRandomPerks compares by.
 */
#include "game/combat/battle/PerkManager.h"

#include "game/foundation/ExtMethods.h"

#include "engine/core/Debug.h"

#include <algorithm>

namespace Grimward {

PerkManager::PerkManager() : m_perks(PerkCreator::GetPerks()) {}

std::vector<std::shared_ptr<Perk>> PerkManager::GetRandomPerks(int count) const {
    std::vector<std::shared_ptr<Perk>> untaken;
    for (const auto& perk : m_perks)
        if (std::find(m_takenPerks.begin(), m_takenPerks.end(), perk) == m_takenPerks.end())
            untaken.push_back(perk);
    return ExtMethods::TakeRandom(untaken, count);
}

std::vector<std::shared_ptr<Perk>> PerkManager::GetTutorialPerks() const {
    return {GetPerkByName("Bonus Ranged Damage"), GetPerkByName("Sharpshooter")};
}

// Gives null for an unknown name; the loader relies on that to skip it.
std::shared_ptr<Perk> PerkManager::GetPerkByName(std::string_view perkName) const {
    for (const auto& perk : m_perks)
        if (perk->name == perkName) return perk;
    return nullptr;
}

void PerkManager::PerkTaken(std::shared_ptr<Perk> perk) {
    // Null is ignored. A repeated perk is stored again, and Apply then runs its Init once per
    // entry.
    if (perk) m_takenPerks.push_back(std::move(perk));
}

void PerkManager::Apply(CombatStatsTarget& battleScene) {
    // One-off effects such as Heal repeat: this runs at the start of every battle of the run.
    for (const auto& perk : m_takenPerks) perk->Init(battleScene);
}

JSONNode PerkManager::GetObjectJSON() const {
    JSONNode list = JSONNode::Array();
    for (const auto& perk : m_takenPerks) list.Add(JSONNode(perk->name));
    return list;
}

void PerkManager::LoadObjectFromJSON(const JSONNode& node) {
    // Cleared before the type check, so a node that is not an array leaves no perks taken.
    m_takenPerks.clear();
    if (!node.IsArray()) return;
    for (int i = 0; i < node.Count(); ++i) {
        const std::string perkName = node[i].Value();
        if (auto perk = GetPerkByName(perkName))
            m_takenPerks.push_back(perk);
        else
            Debug::LogWarning("Unknown perk skipped: " + perkName);
    }
}

void PerkManager::debug_log_perks() const {
    for (const auto& perk : m_takenPerks) Debug::Log(perk->name);
}

} // namespace Grimward
