#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>

namespace engine {
class Text;
class Transform;
}

namespace Grimward {

class ItemsListUI;
class Weapon;
class WeaponStatsPanelUI;
class WeaponUpgradeButton;
class WeaponUpgradeScreen;

// The level tab: one level step at a time up to the cap the stars allow; a step that costs metal
// asks first.
class WeaponLevelManagerUI : public Behaviour {
public:
    static constexpr const char* kLabel = "UPGRADE\nLEVEL";
    static constexpr float kShakeMagnitude = 2, kShakeFrequency = 3, kShakeSeconds = 1;
    static constexpr float kFlashIntensity = 4, kFlashSeconds = 1;

    Ref<WeaponUpgradeScreen> weaponUpgradeScreen;
    Ref<WeaponStatsPanelUI> statsInfoPanel;
    Ref<Text> maxLevelText;
    Ref<WeaponUpgradeButton> upgradeButton;
    Ref<GameObject> levelSpecialUpgradePopup;
    Ref<ItemsListUI> levelSpecialUpgradePrice;

    void Init(std::shared_ptr<Weapon> weapon);
    void UpdateVisuals();
    void UpgradeLevel();
    void ActualUpgrade();
    // The metal panel's cancel control.
    void CloseSpecialUpgrade();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Weapon> m_weapon;
};

// The weapon page's level tab, with its special upgrade popup under `popups`.
WeaponLevelManagerUI* BuildWeaponLevelManagerUI(Transform* parent, WeaponUpgradeScreen* page,
                                                WeaponStatsPanelUI* stats, Transform* popups);

} // namespace Grimward
