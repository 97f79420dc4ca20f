#pragma once
#include "game/Prelude.h"
#include "game/foundation/Item.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

#include <functional>

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace Grimward {

class ItemUI;

// One tile of a pass track: the reward, and whether it is ahead, claimable or claimed.
class BattlePassRewardButton : public Behaviour {
public:
    static inline const Color kClaimedColor{0.07f, 1, 0.07f, 1};

    int id = 0;
    Ref<ItemUI> itemUI;
    Ref<Image> bg;
    Ref<Image> claimedIcon;
    Ref<GameObject> claimButton;
    Ref<Text> tierLabel; // the tile's tier number, set by the screen
    Item item;

    void Init(const Item& reward, std::function<void(BattlePassRewardButton*)> onTap);
    void ToUnavailableReward();
    void ToClaimedReward();
    void EnableReward();
    void OnTap();

private:
    std::function<void(BattlePassRewardButton*)> m_onTap;
};

} // namespace Grimward
