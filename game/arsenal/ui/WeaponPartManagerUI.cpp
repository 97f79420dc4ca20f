/*
 * Drives the tab where a weapon's parts are raised level by level and then the tier as a whole.
 * Init takes the weapon, builds one button per part and hands over to UpdateVisuals, which redraws
 * the tab from m_weapon and m_selectedPart. Selection callbacks change m_selectedPart and redraw;
 * Upgrade and UpgradeTier change the weapon, then redraw this tab and the surrounding screen.
 * Disabling the tab drops the selection and the buttons, so Init has to run again before it shows
 * parts. The builder at the end creates the widgets and wires the taps.
 */
#include "game/arsenal/ui/WeaponPartManagerUI.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponPartUpgradeable.h"
#include "game/arsenal/ui/ArsenalWidgets.h"
#include "game/arsenal/ui/WeaponPartButtonUI.h"
#include "game/arsenal/ui/WeaponStatsPanelUI.h"
#include "game/arsenal/ui/WeaponUpgradeButton.h"
#include "game/arsenal/ui/WeaponUpgradeScreen.h"
#include "game/content/ArmoryModelsArt.h"
#include "game/ui/ItemUI.h"
#include "game/ui/ShortMessagePopup.h"
#include "game/ui/SpriteManager.h"
#include "game/app/UI.h"
#include "game/ui/UIKit.h"
#include "game/ui/UIText.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Grimward {

namespace {
// Tolerates an empty reference, so a tab built without one of its panels still works.
void Shown(const Ref<GameObject>& go, bool state) {
    if (go) go->SetActive(state);
}
} // namespace

// Showing goes through a full Init with the screen's current weapon and no part selected. Hiding
// only deactivates the object and leaves the cleanup to OnDisable.
void WeaponPartManagerUI::ShowPage(bool state) {
    if (state) {
        Init(weaponUpgradeScreen ? weaponUpgradeScreen->currentWeapon() : nullptr, nullptr);
        return;
    }
    gameObject()->SetActive(false);
}

void WeaponPartManagerUI::Init(std::shared_ptr<Weapon> weapon, std::shared_ptr<WeaponPartUpgradeable> part) {
    // Init can run again while buttons exist. Clearing first keeps buttons of the previous weapon
    // from piling up in content, and it comes before m_weapon is replaced because those buttons
    // were set up with an address inside the old weapon.
    Clear();
    m_weapon = std::move(weapon);
    gameObject()->SetActive(true);
    if (statsInfoPanel) statsInfoPanel->gameObject()->SetActive(true);
    if (partButtonProto) partButtonProto->gameObject()->SetActive(false);
    // A null or locked weapon gets no buttons, but the rest of Init still runs.
    if (m_weapon && m_weapon->unlocked() && partButtonProto && partButtonFactory) {
        Transform* parent = partButtonProto->transform()->parent();
        for (const auto& p : m_weapon->weaponParts) {
            WeaponPartButtonUI* button = partButtonFactory(parent);
            button->weaponPartsManager = this;
            // The button receives the raw address of the tier counter inside the weapon, so
            // m_weapon must keep that weapon alive for as long as the button may use it.
            button->Init(p, &m_weapon->weaponPartsTier);
            content.emplace_back(button);
            button->gameObject()->SetActive(true);
        }
    }
    // Null is a valid value here and means nothing is selected; UpdateVisuals then chooses between
    // the info and tier panels.
    m_selectedPart = std::move(part);
    UpdateVisuals();
}

// Selects through the matching button rather than by writing m_selectedPart. Parts are compared by
// identity, and a part without a button in content changes nothing.
void WeaponPartManagerUI::SelectPart(const std::shared_ptr<WeaponPartUpgradeable>& part) {
    if (!m_weapon || !m_weapon->unlocked()) return;
    for (const auto& button : content)
        if (button && button->part() == part) button->Select();
}

// Leaves one of three panels showing: the part panel when a part is selected, otherwise the tier
// panel if the tier can be raised, otherwise the info panel. Without a weapon it returns early and
// the widgets keep their last state.
void WeaponPartManagerUI::UpdateVisuals() {
    if (!m_weapon) return;
    const int tierLevel = m_weapon->weaponPartsTier.level();
    // Tier levels count from zero here, so level 0 reads "TIER 1 UPGRADES".
    if (tierCounter) tierCounter->text = "TIER " + std::to_string(tierLevel + 1) + " UPGRADES";
    for (const auto& button : content)
        if (button) button->UpdateVisuals();

    if (m_selectedPart) {
        const WeaponPartUpgradeable& part = *m_selectedPart;
        Shown(UpgradeInfoPanel, false);
        Shown(UpgradeTierPanel, false);
        Shown(UpgradePartPanel, true);
        if (statsInfoPanel) statsInfoPanel->PartSelected(m_selectedPart);
        if (popupTitle) popupTitle->text = ToUpper(part.name);
        if (partDescription) partDescription->text = part.fullName + " upgrade.";
        if (partImage) {
            // Cleared before the search, so a part whose sprite name matches nothing shows no
            // picture instead of the previous part's.
            partImage->sprite = nullptr;
            for (const auto& sprite : partSprites)
                if (sprite && sprite->name == part.spriteName) {
                    partImage->sprite = sprite;
                    break;
                }
        }
        // Part levels keep counting across tiers, so the levels of earlier tiers are subtracted.
        // With tierLevel 1 and a part at kPips + 2, n is 2 and the counter reads 2/5.
        const int n = part.level() - WeaponPartButtonUI::kPips * tierLevel;
        // A part is done for this tier either at its own level cap or once it has filled the
        // tier's pips. Both cases show a fixed 5/5, so an n above kPips never reaches the label.
        if (part.levelCounter.levelCapReached() || n >= WeaponPartButtonUI::kPips) {
            if (upgradeLevel) upgradeLevel->text = "<color=white>5</color>/5";
            if (upgradeButton) upgradeButton->Hide();
            Shown(partMaxLevel, true);
        } else {
            Shown(partMaxLevel, false);
            if (upgradeLevel) upgradeLevel->text = "<color=white>" + std::to_string(n) + "</color>/5";
            // The callback captures the tab, not the part: Upgrade reads m_selectedPart at the
            // moment of the tap.
            if (upgradeButton) upgradeButton->Show(kLabel, &part.upgradeCost(), [this] { Upgrade(); });
        }
        // The code below is for the state with no part selected and would hide the part panel
        // again.
        return;
    }

    Shown(UpgradePartPanel, false);
    if (m_weapon->tierUpgradeUnlocked()) {
        Shown(UpgradeInfoPanel, false);
        Shown(UpgradeTierPanel, true);
        const int stars = m_weapon->stars.level();
        // Raising the tier leaves the stars alone, so both columns get the same stars sprite. Only
        // the tier sprite and label differ: tierLevel 1 gives "TIER 1" on the left and "TIER 2" on
        // the right.
        if (starsRank) starsRank->sprite = SpriteManager::GetStarsRank(stars);
        if (starsRankPost) starsRankPost->sprite = SpriteManager::GetStarsRank(stars);
        if (tierRank) tierRank->sprite = SpriteManager::GetTierRank(tierLevel);
        if (tierRankPost) tierRankPost->sprite = SpriteManager::GetTierRank(tierLevel + 1);
        if (tier) tier->text = "TIER " + std::to_string(tierLevel);
        if (tierPost) tierPost->text = "TIER " + std::to_string(tierLevel + 1);
        if (upgradeTierPrice) upgradeTierPrice->Init(m_weapon->weaponPartsTier.upgradeCost());
    } else {
        Shown(UpgradeInfoPanel, true);
        Shown(UpgradeTierPanel, false);
        if (upgradeButton) upgradeButton->Hide();
    }
}

// Runs from the upgrade button. UpgradePart reports failure by returning false, and then a warning
// is shown and nothing is redrawn.
void WeaponPartManagerUI::Upgrade() {
    if (!m_weapon || !m_selectedPart) return;
    if (!m_weapon->UpgradePart(*m_selectedPart)) {
        if (UI::ShortMessage) UI::ShortMessage->Show("Not enough materials", ZVMessageType::Warning);
        return;
    }
    // Stats are recomputed before the tab and the screen redraw, so neither draws from the old
    // numbers.
    m_weapon->UpdateStats();
    UpdateVisuals();
    if (weaponUpgradeScreen) {
        weaponUpgradeScreen->UpdateVisuals();
        weaponUpgradeScreen->ShowUpgradeComplete();
    }
}

// Runs from the button inside the tier panel. The redraw matters for the parts too, since their
// pip counts are measured from the tier level.
void WeaponPartManagerUI::UpgradeTier() {
    if (!m_weapon) return;
    if (!m_weapon->UpgradeTier()) {
        if (UI::ShortMessage) UI::ShortMessage->Show("Not enough resources", ZVMessageType::Warning);
        return;
    }
    UpdateVisuals();
    if (weaponUpgradeScreen) {
        weaponUpgradeScreen->UpdateVisuals();
        weaponUpgradeScreen->ShowUpgradeComplete();
    }
}

void WeaponPartManagerUI::ModSlotPressed() {
    if (UI::ShortMessage) UI::ShortMessage->Show("Weapon Part Mod Slot locked", ZVMessageType::Warning);
}

void WeaponPartManagerUI::OnPartSelected(std::shared_ptr<WeaponPartUpgradeable> part) {
    m_selectedPart = std::move(part);
    UpdateVisuals();
}

void WeaponPartManagerUI::OnAllPartDeselected() {
    m_selectedPart = nullptr;
    // UpdateVisuals informs the stats panel only when a part is selected, so the deselection has
    // to be passed on here.
    if (statsInfoPanel) statsInfoPanel->PartSelected(nullptr);
    UpdateVisuals();
}

// Undoes what Init and UpdateVisuals switched on. The stats panel is handed to the builder from
// outside, so it is turned off explicitly; m_weapon is kept.
void WeaponPartManagerUI::OnDisable() {
    m_selectedPart = nullptr;
    if (statsInfoPanel) {
        statsInfoPanel->PartSelected(nullptr);
        statsInfoPanel->gameObject()->SetActive(false);
    }
    if (upgradeButton) upgradeButton->gameObject()->SetActive(false);
    Clear();
}

// The prototype is never put in content, so it survives and can serve the next Init.
void WeaponPartManagerUI::Clear() {
    for (const auto& button : content)
        if (button) Object::Destroy(button->gameObject());
    content.clear();
}

} // namespace Grimward

namespace Grimward {

using namespace UIKit;
using namespace ArsenalWidgets;

// Builds the tab inactive and returns it with its references set. The page and stats panel are
// only referenced, not created here.
WeaponPartManagerUI* BuildWeaponPartManagerUI(Transform* parent, WeaponUpgradeScreen* page, WeaponStatsPanelUI* stats) {
    RectTransform* rt = Rect("PartsTab", parent, Fill());
    auto* tab = rt->gameObject()->AddComponent<WeaponPartManagerUI>();
    tab->weaponUpgradeScreen = page;
    tab->statsInfoPanel = stats;
    tab->tierCounter = Label("Tier", rt, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -30}, {-48, 40}}, "", 26,
                             Palette::Accent, TextAnchor::MiddleLeft, FontStyle::Bold);
    RectTransform* list = Rect("Parts", rt, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -64}, {-24, 300}});
    auto* layout = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    layout->spacing = 4;
    // With size control and forced expansion off, the layout group only places the rows and leaves
    // their sizes alone.
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    layout->childAlignment = TextAnchor::UpperCenter;
    auto* group = list->gameObject()->AddComponent<ToggleGroup>();
    // Lets the player switch the active part button off again, which gives the state with no part
    // selected.
    group->allowSwitchOff = true;
    WeaponPartButtonUI* proto = BuildWeaponPartButtonUI(list);
    // The prototype stays hidden. Init uses its parent to know where new buttons belong.
    proto->gameObject()->SetActive(false);
    tab->partButtonProto = proto;
    // Buttons made for parts join the toggle group, so turning one on turns the others off; the
    // prototype stays outside it. The group is held as a Ref and tested before use.
    tab->partButtonFactory = [group = Ref<ToggleGroup>(group)](Transform* at) {
        WeaponPartButtonUI* button = BuildWeaponPartButtonUI(at);
        if (group) button->toggle->SetGroup(group.get());
        return button;
    };

    // The three panels share this one place and would cover each other, which is why UpdateVisuals
    // shows them one at a time.
    const Place panelPlace{{0, 0}, {1, 0}, {0.5f, 0}, {0, 196}, {-48, 210}};
    Image* info = Panel("UpgradeInfoPanel", rt, panelPlace, Palette::PanelLight);
    Paragraph(
        "Text", info->transform(), Fill(20),
        "Choose a part to upgrade it. When every part has finished its tier, the tier itself can be raised.",
        24, TextAnchor::MiddleCenter);
    tab->UpgradeInfoPanel = info->gameObject();

    Image* tierPanel = Panel("UpgradeTierPanel", rt, panelPlace, Palette::PanelLight);
    Transform* tp = tierPanel->transform();
    // The left quarter holds the current tier and the right quarter the next, with the arrow
    // between them.
    tab->starsRank = Icon(tp, At({0.25f, 1}, {0, -40}, {140, 30}), nullptr);
    tab->starsRankPost = Icon(tp, At({0.75f, 1}, {0, -40}, {140, 30}), nullptr);
    tab->tierRank = Icon(tp, At({0.25f, 0.5f}, {-60, 6}, {60, 60}), nullptr);
    tab->tierRankPost = Icon(tp, At({0.75f, 0.5f}, {-60, 6}, {60, 60}), nullptr);
    tab->tier = Label("Tier", tp, At({0.25f, 0.5f}, {30, 6}, {140, 44}), "", 28, Palette::Text,
                      TextAnchor::MiddleLeft, FontStyle::Bold);
    tab->tierPost = Label("TierPost", tp, At({0.75f, 0.5f}, {30, 6}, {140, 44}), "", 28, Palette::Amber,
                          TextAnchor::MiddleLeft, FontStyle::Bold);
    Label("Arrow", tp, At({0.5f, 0.5f}, {0, 6}, {60, 44}), ">", 36, Palette::Accent, TextAnchor::MiddleCenter,
          FontStyle::Bold);
    ItemUI* tierPrice = BuildItemView(tp, "TierPrice");
    RT(tierPrice)->SetAnchorMin({0.3f, 0});
    RT(tierPrice)->SetAnchorMax({0.3f, 0});
    RT(tierPrice)->SetAnchoredPosition({0, 50});
    tab->upgradeTierPrice = tierPrice;
    ButtonParts tierButton =
        MakeButton("UpgradeTier", tp, At({0.72f, 0}, {0, 50}, {260, 72}), "UPGRADE TIER", Palette::CallToAction, 24);
    tierButton.label->color = Palette::Ink;
    tierButton.button->onClick.Add(tab, &WeaponPartManagerUI::UpgradeTier);
    tab->UpgradeTierPanel = tierPanel->gameObject();

    Image* partPanel = Panel("UpgradePartPanel", rt, panelPlace, Palette::PanelLight);
    Transform* pp = partPanel->transform();
    tab->partImage = Icon(pp, At({0, 0.5f}, {90, 0}, {140, 140}), nullptr);
    tab->popupTitle = Label("Title", pp, {{0, 1}, {1, 1}, {0, 1}, {180, -24}, {-200, 44}}, "", 30,
                            Palette::Accent, TextAnchor::MiddleLeft, FontStyle::Bold);
    tab->partDescription = Label("Description", pp, {{0, 1}, {1, 1}, {0, 1}, {180, -70}, {-200, 36}}, "", 22,
                                 Palette::Text, TextAnchor::MiddleLeft);
    tab->upgradeLevel = Label("Level", pp, {{0, 0}, {1, 0}, {0, 0}, {180, 70}, {-200, 50}}, "", 34, kCaption,
                              TextAnchor::MiddleLeft, FontStyle::Bold);
    // Separate from the level label, so a finished part can show 5/5 and this text side by side.
    Text* finished = Label("PartMaxLevel", pp, {{0, 0}, {1, 0}, {0, 0}, {300, 70}, {-320, 50}},
                           "TIER COMPLETE", 26, Palette::Amber, TextAnchor::MiddleLeft, FontStyle::Bold);
    tab->partMaxLevel = finished->gameObject();
    ButtonParts mod = MakeButton("ModSlot", pp, At({1, 0}, {-60, 60}, {80, 70}), "MOD", Palette::Button, 20);
    mod.button->onClick.Add(tab, &WeaponPartManagerUI::ModSlotPressed);
    tab->UpgradePartPanel = partPanel->gameObject();
    tab->partSprites = WeaponPageArt::PartSprites();

    // The button hangs on the tab root, not on the part panel, so it is shown and hidden by its
    // own calls.
    tab->upgradeButton = BuildWeaponUpgradeButton(rt, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 90}, {-48, 140}});
    tab->upgradeButton->gameObject()->SetActive(false);
    rt->gameObject()->SetActive(false);
    return tab;
}

} // namespace Grimward
