#pragma once
#include "game/Prelude.h"
#include "game/arsenal/WeaponWorkshop.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>

namespace engine {
class Text;
class Transform;
}

namespace Grimward {

class MergeConfirmPopup;
class Weapon;
class WeaponCard;
class WeaponPicker;
class WeaponStatsPanelUI;
class WeaponUpgradeButton;
class WeaponUpgradeScreen;

// The rank tab: raises the page's weapon one star by merging materials into it.
class WeaponRankManagerUI : public Behaviour {
public:
    static constexpr const char* kLabel = "UPGRADE\nRANK";
    static constexpr const char* kTwoStar = "CANNOT INCREASE THE RANK OF TWO-STAR WEAPON";
    static constexpr const char* kMaxRank = "MAX RANK REACHED";

    Ref<WeaponUpgradeScreen> weaponUpgradeScreen;
    Ref<WeaponStatsPanelUI> statsInfoPanel;
    Ref<WeaponUpgradeButton> upgradeButton;
    Ref<WeaponPicker> weaponPicker;
    Ref<Text> helpLine;
    Ref<Text> notCraftable;
    Ref<WeaponCard> secondWeaponCard, thirdWeaponCard;
    Ref<MergeConfirmPopup> mergeConfirmPopup;

    void Init(std::shared_ptr<Weapon> weapon);
    void UpdateVisuals();
    void ShowRequirements();
    void ShowCraftConfirmationPopup();
    void Merge();

    const std::shared_ptr<Weapon>& firstMaterial() const { return m_secondWeapon; }
    const std::shared_ptr<Weapon>& secondMaterial() const { return m_thirdWeapon; }
    const CraftRequirements& requirements() const { return m_requirements; }
    // A material choice for slot 0 or 1, as the picker hands it back.
    void OnMaterialPicked(int slot, std::shared_ptr<Weapon> weapon);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ChooseMaterial(int slot);
    void HideCard(WeaponCard* card);

    std::shared_ptr<Weapon> m_weapon;
    std::shared_ptr<Weapon> m_secondWeapon, m_thirdWeapon;
    CraftRequirements m_requirements;
};

// The weapon page's rank tab, with its weapon picker and rank up confirmation under `popups`.
WeaponRankManagerUI* BuildWeaponRankManagerUI(Transform* parent, WeaponUpgradeScreen* page,
                                              WeaponStatsPanelUI* stats, Transform* popups);

} // namespace Grimward
