#pragma once
#include "game/Prelude.h"
#include "game/ui/ScreenBase.h"

namespace engine {
class Transform;
}

namespace Grimward {

class UI;

// The warehouse screen (UI.Warehouse): what the battle costs and pays, and its start.
class WarehouseScreen : public ScreenBase {
public:
    Ref<Button> startButton;

    void Show();
    void StartMission();

protected:
    void Init() override {}
};

// Builds the screen and registers it as UI.Warehouse.
WarehouseScreen* BuildWarehouseScreen(Transform* screens, UI& ui);

} // namespace Grimward
