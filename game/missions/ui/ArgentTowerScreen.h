#pragma once
#include "game/Prelude.h"
#include "game/ui/ScreenBase.h"

#include "engine/core/Ref.h"

#include <memory>
#include <vector>

namespace engine {
class Text;
class Transform;
} // namespace engine

namespace Grimward {

class ItemsListUI;
class Level;
class UI;

// The tower screen (UI.Tower): the floor and its reward, and the start of its run.
class ArgentTowerScreen : public ScreenBase {
public:
    Ref<Text> title;
    Ref<ItemsListUI> rewardList;
    Ref<Button> startButton;
    // The tower's floor plates, current floor first.
    std::vector<Ref<Text>> floorLabels;

    void Show();
    void StartMission();

    const std::shared_ptr<Level>& level() const { return m_level; }

protected:
    void Init() override;

private:
    std::shared_ptr<Level> m_level;
};

// Builds the screen and registers it as UI.Tower.
ArgentTowerScreen* BuildArgentTowerScreen(Transform* screens, UI& ui);

} // namespace Grimward
