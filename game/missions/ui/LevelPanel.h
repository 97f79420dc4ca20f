#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
} // namespace engine

namespace Grimward {

class ItemUI;
class ItemsListUI;
class Level;

// One level row of the older layer: its state, price and rewards, with start, simulate and refresh.
class LevelPanel : public Behaviour {
public:
    Ref<Text> title, description;
    Ref<GameObject> stars;
    Ref<Text> rewardLabel;
    Ref<GameObject> lockedPanel;
    Ref<Text> lockedLabel;
    Ref<Button> startButton, simButton;
    Ref<Text> startButtonLabel;
    Ref<ItemUI> energyCost;
    Ref<ItemsListUI> itemsList;
    std::shared_ptr<Level> level;

    void Init(std::shared_ptr<Level> shownLevel);
    void UpdateVisuals();
    void StartLevel(const std::shared_ptr<Level>& target);
    void StartLevelSimulation(const std::shared_ptr<Level>& target);
    void Refresh();
    void Dispose();
};

// A level row showing the level, under the given parent; the item finder's row factory.
GameObject* BuildLevelPanel(Transform* parent, const std::shared_ptr<Level>& level);

} // namespace Grimward
