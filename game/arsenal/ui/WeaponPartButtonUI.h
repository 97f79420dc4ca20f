#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

#include <array>
#include <memory>

namespace engine {
class Image;
class Text;
class Toggle;
class ToggleGroup;
class Transform;
} // namespace engine

namespace Grimward {

class UpgradeCounter;
class WeaponPartManagerUI;
class WeaponPartUpgradeable;

// One part of the parts tab: its name and five level pips of the current tier.
class WeaponPartButtonUI : public Behaviour {
public:
    static constexpr int kPips = 5;

    Ref<Text> partName;
    Ref<WeaponPartManagerUI> weaponPartsManager;
    std::array<Ref<Image>, kPips> upgradeLevelImgs;
    Ref<GameObject> upgradeAvailableGlow;
    Color noUpgradeColor{0.2f, 0.22f, 0.25f, 1}, completeColor{1, 1, 1, 1}, availableColor{0, 1, 0, 1};
    Ref<GameObject> selection;
    Ref<Toggle> toggle;

    void Init(std::shared_ptr<WeaponPartUpgradeable> part, const UpgradeCounter* tierCounter);
    void UpdateVisuals();
    void OnTap(bool state);
    void Select();
    bool partIs(const WeaponPartUpgradeable* part) const { return m_part.get() == part; }
    const std::shared_ptr<WeaponPartUpgradeable>& part() const { return m_part; }
    ToggleGroup* m_toggleGroup() const;

    // Pips lit in the current tier: min(5, level - 5 x tier), never below 0.
    static int CompletePips(int partLevel, int tier);

private:
    std::shared_ptr<WeaponPartUpgradeable> m_part;
    const UpgradeCounter* m_tierCounter = nullptr;
};

// One part's row of the parts tab: its name and the pips of its upgrades.
WeaponPartButtonUI* BuildWeaponPartButtonUI(Transform* parent);

} // namespace Grimward
