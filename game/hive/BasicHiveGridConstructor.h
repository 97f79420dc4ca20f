#pragma once
#include "game/Prelude.h"
#include "game/hive/TheHiveGrid.h"

namespace Grimward {

// Vestigial: kept from the design; nothing in the game reaches it.
// A fixed ladder of alternating rows of two and three rooms under a final room.
class BasicHiveGridConstructor : public TheHiveGrid {
public:
    BasicHiveGridConstructor(std::string uid, std::string name, int length, float requiredDPS);
    explicit BasicHiveGridConstructor(const JSONNode& node);

    void CreateGrid() override;
    void UpdateGrid(const std::shared_ptr<HiveHex>& comlpetedHex) override;
    bool IsGridCompleted() const override;
};

} // namespace Grimward
