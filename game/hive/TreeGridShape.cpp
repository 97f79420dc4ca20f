/*
 * Builds the tree map from the top down: the Boss sits in row length, and each row is grown from
 * the parents above it until row 1. That last row is opened as the way in, and special types are
 * then dealt among the rooms still locked, so the entry rooms stay Enemy.
 */
#include "game/hive/TreeGridShape.h"
#include "game/hive/HiveRandom.h"

#include "game/foundation/ExtMethods.h"

#include "engine/core/Random.h"

#include <cmath>

namespace Grimward::TreeGridShape {

std::vector<int> GetDirections2(int level) {
    int count = 1;
    if (level == 1)
        count = 2;
    else if (level % 2 == 1)
        count = Random::Range(1, 3);
    return HiveRandom::TakeRandom(std::vector<int>{1, 2}, count);
}

std::vector<int> GetDirections(int) {
    return HiveRandom::TakeRandom(std::vector<int>{1, 2}, Random::Range(1, 3));
}

void Build(HexGrid& grid, int length, bool hidden, const TheHiveGrid* owner) {
    grid = HexGrid();
    auto boss = std::make_shared<HiveHex>(0, length, owner);
    boss->SetType(HiveHexType::Boss);
    boss->SetTier(length);
    boss->SetFinalHex();
    boss->SetState(HiveHexState::Locked);
    grid.Add(boss);

    std::vector<std::shared_ptr<HiveHex>> row{boss};
    for (int level = 1; level <= length - 1; ++level) {
        std::vector<std::shared_ptr<HiveHex>> next;
        for (const auto& parent : row) {
            for (int direction : GetDirections2(level)) {
                const HexCoord position = parent->position.Neighbor(direction);
                // Two parents 2 apart share a child cell; the first parent keeps it.
                if (grid[position]) continue;
                auto hex = std::make_shared<HiveHex>(position, owner);
                hex->SetState(HiveHexState::Locked);
                hex->SetType(HiveHexType::Enemy);
                // The tier equals the row number: with length 5, level 1 gets tier 4 and level 4,
                // the entry row, gets tier 1.
                hex->SetTier(length - level);
                if (hidden) hex->SetVisibility(false);
                grid.Add(hex);
                next.push_back(hex);
            }
        }
        row = std::move(next);
    }
    // With a length of 1 or less the loop adds nothing, and this opens the Boss itself.
    for (const auto& hex : row) hex->SetState(HiveHexState::Available);

    // Each call draws from what the previous one left as Enemy, so the order affects the counts.
    // From 20 locked rooms: 2 Armory, then 2 Loot from 18, then 5 Elite from 16.
    SetType(grid, 0.1f, HiveHexType::Armory);
    SetType(grid, 0.1f, HiveHexType::Loot);
    SetType(grid, 0.3f, HiveHexType::Elite);
}

int TypeShareCount(int candidates, float share) {
    // volatile keeps the product a rounded float even where the compiler could widen it.
    volatile float product = static_cast<float>(candidates) * share;
    // Rounding up gives at least one room whenever there are candidates and the share is positive.
    // For 10 rooms at 0.1f the rounded float is 1, while the unrounded product lies just above 1
    // and would give 2.
    return static_cast<int>(std::ceil(product));
}

void SetType(HexGrid& grid, float share, HiveHexType type) {
    std::vector<std::shared_ptr<HiveHex>> candidates;
    for (const auto& hex : grid)
        if (hex->type == HiveHexType::Enemy && hex->state == HiveHexState::Locked) candidates.push_back(hex);
    const int count = TypeShareCount(static_cast<int>(candidates.size()), share);
    for (const auto& hex : HiveRandom::TakeRandom(candidates, count)) hex->SetType(type);
}

} // namespace Grimward::TreeGridShape
