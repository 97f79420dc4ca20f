#pragma once
#include "game/Prelude.h"
#include "game/hive/DynamicHiveGridConstructor.h"

namespace Grimward {

// The campaign's first run: one battle room, then the Boss above it.
class TutorialBasicGridConstructor : public DynamicHiveGridConstructor {
public:
    TutorialBasicGridConstructor(std::string uid, std::string name, int length, float requiredDPS);

    void CreateGrid() override;
    void UpdateGrid(const std::shared_ptr<HiveHex>& comlpetedHex) override;

    std::shared_ptr<Level> GetLevelOne() const;
    std::shared_ptr<Level> GetLevelTwo() const;
};

} // namespace Grimward
