#pragma once
#include "game/Prelude.h"
#include "game/combat/battle/CombatStatsModifier.h"
#include "game/combat/battle/Perk.h"

#include "engine/json/JSONNode.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Grimward {

// The perk pool of one run: offers untaken perks, records the taken ones (the pool's own
// instances, so perks compare by identity) and applies them at the start of every battle.
class PerkManager : public CombatStatsModifier {
public:
    PerkManager();

    void Reset() { m_takenPerks.clear(); }
    std::vector<std::shared_ptr<Perk>> GetRandomPerks(int count) const;
    // "Bonus Ranged Damage" and "Sharpshooter", taken or not.
    std::vector<std::shared_ptr<Perk>> GetTutorialPerks() const;
    std::shared_ptr<Perk> GetPerkByName(std::string_view perkName) const;
    void PerkTaken(std::shared_ptr<Perk> perk);

    void Apply(CombatStatsTarget& battleScene) override;

    // The taken perk names as a JSON array, in taking order.
    JSONNode GetObjectJSON() const;
    // Replaces the taken list from such an array; a name of no pool perk is skipped.
    void LoadObjectFromJSON(const JSONNode& node);
    void debug_log_perks() const;

    const std::vector<std::shared_ptr<Perk>>& perks() const { return m_perks; }
    const std::vector<std::shared_ptr<Perk>>& takenPerks() const { return m_takenPerks; }

private:
    std::vector<std::shared_ptr<Perk>> m_perks;
    std::vector<std::shared_ptr<Perk>> m_takenPerks;
};

} // namespace Grimward
