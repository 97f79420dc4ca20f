#pragma once
#include "game/Prelude.h"
#include "game/foundation/EnumNames.h"
#include "game/hive/HexCoord.h"

#include "engine/json/JSONNode.h"

#include <memory>
#include <string_view>

namespace Grimward {

class Level;
class TheHiveGrid;

enum class HiveHexState { Locked = 0, Available = 1, Completed = 2, Skipped = 3 };

enum class HiveHexType { Boss = 0, Enemy = 1, Elite = 2, Armory = 3, Loot = 4, Unknown = 5 };

// Saved by member name: never rename a member.
template <> struct EnumNames<HiveHexState> {
    static constexpr EnumMember<HiveHexState> members[] = {
        {HiveHexState::Locked, "Locked"},
        {HiveHexState::Available, "Available"},
        {HiveHexState::Completed, "Completed"},
        {HiveHexState::Skipped, "Skipped"},
    };
};

template <> struct EnumNames<HiveHexType> {
    static constexpr EnumMember<HiveHexType> members[] = {
        {HiveHexType::Boss, "Boss"},     {HiveHexType::Enemy, "Enemy"}, {HiveHexType::Elite, "Elite"},
        {HiveHexType::Armory, "Armory"}, {HiveHexType::Loot, "Loot"},   {HiveHexType::Unknown, "Unknown"},
    };
};

inline std::string_view ToString(HiveHexState state) {
    return EnumName(state);
}
inline std::string_view ToString(HiveHexType type) {
    return EnumName(type);
}

// One room of a run. The mission is built on first entry (or preset by a tutorial map) and is
// never saved, so a reloaded run draws new enemies for the rooms not won yet.
class HiveHex {
public:
    HexCoord position;
    HiveHexState state = HiveHexState::Locked;
    HiveHexType type = HiveHexType::Enemy;
    bool finalHex = false;
    bool hideContent = false;
    int tier = 1;
    std::shared_ptr<Level> level;

    HiveHex(int r, int q, const TheHiveGrid* grid);
    HiveHex(HexCoord position, const TheHiveGrid* grid);
    explicit HiveHex(const JSONNode& node);

    // Opening a hex also uncovers it; other states keep the cover as it is.
    void SetState(HiveHexState newState);
    void SetType(HiveHexType newType) { type = newType; }
    void SetTier(int newTier) { tier = newTier; }
    void SetFinalHex() { finalHex = true; }
    void SetVisibility(bool visible) { hideContent = !visible; }

    JSONNode GetObjectJSON() const;

private:
    // The run this hex was made for; informative only, never owned and never read.
    const TheHiveGrid* m_hiveGrid = nullptr;
};

} // namespace Grimward
