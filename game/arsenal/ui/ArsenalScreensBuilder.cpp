/*
 * Builds the arsenal's user interface in code: a builder creates panels, labels and buttons,
 * stores them in the fields of the component that will drive them, and binds clicks to member
 * functions. BuildArsenalScreens is the entry point and holds one BuildScope over the whole run.
 * Five screens share the Frame helper, are stored in the UI object and end up inactive; the
 * starting weapon panel is a modal without that frame. Card lists receive a hidden template plus a
 * factory for making more later, so the card and tile factories open a BuildScope of their own.
 */
#include "game/arsenal/ui/ArsenalScreensBuilder.h"
#include "game/arsenal/ui/ArmoryScreen.h"
#include "game/arsenal/ui/ArmoryScreenFilterToggle.h"
#include "game/arsenal/ui/ArmoryWikiScreen.h"
#include "game/arsenal/ui/CombatPlanningDemonSlot.h"
#include "game/arsenal/ui/CombatPlanningScreen.h"
#include "game/arsenal/ui/CombatPlanningWeaponSlot.h"
#include "game/arsenal/ui/DraggablePanel.h"
#include "game/arsenal/ui/DropSlot.h"
#include "game/arsenal/ui/EquippedWeaponsScreen.h"
#include "game/arsenal/ui/SelectStartingWeapon.h"
#include "game/arsenal/ui/WeaponCard.h"
#include "game/arsenal/ui/WeaponPicker.h"
#include "game/arsenal/ui/WeaponProtoCard.h"
#include "game/arsenal/ui/WeaponScrollPicker.h"
#include "game/arsenal/ui/WeaponSelectionScreen.h"
#include "game/arsenal/ui/WeaponSelectionScrn.h"
#include "game/arsenal/ui/WeaponsList.h"
#include "game/content/ArmoryModels.h"
#include "game/content/PlaceholderSprites.h"
#include "game/ui/ButtonReaction.h"
#include "game/ui/ItemUI.h"
#include "game/ui/ScrollWheel.h"
#include "game/ui/ScrollWheelItem.h"
#include "game/app/UI.h"
#include "game/ui/UIKit.h"
#include "game/ui/ZVButton.h"

#include <type_traits>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <string>

namespace Grimward {

using namespace UIKit;

namespace {

const Color kStarLit(1, 0.82f, 0.25f, 1);
const Color kStarUnlit(0.25f, 0.28f, 0.32f, 1);
// Shared by the weapon cards and the battle selection tiles, so a change here alters the locked
// look of both.
const Color kLockedTint(0.35f, 0.37f, 0.4f, 0.8f);

// Looks the sprite up on every call, so a caller that needs several dots should keep the result
// and reuse it.
std::shared_ptr<Sprite> Dot() {
    return Resources::Load<Sprite>(PlaceholderSprites::kCircle);
}

// The screen frame every arsenal screen shares: title at the top left, back at the top right.
RectTransform* ScreenFrame(const std::string& name, Transform* screens, const std::string& title,
                           ScreenBase*& screenOut, const std::function<ScreenBase*(GameObject*)>& attach) {
    // The root fills its parent, and its rt is what the caller parents further content to and
    // finally deactivates.
    RectTransform* rt = Rect(name, screens, Fill());
    GameObject* go = rt->gameObject();
    auto* shade = go->AddComponent<Image>();
    shade->color = Color(0.01f, 0.015f, 0.025f, 0.55f);
    // The only step that knows the concrete screen type. It hands back a ScreenBase pointer, which
    // is enough to wire the back button in code that is not a template.
    ScreenBase* screen = attach(go);
    // Anchored along the whole top edge, so the size is relative across and absolute down: -32
    // takes 16 off each side, which makes the bar 1888 wide in a 1920-wide parent, and 96 is its
    // real height.
    Image* top = Panel("TopBar", rt, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -16}, {-32, 96}}, Palette::Panel);
    top->raycastTarget = false;
    Label("Title", top->transform(), {{0, 0}, {0.6f, 1}, {0, 0.5f}, {32, 0}, {0, 0}}, title, 40,
          Palette::Accent, TextAnchor::MiddleLeft, FontStyle::Bold);
    // Parented to the screen and created after the bar, so it is drawn over the bar's right end.
    ButtonParts back = MakeButton("Back", rt, At({1, 1}, {-130, -64}, {200, 72}), "BACK");
    back.button->onClick.Add(screen, &ScreenBase::Back);
    screen->backButton = back.button;
    screenOut = screen;
    return rt;
}

// Typed front for ScreenFrame: returns the new screen as T and passes its root back through rt,
// which callers use as the parent for everything else. T has to derive from ScreenBase.
template <class T>
T* Frame(const std::string& name, Transform* screens, const std::string& title, RectTransform*& rt) {
    ScreenBase* screen = nullptr;
    rt = ScreenFrame(name, screens, title, screen, [](GameObject* go) { return go->AddComponent<T>(); });
    // An unchecked cast is enough here because the lambda above has just created this very object
    // as a T.
    return static_cast<T*>(screen);
}

// A scroll view's content that keeps its children in one row (or column) at their own sizes and
// grows to fit them; the view scrolls along it only.
template <class Layout>
RectTransform* ListContent(ScrollRect* scroll, Transform* view, const Place& p, float spacing,
                           TextAnchor alignment) {
    // Picks the scrolling axis at compile time. Anything other than HorizontalLayoutGroup counts
    // as a column.
    constexpr bool kAcross = std::is_same_v<Layout, HorizontalLayoutGroup>;
    RectTransform* content = Rect("Content", view, p);
    auto* layout = content->gameObject()->AddComponent<Layout>();
    layout->spacing = spacing;
    // With size control and forced expansion off, the layout only positions the children. Turning
    // either on would let it stretch cards whose inner parts sit at fixed offsets.
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    layout->childAlignment = alignment;
    // Grows the content along the scrolling axis only, and the other axis keeps what the Place
    // gave it. The wheel's content, for instance, stays 400 wide while its height grows from 0.
    auto* fit = content->gameObject()->AddComponent<ContentSizeFitter>();
    (kAcross ? fit->horizontalFit : fit->verticalFit) = ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = content;
    (kAcross ? scroll->vertical : scroll->horizontal) = false;
    return content;
}

// A vertical scroll view whose content is a grid of cells.
ScrollRect* GridScroll(Transform* parent, const Place& p, Vector2 cell, Vector2 spacing, int columns,
                       RectTransform*& content) {
    // The background, the mask and the ScrollRect share one object, so callers can attach their
    // list component to the returned scroll's game object. Cards go into the content handed back
    // by reference.
    Image* view = Panel("Scroll", parent, p, Color(0.03f, 0.04f, 0.06f, 0.6f), false);
    view->gameObject()->AddComponent<RectMask2D>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    // Starts with no height and hangs from the view's top edge. The pivot is at the top as well,
    // so when the fitter below adds height, the grid extends downwards and the first row stays in
    // place.
    content = Rect("Content", view->transform(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
    auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = cell;
    grid->spacing = spacing;
    // The number of columns is fixed, so additional cards add rows, and the content only has to
    // scroll vertically.
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = columns;
    grid->childAlignment = TextAnchor::UpperCenter;
    grid->padding.top = grid->padding.bottom = 20;
    grid->padding.left = grid->padding.right = 20;
    auto* fit = content->gameObject()->AddComponent<ContentSizeFitter>();
    // The height follows the rows. With 400-high cells and 24 spacing, ten cards in four columns
    // make three rows: 3 x 400 + 2 x 24 + 40 of padding = 1288.
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = content;
    scroll->horizontal = false;
    scroll->vertical = true;
    // Stops dead at the ends of the list instead of overshooting and springing back.
    scroll->movementType = ScrollRect::MovementType::Clamped;
    return scroll;
}

} // namespace

namespace {

// Everything on the card's plate: texts, icons, stars, the bar and the state overlays.
void BuildWeaponCardElements(WeaponCard& built) {
    // BuildWeaponCardShell only stores this function, so it can run after the shell's own scope
    // has closed. It therefore opens another for the components it adds.
    BuildScope scope;
    WeaponCard* card = &built;
    Transform* t = card->transform();
    Image* stripe =
        Panel("RarityPlate", t, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -4}, {-8, 10}}, Color(1, 1, 1, 1), false);
    // Decoration is taken out of raycasts so that pointer hits land on the plate, which carries
    // the Button.
    stripe->raycastTarget = false;
    card->rarityPlate = stripe;
    // Centred on the same point as the weapon picture and created before it, so it lies behind. At
    // 276 x 150 against 260 x 140 it shows 8 units at the sides and 5 above and below.
    Image* glow = Panel("Glow", t, At({0.5f, 1}, {0, -105}, {276, 150}), Color(1, 1, 1, 1), false);
    glow->raycastTarget = false;
    card->rarityGlow = glow;
    card->image = Icon(t, At({0.5f, 1}, {0, -105}, {260, 140}), nullptr);
    card->weaponName = Label("Name", t, At({0.5f, 1}, {0, -205}, {280, 40}), "", 28, Palette::Text,
                             TextAnchor::MiddleCenter, FontStyle::Bold);
    card->weaponType = Label("Class", t, At({0.5f, 1}, {0, -240}, {280, 30}), "", 20, Palette::Dim,
                             TextAnchor::MiddleCenter);
    card->rarity = Label("Rarity", t, At({0, 1}, {80, -275}, {140, 30}), "", 20, Palette::Text,
                         TextAnchor::MiddleLeft, FontStyle::Bold);
    card->damageType = Icon(t, At({1, 1}, {-40, -275}, {36, 36}), nullptr);
    card->rangeIcon = Icon(t, At({1, 1}, {-84, -275}, {36, 36}), nullptr);
    card->level = Label("Level", t, At({0, 0}, {80, 78}, {140, 34}), "", 24, Palette::Text,
                        TextAnchor::MiddleLeft, FontStyle::Bold);
    card->power = Label("Power", t, At({1, 0}, {-80, 78}, {150, 34}), "", 24, Palette::Amber,
                        TextAnchor::MiddleRight, FontStyle::Bold);
    RectTransform* starRow = Rect("Stars", t, At({0.5f, 0}, {0, 36}, {260, 20}));
    // Emptied first so that the list holds just the ten stars made below, with index 0 at the
    // left.
    card->stars.clear();
    // Loaded once and shared by the ten stars and the notification dot.
    const std::shared_ptr<Sprite> dotSprite = Dot();
    for (int i = 0; i < 10; ++i) {
        // The row is divided into ten steps of 26. Centres run from 13 to 13 + 26 x 9 = 247 within
        // a width of 260, and 18-unit stars leave gaps of 8. Another star would need a wider row
        // or a smaller step.
        Image* star = Icon(starRow, At({0, 0.5f}, {13 + 26 * float(i), 0}, {18, 18}), dotSprite);
        card->stars.emplace_back(star);
    }
    card->starsRank = Icon(t, At({0, 1}, {58, -36}, {96, 24}), nullptr);
    // Lies over the middle of the weapon picture. The object LockIcon returns has to carry an
    // Image, because the next line dereferences the result.
    card->lockedIcon = LockIcon(t, At({0.5f, 1}, {0, -105}, {120, 34}))->GetComponent<Image>();
    card->lockedIcon->gameObject()->SetActive(false);
    card->shardsSlider = Bar("Shards", t, At({0.5f, 0}, {0, 10}, {260, 8}), Palette::Accent);
    card->shardsSlider->gameObject()->SetActive(false);

    // The negative inset pushes the panel 6 units past the card on all sides, giving 312 x 412
    // around a 300 x 400 card.
    Image* selection = Panel("Selection", t, Fill(-6), Color(0.3f, 0.85f, 0.95f, 0.9f), false);
    selection->raycastTarget = false;
    // Behind the card's body: only the frame around the card lights up.
    selection->transform()->SetAsFirstSibling();
    selection->gameObject()->SetActive(false);
    card->selection = selection;
    // Creation order matters from here on. The overlay comes after the texts and icons and so
    // darkens them, while the reason label and the notification dot come after the overlay and
    // stay bright.
    Image* overlay = Panel("Disabled", t, Fill(2), Color(0.02f, 0.02f, 0.03f, 0.72f), false);
    overlay->raycastTarget = false;
    overlay->gameObject()->SetActive(false);
    card->disabled = overlay;
    card->disabledText = Label("Reason", t, At({0.5f, 0.5f}, {0, 0}, {280, 50}), "", 30, Palette::Amber,
                               TextAnchor::MiddleCenter, FontStyle::Bold);
    card->disabledText->gameObject()->SetActive(false);
    GameObject* dot = Icon(t, At({1, 1}, {-14, -14}, {24, 24}), dotSprite)->gameObject();
    dot->GetComponent<Image>()->color = Color(1, 0.3f, 0.25f, 1);
    dot->SetActive(false);
    // Kept as a game object rather than an Image, so the card can switch the whole dot on and off.
    card->notification = dot;
}

} // namespace

// Makes the cheap half of a card: plate, button, colours and settings. Texts, icons and stars do
// not exist until BuildElements has run, so fields such as weaponName and image are not set by
// this function. Long lists can hold shells and complete them later.
WeaponCard* BuildWeaponCardShell(Transform* parent) {
    BuildScope scope; // the card wakes with its fields set
    Image* plate = Panel("WeaponCard", parent, At({0.5f, 0.5f}, {0, 0}, {300, 400}), Palette::PanelLight);
    auto* card = plate->gameObject()->AddComponent<WeaponCard>();
    auto* button = plate->gameObject()->AddComponent<Button>();
    button->targetGraphic = Body(plate);
    plate->gameObject()->AddComponent<ButtonReaction>();
    card->commonColor = Color(0.55f, 0.6f, 0.66f, 1);
    card->rareColor = Color(0.3f, 0.6f, 1, 1);
    card->epicColor = Color(0.7f, 0.35f, 1, 1);
    card->legendaryColor = Color(1, 0.7f, 0.15f, 1);
    card->lockedColor = kLockedTint;
    card->maxNameLength = 16;
    card->levelPrefix = "LV ";
    card->addPowerText = false;
    card->starColor = kStarLit;
    card->starColorDisabled = kStarUnlit;
    // Shards are not part of this game's progression: the bar exists and stays hidden.
    card->forceHideShards = true;
    // Handed over as a function pointer and not called here, which is what keeps the shell free of
    // child objects.
    card->elementsBuilder = &BuildWeaponCardElements;
    return card;
}

// Makes a finished card by running both halves at once. The scope here spans the two, so the
// elements are already in place when it closes.
WeaponCard* BuildWeaponCard(Transform* parent) {
    BuildScope scope;
    WeaponCard* card = BuildWeaponCardShell(parent);
    card->BuildElements();
    return card;
}

namespace {

// Builds two views over the same area, the weapon grid and the encyclopaedia, with a pair of
// toggles to choose between them. The starting state has to agree: the weapons toggle is on and
// the encyclopaedia panel is inactive.
ArmoryScreen* BuildArmory(Transform* screens, UI& ui) {
    RectTransform* rt = nullptr;
    auto* armory = Frame<ArmoryScreen>("ArmoryScreen", screens, "ARMORY", rt);

    // Collection figures under the title.
    armory->collectionRating = Label("Rating", rt, At({1, 1}, {-560, -170}, {1000, 40}), "", 24, Palette::Dim,
                                     TextAnchor::MiddleRight);
    Label("PowerCaption", rt, At({0, 1}, {860, -170}, {200, 40}), "TOTAL POWER", 22, Palette::Dim,
          TextAnchor::MiddleRight);
    armory->totalPower = Label("TotalPower", rt, At({0, 1}, {1070, -170}, {160, 40}), "0", 32, Palette::Amber,
                               TextAnchor::MiddleLeft, FontStyle::Bold);

    // View switch: weapons against the encyclopaedia.
    auto* views = rt->gameObject()->AddComponent<ToggleGroup>();
    // Borrows MakeButton for the plate and the caption, then replaces the Button with a Toggle on
    // the same object, so a tap changes the view and has no separate click action. The returned
    // b.button must not be used after the Destroy.
    auto makeView = [&](const char* name, const char* text, float x) {
        ButtonParts b = MakeButton(name, rt, At({0, 1}, {x, -170}, {290, 64}), text, Palette::Button, 26);
        Object::Destroy(b.button);
        auto* toggle = b.image->gameObject()->AddComponent<Toggle>();
        toggle->targetGraphic = Body(b.image);
        Image* mark = Panel("On", b.image->transform(), {{0, 0}, {1, 0}, {0.5f, 0}, {0, 3}, {-16, 6}},
                            Palette::Accent, false);
        mark->raycastTarget = false;
        // A toggle shows its graphic only while it is on, so this 6-unit underline marks the
        // current view.
        toggle->graphic = mark;
        // The shared group links the two toggles, so switching one on switches the other off.
        toggle->SetGroup(views);
        return toggle;
    };
    // The centres are 305 apart and the buttons 290 wide, which leaves a gap of 15.
    Toggle* weaponsView = makeView("WeaponsView", "WEAPONS", 175);
    Toggle* wikiView = makeView("WikiView", "ENCYCLOPAEDIA", 480);
    // Set silently and before the listeners are added, so neither view handler runs while the grid
    // and the encyclopaedia are still to be built.
    weaponsView->SetIsOnWithoutNotify(true);
    weaponsView->onValueChanged.Add(armory, &ArmoryScreen::TurnOnArmory);
    wikiView->onValueChanged.Add(armory, &ArmoryScreen::TurnOnWiki);
    armory->weaponsToggle = weaponsView;

    // Side menu of class filters.
    Image* side = Panel("SideMenu", rt, {{0, 0}, {0, 1}, {0, 0.5f}, {20, -20}, {280, -400}}, Palette::Panel);
    side->raycastTarget = false;
    armory->SideMenu = side->gameObject();
    // The order is a contract: the position in this array becomes the toggle's id and its index in
    // armory->toggles, with ALL at 0. The loop is bounded by kToggles, which must not exceed the
    // number of captions here.
    const char* filters[] = {"ALL", "PISTOLS", "RIFLES", "SNIPER / HEAVY", "SHOTGUNS", "SMG"};
    for (int i = 0; i < ArmoryScreen::kToggles; ++i) {
        // Centres step down by 84 for buttons 70 high, so the gaps are 14. The first is at -50 and
        // the sixth at -50 - 84 x 5 = -470.
        ButtonParts b =
            MakeButton(std::string("Filter_") + filters[i], side->transform(),
                       At({0.5f, 1}, {0, -50 - 84 * float(i)}, {240, 70}), filters[i], Palette::Button, 24);
        // Unlike the view switches, these keep their Button. A tap goes from the button to OnTap,
        // and the component knows which filter it is by id and where to report by armoryScreen.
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
    // The offset and the reduced size together set the margins. Across, 380 is taken off and the
    // centre moves right by 160, leaving 350 on the left and 30 on the right. The side menu spans
    // 20 to 300, so the grid starts 50 units after it.
    ScrollRect* scroll = GridScroll(rt, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {160, -60}, {-380, -400}}, {300, 400},
                                    {24, 24}, 4, content);
    scroll->GetComponent<RectTransform>();
    armory->weaponsScrollRect = scroll;
    auto* list = scroll->gameObject()->AddComponent<WeaponsList>();
    // A complete card that stays hidden in the content. Being inactive, it is not shown and takes
    // no cell in the grid.
    WeaponCard* cardTemplate = BuildWeaponCard(content);
    cardTemplate->gameObject()->SetActive(false);
    list->weaponCard = cardTemplate;
    // This list is given shells, whereas the slot selection and the weapon picker are given
    // finished cards. A card from here needs BuildElements before anything touches its texts or
    // icons.
    list->cardFactory = [](Transform* at) { return BuildWeaponCardShell(at); };
    armory->weaponCard = cardTemplate;
    armory->allList = list;

    // The encyclopaedia: three rarity rows of three slot columns.
    Image* wikiPanel =
        Panel("Wiki", rt, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -60}, {-40, -400}}, Palette::Panel);
    auto* wiki = wikiPanel->gameObject()->AddComponent<ArmoryWikiScreen>();
    const char* rows[] = {"COMMON", "RARE", "EPIC"};
    const char* columns[] = {"SIDEARMS", "PRIMARY", "SPECIAL"};
    // Addresses of the nine named fields, laid out so that the loops below can fill them by row
    // and column. The order has to match rows and columns, or entries would appear under the wrong
    // headings.
    Ref<Transform>* containers[3][3] = {{&wiki->commonSidearm, &wiki->commonPrimary, &wiki->commonSpecial},
                                        {&wiki->rareSidearm, &wiki->rarePrimary, &wiki->rareSpecial},
                                        {&wiki->epicSidearm, &wiki->epicPrimary, &wiki->epicSpecial}};
    const Color rowColors[] = {Color(0.72f, 0.76f, 0.8f, 1), Color(0.3f, 0.6f, 1, 1),
                               Color(0.7f, 0.35f, 1, 1)};
    // The left tenth of the panel is kept for the row captions, and the rest is split into three
    // columns of 0.3. The last one runs from 0.7 to 1.0.
    for (int c = 0; c < 3; ++c)
        Label(std::string("Column_") + columns[c], wikiPanel->transform(),
              {{0.1f + 0.3f * float(c), 1}, {0.1f + 0.3f * float(c + 1), 1}, {0.5f, 1}, {0, -14}, {0, 40}},
              columns[c], 24, Palette::Dim, TextAnchor::MiddleCenter, FontStyle::Bold);
    for (int r = 0; r < 3; ++r) {
        // Rows are placed as fractions of the panel's height: 0.94 to 0.64, then 0.63 to 0.33,
        // then 0.32 to 0.02. The step of 0.31 against a height of 0.3 leaves a gap of 0.01, and
        // the top 0.06 is for the column headings.
        const float top = 1 - 0.06f - 0.31f * float(r), bottom = top - 0.3f;
        Label(std::string("Row_") + rows[r], wikiPanel->transform(),
              {{0, bottom}, {0.1f, top}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, rows[r], 24, rowColors[r],
              TextAnchor::MiddleCenter, FontStyle::Bold);
        for (int c = 0; c < 3; ++c) {
            // Uses the same fractions as the headings, so boxes and captions line up at any panel
            // size. The negative size then trims 16 across and 8 down as spacing between
            // neighbours.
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
            // Five 104-unit cards and four gaps of 6 need 544 units of width. A narrower box would
            // let the row run over its edges.
            layout->constraintCount = 5;
            layout->childAlignment = TextAnchor::MiddleCenter;
            *containers[r][c] = box;
        }
    }
    // Serves as the template's maker now and as the encyclopaedia's factory later. It captures
    // nothing, so it can outlive this function, and it opens its own scope for calls made after
    // the build has ended.
    auto protoCard = [](Transform* at) {
        BuildScope scope;
        Image* plate = Panel("ProtoCard", at, At({0.5f, 0.5f}, {0, 0}, {104, 156}), Palette::PanelLight);
        auto* card = plate->gameObject()->AddComponent<WeaponProtoCard>();
        auto* button = plate->gameObject()->AddComponent<Button>();
        button->targetGraphic = Body(plate);
        card->image = Icon(plate->transform(), At({0.5f, 1}, {0, -52}, {94, 66}), nullptr);
        card->weaponName = Label("Name", plate->transform(), At({0.5f, 0}, {0, 42}, {100, 24}), "", 12,
                                 Palette::Text, TextAnchor::MiddleCenter, FontStyle::Bold);
        card->maxNameLength = 12;
        card->damageType = Icon(plate->transform(), At({1, 1}, {-16, -16}, {22, 22}), nullptr);
        card->acquredColor = Color(1, 1, 1, 1);
        card->notAcquredColor = Color(0.15f, 0.17f, 0.2f, 0.9f);
        Text* label = Label("NotAcquired", plate->transform(), At({0.5f, 0}, {0, 18}, {100, 20}),
                            "NOT ACQUIRED", 11, Palette::Amber, TextAnchor::MiddleCenter, FontStyle::Bold);
        card->notAcquireLabel = label->gameObject();
        return card;
    };
    // Parented to the panel itself and not to one of the nine boxes, so it belongs to no grid.
    WeaponProtoCard* protoTemplate = protoCard(wikiPanel->transform());
    protoTemplate->gameObject()->SetActive(false);
    wiki->weaponProtoCard = protoTemplate;
    wiki->cardFactory = protoCard;
    // Matches the weapons toggle, which was set on above.
    wikiPanel->gameObject()->SetActive(false);
    armory->wiki = wiki;

    ui.armoryScreen = armory;
    // Deactivated last, when the whole tree beneath it is complete.
    rt->gameObject()->SetActive(false);
    return armory;
}

// Builds one loadout position: a frame that takes the taps, with a weapon card and two messages
// stacked in its middle. The card, the equip prompt and the no-weapon message overlap, so the slot
// component should show one of them at a time.
EquippedWeaponsScreenSlot* BuildLoadoutSlot(Transform* parent, const std::string& title, Vector2 at,
                                            EquippedWeaponsScreen* screen) {
    Image* frame = Panel("Slot_" + title, parent, At({0.5f, 0.5f}, at, {420, 600}), Palette::Panel);
    auto* slot = frame->gameObject()->AddComponent<EquippedWeaponsScreenSlot>();
    auto* button = frame->gameObject()->AddComponent<Button>();
    button->targetGraphic = Body(frame);
    button->onClick.Add(slot, &EquippedWeaponsScreenSlot::OnSlotSelected);
    Label("Title", frame->transform(), At({0.5f, 1}, {0, -36}, {380, 44}), title, 30, Palette::Accent,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    WeaponCard* card = BuildWeaponCard(frame->transform());
    // The anchored position belongs to RectTransform, not Transform. The cast holds because the
    // card's plate was made as a UI panel.
    auto* cardRt = dynamic_cast<RectTransform*>(card->transform());
    cardRt->SetAnchoredPosition(Vector2(0, -20));
    // Scaling brings the 300 x 400 card to 375 x 500. Centred 20 below the middle of a 600-high
    // frame, its top edge is at 230, just under the title, whose lower edge is at 242.
    cardRt->SetLocalScale(Vector3(1.25f, 1.25f, 1));
    // Taps go to the slot, which decides between the weapon page and the selection.
    card->GetComponent<Button>()->SetInteractable(false);
    card->GetComponent<Image>()->raycastTarget = false;
    // Bound to the same handler as the frame, so a click means the same thing should the card's
    // button be made interactable.
    card->GetComponent<Button>()->onClick.Add(slot, &EquippedWeaponsScreenSlot::OnSlotSelected);
    slot->weaponCard = card;
    slot->tapToEquip = Label("TapToEquip", frame->transform(), At({0.5f, 0.5f}, {0, 0}, {380, 60}),
                             "TAP TO EQUIP", 32, Palette::Amber, TextAnchor::MiddleCenter, FontStyle::Bold);
    slot->noWeaponAvailable =
        Label("NoWeapon", frame->transform(), At({0.5f, 0.5f}, {0, 0}, {380, 60}), "NO WEAPON AVAILABLE", 28,
              Palette::Dim, TextAnchor::MiddleCenter, FontStyle::Bold);
    slot->tapToEquip->gameObject()->SetActive(false);
    slot->noWeaponAvailable->gameObject()->SetActive(false);
    // Has a button of its own, so a tap on it runs RemoveSlotWeapon and not the frame's
    // OnSlotSelected.
    ButtonParts remove = MakeButton("Remove", frame->transform(), At({1, 1}, {-44, -36}, {60, 56}), "X",
                                    Color(0.35f, 0.1f, 0.1f, 1), 28);
    remove.button->onClick.Add(slot, &EquippedWeaponsScreenSlot::RemoveSlotWeapon);
    // The game object is stored, which lets the slot hide the cross together with its plate.
    slot->removeButton = remove.image->gameObject();
    (void)screen;
    return slot;
}

// Places three slots side by side, 460 apart and 420 wide, with gaps of 40. The field order slot1,
// slot2, slot3 follows sidearm, primary, special.
EquippedWeaponsScreen* BuildLoadout(Transform* screens, UI& ui) {
    RectTransform* rt = nullptr;
    auto* screen = Frame<EquippedWeaponsScreen>("EquippedWeaponsScreen", screens, "LOADOUT", rt);
    screen->slot1 = BuildLoadoutSlot(rt, "SIDEARM", {-460, -10}, screen);
    screen->slot2 = BuildLoadoutSlot(rt, "PRIMARY", {0, -10}, screen);
    screen->slot3 = BuildLoadoutSlot(rt, "SPECIAL", {460, -10}, screen);
    Image* total = Panel("TotalPanel", rt, At({0.5f, 0}, {0, 110}, {560, 90}), Palette::Panel);
    total->raycastTarget = false;
    Label("Caption", total->transform(), At({0, 0.5f}, {150, 0}, {260, 60}), "TOTAL POWER", 26, Palette::Dim,
          TextAnchor::MiddleLeft, FontStyle::Bold);
    screen->power = Label("Power", total->transform(), At({1, 0.5f}, {-130, 0}, {220, 70}), "0", 44,
                          Palette::Amber, TextAnchor::MiddleRight, FontStyle::Bold);
    ButtonParts armory = MakeButton("OpenArmory", rt, At({0, 0}, {200, 110}, {300, 80}), "ARMORY");
    armory.button->onClick.Add(screen, &EquippedWeaponsScreen::OpenArmory);
    ButtonParts tree = MakeButton("OpenSkillTree", rt, At({1, 0}, {-200, 110}, {300, 80}), "SKILL TREE");
    tree.button->onClick.Add(screen, &EquippedWeaponsScreen::OpenSkillTree);
    // Wired but disabled at the start. The button is kept in skillTreeButton so that the screen
    // can enable it.
    tree.button->SetInteractable(false);
    screen->skillTreeButton = tree.button;
    ui.equippedWeaponsScreen = screen;
    rt->gameObject()->SetActive(false);
    return screen;
}

// Offers the weapons for one slot. The subtitle is left empty here, since the same screen serves
// whichever slot was tapped.
WeaponSelectionScreen* BuildSlotSelection(Transform* screens, UI& ui) {
    RectTransform* rt = nullptr;
    auto* screen = Frame<WeaponSelectionScreen>("WeaponSelectionScreen", screens, "SELECT WEAPON", rt);
    screen->subtitle = Label("Subtitle", rt, At({0.5f, 1}, {0, -160}, {1200, 50}), "", 34, Palette::Text,
                             TextAnchor::MiddleCenter, FontStyle::Bold);
    RectTransform* content = nullptr;
    // Moving the centre down by 120 with 320 off the height leaves 280 above, clear of the
    // subtitle, and 40 below. Five columns need 5 x 300 + 4 x 24 + 40 = 1636 units of width.
    ScrollRect* scroll = GridScroll(rt, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -120}, {-160, -320}}, {300, 400},
                                    {24, 24}, 5, content);
    screen->weaponScroll = scroll;
    auto* list = scroll->gameObject()->AddComponent<WeaponsList>();
    WeaponCard* cardTemplate = BuildWeaponCard(content);
    cardTemplate->gameObject()->SetActive(false);
    list->weaponCard = cardTemplate;
    // Full cards this time, so the list can fill one in as soon as the factory returns it.
    list->cardFactory = [](Transform* at) { return BuildWeaponCard(at); };
    screen->weaponList = list;
    ui.weaponSelectionScreen = screen;
    rt->gameObject()->SetActive(false);
    return screen;
}

// Makes one weapon tile for the battle preparation screen. It is called directly for each lane's
// template and is also stored as the lane's slotFactory, so it cannot rely on the caller's scope.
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
    // Reaches 5 units beyond the tile. With 14 units between tiles, the frames of two neighbours
    // still stay 4 apart.
    Image* frame = Panel("Selection", plate->transform(), Fill(-5), Color(0.3f, 0.85f, 0.95f, 0.9f), false);
    frame->raycastTarget = false;
    frame->transform()->SetAsFirstSibling();
    frame->gameObject()->SetActive(false);
    tile->selection = frame->gameObject();
    Image* flash = Panel("Flash", plate->transform(), Fill(), Color(1, 1, 1, 0.6f), false);
    flash->raycastTarget = false;
    // The flash stays active and is hidden by an alpha of 0, so showing it is a matter of fading
    // the group. Raycasts are off for the group as well, or the unseen layer could take taps meant
    // for the tile.
    auto* group = flash->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0;
    group->blocksRaycasts = false;
    tile->selectionFlash = group;
    return tile;
}

// Stacks a filter bar and three lanes of tiles, one lane per slot type, with the start button at
// the bottom right.
WeaponSelectionScrn* BuildPrepareToBattle(Transform* screens, UI& ui) {
    RectTransform* rt = nullptr;
    auto* screen = Frame<WeaponSelectionScrn>("WeaponSelectionScrn", screens, "PREPARE FOR BATTLE", rt);
    // Filter bar: the first button clears, one button per class and tag after it.
    Image* bar = Panel("FilterBar", rt, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -150}, {-40, 70}}, Palette::Panel);
    // The clipping row is separate from the bar that owns the ScrollRect. It is inset by 6, so
    // buttons are cut off before they reach the bar's edge.
    RectTransform* row = Rect("Buttons", bar->transform(), Fill(6));
    row->gameObject()->AddComponent<RectMask2D>();
    auto* scroll = bar->gameObject()->AddComponent<ScrollRect>();
    // Anchored to the left edge with no width of its own. The fitter widens it as buttons are
    // added, and the left pivot makes it grow to the right.
    RectTransform* content = ListContent<HorizontalLayoutGroup>(
        scroll, row, {{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0}}, 8, TextAnchor::MiddleLeft);
    scroll->movementType = ScrollRect::MovementType::Clamped;
    // A child of the scrolling content like the tag buttons after it, so it moves with them and
    // does not stay pinned.
    ButtonParts clear =
        MakeButton("TagButton", content, At({0, 0.5f}, {0, 0}, {200, 54}), "FILTER", Palette::CallToAction, 22);
    screen->tagButton = clear.button;
    screen->filterButtonLabel = clear.label;
    screen->tagButtonFactory = [](Transform* at) {
        // The cast gives the lambda the plain return type Button*, in place of whatever type
        // ButtonParts holds.
        return static_cast<Button*>(
            MakeButton("Tag", at, At({0, 0.5f}, {0, 0}, {200, 54}), "", Palette::Button, 20).button);
    };

    // Three parallel arrays: index i gives a lane its title, its tag and the screen field it is
    // stored in, so a reordering has to be made in all three.
    const char* titles[] = {"SIDEARM", "PRIMARY", "SPECIAL"};
    const WeaponTag tags[] = {WeaponTag::Sidearm, WeaponTag::Primary, WeaponTag::Special};
    Ref<WeaponSelectionSlotCollection>* fields[] = {&screen->firstCollection, &screen->secondCollection,
                                                    &screen->thirdCollection};
    for (int i = 0; i < 3; ++i) {
        // Lanes hang from the top in steps of 235 with a height of 225, so the gaps are 10. The
        // filter bar ends 220 below the top and the first lane starts at 240; the third runs from
        // 710 to 935.
        Image* lane =
            Panel(std::string("Collection_") + titles[i], rt,
                  {{0, 1}, {1, 1}, {0.5f, 1}, {0, -240 - 235 * float(i)}, {-40, 225}}, Palette::Panel);
        Label("Title", lane->transform(), At({0, 0.5f}, {100, 0}, {170, 50}), titles[i], 26, Palette::Accent,
              TextAnchor::MiddleCenter, FontStyle::Bold);
        // Starts 200 units in, past the lane's title, and ends 20 short of the right edge, because
        // 220 is taken off the width.
        RectTransform* tiles =
            Rect("Tiles", lane->transform(), {{0, 0}, {1, 1}, {0, 0.5f}, {200, 0}, {-220, -20}});
        // The same settings as ListContent but with no fitter or scroll view: tiles keep their
        // size and the strip does not grow with their number.
        auto* tilesLayout = tiles->gameObject()->AddComponent<HorizontalLayoutGroup>();
        tilesLayout->spacing = 14;
        tilesLayout->childControlWidth = tilesLayout->childControlHeight = false;
        tilesLayout->childForceExpandWidth = tilesLayout->childForceExpandHeight = false;
        tilesLayout->childAlignment = TextAnchor::MiddleLeft;
        auto* collection = lane->gameObject()->AddComponent<WeaponSelectionSlotCollection>();
        collection->tag = tags[i];
        WeaponSelectionSlot* tileTemplate = BuildTile(tiles);
        tileTemplate->gameObject()->SetActive(false);
        collection->slotTemplate = tileTemplate;
        collection->slotFactory = &BuildTile;
        *fields[i] = collection;
    }
    ButtonParts start =
        MakeButton("Start", rt, At({1, 0}, {-220, 80}, {360, 96}), "START", Palette::CallToAction, 38);
    start.button->onClick.Add(screen, &WeaponSelectionScrn::StartBattle);
    ui.prepareToBattleAltScreen = screen;
    rt->gameObject()->SetActive(false);
    return screen;
}

// Builds the planning card used both for the draggable cards and for the wheel's entries. It opens
// no BuildScope itself, so the caller must hold one, as BuildArsenalScreens and the wheel's
// factory do.
CombatPlanningWeaponSlot* BuildPlanningCard(Transform* parent, const std::string& name, const Place& place) {
    Image* plate = Panel(name, parent, place, Palette::PanelLight);
    auto* card = plate->gameObject()->AddComponent<CombatPlanningWeaponSlot>();
    auto* button = plate->gameObject()->AddComponent<Button>();
    button->targetGraphic = Body(plate);
    // The scroll wheel reads its items from the same object.
    auto* item = plate->gameObject()->AddComponent<ScrollWheelItem>();
    // The button and the wheel item point at the same graphic, so both act on the look of the same
    // plate.
    item->targetGraphic = Body(plate);
    Transform* t = plate->transform();
    card->slotType = Label("Slot", t, At({0.5f, 1}, {0, -26}, {320, 34}), "", 22, Palette::Dim,
                           TextAnchor::MiddleCenter, FontStyle::Bold);
    card->weaponImage = Icon(t, At({0.5f, 1}, {0, -110}, {300, 130}), nullptr);
    card->starsRank = Icon(t, At({0, 0}, {90, 80}, {140, 30}), nullptr);
    card->levelLabel = Label("Level", t, At({1, 0}, {-80, 80}, {140, 30}), "", 22, Palette::Text,
                             TextAnchor::MiddleRight, FontStyle::Bold);
    card->damageType = Icon(t, At({0, 0}, {40, 34}, {34, 34}), nullptr);
    card->rangeIcon = Icon(t, At({0, 0}, {82, 34}, {34, 34}), nullptr);
    card->dps = Label("Power", t, At({1, 0}, {-100, 34}, {200, 34}), "", 24, Palette::Amber,
                      TextAnchor::MiddleRight, FontStyle::Bold);
    card->disabledLabel = Label("Disabled", t, At({0.5f, 0.5f}, {0, 10}, {320, 44}), "", 26, Palette::Amber,
                                TextAnchor::MiddleCenter, FontStyle::Bold);
    card->disabledLabel->gameObject()->SetActive(false);
    return card;
}

// Shows the enemies of up to kRooms rooms above the weapon cards assigned to them. The order of
// creation is the drawing order: enemy columns, drop slots, cards, then the two pickers on top.
CombatPlanningScreen* BuildPlanning(Transform* screens, UI& ui) {
    RectTransform* rt = nullptr;
    auto* screen = Frame<CombatPlanningScreen>("CombatPlanningScreen", screens, "LOADOUT PLANNING", rt);
    screen->levelName = Label("LevelName", rt, At({0.5f, 1}, {0, -64}, {900, 50}), "", 34, Palette::Text,
                              TextAnchor::MiddleCenter, FontStyle::Bold);
    screen->recommendedPower = Label("Recommended", rt, At({0.5f, 1}, {0, -130}, {900, 40}), "", 28,
                                     Palette::Amber, TextAnchor::MiddleCenter, FontStyle::Bold);

    // The stage behind the enemy columns: models stand on anchors seen by a camera of their own.
    GameObject* stage = GameObject::Create("PlanningStage", rt);
    // The stage is a child of the screen, so its camera, light and models are switched off along
    // with it. The position is set in world space, far below the origin, while the objects inside
    // use local positions.
    stage->transform()->SetPosition(Vector3(0, -400, 0));
    GameObject* camGo = GameObject::Create("PlanningCamera", stage->transform());
    auto* camera = camGo->AddComponent<Camera>();
    // Clears depth only, so the picture left by cameras of lower depth remains visible around the
    // models.
    camera->clearFlags = CameraClearFlags::Depth;
    camera->depth = 4;
    camera->fieldOfView = 40;
    camGo->transform()->SetLocalPosition(Vector3(0, 1.4f, -9));
    // Tilted down by 6 degrees. From 1.4 up and 9 back, the view line drops about 0.95 on the way
    // and meets the stage centre at a height of roughly 0.45.
    camGo->transform()->SetLocalRotation(Quaternion::Euler(6, 0, 0));
    GameObject* lightGo = GameObject::Create("StageLight", stage->transform());
    auto* light = lightGo->AddComponent<Light>();
    light->type = LightType::Directional;
    light->color = Color(0.8f, 0.85f, 1, 1);
    lightGo->transform()->SetRotation(Quaternion::Euler(40, -20, 0));

    // Used for the enemy columns and again for the drop slots and cards below, which keeps card i
    // under room i. This array needs an entry for every room up to kRooms.
    const float columnX[] = {-560, 0, 560};
    for (int i = 0; i < CombatPlanningScreen::kRooms; ++i) {
        // Mostly transparent, so the models standing behind the column remain visible through it.
        Image* column = Panel("Room" + std::to_string(i), rt, At({0.5f, 0.5f}, {columnX[i], 170}, {500, 420}),
                              Color(0.05f, 0.07f, 0.1f, 0.22f));
        column->raycastTarget = false;
        auto* demon = column->gameObject()->AddComponent<CombatPlanningDemonSlot>();
        Label("Room", column->transform(), At({0.5f, 1}, {0, -26}, {460, 34}),
              "ROOM " + std::to_string(i + 1), 22, Palette::Dim, TextAnchor::MiddleCenter, FontStyle::Bold);
        RectTransform* info = Rect("Info", column->transform(), Fill());
        // The whole column is registered as the info panel, not just the Info rectangle, so hiding
        // it removes the frame and the room caption too.
        demon->infoPanel = column->gameObject();
        demon->enemyName = Label("Enemy", info, At({0.5f, 1}, {0, -66}, {460, 44}), "", 32, Palette::Text,
                                 TextAnchor::MiddleCenter, FontStyle::Bold);
        demon->power = Label("Power", info, At({0, 0}, {110, 70}, {200, 80}), "", 30, Palette::Dim,
                             TextAnchor::MiddleCenter);
        demon->range = Label("Range", info, At({1, 0}, {-110, 70}, {200, 80}), "", 30, Palette::Dim,
                             TextAnchor::MiddleCenter);
        demon->rangeIcon = Icon(info, At({1, 0}, {-110, 140}, {44, 44}), nullptr);
        Label("Weak", info, At({0.5f, 0}, {0, 150}, {200, 30}), "WEAK TO", 20, Palette::Dim,
              TextAnchor::MiddleCenter);
        demon->damageType = Icon(info, At({0.5f, 0}, {0, 100}, {56, 56}), nullptr);
        // Hiding the column does not hide its models: the anchors are children of the stage, not
        // of the column.
        column->gameObject()->SetActive(false);
        // Model anchors in the stage, spread in front of the column.
        for (int a = 0; a < 3; ++a) {
            GameObject* anchor = GameObject::Create("Anchor", stage->transform());
            // Rooms are 3.2 apart and the anchors 0.8 apart around the room's centre. Room 0 gets
            // x = -4.0, -3.2 and -2.4. The remainder a % 2 puts the middle one a unit further from
            // the camera.
            anchor->transform()->SetLocalPosition(
                Vector3(float(i - 1) * 3.2f + float(a - 1) * 0.8f, 0, float(a % 2)));
            demon->anchors.emplace_back(anchor->transform());
        }
        for (int a = 0; a < 2; ++a) {
            GameObject* anchor = GameObject::Create("DogAnchor", stage->transform());
            // Two places half a unit to either side of the room's centre and behind the other
            // anchors at z = 2.5. For room 2 they are at x = 2.7 and 3.7.
            anchor->transform()->SetLocalPosition(
                Vector3(float(i - 1) * 3.2f + float(a) * 1.0f - 0.5f, 0, 2.5f));
            demon->dogAnchors.emplace_back(anchor->transform());
        }
        // Appended in room order, so enemySlots[i] belongs to room i and matches roomSlots[i] and
        // slot[i] below.
        screen->enemySlots.emplace_back(demon);
    }

    // Rooms hold the cards; the cards are siblings drawn over them so a drag can carry one anywhere.
    RectTransform* rooms = Rect("RoomSlots", rt, Fill());
    RectTransform* cards = Rect("WeaponCards", rt, Fill());
    for (int i = 0; i < CombatPlanningScreen::kRooms; ++i) {
        const Place place = At({0.5f, 0.5f}, {columnX[i], -245}, {380, 300});
        // Shares its centre with the card but is 400 x 320 against 380 x 300, so a rim of 10 units
        // stays visible around a resting card and can show the highlight.
        Image* frame = Panel("DropSlot" + std::to_string(i), rooms,
                             At({0.5f, 0.5f}, {columnX[i], -245}, {400, 320}), Color(1, 1, 1, 1), false);
        auto* drop = frame->gameObject()->AddComponent<DropSlot>();
        drop->containerImage = frame;
        drop->normalColor = Color(0.2f, 0.55f, 0.65f, 0.35f);
        drop->highlightColor = Color(1, 0.922f, 0.016f, 0.8f);
        // The panel was created white, so the resting colour is applied here and the slot looks
        // right before any drag takes place.
        frame->color = drop->normalColor;
        screen->roomSlots[size_t(i)] = drop;
        CombatPlanningWeaponSlot* card = BuildPlanningCard(cards, "WeaponCard" + std::to_string(i), place);
        auto* panel = card->gameObject()->AddComponent<DraggablePanel>();
        // The card is not a child of the drop slot, so this reference is what ties it to its home.
        panel->parentSlot = drop;
        screen->slot[size_t(i)] = card;
    }

    Image* lines = Panel("Rating", rt, At({0.5f, 0}, {-200, 70}, {1100, 100}), Palette::Panel);
    lines->raycastTarget = false;
    screen->bonusDamage = Label("SetLine", lines->transform(), At({0.5f, 1}, {0, -28}, {1060, 40}), "", 26,
                                Palette::Dim, TextAnchor::MiddleCenter);
    screen->powerEstimate = Label("Estimate", lines->transform(), At({0.5f, 0}, {0, 28}, {1060, 40}), "", 28,
                                  Palette::Text, TextAnchor::MiddleCenter, FontStyle::Bold);
    ButtonParts start =
        MakeButton("Start", rt, At({1, 0}, {-220, 70}, {360, 96}), "START", Palette::CallToAction, 38);
    start.button->onClick.Add(screen, &CombatPlanningScreen::StartBattle);
    // The cast is not checked at run time and depends on MakeButton having created a ZVButton.
    screen->StartButton = static_cast<ZVButton*>(start.button);
    // Created after the cards, so the open picker covers them.
    screen->weaponPicker = BuildWeaponPicker(rt);
    // The wheel of planning cards: part of the screen, opened by nothing in the game.
    {
        // Modal returns the inner window and passes its root back here. The picker component goes
        // on the root, and switching the root hides the window with it.
        GameObject* wheelRoot = nullptr;
        Image* wheelPanel = Modal("WeaponScrollPicker", rt, {520, 820}, wheelRoot);
        auto* wheelPicker = wheelRoot->AddComponent<WeaponScrollPicker>();
        wheelPicker->weaponTypeLabel =
            Label("Title", wheelPanel->transform(), At({0.5f, 1}, {0, -40}, {480, 50}), "", 32,
                  Palette::Accent, TextAnchor::MiddleCenter, FontStyle::Bold);
        RectTransform* view =
            Rect("Wheel", wheelPanel->transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -30}, {-40, -120}});
        view->gameObject()->AddComponent<RectMask2D>();
        auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
        // Fixed at 400 wide, enough for 380-unit cards, and pinned to the top so that added cards
        // extend it downwards.
        RectTransform* content = ListContent<VerticalLayoutGroup>(
            scroll, view, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {400, 0}}, 12, TextAnchor::UpperCenter);
        wheelPicker->picker = view->gameObject()->AddComponent<ScrollWheel>();
        // Supplies the scope that BuildPlanningCard expects, since the wheel may ask for more
        // cards long after the screen was built. It captures nothing and so does not depend on
        // this block.
        const auto slotFactory = [](Transform* at) {
            BuildScope slotScope;
            return BuildPlanningCard(at, "WheelSlot", At({0.5f, 1}, {0, 0}, {380, 300}));
        };
        CombatPlanningWeaponSlot* slotTemplate = slotFactory(content);
        slotTemplate->gameObject()->SetActive(false);
        wheelPicker->slotTemplate = slotTemplate;
        wheelPicker->slotFactory = slotFactory;
        wheelRoot->SetActive(false);
        screen->weaponScrollPicker = wheelPicker;
    }
    ui.combatPlanningScreen = screen;
    rt->gameObject()->SetActive(false);
    return screen;
}

// Offers a choice between two weapons in a modal window. It does not go through Frame, so it has
// no top bar and no back button.
void BuildStartingWeaponPanel(Transform* parent) {
    GameObject* root = nullptr;
    Image* panel = Modal("SelectStartingWeapon", parent, {1100, 700}, root);
    auto* chooser = root->AddComponent<SelectStartingWeapon>();
    Label("Title", panel->transform(), At({0.5f, 1}, {0, -50}, {1000, 56}), "CHOOSE YOUR WEAPON", 40,
          Palette::Accent, TextAnchor::MiddleCenter, FontStyle::Bold);
    for (int i = 0; i < 2; ++i) {
        ItemUI* view = BuildItemView(panel->transform(), "Weapon" + std::to_string(i), true);
        // Puts the two choices 180 to the left and right of the centre, 130 above the middle,
        // which leaves the space below for the shared texts.
        dynamic_cast<RectTransform*>(view->transform())
            ->SetAnchoredPosition(Vector2(i == 0 ? -180.0f : 180.0f, 130));
        chooser->weaponButtons[size_t(i)] = view;
    }
    // One frame serves both choices. It is handed over as a transform, the part needed to move it
    // from one to the other.
    Image* frame =
        Panel("Selection", panel->transform(), At({0.5f, 0.5f}, {0, 0}, {140, 160}), Palette::Accent, false);
    frame->raycastTarget = false;
    chooser->selection = frame->transform();
    chooser->weaponName = Label("Name", panel->transform(), At({0.5f, 0.5f}, {0, -30}, {900, 50}), "", 34,
                                Palette::Text, TextAnchor::MiddleCenter, FontStyle::Bold);
    chooser->tags = Label("Tags", panel->transform(), At({0.5f, 0.5f}, {0, -80}, {900, 36}), "", 24,
                          Palette::Dim, TextAnchor::MiddleCenter);
    chooser->description = Label("Description", panel->transform(), At({0.5f, 0.5f}, {0, -140}, {900, 70}),
                                 "", 24, Palette::Text, TextAnchor::MiddleCenter);
    // Stored as a game object, unlike the labels around it, so it can be shown or hidden as a
    // whole.
    chooser->slotType = Label("Slot", panel->transform(), At({0.5f, 0.5f}, {0, 30}, {300, 30}), "", 22,
                              Palette::Accent, TextAnchor::MiddleCenter)
                            ->gameObject();
    ButtonParts take =
        MakeButton("Take", panel->transform(), At({0.5f, 0}, {0, 70}, {320, 84}), "TAKE", Palette::CallToAction);
    take.button->onClick.Add(chooser, &SelectStartingWeapon::WeaponPicked);
    chooser->Take = take.button;
    root->SetActive(false);
}

} // namespace

// Builds the modal weapon list under whatever parent is given and returns it closed. It opens no
// scope for the picker itself; when BuildPlanning calls it, the one held by BuildArsenalScreens
// applies.
WeaponPicker* BuildWeaponPicker(Transform* parent) {
    GameObject* root = nullptr;
    Image* panel = Modal("WeaponPicker", parent, {1560, 860}, root);
    auto* picker = root->AddComponent<WeaponPicker>();
    picker->weaponTypeLabel = Label("Title", panel->transform(), At({0.5f, 1}, {0, -44}, {1200, 56}), "", 38,
                                    Palette::Accent, TextAnchor::MiddleCenter, FontStyle::Bold);
    RectTransform* content = nullptr;
    // Four columns need 4 x 300 + 3 x 20 + 40 = 1300 of the view's 1560 - 40 = 1520 units. A fifth
    // would bring that to 1620 and no longer fit.
    ScrollRect* scroll = GridScroll(panel->transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -40}, {-40, -120}},
                                    {300, 400}, {20, 20}, 4, content);
    auto* list = scroll->gameObject()->AddComponent<WeaponsList>();
    WeaponCard* cardTemplate = BuildWeaponCard(content);
    cardTemplate->gameObject()->SetActive(false);
    list->weaponCard = cardTemplate;
    list->cardFactory = [](Transform* at) { return BuildWeaponCard(at); };
    picker->weaponList = list;
    ButtonParts close = MakeButton("Close", panel->transform(), At({1, 1}, {-50, -44}, {64, 64}), "X");
    close.button->onClick.Add(picker, &WeaponPicker::Close);
    root->SetActive(false);
    return picker;
}

// Creates all the arsenal screens under one parent and stores the framed ones in ui. Call it once
// per parent, because a second call would add another set and overwrite those references.
void BuildArsenalScreens(Transform* screens, UI& ui) {
    BuildScope scope; // every component wakes with the fields the builder sets
    // Registered before any screen is built, so the models are known by the time a screen can ask
    // for one.
    ArmoryModels::Register();
    BuildArmory(screens, ui);
    BuildLoadout(screens, ui);
    BuildSlotSelection(screens, ui);
    BuildPrepareToBattle(screens, ui);
    BuildPlanning(screens, ui);
    BuildStartingWeaponPanel(screens);
}

} // namespace Grimward
