#pragma once
#include "game/Prelude.h"

#include "engine/core/TimeSpan.h"
#include "engine/json/JSONNode.h"
#include "game/foundation/Item.h"
#include "game/missions/activities/RavenSlot.h"

#include <array>
#include <memory>

namespace Grimward {

class ITimeToRewardConverter;

// The three cargo ships; reached as GameState::Activities->raven, saved under "raven" in "levels".
class RavenActivity {
public:
    static constexpr int shipsCount = 3;
    static constexpr int cargoCount = 6;

    explicit RavenActivity(std::shared_ptr<ITimeToRewardConverter> converter);

    std::array<std::shared_ptr<RavenSlot>, shipsCount> ravens;

    // Ships ready to launch or arrived.
    int ravensAvailable() const;
    bool cargoArrived() const;
    // Zero with no ship on a trip, else the nearest arrival.
    TimeSpan nextETA() const;
    // The cargo and trip of a cargo id; amounts use the idle rates of this moment.
    void GetItem(int id, Item& item, TimeSpan& duration) const;

    JSONNode GetObjectJSON() const; // an array of the three ships
    void LoadFromJSON(const JSONNode& node);

private:
    std::shared_ptr<ITimeToRewardConverter> m_timeToRewardConverter;
};

} // namespace Grimward
