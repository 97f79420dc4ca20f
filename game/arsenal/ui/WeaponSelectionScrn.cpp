/*
 * Lets the player pick up to one weapon from each of three lanes before a battle, then starts it.
 * Showing the screen stores a level, the weapons already in use and an optional callback. Init has
 * each lane rebuild, sort and preselect its tiles. A tapped tile tells its lane, which remembers
 * the weapon and clears the other tiles, and StartBattle collects the lanes' choices. Filters hide
 * tiles and also choose again, so the selection can change without a tap.
 */
#include "game/arsenal/ui/WeaponSelectionScrn.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/WeaponSet.h"
#include "game/arsenal/WeaponTag.h"
#include "game/arsenal/ui/ArsenalText.h"
#include "game/arsenal/ui/ArsenalWidgets.h"
#include "game/arsenal/ui/BattleLauncher.h"
#include "game/foundation/EnumNames.h"
#include "game/foundation/Price.h"
#include "game/missions/Level.h"
#include "game/ui/ShortMessagePopup.h"
#include "game/ui/SpriteManager.h"
#include "game/app/UI.h"
#include "game/ui/UIKit.h"
#include "game/ui/UIText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>

namespace Grimward {

// ---- Tile ----

void WeaponSelectionSlot::FirstInit(std::shared_ptr<Weapon> weapon, WeaponSelectionSlotCollection* owner) {
    m_weapon = std::move(weapon);
    m_owner = owner;
    if (image && m_weapon) image->sprite = SpriteManager::GetSprite(m_weapon->shardsType);
    if (auto* button = GetComponent<Button>()) {
        // Removing the handler before adding it keeps a single one if the tile is set up again;
        // otherwise one tap would run OnTap twice.
        button->onClick.Remove(this, &WeaponSelectionSlot::OnTap);
        button->onClick.Add(this, &WeaponSelectionSlot::OnTap);
    }
}

void WeaponSelectionSlot::Tint(bool normal) {
    if (powerLabel) powerLabel->color = normal ? normalTextColor : lockedTextColor;
    if (image) image->color = normal ? normalColor : lockedColor;
}

// Prepares the tile for one opening of the screen. A null tag list means no requirement, so the
// weapon counts as usable. This overwrites any earlier "ALREADY USED" state, so HideIfAlreadyUsed
// has to run afterwards.
void WeaponSelectionSlot::Init(const std::vector<WeaponTag>* requiredTags) {
    Deselect();
    if (!m_weapon) return;
    requirementsMet = !requiredTags || m_weapon->HasTags(*requiredTags);
    if (powerLabel)
        powerLabel->text =
            requirementsMet ? "POWER " + ArsenalText::Whole(m_weapon->stats.power()) : "NOT AVAILABLE";
    Tint(requirementsMet);
    // Tiles of locked weapons exist but stay hidden.
    gameObject()->SetActive(m_weapon->unlocked());
}

// Despite its name, it leaves the tile's visibility alone: it relabels and dims the tile. Clearing
// requirementsMet is what keeps the tile from being selected and sorts it behind the usable ones.
void WeaponSelectionSlot::HideIfAlreadyUsed(const std::vector<std::shared_ptr<Weapon>>& usedWeapons) {
    if (std::find(usedWeapons.begin(), usedWeapons.end(), m_weapon) == usedWeapons.end()) return;
    requirementsMet = false;
    if (powerLabel) powerLabel->text = "ALREADY USED";
    Tint(false);
}

// Visibility is worked out afresh from the tag and the unlocked state, so filters replace each
// other instead of adding up.
void WeaponSelectionSlot::SetFilter(WeaponTag filter) {
    gameObject()->SetActive(m_weapon && m_weapon->HasTag(filter) && m_weapon->unlocked());
}

void WeaponSelectionSlot::ResetFilter() {
    gameObject()->SetActive(m_weapon && m_weapon->unlocked());
}

void WeaponSelectionSlot::Select() {
    // The owner records the weapon and clears the other tiles, but draws no frame on this one;
    // that is done right below.
    if (m_owner) m_owner->OnSlotSelected(this);
    if (selection) selection->SetActive(true);
}

void WeaponSelectionSlot::Deselect() {
    if (selection) selection->SetActive(false);
}

// A locked weapon or an unusable one gives a warning and leaves the selection as it is. Only a
// usable weapon flashes and becomes selected.
void WeaponSelectionSlot::OnTap() {
    if (!m_weapon) return;
    if (m_weapon->locked()) {
        if (UI::ShortMessage)
            UI::ShortMessage->Show("You don't have this weapon yet.", ZVMessageType::Warning);
        return;
    }
    if (requirementsMet) {
        // Ends a flash still running from an earlier tap; two at once would both lower the same
        // alpha and fade it too fast.
        StopAllCoroutines();
        StartCoroutine(Flash());
        Select();
        return;
    }
    if (UI::ShortMessage)
        UI::ShortMessage->Show(m_weapon->name + " is not available in this combat.", ZVMessageType::Warning);
}

// Sets the overlay to full and fades it by a fixed step per frame, so its duration depends on the
// frame rate.
Routine WeaponSelectionSlot::Flash() {
    if (!selectionFlash) co_return;
    selectionFlash->alpha = 1;
    while (selectionFlash && selectionFlash->alpha > 0) {
        co_await Wait::EndOfFrame();
        // The overlay may have gone while the coroutine waited, for instance when the tiles were
        // rebuilt, so it is checked again before use.
        if (!selectionFlash) co_return;
        selectionFlash->alpha -= kFlashStep;
    }
    // The last step can overshoot: with a step of 0.3, alpha runs 1, 0.7, 0.4, 0.1, -0.2, and is
    // set back to 0 here.
    if (selectionFlash) selectionFlash->alpha = 0;
}

// ---- Collection ----

void WeaponSelectionSlotCollection::RebuildTiles() {
    // Rebuilt at every opening so a weapon acquired or dismantled since has its tile or loses it.
    for (auto& tile : slots)
        if (tile) Object::Destroy(tile->gameObject());
    slots.clear();
    // New tiles go beside the template, or under this object when there is none.
    Transform* parent = slotTemplate ? slotTemplate->transform()->parent() : transform();
    if (slotFactory)
        for (const auto& weapon : WeaponManager::ALL) {
            // Locked weapons get a tile as well; the tile hides itself in its own Init.
            if (!weapon || !weapon->HasTag(tag)) continue;
            WeaponSelectionSlot* tile = slotFactory(parent);
            if (!tile) continue;
            tile->gameObject()->SetActive(true);
            tile->FirstInit(weapon, this);
            slots.emplace_back(tile);
        }
    if (slotTemplate) slotTemplate->gameObject()->SetActive(false);
}

// The order matters: tiles must exist before they are checked, sorting reads the requirementsMet
// that the check sets, and SelectFirst then takes the best usable tile from the sorted list.
void WeaponSelectionSlotCollection::Init(const std::vector<WeaponTag>* requiredTags) {
    m_selectedWeapon = nullptr;
    RebuildTiles();
    for (auto& tile : slots)
        if (tile) tile->Init(requiredTags);
    Sort();
    SelectFirst();
}

// Usable tiles come first, then unlocked ones, then higher power. A usable weapon of power 120
// therefore stands ahead of an unusable one of power 300. Every entry must be a live tile with a
// weapon, since the comparison doesn't check for null.
void WeaponSelectionSlotCollection::Sort() {
    std::stable_sort(slots.begin(), slots.end(),
                     [](const Ref<WeaponSelectionSlot>& a, const Ref<WeaponSelectionSlot>& b) {
                         if (a->requirementsMet != b->requirementsMet) return a->requirementsMet;
                         const bool ua = a->weapon()->unlocked(), ub = b->weapon()->unlocked();
                         if (ua != ub) return ua;
                         return a->weapon()->stats.power() > b->weapon()->stats.power();
                     });
    // Moving each tile to the end in turn leaves the children in the same order as the list, and
    // the layout group places them by that order.
    for (auto& tile : slots) tile->transform()->SetAsLastSibling();
}

void WeaponSelectionSlotCollection::SelectNone() {
    m_selectedWeapon = nullptr;
    for (auto& tile : slots)
        if (tile) tile->Deselect();
}

// Picks the first tile that is unlocked, visible and usable. If none qualifies, nothing is
// selected and the lane's weapon stays null. Callers clear the old selection first, as this
// doesn't.
void WeaponSelectionSlotCollection::SelectFirst() {
    for (auto& tile : slots)
        if (tile && tile->weapon()->unlocked() && tile->gameObject()->activeSelf() && tile->requirementsMet) {
            tile->Select();
            return;
        }
}

// The tile preselected by Init may be one of the used weapons, so the selection is dropped, the
// tiles are marked and sorted again, and a new first choice is made.
void WeaponSelectionSlotCollection::DisableUsedWeapons(const std::vector<std::shared_ptr<Weapon>>& weapons) {
    SelectNone();
    for (auto& tile : slots)
        if (tile) tile->HideIfAlreadyUsed(weapons);
    Sort();
    SelectFirst();
}

// Any earlier choice in the lane is lost, even if its tile still matches. A lane where no usable
// tile has the tag ends up with no weapon.
void WeaponSelectionSlotCollection::SetFilter(WeaponTag filter) {
    SelectNone();
    for (auto& tile : slots)
        if (tile) tile->SetFilter(filter);
    SelectFirst();
}

// Shows all unlocked tiles again and goes back to the first usable one, not to the tile chosen
// before the filter.
void WeaponSelectionSlotCollection::ResetFilter() {
    SelectNone();
    for (auto& tile : slots)
        if (tile) tile->ResetFilter();
    SelectFirst();
}

// Called from a tile's Select. The calling tile is skipped because it sets its own frame.
void WeaponSelectionSlotCollection::OnSlotSelected(WeaponSelectionSlot* slot) {
    m_selectedWeapon = slot ? slot->weapon() : nullptr;
    for (auto& tile : slots)
        if (tile && tile.get() != slot) tile->Deselect();
}

// ---- Screen ----

void WeaponSelectionScrn::Show(std::shared_ptr<Level> level) {
    // The shorter overloads all end in the three-argument one, with an empty list or a null
    // callback for what is left out.
    Show(std::move(level), {}, nullptr);
}

void WeaponSelectionScrn::Show(std::shared_ptr<Level> level,
                               std::vector<std::shared_ptr<Weapon>> disabledWeapons) {
    Show(std::move(level), std::move(disabledWeapons), nullptr);
}

void WeaponSelectionScrn::Show(std::shared_ptr<Level> level, WeaponsCallback selectedWeaponsCallback) {
    Show(std::move(level), {}, std::move(selectedWeaponsCallback));
}

void WeaponSelectionScrn::Show(std::shared_ptr<Level> level,
                               std::vector<std::shared_ptr<Weapon>> disabledWeapons,
                               WeaponsCallback selectedWeaponsCallback) {
    // The settings are complete before the screen comes up, because Init reads the level and the
    // used weapons from them.
    m_settings = std::make_shared<ScreenSettings>();
    m_settings->level = std::move(level);
    m_settings->weaponArray = std::move(disabledWeapons);
    m_settings->weaponsCallback = std::move(selectedWeaponsCallback);
    ShowThisScreen();
}

// Returns only the lanes that are set, so an index here need not match the lane's number.
std::vector<WeaponSelectionSlotCollection*> WeaponSelectionScrn::Collections() const {
    std::vector<WeaponSelectionSlotCollection*> all;
    for (const auto* c : {&firstCollection, &secondCollection, &thirdCollection})
        if (*c) all.push_back(c->get());
    return all;
}

// Builds the filter buttons on the first run only, then refreshes the lanes for the current level
// on every run.
void WeaponSelectionScrn::Init() {
    if (!initialized) {
        Transform* parent = tagButton ? tagButton->transform()->parent() : transform();
        for (const auto& member : EnumNames<WeaponTag>::members) {
            // Tags below the first filter tag get no button.
            if (static_cast<int>(member.value) < kFirstFilterTag || !tagButtonFactory) continue;
            Button* button = tagButtonFactory(parent);
            if (!button) continue;
            // Copied so that the handler holds its own value after the loop has moved on.
            const WeaponTag tag = member.value;
            button->onClick.Add([this, tag] { SetFilter(tag); });
            if (auto* label = button->GetComponentInChildren<Text>()) label->text = std::string(member.name);
            m_tagButtons.emplace_back(button);
        }
        // The template button stays in use as the one that clears the filter.
        if (tagButton) tagButton->onClick.Add(this, &WeaponSelectionScrn::ResetFilter);
        initialized = true;
    }
    m_level = m_settings ? m_settings->level : nullptr;
    // An empty list is turned into null, which tiles read as no requirement. The pointer refers to
    // the level's own list, and m_level keeps that level alive.
    const std::vector<WeaponTag>* required =
        m_level && !m_level->requiredWeaponsTags.empty() ? &m_level->requiredWeaponsTags : nullptr;
    for (auto* collection : Collections()) collection->Init(required);
    // Has to follow the lanes' Init, which rebuilds the tiles and would wipe the marks.
    if (m_settings && !m_settings->weaponArray.empty())
        for (auto* collection : Collections()) collection->DisableUsedWeapons(m_settings->weaponArray);
    // Clears a filter left from the previous showing, and its label with it.
    ResetFilter();
}

void WeaponSelectionScrn::ResetFilter() {
    if (filterButtonLabel) filterButtonLabel->text = "FILTER";
    for (auto* collection : Collections()) collection->ResetFilter();
}

void WeaponSelectionScrn::SetFilter(WeaponTag tag) {
    if (filterButtonLabel) filterButtonLabel->text = ToUpper(ToString(tag));
    for (auto* collection : Collections()) collection->SetFilter(tag);
}

// The energy is checked first but charged only once at least one weapon is known to be selected,
// so a refused start costs nothing. A level without required energy skips both steps.
void WeaponSelectionScrn::StartBattle() {
    const Price* price = m_level && m_level->requiredEnergy ? m_level->requiredEnergy.get() : nullptr;
    if (price && !price->chargeAvailable()) {
        UI::IncufficientCurrency(price->item().itemType);
        return;
    }
    // Always three entries, one per lane, with null for a lane that is unset or has no choice.
    // With only the second lane chosen the list is null, weapon, null, so position still tells the
    // lane.
    std::vector<std::shared_ptr<Weapon>> weapons;
    for (const auto* c : {&firstCollection, &secondCollection, &thirdCollection})
        weapons.push_back(*c ? (*c)->selectedWeapon() : nullptr);
    if (std::all_of(weapons.begin(), weapons.end(), [](const auto& w) { return !w; })) {
        if (UI::ShortMessage) UI::ShortMessage->Show(kNoWeaponMessage, ZVMessageType::Warning);
        return;
    }
    if (price) price->Charge();
    // The callback sees the selection before the battle starts; it doesn't replace the start.
    if (m_settings && m_settings->weaponsCallback) m_settings->weaponsCallback(weapons);
    BattleLauncher::Start(m_level, WeaponSet(weapons), nullptr);
}

} // namespace Grimward

namespace Grimward {

using namespace UIKit;
using namespace ArsenalWidgets;

namespace {

// Builds one tile: a plate with button, weapon icon, power label, selection frame and flash
// overlay. It serves both as the lane's template and as its factory.
WeaponSelectionSlot* BuildTile(Transform* parent) {
    BuildScope scope;
    Image* plate = Panel("Tile", parent, At({0.5f, 0.5f}, {0, 0}, {250, 190}), Palette::PanelLight);
    auto* tile = plate->gameObject()->AddComponent<WeaponSelectionSlot>();
    auto* button = plate->gameObject()->AddComponent<Button>();
    button->targetGraphic = Body(plate);
    tile->image = Icon(plate->transform(), At({0.5f, 1}, {0, -70}, {220, 110}), nullptr);
    tile->powerLabel = Label("Power", plate->transform(), At({0.5f, 0}, {0, 30}, {230, 36}), "", 24,
                             Palette::Text, TextAnchor::MiddleCenter, FontStyle::Bold);
    tile->lockedColor = kLockedTint;
    tile->lockedTextColor = Palette::Amber;
    Image* frame = Panel("Selection", plate->transform(), Fill(-5), Color(0.3f, 0.85f, 0.95f, 0.9f), false);
    // The frame and the flash ignore raycasts so that taps reach the button.
    frame->raycastTarget = false;
    // As the first child, the frame is drawn behind the icon and label.
    frame->transform()->SetAsFirstSibling();
    frame->gameObject()->SetActive(false);
    tile->selection = frame->gameObject();
    Image* flash = Panel("Flash", plate->transform(), Fill(), Color(1, 1, 1, 0.6f), false);
    flash->raycastTarget = false;
    auto* group = flash->gameObject()->AddComponent<CanvasGroup>();
    // Starts invisible; Flash raises it on a tap.
    group->alpha = 0;
    group->blocksRaycasts = false;
    tile->selectionFlash = group;
    return tile;
}

} // namespace

// Assembles the filter bar, the three lanes and the start button, and leaves the screen hidden
// until it is shown.
WeaponSelectionScrn* BuildWeaponSelectionScrn(Transform* screens, UI& ui) {
    RectTransform* rt = nullptr;
    auto* screen = Frame<WeaponSelectionScrn>("WeaponSelectionScrn", screens, "PREPARE FOR BATTLE", rt);
    // Filter bar: the first button clears, one button per class and tag after it.
    Image* bar = Panel("FilterBar", rt, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -150}, {-40, 70}}, Palette::Panel);
    RectTransform* row = Rect("Buttons", bar->transform(), Fill(6));
    row->gameObject()->AddComponent<RectMask2D>();
    auto* scroll = bar->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = ListContent<HorizontalLayoutGroup>(
        scroll, row, {{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0}}, 8, TextAnchor::MiddleLeft);
    scroll->movementType = ScrollRect::MovementType::Clamped;
    ButtonParts clear =
        MakeButton("TagButton", content, At({0, 0.5f}, {0, 0}, {200, 54}), "FILTER", Palette::CallToAction, 22);
    screen->tagButton = clear.button;
    screen->filterButtonLabel = clear.label;
    // Init calls this once per filter tag and fills in the empty label.
    screen->tagButtonFactory = [](Transform* at) {
        return static_cast<Button*>(
            MakeButton("Tag", at, At({0, 0.5f}, {0, 0}, {200, 54}), "", Palette::Button, 20).button);
    };

    // Titles, tags and fields are matched by index, so all three arrays must keep the same order,
    // which is also the order of weapons passed to the battle.
    const char* titles[] = {"SIDEARM", "PRIMARY", "SPECIAL"};
    const WeaponTag tags[] = {WeaponTag::Sidearm, WeaponTag::Primary, WeaponTag::Special};
    Ref<WeaponSelectionSlotCollection>* fields[] = {&screen->firstCollection, &screen->secondCollection,
                                                    &screen->thirdCollection};
    for (int i = 0; i < 3; ++i) {
        // Lanes sit 235 apart at y offsets -240, -475 and -710; at 225 high, that leaves a gap of
        // 10.
        Image* lane =
            Panel(std::string("Collection_") + titles[i], rt,
                  {{0, 1}, {1, 1}, {0.5f, 1}, {0, -240 - 235 * float(i)}, {-40, 225}}, Palette::Panel);
        Label("Title", lane->transform(), At({0, 0.5f}, {100, 0}, {170, 50}), titles[i], 26, Palette::Accent,
              TextAnchor::MiddleCenter, FontStyle::Bold);
        RectTransform* tiles =
            Rect("Tiles", lane->transform(), {{0, 0}, {1, 1}, {0, 0.5f}, {200, 0}, {-220, -20}});
        auto* tilesLayout = tiles->gameObject()->AddComponent<HorizontalLayoutGroup>();
        tilesLayout->spacing = 14;
        // The layout only positions the tiles; with size control and expansion off, they keep the
        // 250 by 190 they are built with.
        tilesLayout->childControlWidth = tilesLayout->childControlHeight = false;
        tilesLayout->childForceExpandWidth = tilesLayout->childForceExpandHeight = false;
        tilesLayout->childAlignment = TextAnchor::MiddleLeft;
        auto* collection = lane->gameObject()->AddComponent<WeaponSelectionSlotCollection>();
        collection->tag = tags[i];
        WeaponSelectionSlot* tileTemplate = BuildTile(tiles);
        // Hidden so it isn't taken for a weapon; new tiles are placed under its parent.
        tileTemplate->gameObject()->SetActive(false);
        collection->slotTemplate = tileTemplate;
        collection->slotFactory = &BuildTile;
        *fields[i] = collection;
    }
    ButtonParts start =
        MakeButton("Start", rt, At({1, 0}, {-220, 80}, {360, 96}), "START", Palette::CallToAction, 38);
    start.button->onClick.Add(screen, &WeaponSelectionScrn::StartBattle);
    // Makes the screen reachable through the UI object.
    ui.prepareToBattleAltScreen = screen;
    rt->gameObject()->SetActive(false);
    return screen;
}

} // namespace Grimward
