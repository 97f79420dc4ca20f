#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>

namespace engine {
class GameObject;
class Slider;
class Text;
class Transform;
} // namespace engine

namespace Grimward {

class BattlePassScreen;
class BattlepassManager;

// The hub's summary of the season pass: tier, points of the tier and a mark while a reward waits.
// Refreshed each time it is enabled.
class BattlePassButton : public Behaviour {
public:
    Ref<Text> tierCounter;
    Ref<Slider> progress;
    Ref<Text> pointsCounter;
    Ref<GameObject> ClaimButton;
    std::shared_ptr<BattlepassManager> pass;

    // "TIER 07"
    static std::string TierText(int tier);

protected:
    void Awake() override;
    void OnEnable() override;
};

// The season pass panel of the hub; a tap opens the pass screen.
BattlePassButton* BuildPassPanel(Transform* parent, BattlePassScreen* screen);

} // namespace Grimward
