#pragma once
#include "game/Prelude.h"
#include "game/hive/TheHiveGrid.h"

namespace Grimward {

// The growing run of the campaign and of combat events: one start room that grows outward with
// rooms of random type at each completion, until a room deep enough is completed; the next room
// to appear is then the final Boss room.
class DynamicHiveGridConstructor : public TheHiveGrid {
public:
    DynamicHiveGridConstructor(std::string uid, std::string name, int length, float requiredDPS);
    explicit DynamicHiveGridConstructor(const JSONNode& node);

    void CreateGrid() override;
    void UpdateGrid(const std::shared_ptr<HiveHex>& comlpetedHex) override;
    bool IsGridCompleted() const override;

    // Enemy 0.6, Elite 0.3, Armory 0.15, Loot 0.15.
    static HiveHexType RandomType();

    bool finalRoomCreated() const { return m_finalRoomCreated; }

protected:
    void LoadGridSpecificJSON(const JSONNode& node) override;

    // A new room of this run, open to enter.
    std::shared_ptr<HiveHex> NewRoom(HexCoord position, HiveHexType type, int tier) const;

    bool m_finalRoomCreated = false;
};

} // namespace Grimward
