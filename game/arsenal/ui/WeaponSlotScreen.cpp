/*
 * Runs the page for one piece of gear and builds its widgets. Show packs its arguments into a
 * settings object, Init copies them into the fields and creates one view per ingredient, and
 * UpdateVisuals then offers one action: equip, craft or find. Tapping an ingredient calls Show
 * again with a greater depth, so a recipe can be followed down through its parts. Dispose removes
 * the ingredient views, which has to happen before Init adds new ones.
 */
#include "game/arsenal/ui/WeaponSlotScreen.h"
#include "game/arsenal/Gear.h"
#include "game/arsenal/GearManager.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponGears.h"
#include "game/app/GameState.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Profile.h"
#include "game/ui/FindItemScreen.h"
#include "game/ui/ItemUI.h"
#include "game/app/UI.h"
#include "game/ui/UIKit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Grimward {

namespace {
// Counts as zero when there is no profile or no inventory, so the screen then treats the item as
// not owned.
int Held(ItemType type) {
    const ItemManager* inventory = GameState::profile ? GameState::profile->inventory.get() : nullptr;
    return inventory ? inventory->AmountOf(type) : 0;
}
// Switches the whole object on or off, not just the component, and skips widgets that were not
// supplied.
void Shown(Component* c, bool state) {
    if (c) c->gameObject()->SetActive(state);
}
} // namespace

// Holding 2 of 5 colours only the 2 red. Holding 5 of 5 stays plain, because the test is strictly
// less than.
std::string WeaponSlotScreen::AmountText(int held, int required) {
    if (held < required) return "<color=red>" + std::to_string(held) + "</color>/" + std::to_string(required);
    return std::to_string(held) + "/" + std::to_string(required);
}

void WeaponSlotScreen::Start() {
    if (findItemButton) findItemButton->onClick.Add(this, &WeaponSlotScreen::Find);
    if (equipGearButton) equipGearButton->onClick.Add(this, &WeaponSlotScreen::Equip);
    if (craftButton) craftButton->onClick.Add(this, &WeaponSlotScreen::Craft);
    if (CraftComponent) CraftComponent->gameObject()->SetActive(false);
}

void WeaponSlotScreen::Show(std::shared_ptr<Weapon> weaponToShow, int slot,
                            std::shared_ptr<GearSlot> slotToShow, std::shared_ptr<Gear> gearToShow,
                            int required, int depthToShow) {
    // A new object for each call, so settings already held elsewhere for an earlier level keep
    // their values.
    auto settings = std::make_shared<ScreenSettings>();
    settings->weapon = std::move(weaponToShow);
    settings->slotId = slot;
    settings->gearSlot = std::move(slotToShow);
    settings->gear = std::move(gearToShow);
    settings->requiredAmount = required;
    settings->depth = depthToShow;
    // Opened from itself (an ingredient): the current level's settings go onto the back stack, so
    // Back returns through the levels.
    if (isCurrent())
        m_nextSettings = std::move(settings);
    else
        m_settings = std::move(settings);
    // Comes last because Init reads the settings stored just above.
    ShowThisScreen();
}

void WeaponSlotScreen::Init() {
    // Pending settings win. The move empties m_nextSettings, so a later Init without a new
    // ingredient uses whatever m_settings holds by then.
    if (m_nextSettings) m_settings = std::move(m_nextSettings);
    if (!m_settings) return;
    weapon = m_settings->weapon;
    slotId = m_settings->slotId;
    gearSlot = m_settings->gearSlot;
    gear = m_settings->gear;
    requiredAmount = m_settings->requiredAmount;
    depth = m_settings->depth;
    if (!gear) return;
    if (itemName) itemName->text = gear->name;
    // Without a gear manager nothing counts as craftable. The loop below and the cost in
    // UpdateVisuals rely on craftable gear having a recipe.
    craftable = GameState::GearManager && GameState::GearManager->Craftable(*gear);
    if (Craftable) Craftable->SetActive(craftable);
    if (craftable && componentFactory && ComponentsLayout)
        for (size_t i = 0; i < gear->recipe->components.size(); ++i) {
            // Views are appended in recipe order, and BindComponents pairs them with ingredients
            // by index. Leftover views from an earlier Init would shift that pairing.
            ItemUI* view = componentFactory(ComponentsLayout.get());
            view->gameObject()->SetActive(true);
            components.emplace_back(view);
        }
    // Needs the views made above, since it binds them to their ingredients.
    UpdateVisuals();
}

void WeaponSlotScreen::BindComponents() {
    if (!gear || !gear->recipe) return;
    // Stops at the shorter of the two lists, so a missing view or ingredient is never indexed.
    for (size_t i = 0; i < components.size() && i < gear->recipe->components.size(); ++i) {
        const auto& [ingredient, amount] = gear->recipe->components[i];
        if (!components[i] || !ingredient) continue;
        components[i]->isPrice = true; // owned against required
        // The callback holds its own copies of the ingredient and amount, so it does not depend on
        // this loop's variables. Binding again on each refresh brings the owned counts up to date
        // after crafting.
        components[i]->Init(Item(ingredient->gearType, amount),
                            [this, g = ingredient, n = amount] { OnRecipeItemTap(g, n); });
    }
}

void WeaponSlotScreen::UpdateVisuals() {
    if (!gear) return;
    const int held = Held(gear->gearType);
    if (itemAmount) itemAmount->text = AmountText(held, requiredAmount);
    if (craftable) BindComponents();
    // Everything optional is hidden first, so nothing from the previous state stays visible beside
    // the new choice.
    Shown(requirementLabel.get(), false);
    Shown(equipGearButton.get(), false);
    Shown(findItemButton.get(), false);
    Shown(craftButton.get(), false);
    // With a minimum of 5, a level 4 weapon shows the notice and a level 5 weapon does not.
    // Ingredients are opened without a weapon, so they never show it.
    if (weapon && weapon->level.level() < gear->minWeaponLevel && requirementLabel) {
        requirementLabel->gameObject()->SetActive(true);
        requirementLabel->text =
            "WEAPON LEVEL\nREQUIRED: <color=white>" + std::to_string(gear->minWeaponLevel) + "</color>";
    }
    // Equipping comes first, but only at depth 0, because an ingredient has no slot to go into.
    // Holding 3 of a craftable ingredient at depth 1 therefore still offers crafting, and one that
    // can't be crafted offers the search.
    if (held > 0 && depth == 0) {
        Shown(equipGearButton.get(), true);
        if (equipGearButton)
            equipGearButton->SetInteractable(weapon && weapon->level.level() >= gear->minWeaponLevel);
    } else if (craftable) {
        if (craftCost) craftCost->Init(gear->recipe->credits, nullptr);
        Shown(craftButton.get(), true);
        if (craftButton) craftButton->SetInteractable(GameState::GearManager->CraftAvailable(*gear));
    } else {
        Shown(findItemButton.get(), true);
    }
}

// Passes on only the slot id, not the gear shown, and leaves the screen even when there was no
// weapon to equip.
void WeaponSlotScreen::Equip() {
    if (weapon && weapon->gears) weapon->gears->EquipSlot(slotId);
    Back();
}

// Refreshes afterwards because the action can change: at depth 0, going from 0 held to 1 replaces
// CRAFT with EQUIP.
void WeaponSlotScreen::Craft() {
    if (gear && GameState::GearManager) GameState::GearManager->Craft(*gear);
    UpdateVisuals();
}

void WeaponSlotScreen::Find() {
    if (gear && UI::FindItem) UI::FindItem->Show(gear->gearType);
}

void WeaponSlotScreen::OnRecipeItemTap(std::shared_ptr<Gear> otherGear, int amount) {
    // No weapon and no slot go along, which rules out equipping. The recipe amount becomes the
    // required count on the next level.
    Show(nullptr, 0, nullptr, std::move(otherGear), amount, depth + 1);
}

// Destroys only the views made by componentFactory. CraftComponent is not in this list and stays.
void WeaponSlotScreen::Dispose() {
    for (const auto& view : components)
        if (view) Object::Destroy(view->gameObject());
    components.clear();
}

} // namespace Grimward

namespace Grimward {

WeaponSlotScreen* BuildWeaponSlotScreen(Transform* screens, UI& ui) {
    using namespace UIKit;
    const Color callToAction(0.55f, 0.38f, 0.08f, 1);
    RectTransform* rt = Rect("WeaponSlotScreen", screens, Fill());
    auto* screen = rt->gameObject()->AddComponent<WeaponSlotScreen>();
    rt->gameObject()->AddComponent<Image>()->color = Color(0.02f, 0.03f, 0.045f, 1);
    Image* top = Panel("TopBar", rt, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -16}, {-32, 96}}, Palette::Panel);
    // The bar is only a backdrop, so it must not catch taps.
    top->raycastTarget = false;
    Label("Title", top->transform(), {{0, 0}, {0.6f, 1}, {0, 0.5f}, {32, 0}, {0, 0}}, "GEAR", 40,
          Palette::Accent, TextAnchor::MiddleLeft, FontStyle::Bold);
    ButtonParts back = MakeButton("Back", rt, At({1, 1}, {-130, -64}, {200, 72}), "BACK");
    back.button->onClick.Add(static_cast<ScreenBase*>(screen), &ScreenBase::Back);
    screen->backButton = back.button;

    Image* panel = Panel("Panel", rt, At({0.5f, 0.5f}, {0, -40}, {1100, 760}), Palette::Panel);
    Transform* p = panel->transform();
    screen->itemName = Label("ItemName", p, At({0.5f, 1}, {0, -60}, {1000, 60}), "", 46, Palette::Text,
                             TextAnchor::MiddleCenter, FontStyle::Bold);
    // The two labels are 200 wide and placed 220 apart, so the caption and the amount face each
    // other across a gap of 20.
    Label("Held", p, At({0.5f, 1}, {-110, -122}, {200, 40}), "OWNED", 24, Palette::Dim,
          TextAnchor::MiddleRight);
    screen->itemAmount = Label("ItemAmount", p, At({0.5f, 1}, {110, -120}, {200, 44}), "", 34, Palette::Text,
                               TextAnchor::MiddleLeft, FontStyle::Bold);
    screen->requirementLabel = Label("Requirement", p, At({0.5f, 1}, {0, -190}, {800, 80}), "", 28,
                                     Palette::Amber, TextAnchor::MiddleCenter, FontStyle::Bold);

    RectTransform* recipe = Rect("Craftable", p, At({0.5f, 0.5f}, {0, -20}, {1000, 250}));
    Label("Caption", recipe, At({0.5f, 1}, {0, -20}, {900, 36}), "RECIPE", 26, Palette::Dim,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    RectTransform* row = Rect("ComponentsLayout", recipe, At({0.5f, 0.5f}, {0, -20}, {960, 160}));
    auto* layout = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    layout->spacing = 24;
    layout->childAlignment = TextAnchor::MiddleCenter;
    // The row leaves the item views at their own size and does not spread them out, so a short
    // recipe stays grouped in the centre.
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    screen->ComponentsLayout = row;
    screen->CraftComponent = BuildItemView(row, "CraftComponent");
    screen->CraftComponent->gameObject()->SetActive(false);
    screen->componentFactory = [](Transform* at) { return BuildItemView(at, "Component"); };
    screen->Craftable = recipe->gameObject();

    ButtonParts craft = MakeButton("Craft", p, At({0.5f, 0}, {0, 90}, {460, 100}), "CRAFT", callToAction, 36);
    // Moves the caption left to make room for the cost at the right edge.
    RT(craft.label)->SetAnchoredPosition({-70, 0});
    ItemUI* cost = BuildItemView(craft.image->transform(), "CraftCost");
    cost->isPrice = true;
    // The cost lies on top of the craft button, so its background lets taps through to the button
    // below.
    cost->GetComponent<Image>()->raycastTarget = false;
    cost->button->SetInteractable(false);
    // Both anchors sit on the same point, which makes the size set below the real size and not an
    // offset from the parent.
    RT(cost)->SetAnchorMin({1, 0.5f});
    RT(cost)->SetAnchorMax({1, 0.5f});
    RT(cost)->SetAnchoredPosition({-80, 0});
    RT(cost)->SetSizeDelta({120, 88});
    RT(cost->image.get())->SetSizeDelta({40, 40});
    RT(cost->image.get())->SetAnchoredPosition({0, -24});
    screen->craftCost = cost;
    screen->craftButton = craft.button;
    // Equip, craft and find share one position, which works because UpdateVisuals shows just one
    // of them.
    screen->equipGearButton =
        MakeButton("Equip", p, At({0.5f, 0}, {0, 90}, {460, 100}), "EQUIP", callToAction, 36).button;
    screen->findItemButton =
        MakeButton("Find", p, At({0.5f, 0}, {0, 90}, {460, 100}), "FIND", Palette::Button, 36).button;
    ui.weaponSlotScreen = screen;
    // Built hidden, to appear only when the screen is shown.
    rt->gameObject()->SetActive(false);
    return screen;
}

} // namespace Grimward
