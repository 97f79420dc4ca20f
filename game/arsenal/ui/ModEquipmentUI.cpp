/*
 * Keeps one weapon's fitted mods, the row of shape slots, the fitted mod's panel and the mod
 * inventory in step while the player fits, removes and upgrades mods. Choosing a slot opens mod
 * management and remembers its shape; fitting or removing changes the weapon and then redraws
 * through UpdateSlots, while an upgrade redraws just the parts it touches. The current weapon and
 * the selected fitted mod are the state these steps share, so Init has to supply a weapon first.
 * Close returns to the collapsed layout, and Dispose runs it before emptying the inventory. The
 * builder at the end creates the widgets and links the tab and its inventory to each other.
 */
#include "game/arsenal/ui/ModEquipmentUI.h"
#include "game/arsenal/EquippedWeapons.h"
#include "game/arsenal/Mod.h"
#include "game/arsenal/ModUtils.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/ui/ArsenalWidgets.h"
#include "game/arsenal/ui/InventoryModUI.h"
#include "game/arsenal/ui/ModInfoPanelUI.h"
#include "game/arsenal/ui/ModInventoryUI.h"
#include "game/arsenal/ui/ModSlotUI.h"
#include "game/arsenal/ui/ModUI.h"
#include "game/arsenal/ui/UpgradeModPopupUI.h"
#include "game/arsenal/ui/WeaponStatsPanelUI.h"
#include "game/app/GameState.h"
#include "game/arsenal/ui/WeaponUpgradeScreen.h"
#include "game/foundation/Profile.h"
#include "game/ui/ShortMessagePopup.h"
#include "game/app/UI.h"
#include "game/ui/SpriteManager.h"
#include "game/ui/UIKit.h"
#include "game/ui/UIText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace Grimward {

namespace {

// The builder below leaves closeScreenButton, LevelUpgrade, equipButton and equippedLabel unset,
// so this null test lets the tab run until its owner fills them in.
void Shown(const Ref<GameObject>& go, bool state) {
    if (go) go->SetActive(state);
}

// Rewrites the height alone: on a panel stretched across its parent the x of sizeDelta is a
// margin, such as the -24 of SlotsPanel, and has to survive.
void SetHeight(RectTransform* rt, float height) {
    if (!rt) return;
    Vector2 size = rt->sizeDelta();
    size.y = height;
    rt->SetSizeDelta(size);
}

float Height(RectTransform* rt) {
    return rt ? rt->sizeDelta().y : 0;
}

// Gives null for a missing behaviour or a transform that is no RectTransform; SetHeight and Height
// both accept that null.
RectTransform* RectOf(const Behaviour* b) {
    return b ? dynamic_cast<RectTransform*>(b->transform()) : nullptr;
}

} // namespace

// Without a bonus the result is empty, so UpdateSlots blanks the label instead of leaving a bare
// heading. Each bonus adds its own entry closed by a semicolon, and ToUpper receives the finished
// line, tags included.
std::string ModEquipmentUI::SetsLine(const ModList& mods) {
    const auto bonuses = ModUtils::GetSets(mods);
    if (bonuses.empty()) return "";
    std::string line = "SETS:<color=cyan>";
    for (const auto& set : bonuses) {
        char value[32];
        // %g drops trailing zeros and keeps at most six significant digits: 10.0 prints as 10 and
        // 12.5 as 12.5, well within the buffer.
        std::snprintf(value, sizeof value, "%g", double(set->value));
        line += std::string(" +") + value + "% " + std::string(EnumName(set->type)) + ";";
    }
    return ToUpper(line + "</color>");
}

// The first mod of that shape wins, and null entries in the list are skipped. Null means an empty
// slot or no weapon yet, so callers must be ready for it.
std::shared_ptr<Mod> ModEquipmentUI::FittedMod(ModShape shape) const {
    if (!m_weapon) return nullptr;
    auto it = std::find_if(m_weapon->mods.begin(), m_weapon->mods.end(),
                           [shape](const auto& m) { return m && m->shape == shape; });
    return it == m_weapon->mods.end() ? nullptr : *it;
}

// Asks the toggles themselves instead of keeping a flag, so the answer can't drift from what the
// player sees switched on.
bool ModEquipmentUI::AnySlotOn() const {
    return std::any_of(modSlots.begin(), modSlots.end(),
                       [](const Ref<ModSlotUI>& s) { return s && s->toggle() && s->toggle()->isOn(); });
}

// Jumps to the closed heights at once. A running OpenAnimation would raise them again on its next
// frame, which is why Close stops it beforehand.
void ModEquipmentUI::Collapse() {
    SetHeight(RectOf(EquippedModPanel.get()), 0);
    SetHeight(SlotsPanel.get(), kSlotsClosed);
}

void ModEquipmentUI::Init(std::shared_ptr<Weapon> weapon) {
    m_weapon = std::move(weapon);
    UpdateSlots();
    // Adds an entry for each owned mod without clearing earlier ones, so a repeated Init needs a
    // Dispose in between or the list would hold every mod twice.
    if (Inventory) Inventory->Init();
    Collapse();
}

void ModEquipmentUI::Dispose() {
    // Has to come first: Close still walks the inventory's entries to switch their toggles off,
    // and the next step destroys them.
    Close();
    if (Inventory) Inventory->Dispose();
}

void ModEquipmentUI::UpdateSlots() {
    if (!m_weapon) return;
    for (const auto& slot : modSlots)
        if (slot) slot->Init(FittedMod(slot->SlotShape));
    // The remembered shape outlives a deselection, so it counts only while some slot is on. If the
    // selected Square mod has just been removed, the lookup for Square gives null and the panel
    // changes to its no-mod line.
    if (AnySlotOn()) {
        m_equippedMod = FittedMod(m_lastSelectedSlot);
        if (EquippedModPanel) EquippedModPanel->ShowModInfo(m_equippedMod);
    }
    if (sets) sets->text = SetsLine(m_weapon->mods);
    if (statsInfo) statsInfo->UpdateStats();
}

void ModEquipmentUI::OnSlotSelected(ModShape shape) {
    if (Inventory) Inventory->OnWeaponSlotSelected(shape);
    // Only the first slot opens the screen. Moving from one slot to another finds the flag set, so
    // the panels stay open and the animation doesn't start again.
    if (!screenInitialized) ShowModScreen();
    m_equippedMod = FittedMod(shape);
    if (EquippedModPanel) EquippedModPanel->ShowModInfo(m_equippedMod);
    // UpdateSlots looks the mod up again by this shape after a fit or a removal, when
    // m_equippedMod may no longer be the one in the slot.
    m_lastSelectedSlot = shape;
}

void ModEquipmentUI::ShowModScreen() {
    screenInitialized = true;
    Shown(closeScreenButton, false);
    Shown(LevelUpgrade, false);
    Shown(equipButton, false);
    Shown(equippedLabel, false);
    Shown(closeModManagementButton, true);
    if (Inventory) Inventory->gameObject()->SetActive(true);
    if (FilterButton) FilterButton->gameObject()->SetActive(true);
    if (SellButton) SellButton->gameObject()->SetActive(true);
    if (statsInfo) statsInfo->EnterModScreen();
    // Two animations at once would both pull at the same heights, so an earlier one is stopped
    // before the new one starts.
    if (m_animation) StopCoroutine(m_animation);
    m_animation = StartCoroutine(OpenAnimation());
}

// Each frame covers a fixed share of the distance still left, fast at first and then slower. From
// 0 the mod panel goes to 0.34 * 205 = 69.7, then to 69.7 + 0.34 * 135.3 = 115.7; the slots go
// from 310 to 319.8 in their first frame. Unscaled time keeps it running when the game's time
// scale is zero.
Routine ModEquipmentUI::OpenAnimation() {
    RectTransform* panel = RectOf(EquippedModPanel.get());
    float elapsed = 0;
    while (elapsed < kOpenSeconds) {
        SetHeight(panel, Height(panel) + (kPanelOpen - Height(panel)) * kPanelEase);
        SetHeight(SlotsPanel.get(),
                  Height(SlotsPanel.get()) + (kSlotsOpen - Height(SlotsPanel.get())) * kSlotsEase);
        co_await Wait::Frame();
        elapsed += Time::unscaledDeltaTime;
    }
    // The easing only approaches its targets, so the exact heights are set once the time is up.
    SetHeight(panel, kPanelOpen);
    SetHeight(SlotsPanel.get(), kSlotsOpen);
}

void ModEquipmentUI::OnSlotDeselected() {
    // A slot still on means the selection has merely moved, and the filter and panel now belong to
    // that other slot.
    if (AnySlotOn()) return;
    if (Inventory) Inventory->ResetShapeFilter();
    if (EquippedModPanel) EquippedModPanel->ShowNoSelection();
    m_equippedMod = nullptr;
}

// The inventory calls this with its own selected mod. A refusal by the weapon leaves the view as
// it was and shows a warning, provided the message popup exists.
void ModEquipmentUI::OnEquipPressed(const std::shared_ptr<Mod>& mod) {
    if (!m_weapon || !mod) return;
    if (m_weapon->EquipMod(mod))
        UpdateSlots();
    else if (UI::ShortMessage)
        UI::ShortMessage->Show(kUnsuccessful, ZVMessageType::Warning);
}

void ModEquipmentUI::OnRemovePressed() {
    if (!m_weapon || !m_equippedMod) return;
    // Once the weapon no longer lists the mod, UpdateSlots sets m_equippedMod to null for the
    // selected slot, so another press stops at the check above.
    if (m_weapon->RemoveMod(m_equippedMod))
        UpdateSlots();
    else if (UI::ShortMessage)
        UI::ShortMessage->Show(kUnsuccessful, ZVMessageType::Warning);
}

void ModEquipmentUI::OnUpgradeEquippedModPressed() {
    // The callback holds a bare this, so the popup must not complete an upgrade after this
    // component is gone.
    if (upgradeModPopup && m_equippedMod)
        upgradeModPopup->Init(m_equippedMod, [this] { OnUpgradeCompleted(); });
}

// The slot keeps the same mod object and only its figures have changed, so redrawing the slot of
// that shape is enough. The weapon recalculates first, so that the panels refreshed afterwards can
// draw on totals that count the upgrade.
void ModEquipmentUI::OnUpgradeCompleted() {
    if (m_weapon) m_weapon->UpdateStats();
    if (EquippedModPanel) EquippedModPanel->ShowModInfo(m_equippedMod);
    if (m_equippedMod)
        for (const auto& slot : modSlots)
            if (slot && slot->SlotShape == m_equippedMod->shape) slot->Init(m_equippedMod);
    if (statsInfo) statsInfo->UpdateStats();
}

// Serves the DONE button and also Dispose, so it may run when mod management was never opened;
// each step therefore tolerates widgets that are unset or already off.
void ModEquipmentUI::Close() {
    if (m_animation) StopCoroutine(m_animation);
    if (Inventory) Inventory->SelectNone();
    for (const auto& slot : modSlots)
        if (slot && slot->toggle()) slot->toggle()->SetIsOn(false);
    Shown(closeScreenButton, true);
    Shown(closeModManagementButton, false);
    screenInitialized = false;
    if (Inventory) Inventory->gameObject()->SetActive(false);
    if (FilterButton) FilterButton->gameObject()->SetActive(false);
    if (SellButton) SellButton->gameObject()->SetActive(false);
    const EquippedWeapons* loadout = GameState::profile ? GameState::profile->equippedWeapons.get() : nullptr;
    // A missing profile, loadout or weapon counts as not equipped, so exactly one of the label and
    // the equip button is asked to show.
    const bool inLoadout = loadout && m_weapon && loadout->IsWeaponEquipped(m_weapon);
    Shown(equippedLabel, inLoadout);
    Shown(equipButton, !inLoadout);
    if (statsInfo) statsInfo->ExitModScreen();
    if (upgradeModPopup) upgradeModPopup->gameObject()->SetActive(false);
    Collapse();
}

} // namespace Grimward

namespace Grimward {

using namespace UIKit;
using namespace ArsenalWidgets;

// Returns the tab inactive and without a weapon: the caller still has to show it and call Init.
ModEquipmentUI* BuildModEquipmentUI(Transform* parent, Transform* centre, WeaponUpgradeScreen* page,
                             WeaponStatsPanelUI* stats, Transform* popups) {
    RectTransform* rt = Rect("ModsTab", parent, Fill());
    auto* mods = rt->gameObject()->AddComponent<ModEquipmentUI>();
    mods->statsInfo = stats;
    Caption(rt, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -30}, {-48, 40}}, "MODS", 26);

    RectTransform* slots = Rect("SlotsPanel", rt, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -64}, {-24, 310}});
    mods->SlotsPanel = slots;
    auto* slotGroup = slots->gameObject()->AddComponent<ToggleGroup>();
    // Having no slot on is a valid state that OnSlotDeselected and Close depend on, so the group
    // must allow it.
    slotGroup->allowSwitchOff = true;
    mods->SlotsGroup = slotGroup;
    for (int i = 0; i < ModEquipmentUI::kSlots; ++i) {
        // The index doubles as the ModShape value, so the enum's first kSlots values must be the
        // slot shapes. It also sets the place in a grid of three columns: slot 4 has column 1 and
        // row 1, so it sits at 0.18 + 0.32 = 0.50 of the width and at -75 - 150 = -225.
        const auto shape = static_cast<ModShape>(i);
        BuildScope scope;
        Image* plate = Panel(std::string("Slot_") + std::string(EnumName(shape)), slots,
                             At({0.18f + 0.32f * float(i % 3), 1}, {0, -75 - 150 * float(i / 3)}, {140, 140}),
                             Palette::PanelLight);
        auto* toggle = plate->gameObject()->AddComponent<Toggle>();
        toggle->targetGraphic = Body(plate);
        Image* on = Panel("On", plate->transform(), Fill(-5), Palette::Accent, false);
        on->raycastTarget = false;
        // Puts the highlight behind the plate's other children, so the icon, the mod and the
        // marker stay readable when the slot is on.
        on->transform()->SetAsFirstSibling();
        toggle->graphic = on;
        toggle->SetGroup(slotGroup);
        auto* slot = plate->gameObject()->AddComponent<ModSlotUI>();
        slot->SlotShape = shape;
        slot->modManager = mods;
        Image* empty =
            Icon(plate->transform(), At({0.5f, 0.5f}, {0, 6}, {70, 70}), SpriteManager::GetModSprite(shape));
        // A faint hint of the shape that belongs here; the mod's own picture is built after it and
        // so lies on top.
        empty->color = Color(1, 1, 1, 0.18f);
        empty->raycastTarget = false;
        slot->ModUI = BuildModUI(plate->transform(), Fill(8));
        Image* marker = Panel("EquipAvailable", plate->transform(), At({1, 1}, {-14, -14}, {22, 22}),
                              Color(0.35f, 1, 0.45f, 1), false);
        marker->raycastTarget = false;
        marker->gameObject()->SetActive(false);
        slot->EquipAvailable = marker->gameObject();
        mods->modSlots[size_t(i)] = slot;
    }
    mods->sets = Label("Sets", rt, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -400}, {-48, 40}}, "", 22, Palette::Text,
                       TextAnchor::MiddleLeft, FontStyle::Bold);
    mods->EquippedModPanel = BuildModInfoPanelUI(
        "EquippedModPanel", rt, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -430}, {-48, 0}}, "REMOVE", "UPGRADE");
    mods->EquippedModPanel->ButtonA->onClick.Add(mods, &ModEquipmentUI::OnRemovePressed);
    mods->EquippedModPanel->ButtonB->onClick.Add(mods, &ModEquipmentUI::OnUpgradeEquippedModPressed);
    // With the pivot on the top edge, the panel unfolds downwards as its height grows from 0 to
    // 205.
    dynamic_cast<RectTransform*>(mods->EquippedModPanel->transform())->SetPivot({0.5f, 1});
    // The texts and buttons keep their fixed sizes while the panel is collapsed, so the mask has
    // to cut them off at its current height.
    mods->EquippedModPanel->gameObject()->AddComponent<RectMask2D>();
    ButtonParts close = MakeButton("CloseModManagement", rt, At({0.5f, 0}, {0, 60}, {300, 72}), "DONE");
    close.button->onClick.Add(mods, &ModEquipmentUI::Close);
    mods->closeModManagementButton = close.image->gameObject();
    close.image->gameObject()->SetActive(false);

    // Mod management: the inventory strip across the bottom of the model's stage.
    Image* invPanel =
        Panel("ModInventory", centre, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {-20, 330}}, Palette::Panel);
    auto* inventory = invPanel->gameObject()->AddComponent<ModInventoryUI>();
    Label("Title", invPanel->transform(), {{0, 1}, {1, 1}, {0, 1}, {20, -8}, {-40, 36}}, "MOD INVENTORY", 24,
          Palette::Accent, TextAnchor::MiddleLeft, FontStyle::Bold);
    Image* view =
        Panel("Scroll", invPanel->transform(), {{0, 0}, {0.58f, 1}, {0, 0.5f}, {14, -20}, {-20, -70}},
              Color(0.03f, 0.04f, 0.06f, 0.6f), false);
    view->gameObject()->AddComponent<RectMask2D>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = Rect("Content", view->transform(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
    auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = Vector2(110, 110);
    grid->spacing = Vector2(10, 10);
    grid->padding.left = grid->padding.right = grid->padding.top = grid->padding.bottom = 10;
    // The content starts with no height; the fitter stretches it to the grid's rows, which gives
    // the scroll view its range.
    content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = content;
    scroll->horizontal = false;
    auto* entries = content->gameObject()->AddComponent<ToggleGroup>();
    entries->allowSwitchOff = true;
    inventory->SlotsGroup = entries;
    inventory->modManager = mods;
    inventory->statsInfo = stats;
    // Entries are created under this prototype's parent. It never joins the inventory's own list,
    // so the shape filter can't switch it back on.
    InventoryModUI* proto = BuildInventoryModUI(content);
    proto->gameObject()->SetActive(false);
    inventory->ModUIproto = proto;
    inventory->entryFactory = [](Transform* at) { return BuildInventoryModUI(at); };
    inventory->InventoryModPanel =
        BuildModInfoPanelUI("InventoryModPanel", invPanel->transform(),
                          {{0.58f, 0}, {1, 1}, {0.5f, 0.5f}, {0, -20}, {-20, -70}}, "FIT", "UPGRADE");
    // FIT goes to the inventory, which knows the selected mod and passes it back to OnEquipPressed
    // of this tab.
    inventory->InventoryModPanel->ButtonA->onClick.Add(inventory, &ModInventoryUI::OnEquipPressed);
    inventory->InventoryModPanel->ButtonB->onClick.Add(inventory,
                                                       &ModInventoryUI::OnUpgradeInventoryModPressed);
    // Filtering and selling have no effect: shown, not usable.
    ButtonParts filter = MakeButton("FilterButton", invPanel->transform(), At({1, 1}, {-290, -26}, {160, 40}),
                                    "FILTER", Palette::Button, 18);
    filter.button->onClick.Add(inventory, &ModInventoryUI::SetFilter);
    filter.button->SetInteractable(false);
    ButtonParts sell = MakeButton("SellButton", invPanel->transform(), At({1, 1}, {-110, -26}, {160, 40}),
                                  "SELL", Palette::Button, 18);
    sell.button->SetInteractable(false);
    mods->FilterButton = filter.button;
    mods->SellButton = sell.button;
    mods->Inventory = inventory;
    invPanel->gameObject()->SetActive(false);

    // One popup serves both fitted and inventory mods; whoever opens it passes the mod and its own
    // completion callback.
    auto* upgrade = BuildUpgradeModPopupUI(popups);
    mods->upgradeModPopup = upgrade;
    inventory->upgradeModPopup = upgrade;
    rt->gameObject()->SetActive(false);
    (void)page;
    return mods;
}

} // namespace Grimward
