#pragma once
#include "game/Prelude.h"
#include "game/hive/TheHiveGrid.h"

#include <vector>

namespace Grimward {

// The Vivadovi run: the Tower's tree with the rooms between the bottom row and the Boss covered;
// completing a room opens and uncovers every locked room around it.
class HiddenHexTreeHiveGridConstructor : public TheHiveGrid {
public:
    HiddenHexTreeHiveGridConstructor(std::string uid, std::string name, int length, float requiredDPS);
    explicit HiddenHexTreeHiveGridConstructor(const JSONNode& node);

    void CreateGrid() override;
    void UpdateGrid(const std::shared_ptr<HiveHex>& comlpetedHex) override;
    bool IsGridCompleted() const override;

    static std::vector<int> GetDirections2(int level);
    static std::vector<int> GetDirections(int level);
    void SetType(float share, HiveHexType type);
};

} // namespace Grimward
