#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>

namespace engine {
class Button;
class Text;
class Transform;
} // namespace engine

namespace Grimward {

class ItemUI;
class Mod;
class ModUI;

// Upgrades one mod for credits and shows what it would give.
class UpgradeModPopupUI : public Behaviour {
public:
    static constexpr const char* kNoSecondaries = "UPGRADE MOD TO GET\nSECONDARIES STATS.";

    Ref<ModUI> modUI;
    Ref<Text> primaryStat, secondaryStat, secondaryValues, setBonus;
    Ref<ItemUI> upgradeCost;
    Ref<Button> UpgradeButton;

    void Init(std::shared_ptr<Mod> mod, std::function<void()> onClose);
    void Upgrade();
    void Close();

private:
    void Fill();

    std::shared_ptr<Mod> m_mod;
    std::function<void()> m_onClose;
};

// The mod upgrade popup: the mod, its stats and the upgrade cost.
UpgradeModPopupUI* BuildUpgradeModPopupUI(Transform* parent);

} // namespace Grimward
