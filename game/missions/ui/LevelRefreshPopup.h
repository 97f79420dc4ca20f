#pragma once
#include "game/Prelude.h"
#include "game/ui/PopupBase.h"

#include "engine/core/Ref.h"

#include <functional>
#include <memory>

namespace engine {
class Text;
class Transform;
} // namespace engine

namespace Grimward {

class ItemUI;
class Level;
class UI;

// Buys back a level's attempts with its refresh price; registered as UI.LevelRefresh.
class LevelRefreshPopup : public PopupBase {
public:
    static constexpr const char* kHeader = "Ready in ??h ??m";

    Ref<Text> header, description;
    Ref<ItemUI> purchaseCost;

    void Show(std::shared_ptr<Level> level, std::function<void()> onRefresh);
    void Purchase();
    static std::string Description(int dailyWinsLimit);

private:
    std::shared_ptr<Level> m_level;
    std::function<void()> m_onRefresh;
};

// Builds the popup beside the screens and registers it as UI::levelRefreshPopup.
LevelRefreshPopup* BuildLevelRefreshPopup(Transform* screens, UI& ui);

} // namespace Grimward
