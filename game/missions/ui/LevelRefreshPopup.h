#pragma once
#include "game/Prelude.h"
#include "game/ui/PopupBase.h"

#include "engine/core/Ref.h"

#include <functional>
#include <memory>

namespace engine {
class Text;
}

namespace Grimward {

class ItemUI;
class Level;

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

} // namespace Grimward
