/*
 * Shows the owned weapons as sorted, filtered cards, swaps them for the encyclopaedia on request,
 * and builds both views in code. Show makes a new settings record; Init reads it to restore the
 * filter and scroll place after filling the cards, and SaveState writes the scroll place back.
 * m_wikiOpened tells which view is live, and SwitchWiki disposes one view before it fills the
 * other. The builders at the end create the widgets, set the fields the methods use and bind the
 * taps, so they must run before the first Show.
 */
#include "game/arsenal/ui/ArmoryScreen.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/ui/ArmoryScreenFilterToggle.h"
#include "game/arsenal/ui/ArmoryWikiScreen.h"
#include "game/arsenal/ui/ArsenalText.h"
#include "game/arsenal/ui/ArsenalWidgets.h"
#include "game/arsenal/ui/CombatPlanningScreen.h"
#include "game/arsenal/ui/EquippedWeaponsScreen.h"
#include "game/arsenal/ui/SelectStartingWeapon.h"
#include "game/arsenal/ui/WeaponCard.h"
#include "game/arsenal/ui/WeaponProtoCard.h"
#include "game/arsenal/ui/WeaponSelectionScreen.h"
#include "game/arsenal/ui/WeaponSelectionScrn.h"
#include "game/arsenal/ui/WeaponUpgradeScreen.h"
#include "game/arsenal/ui/WeaponsList.h"
#include "game/ui/RectTransformFitter.h"
#include "game/app/UI.h"
#include "game/ui/UIKit.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>

namespace Grimward {

void ArmoryScreen::Show() {
    // A new record replaces the one held before, so an earlier filter and scroll place do not
    // carry over. It has to exist before the screen opens, because Init reads it.
    m_settings = std::make_shared<ScreenSettings>();
    m_settings->scrollRectNormalizedPosition = 1;
    ShowThisScreen();
}

// The ids follow the side menu from top to bottom. Id 3 is the one filter with two tags, so sniper
// rifles and heavy weapons share an entry. EnableToggle holds the reverse mapping and must change
// together with this one.
std::vector<WeaponTag> ArmoryScreen::FilterTags(int id) {
    switch (id) {
    case 1:
        return {WeaponTag::Pistol};
    case 2:
        return {WeaponTag::Assault_Rifle};
    case 3:
        return {WeaponTag::Sniper_Rifle, WeaponTag::Heavy};
    case 4:
        return {WeaponTag::Shotgun};
    case 5:
        return {WeaponTag::SMG};
    default:
        return {};
    }
}

// Higher level comes first, then more stars, then Epic, then Rare. A level 5 weapon with one star
// goes before a level 4 weapon with nine. Other rarities count as equal, and the stable sort
// leaves such cards in the order they came in. Each card must be non-null and hold a weapon, since
// both are dereferenced unchecked.
std::vector<WeaponCard*> ArmoryScreen::ArmoryOrder(std::vector<WeaponCard*> cards) {
    std::stable_sort(cards.begin(), cards.end(), [](const WeaponCard* a, const WeaponCard* b) {
        const Weapon& x = *a->weapon();
        const Weapon& y = *b->weapon();
        if (x.level.level() != y.level.level()) return x.level.level() > y.level.level();
        if (x.stars.level() != y.stars.level()) return x.stars.level() > y.stars.level();
        const bool xe = x.rarity == WeaponTag::Epic, ye = y.rarity == WeaponTag::Epic;
        if (xe != ye) return xe;
        const bool xr = x.rarity == WeaponTag::Rare, yr = y.rarity == WeaponTag::Rare;
        if (xr != yr) return xr;
        return false;
    });
    return cards;
}

std::string ArmoryScreen::CollectionRatingText(float rating) {
    return "<color=white>Total value:</color> Better (bigger) than collection of <color=white>" +
           ArsenalText::TwoDecimals(rating) + "% </color>of players.";
}

void ArmoryScreen::Init() {
    if (weaponCard) weaponCard->gameObject()->SetActive(false);
    // With the weapons toggle on, or no toggle at all, the cards are filled directly. Otherwise
    // the encyclopaedia was left open, and turning the toggle on leads through TurnOnArmory and
    // SwitchWiki, which fills the cards itself.
    if (!weaponsToggle || weaponsToggle->isOn()) {
        InitWeaponCards();
    } else {
        weaponsToggle->SetIsOn(true);
        // The scene binds the toggle to TurnOnArmory; without that binding switch here.
        if (m_wikiOpened) TurnOnArmory(true);
    }
    // The filter comes after the cards because it works on the list. SetFilter hides cards and
    // EnableToggle only moves the mark in the side menu, so both are needed.
    if (m_settings && m_settings->filter) {
        SetFilter(m_settings->weaponTags);
        EnableToggle(m_settings->weaponTags);
    } else {
        ResetFilter();
        if (toggles[0]) toggles[0]->Select();
    }
    // A normalized position is relative to the size of the content, so the layout is brought up to
    // date before the scroll place is restored.
    Canvas::ForceUpdateCanvases();
    if (fitter) fitter->Fit();
    if (weaponsScrollRect && m_settings)
        weaponsScrollRect->SetVerticalNormalizedPosition(m_settings->scrollRectNormalizedPosition);
    // The first frame shows the cards at the restored place.
    if (allList && !m_wikiOpened) allList->LayOutView();
    if (collectionRating) collectionRating->text = CollectionRatingText(WeaponManager::GetUpgradesProgress());
    // The total covers every owned weapon, whatever the filter hides. Average damage 50 at 4 shots
    // per second adds 200, and 120 at 1.5 adds 180, so the two show 380.
    float power = 0;
    for (const auto& weapon : WeaponManager::ALL)
        if (weapon) power += weapon->stats.power();
    if (totalPower) totalPower->text = ArsenalText::Whole(power);
}

void ArmoryScreen::InitWeaponCards() {
    if (!allList) return;
    // The callback holds a plain pointer to this screen, so the cards must not call it after the
    // screen is destroyed.
    allList->Init(WeaponManager::ALL, [this](WeaponCard* card) { OnWeaponCardSelect(card); });
    allList->Sort(&ArmoryScreen::ArmoryOrder);
}

void ArmoryScreen::SetFilter(int id) {
    if (id == 0) {
        ResetFilter();
        return;
    }
    const std::vector<WeaponTag> tags = FilterTags(id);
    // An unknown id, such as 9, leaves the present filter in place; passing on an empty tag list
    // would ask for a match that no weapon can give.
    if (tags.empty()) return;
    SetFilter(tags);
}

void ArmoryScreen::SetFilter(const std::vector<WeaponTag>& tags) {
    // The predicate borrows tags by reference and is valid only while this call runs.
    if (allList) allList->HideExcept([&tags](const Weapon& w) { return w.HasOneOf(&tags); });
    if (m_settings) {
        m_settings->filter = true;
        // Init passes m_settings->weaponTags itself, so this may assign the vector to itself,
        // which leaves it unchanged.
        m_settings->weaponTags = tags;
    }
}

void ArmoryScreen::ResetFilter() {
    if (allList) allList->Unhide();
    // The stored tags stay behind, but Init reads them only while the flag is set.
    if (m_settings) m_settings->filter = false;
}

void ArmoryScreen::EnableToggle(const std::vector<WeaponTag>& tags) {
    if (tags.empty()) return;
    // The first tag alone decides. Index 3 is the fallback, and {Sniper_Rifle, Heavy} reaches it
    // through the default branch.
    int index = 3;
    switch (tags.front()) {
    case WeaponTag::Pistol:
        index = 1;
        break;
    case WeaponTag::Assault_Rifle:
        index = 2;
        break;
    case WeaponTag::Shotgun:
        index = 4;
        break;
    case WeaponTag::SMG:
        index = 5;
        break;
    default:
        break;
    }
    if (toggles[size_t(index)]) toggles[size_t(index)]->Select();
}

void ArmoryScreen::SaveState() {
    if (weaponsScrollRect && m_settings)
        m_settings->scrollRectNormalizedPosition = weaponsScrollRect->verticalNormalizedPosition();
}

void ArmoryScreen::Dispose() {
    // Only the live view needs disposing, since SwitchWiki has already disposed the other. The
    // flag is left as it is, so the next Init can tell that it has to return to the cards.
    if (m_wikiOpened) {
        if (wiki) wiki->Dispose();
    } else if (allList) {
        allList->Dispose();
    }
}

// Flips the view whichever way it stands, so a caller that wants a certain view must test
// m_wikiOpened first, as TurnOnArmory and TurnOnWiki do. The side menu and the card grid are
// hidden together while the encyclopaedia is open.
void ArmoryScreen::SwitchWiki() {
    if (m_wikiOpened) {
        if (wiki) wiki->Dispose();
        InitWeaponCards();
        if (SideMenu) SideMenu->SetActive(true);
        if (weaponsScrollRect) weaponsScrollRect->gameObject()->SetActive(true);
    } else {
        if (allList) allList->Dispose();
        if (wiki) wiki->Init();
        if (SideMenu) SideMenu->SetActive(false);
        if (weaponsScrollRect) weaponsScrollRect->gameObject()->SetActive(false);
    }
    m_wikiOpened = !m_wikiOpened;
}

void ArmoryScreen::TurnOnArmory(bool state) {
    // The toggle reports being switched off as well; only switching on acts, and a repeat for the
    // view already open does nothing.
    if (state && m_wikiOpened) SwitchWiki();
}

void ArmoryScreen::TurnOnWiki(bool state) {
    if (state && !m_wikiOpened) SwitchWiki();
}

void ArmoryScreen::OnWeaponCardSelect(WeaponCard* card) {
    if (card && card->weapon() && UI::WeaponUpgrade) UI::WeaponUpgrade->Show(card->weapon());
}

} // namespace Grimward

namespace Grimward {

using namespace UIKit;
using namespace ArsenalWidgets;

ArmoryScreen* BuildArmoryScreen(Transform* screens, UI& ui) {
    RectTransform* rt = nullptr;
    auto* armory = Frame<ArmoryScreen>("ArmoryScreen", screens, "ARMORY", rt);

    // Collection figures under the title.
    // The rating takes the row's width after the power figures: on a narrow screen it wraps.
    armory->collectionRating = Fit(Label("Rating", rt, {{0, 1}, {1, 1}, {1, 0.5f}, {-40, -170}, {-1210, 60}}, "",
                                         24, Palette::Dim, TextAnchor::MiddleRight),
                                   16, true);
    Label("PowerCaption", rt, At({0, 1}, {860, -170}, {200, 40}), "TOTAL POWER", 22, Palette::Dim,
          TextAnchor::MiddleRight);
    armory->totalPower = Label("TotalPower", rt, At({0, 1}, {1070, -170}, {160, 40}), "0", 32, Palette::Amber,
                               TextAnchor::MiddleLeft, FontStyle::Bold);

    // View switch: weapons against the encyclopaedia.
    auto* views = rt->gameObject()->AddComponent<ToggleGroup>();
    auto makeView = [&](const char* name, const char* text, float x) {
        ButtonParts b = MakeButton(name, rt, At({0, 1}, {x, -170}, {290, 64}), text, Palette::Button, 26);
        // MakeButton is used for its plate and label. Its button part is removed so that the
        // Toggle added to the same object handles the taps.
        Object::Destroy(b.button);
        auto* toggle = b.image->gameObject()->AddComponent<Toggle>();
        toggle->targetGraphic = Body(b.image);
        Image* mark = Panel("On", b.image->transform(), {{0, 0}, {1, 0}, {0.5f, 0}, {0, 3}, {-16, 6}},
                            Palette::Accent, false);
        // The bar must not catch the pointer, or presses on it would miss the plate below.
        mark->raycastTarget = false;
        toggle->graphic = mark;
        toggle->SetGroup(views);
        return toggle;
    };
    Toggle* weaponsView = makeView("WeaponsView", "WEAPONS", 175);
    Toggle* wikiView = makeView("WikiView", "ENCYCLOPAEDIA", 480);
    // Set without a callback to match m_wikiOpened, which starts false.
    weaponsView->SetIsOnWithoutNotify(true);
    weaponsView->onValueChanged.Add(armory, &ArmoryScreen::TurnOnArmory);
    wikiView->onValueChanged.Add(armory, &ArmoryScreen::TurnOnWiki);
    armory->weaponsToggle = weaponsView;

    // Side menu of class filters.
    Image* side = Panel("SideMenu", rt, {{0, 0}, {0, 1}, {0, 0.5f}, {20, -20}, {280, -400}}, Palette::Panel);
    side->raycastTarget = false;
    armory->SideMenu = side->gameObject();
    // The position in this array becomes the toggle's id, so the order must agree with FilterTags
    // and EnableToggle, and there must be kToggles names.
    const char* filters[] = {"ALL", "PISTOLS", "RIFLES", "SNIPER / HEAVY", "SHOTGUNS", "SMG"};
    for (int i = 0; i < ArmoryScreen::kToggles; ++i) {
        ButtonParts b =
            MakeButton(std::string("Filter_") + filters[i], side->transform(),
                       At({0.5f, 1}, {0, -50 - 84 * float(i)}, {240, 70}), filters[i], Palette::Button, 24);
        auto* toggle = b.image->gameObject()->AddComponent<ArmoryScreenFilterToggle>();
        toggle->id = i;
        toggle->label = b.label;
        toggle->defaultColor = Palette::Text;
        toggle->selectedColor = Palette::Amber;
        toggle->armoryScreen = armory;
        b.button->onClick.Add(toggle, &ArmoryScreenFilterToggle::OnTap);
        armory->toggles[size_t(i)] = toggle;
    }

    // The card grid.
    RectTransform* content = nullptr;
    ScrollRect* scroll = GridScroll(rt, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {160, -60}, {-380, -400}}, {300, 400},
                                    {24, 24}, 4, content);
    scroll->GetComponent<RectTransform>();
    armory->weaponsScrollRect = scroll;
    auto* list = scroll->gameObject()->AddComponent<WeaponsList>();
    WeaponCard* cardTemplate = BuildWeaponCard(content);
    // The template stays hidden inside the grid; the list gets a factory that builds its cards
    // with the same function.
    cardTemplate->gameObject()->SetActive(false);
    list->weaponCard = cardTemplate;
    list->cardFactory = [](Transform* at) { return BuildWeaponCard(at); };
    armory->weaponCard = cardTemplate;
    armory->allList = list;

    // The encyclopaedia: three rarity rows of three slot columns.
    Image* wikiPanel =
        Panel("Wiki", rt, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -60}, {-40, -400}}, Palette::Panel);
    auto* wiki = wikiPanel->gameObject()->AddComponent<ArmoryWikiScreen>();
    const char* rows[] = {"COMMON", "RARE", "EPIC"};
    // The slot names the loadout shows.
    const char* columns[] = {"SIDEARM", "PRIMARY", "SPECIAL"};
    // Addresses of the screen's container fields, by rarity row and slot column, so the loop below
    // can fill all nine. The order must match rows and columns, or cards would appear under the
    // wrong heading.
    Ref<Transform>* containers[3][3] = {{&wiki->commonSidearm, &wiki->commonPrimary, &wiki->commonSpecial},
                                        {&wiki->rareSidearm, &wiki->rarePrimary, &wiki->rareSpecial},
                                        {&wiki->epicSidearm, &wiki->epicPrimary, &wiki->epicSpecial}};
    const Color rowColors[] = {Color(0.72f, 0.76f, 0.8f, 1), Color(0.3f, 0.6f, 1, 1),
                               Color(0.7f, 0.35f, 1, 1)};
    // The left tenth is kept for the row names; the columns then span 0.1 to 0.4, 0.4 to 0.7 and
    // 0.7 to 1.
    for (int c = 0; c < 3; ++c)
        Label(std::string("Column_") + columns[c], wikiPanel->transform(),
              {{0.1f + 0.3f * float(c), 1}, {0.1f + 0.3f * float(c + 1), 1}, {0.5f, 1}, {0, -14}, {0, 40}},
              columns[c], 24, Palette::Dim, TextAnchor::MiddleCenter, FontStyle::Bold);
    for (int r = 0; r < 3; ++r) {
        // The top 0.06 is left to the column headings. The rows span 0.94 to 0.64, 0.63 to 0.33
        // and 0.32 to 0.02, with 0.01 between them.
        const float top = 1 - 0.06f - 0.31f * float(r), bottom = top - 0.3f;
        Label(std::string("Row_") + rows[r], wikiPanel->transform(),
              {{0, bottom}, {0.1f, top}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, rows[r], 24, rowColors[r],
              TextAnchor::MiddleCenter, FontStyle::Bold);
        for (int c = 0; c < 3; ++c) {
            RectTransform* box =
                Rect(std::string("Entries_") + rows[r] + "_" + columns[c], wikiPanel->transform(),
                     {{0.1f + 0.3f * float(c), bottom},
                      {0.1f + 0.3f * float(c + 1), top},
                      {0.5f, 0.5f},
                      {0, 0},
                      {-16, -8}});
            auto* layout = box->gameObject()->AddComponent<GridLayoutGroup>();
            layout->cellSize = Vector2(104, 156);
            layout->spacing = Vector2(6, 6);
            layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
            layout->constraintCount = 5;
            layout->childAlignment = TextAnchor::MiddleCenter;
            *containers[r][c] = box;
        }
    }
    auto protoCard = [](Transform* at) {
        // The encyclopaedia also calls this factory later, when it opens, after the builder's own
        // scope has ended. The card therefore needs a scope of its own to have its fields set
        // before its components wake.
        BuildScope scope;
        Image* plate = Panel("ProtoCard", at, At({0.5f, 0.5f}, {0, 0}, {104, 156}), Palette::PanelLight);
        auto* card = plate->gameObject()->AddComponent<WeaponProtoCard>();
        auto* button = plate->gameObject()->AddComponent<Button>();
        button->targetGraphic = Body(plate);
        card->image = Icon(plate->transform(), At({0.5f, 1}, {0, -52}, {94, 66}), nullptr);
        // The whole name, on two lines where it needs them: a card is too narrow for most names
        // on one, and a cut name ran into its neighbour's.
        card->weaponName = Fit(Label("Name", plate->transform(), At({0.5f, 0}, {0, 50}, {100, 38}), "", 12,
                                     Palette::Text, TextAnchor::MiddleCenter, FontStyle::Bold),
                               9, true);
        card->damageType = Icon(plate->transform(), At({1, 1}, {-16, -16}, {22, 22}), nullptr);
        card->acquredColor = Color(1, 1, 1, 1);
        card->notAcquredColor = Color(0.15f, 0.17f, 0.2f, 0.9f);
        Text* label = Label("NotAcquired", plate->transform(), At({0.5f, 0}, {0, 18}, {100, 20}),
                            "NOT ACQUIRED", 11, Palette::Amber, TextAnchor::MiddleCenter, FontStyle::Bold);
        card->notAcquireLabel = label->gameObject();
        return card;
    };
    WeaponProtoCard* protoTemplate = protoCard(wikiPanel->transform());
    protoTemplate->gameObject()->SetActive(false);
    wiki->weaponProtoCard = protoTemplate;
    wiki->cardFactory = protoCard;
    // Hidden to match m_wikiOpened; ArmoryWikiScreen::Init switches the panel on.
    wikiPanel->gameObject()->SetActive(false);
    armory->wiki = wiki;

    ui.armoryScreen = armory;
    rt->gameObject()->SetActive(false);
    return armory;
}

// The scope is declared first and lives to the end of the function, so all six builders run inside
// it.
void BuildArsenalScreens(Transform* screens, UI& ui) {
    BuildScope scope; // every component wakes with the fields the builder sets
    BuildArmoryScreen(screens, ui);
    BuildEquippedWeaponsScreen(screens, ui);
    BuildWeaponSelectionScreen(screens, ui);
    BuildWeaponSelectionScrn(screens, ui);
    BuildCombatPlanningScreen(screens, ui);
    BuildSelectStartingWeapon(screens);
}

} // namespace Grimward
