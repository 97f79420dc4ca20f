#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Image;
class Sprite;
class Text;
class Transform;
} // namespace engine

namespace Grimward {

class ItemUI;
class Weapon;
class WeaponPartButtonUI;
class WeaponPartUpgradeable;
class WeaponStatsPanelUI;
class WeaponUpgradeButton;
class WeaponUpgradeScreen;

// The parts tab: one button per part, the selected part's upgrade panel, and the tier upgrade once
// every part finished the tier.
class WeaponPartManagerUI : public Behaviour {
public:
    static constexpr const char* kLabel = "UPGRADE\nPART";

    Ref<WeaponUpgradeScreen> weaponUpgradeScreen;
    Ref<WeaponStatsPanelUI> statsInfoPanel;
    Ref<WeaponPartButtonUI> partButtonProto;
    std::function<WeaponPartButtonUI*(Transform* parent)> partButtonFactory;
    Ref<Text> tierCounter;
    Ref<GameObject> UpgradeInfoPanel, UpgradeTierPanel, UpgradePartPanel;
    Ref<Image> tierRank, tierRankPost, starsRank, starsRankPost;
    Ref<Text> tier, tierPost;
    Ref<ItemUI> upgradeTierPrice;
    Ref<Text> popupTitle, partDescription, upgradeLevel;
    Ref<Image> partImage;
    std::vector<std::shared_ptr<Sprite>> partSprites;
    Ref<WeaponUpgradeButton> upgradeButton;
    Ref<GameObject> partMaxLevel;
    std::vector<Ref<WeaponPartButtonUI>> content;

    void ShowPage(bool state);
    void Init(std::shared_ptr<Weapon> weapon, std::shared_ptr<WeaponPartUpgradeable> part);
    void SelectPart(const std::shared_ptr<WeaponPartUpgradeable>& part);
    void UpdateVisuals();
    void Upgrade();
    void UpgradeTier();
    void ModSlotPressed();
    void OnPartSelected(std::shared_ptr<WeaponPartUpgradeable> part);
    void OnAllPartDeselected();

    const std::shared_ptr<WeaponPartUpgradeable>& selectedPart() const { return m_selectedPart; }

protected:
    void OnDisable() override;

private:
    void Clear();

    std::shared_ptr<Weapon> m_weapon;
    std::shared_ptr<WeaponPartUpgradeable> m_selectedPart;
};

// The weapon page's parts tab: the parts, the tier and part panels and the upgrade button.
WeaponPartManagerUI* BuildWeaponPartManagerUI(Transform* parent, WeaponUpgradeScreen* page,
                                              WeaponStatsPanelUI* stats);

} // namespace Grimward
