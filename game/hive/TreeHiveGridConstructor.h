#pragma once
#include "game/Prelude.h"
#include "game/hive/TheHiveGrid.h"

#include <vector>

namespace Grimward {

// The Tower run: a tree hanging from the Boss at the top row; completing a room closes the rest
// of its row and opens the rooms above it.
class TreeHiveGridConstructor : public TheHiveGrid {
public:
    TreeHiveGridConstructor(std::string uid, std::string name, int length, float requiredDPS);
    explicit TreeHiveGridConstructor(const JSONNode& node);

    void CreateGrid() override;
    void UpdateGrid(const std::shared_ptr<HiveHex>& comlpetedHex) override;
    bool IsGridCompleted() const override;

    // Child directions (1 lower right, 2 lower left) of one tree level, in random order.
    static std::vector<int> GetDirections2(int level);
    // One or two shuffled child directions; kept for completeness, the tree uses GetDirections2.
    static std::vector<int> GetDirections(int level);
    void SetType(float share, HiveHexType type);
};

} // namespace Grimward
