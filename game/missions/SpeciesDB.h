#pragma once
#include "game/Prelude.h"

#include "engine/json/JSONNode.h"
#include "game/foundation/Item.h"
#include "game/missions/Species.h"

#include <memory>
#include <string>
#include <vector>

namespace Grimward {

class IGameProgress;

// Catalogue of the enemy species; reached as GameState::Species. Only the claimed codex rewards persist.
class SpeciesDB {
public:
    static const std::shared_ptr<Species> Zombie;
    static const std::shared_ptr<Species> Dog;
    static const std::shared_ptr<Species> Minigunner;
    static const std::shared_ptr<Species> FireImp;
    static const std::shared_ptr<Species> Rhino;

    // Catalogue order Dog, Zombie, Minigunner, FireImp, Rhino: every first-match lookup follows it.
    static std::vector<std::shared_ptr<Species>> speciesDB;

    explicit SpeciesDB(std::shared_ptr<IGameProgress> gameProgress);

    Item unlockReward() const { return m_unlockReward; }
    std::vector<std::shared_ptr<Species>> rewardClaimedSpecies;
    // Saved claims of species the table did not describe, written back unchanged.
    std::vector<std::string> heldClaims;

    std::shared_ptr<Species> GetSpecies(SpeciesType type) const;
    std::shared_ptr<Species> GetSpecies(const std::string& prefabName) const;
    std::vector<std::shared_ptr<Species>> GetUnlockedSpecies() const;

    // One room per drawn species, the species of one draw distinct.
    RoomSpeciesList TakeRandom(int count) const;
    // One room holding every drawn species.
    RoomSpeciesList TakeRandomOneRoom(int count) const;

    int UnlockedCount() const;
    bool IsRewardAvailable() const;
    std::shared_ptr<Species> unclaimedRewardSpecies() const;
    bool IsRewardClaimed(const std::shared_ptr<Species>& species) const;
    void ClaimReward(const std::shared_ptr<Species>& species);

    JSONNode GetObjectJSON() const; // ["Zombie", "Dog", ...] in claim order
    void LoadObjectFromJSON(const JSONNode& node);

private:
    int m_level() const;
    bool IsUnlocked(const Species& species) const;
    std::vector<std::shared_ptr<Species>> DrawUnlocked(int count) const;

    std::shared_ptr<IGameProgress> m_gameProgress;
    Item m_unlockReward;
};

} // namespace Grimward
