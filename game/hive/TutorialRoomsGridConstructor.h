#pragma once
#include "game/Prelude.h"
#include "game/hive/DynamicHiveGridConstructor.h"

namespace Grimward {

// The campaign's second run: a battle room, an Armory and a Loot room above it, then the Boss.
class TutorialRoomsGridConstructor : public DynamicHiveGridConstructor {
public:
    TutorialRoomsGridConstructor(std::string uid, std::string name, int length, float requiredDPS);

    void CreateGrid() override;
    void UpdateGrid(const std::shared_ptr<HiveHex>& comlpetedHex) override;

    // The final room's mission (Zombie).
    std::shared_ptr<Level> GetLevelOne() const;
    // The first room's mission (Dog).
    std::shared_ptr<Level> GetLevelTwo() const;
};

} // namespace Grimward
