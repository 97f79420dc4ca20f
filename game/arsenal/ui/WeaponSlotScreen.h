#pragma once
#include "game/Prelude.h"
#include "game/ui/ScreenBase.h"

#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class Text;
} // namespace engine

namespace Grimward {

class Gear;
class GearSlot;
class ItemUI;
class Weapon;

// One gear slot's gear with its recipe: craft it, fit it or find it; ingredients open this screen
// again one level deeper.
class WeaponSlotScreen : public ScreenBase {
public:
    Ref<Text> itemName, itemAmount, requirementLabel;
    Ref<GameObject> Craftable;
    Ref<Transform> ComponentsLayout;
    Ref<ItemUI> CraftComponent;
    std::function<ItemUI*(Transform* parent)> componentFactory;
    Ref<ItemUI> craftCost;
    Ref<Button> findItemButton, equipGearButton, craftButton;

    std::shared_ptr<Weapon> weapon;
    int slotId = 0;
    std::shared_ptr<GearSlot> gearSlot;
    std::shared_ptr<Gear> gear;
    int requiredAmount = 0;
    int depth = 0;
    bool craftable = false;
    std::vector<Ref<ItemUI>> components;

    void Show(std::shared_ptr<Weapon> weaponToShow, int slot, std::shared_ptr<GearSlot> slotToShow,
              std::shared_ptr<Gear> gearToShow, int required, int depthToShow);
    void UpdateVisuals();
    void Equip();
    void Craft();
    void Find();
    void OnRecipeItemTap(std::shared_ptr<Gear> otherGear, int amount);

    // "<color=red>held</color>/required" while short, else "held/required".
    static std::string AmountText(int held, int required);

protected:
    void Start() override;
    void Init() override;
    void Dispose() override;

private:
    void BindComponents();

    // An ingredient opened from this screen: the back stack keeps the settings of the level left.
    std::shared_ptr<ScreenSettings> m_nextSettings;
};

class UI;
// The slot screen (UI.WeaponSlot) under `screens`: name and amount, recipe row, craft, fit, find.
WeaponSlotScreen* BuildWeaponSlotScreen(Transform* screens, UI& ui);

} // namespace Grimward
