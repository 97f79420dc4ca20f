/*
 * Builds the weapon screens in code as trees of UI objects: the weapon page with its four tabs and
 * popups, the workshop with its dismantle screen, the unlocked-weapon screen, the skill tree and
 * the weapon info popup. Small helpers make the shared pieces, and larger builders put them
 * together, store child references in the fields of the screen and tab components, and bind button
 * and toggle events to those components' methods. One stats panel is built for the weapon page and
 * handed to all its tabs. Roots of screens and popups are switched off once filled, and the entry
 * function at the end runs the builders in drawing order, so later ones lie above earlier ones.
 */
#include "game/arsenal/ui/WeaponUpgradeScreenBuilder.h"
#include "game/arsenal/ui/ArsenalScreensBuilder.h"
#include "game/arsenal/ui/DismantleScreen.h"
#include "game/arsenal/ui/InventoryModUI.h"
#include "game/arsenal/ui/MergeConfirmPopup.h"
#include "game/arsenal/ui/MergeScreen.h"
#include "game/arsenal/ui/ModEquipmentUI.h"
#include "game/arsenal/ui/ModInfoPanelUI.h"
#include "game/arsenal/ui/ModInventoryUI.h"
#include "game/arsenal/ui/ModSlotUI.h"
#include "game/arsenal/ui/ModUI.h"
#include "game/arsenal/ui/SkillButton.h"
#include "game/arsenal/ui/SkillTreeScreen.h"
#include "game/arsenal/ui/UpgradeModPopupUI.h"
#include "game/arsenal/ui/WeaponCard.h"
#include "game/arsenal/ui/WeaponInfoPopup.h"
#include "game/arsenal/ui/WeaponLevelManagerUI.h"
#include "game/arsenal/ui/WeaponPartButtonUI.h"
#include "game/arsenal/ui/WeaponPartManagerUI.h"
#include "game/arsenal/ui/WeaponPicker.h"
#include "game/arsenal/ui/WeaponRankManagerUI.h"
#include "game/arsenal/ui/WeaponStatsPanelUI.h"
#include "game/arsenal/ui/WeaponUnlockedScreen.h"
#include "game/arsenal/ui/WeaponUpgradeButton.h"
#include "game/arsenal/ui/WeaponUpgradeCompletePopup.h"
#include "game/arsenal/ui/WeaponUpgradeScreen.h"
#include "game/arsenal/ui/WeaponsList.h"
#include "game/content/ArmoryModels.h"
#include "game/content/ArmoryModelsArt.h"
#include "game/ui/ItemUI.h"
#include "game/ui/ItemsListUI.h"
#include "game/ui/SpriteManager.h"
#include "game/app/UI.h"
#include "game/ui/UIKit.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <string>

namespace Grimward {

using namespace UIKit;

namespace {

// Shared colour of the small captions. Labels that ask for Palette::Dim directly, such as the
// prompts of the workshop, do not follow a change made here.
const Color kCaption = Palette::Dim;
constexpr float kStatsLine = 34; // one figure row of the stats panel

// A screen frame without a full-screen shade: the weapon model shows through the middle.
template <class T>
T* OpenFrame(const std::string& name, Transform* screens, const std::string& title, RectTransform*& rt) {
    // Returns the screen component and hands its root rectangle back through rt, because callers
    // need both: they add content under rt and switch rt off as their last step. The frame itself
    // stays active here, so a new caller has to do the same. T must derive from ScreenBase for the
    // Back binding to compile.
    rt = Rect(name, screens, Fill());
    auto* screen = rt->gameObject()->AddComponent<T>();
    Image* top = Panel("TopBar", rt, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -16}, {-32, 96}}, Palette::Panel);
    // The bar is decoration. With raycasts off it cannot take taps meant for something that
    // overlaps it.
    top->raycastTarget = false;
    Label("Title", top->transform(), {{0, 0}, {0.6f, 1}, {0, 0.5f}, {32, 0}, {0, 0}}, title, 40,
          Palette::Accent, TextAnchor::MiddleLeft, FontStyle::Bold);
    ButtonParts back = MakeButton("Back", rt, At({1, 1}, {-130, -64}, {200, 72}), "BACK");
    // The cast makes the object pointer match the class of the member pointer: Back is named
    // through ScreenBase, while screen is a T.
    back.button->onClick.Add(static_cast<ScreenBase*>(screen), &ScreenBase::Back);
    screen->backButton = back.button;
    return screen;
}

// A tab of a row of exclusive tabs: a button face whose toggle lights a bar under the label.
Toggle* Tab(const std::string& name, Transform* parent, const Place& p, const std::string& text,
            ToggleGroup* group) {
    // MakeButton is used for the looks of the tab, that is the face and the label.
    ButtonParts b = MakeButton(name, parent, p, text, Palette::Button, 26);
    // The Button goes so that the Toggle added next is what answers taps on this face. From here
    // on b.button must not be used; b.image and b.label remain valid, and the label stays a child
    // of the face, where the workshop looks it up to make room for an icon.
    Object::Destroy(b.button);
    auto* toggle = b.image->gameObject()->AddComponent<Toggle>();
    toggle->targetGraphic = Body(b.image);
    Image* mark = Panel("On", b.image->transform(), {{0, 0}, {1, 0}, {0.5f, 0}, {0, 4}, {-16, 6}},
                        Palette::Accent, false);
    mark->raycastTarget = false;
    // As the toggle's graphic, the bar is shown and hidden by the toggle itself, so no handler is
    // needed for it.
    toggle->graphic = mark;
    // The group is joined before the caller adds listeners, so nothing that happens to the toggle
    // in here can reach a handler whose objects are still being built.
    toggle->SetGroup(group);
    return toggle;
}

// A call-to-action button with a price plate beside its label.
WeaponUpgradeButton* BuildUpgradeButton(Transform* parent, const Place& p) {
    // The label is squeezed into the left 45% of the button and the price plate takes the other
    // 55%. In a tab the button is 600 - 48 = 552 wide, which gives the label about 248 and the
    // plate about 304, less 16 for its margins. The label text starts empty and is handed over
    // through upgrade->label.
    ButtonParts b = MakeButton("UpgradeButton", parent, p, "", Palette::CallToAction, 28);
    auto* upgrade = b.image->gameObject()->AddComponent<WeaponUpgradeButton>();
    RectTransform* labelRt = RT(b.label);
    labelRt->SetAnchorMin({0, 0});
    labelRt->SetAnchorMax({0.45f, 1});
    labelRt->SetSizeDelta({0, 0});
    labelRt->SetAnchoredPosition({0, 0});
    b.label->alignment = TextAnchor::MiddleCenter;
    b.label->color = Palette::Ink;
    upgrade->label = b.label;
    Image* bg =
        Panel("ItemsBG", b.image->transform(), {{0.45f, 0}, {1, 1}, {0.5f, 0.5f}, {-6, 0}, {-16, -16}},
              Color(0.04f, 0.05f, 0.07f, 0.85f), false);
    // This flag covers just the plate's own image. The item views placed inside it have graphics
    // of their own, which the canvas group below takes out of the hit test.
    bg->raycastTarget = false;
    upgrade->itemsBG = bg->gameObject();
    // The price is part of the button's face: taps on it go to the button.
    bg->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    upgrade->price = BuildItemsList(bg->transform(), Fill(4));
    b.button->onClick.Add(upgrade, &WeaponUpgradeButton::OnTap);
    return upgrade;
}

// A paragraph: wraps inside its box.
Text* Paragraph(const std::string& name, Transform* parent, const Place& p, const std::string& text, int size,
                TextAnchor align = TextAnchor::UpperLeft, const Color& color = Palette::Text) {
    // Mind the argument order: here the alignment comes before the colour, while Label takes the
    // colour first. Both have defaults here, so a call that needs another colour must name the
    // alignment too.
    Text* t = Label(name, parent, p, text, size, color, align);
    t->horizontalOverflow = HorizontalWrapMode::Wrap;
    t->raycastTarget = false;
    return t;
}

// Objects made here are all named "Caption", so they cannot be told apart by name, and no caller
// keeps the returned text. A caption that must change at run time needs a Label and a field of its
// own.
Text* Caption(Transform* parent, const Place& p, const std::string& text, int size = 22) {
    Text* t = Label("Caption", parent, p, text, size, kCaption, TextAnchor::UpperLeft, FontStyle::Bold);
    t->raycastTarget = false;
    return t;
}

// One column of multi-line figures; all columns of a group share the line height.
Text* Column(const std::string& name, Transform* parent, float x, float y, float width, int lines,
             TextAnchor align, const Color& color, const std::string& text = "") {
    // The box height is lines times kStatsLine, but the distance between rows comes from the font
    // size 24 and the line spacing below. Labels, values and deltas stay level because they all
    // pass through here with the same two settings; changing them for one column alone would make
    // its rows drift.
    Text* t = Label(name, parent, {{0, 1}, {0, 1}, {0, 1}, {x, y}, {width, kStatsLine * float(lines)}}, text,
                    24, color, align);
    t->lineSpacing = 1.15f;
    t->raycastTarget = false;
    return t;
}

// Each group of figures is three multi-line texts side by side: captions, values and deltas. One
// text holds several figures, so the code that fills a column must write its lines in the order of
// the captions listed here.
WeaponStatsPanelUI* BuildStatsPanel(Transform* parent, const Place& p) {
    Image* panel = Panel("StatsPanel", parent, p, Palette::Panel);
    auto* stats = panel->gameObject()->AddComponent<WeaponStatsPanelUI>();
    Transform* t = panel->transform();
    stats->Title = Label("Title", t, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -30}, {-40, 40}}, "STATS", 26,
                         Palette::Text, TextAnchor::MiddleLeft, FontStyle::Bold);
    Label("PowerCaption", t, {{0, 1}, {0, 1}, {0, 1}, {20, -62}, {200, 44}}, "POWER", 24, kCaption,
          TextAnchor::MiddleLeft, FontStyle::Bold);
    stats->PowerValue = Label("PowerValue", t, {{0, 1}, {0, 1}, {0, 1}, {200, -62}, {150, 44}}, "0", 36,
                              Palette::Amber, TextAnchor::MiddleRight, FontStyle::Bold);
    stats->PowerDelta = Label("PowerDelta", t, {{0, 1}, {0, 1}, {0, 1}, {360, -62}, {120, 44}}, "", 26,
                              Palette::Text, TextAnchor::MiddleLeft, FontStyle::Bold);

    // Describes one block of figures. The two pointers lead to fields of the stats component, so
    // the loop below can both create a text and store it where the component will look for it.
    struct Group {
        const char* labels;
        int lines;
        Ref<Text>* values;
        Ref<Text>* deltas;
    };
    // lines must equal the number of captions in the string, since it sets the box height and the
    // step to the next group. The first entry has two line breaks and thus 3 lines. Reordering
    // captions also means reordering the text written into the matching value and delta fields.
    const Group groups[] = {
        {"DAMAGE\nFIRE RATE\nMAGAZINE", 3, &stats->Stats1values, &stats->Stats1newValues},
        {"CRIT CHANCE\nCRIT DAMAGE", 2, &stats->Stats2values, &stats->Stats2newValues},
        {"RANGE\nPRECISION\nMELEE\nSTOPPING POWER\nMOBILITY", 5, &stats->Stats3values,
         &stats->Stats3newValues},
    };
    // y runs downwards from the panel's top. Each group moves it by 34 per line plus a gap of 14:
    // it starts at -120, then 3 lines lead to -236, 2 lines to -318 and 5 lines to -502.
    float y = -120;
    for (const Group& g : groups) {
        Column("Labels", t, 20, y, 240, g.lines, TextAnchor::UpperLeft, kCaption, g.labels);
        *g.values = Column("Values", t, 250, y, 110, g.lines, TextAnchor::UpperRight, Palette::Text);
        *g.deltas = Column("Deltas", t, 370, y, 110, g.lines, TextAnchor::UpperLeft, Palette::Text);
        y -= kStatsLine * float(g.lines) + 14;
    }
    // Uses the y left over by the loop, -502, so this single line sits directly under the last
    // group in the delta column. Adding a line to any group pushes it down as well.
    stats->Stats4newValues = Column("Stats4", t, 370, y, 110, 1, TextAnchor::UpperLeft, Palette::Text);
    stats->deltaDescription = Label("DeltaDescription", t, {{0, 0}, {1, 0}, {0, 0}, {20, 30}, {-40, 32}}, "",
                                    20, Palette::Accent, TextAnchor::MiddleLeft, FontStyle::Bold);
    ButtonParts details =
        MakeButton("Details", t, At({1, 0}, {-90, 34}, {150, 48}), "DETAILS", Palette::Button, 20);
    details.button->onClick.Add(stats, &WeaponStatsPanelUI::ShowDetailsPopup);
    return stats;
}

// Fills the second half of the stats component's fields, the ones for the detailed figures. They
// stay unset until this has run, so the page must call it for the same component whose DETAILS
// button opens the popup.
void BuildDetailsPopup(Transform* parent, WeaponStatsPanelUI* stats) {
    GameObject* root = nullptr;
    // Modal gives back two things: the returned panel holds the contents, while root, set through
    // the last argument, is the object to switch on and off. The other popups here follow the same
    // split and carry their component on root.
    Image* panel = Modal("DetailedStats", parent, {900, 900}, root);
    Transform* t = panel->transform();
    stats->detailedStatsPopup = root;
    stats->weaponName = Label("Name", t, At({0.5f, 1}, {0, -44}, {820, 50}), "", 36, Palette::Accent,
                              TextAnchor::MiddleCenter, FontStyle::Bold);
    stats->tags =
        Label("Tags", t, At({0.5f, 1}, {0, -90}, {820, 34}), "", 20, kCaption, TextAnchor::MiddleCenter);
    // The scroll view is 310 shorter than the 900-high popup and shifted down by 5, so it is 590
    // high with 160 free above for the name and tags and 150 below for the CLOSE button.
    Image* view = Panel("Scroll", t, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -5}, {-60, -310}},
                        Color(0.03f, 0.04f, 0.06f, 0.6f), false);
    // Clips the rows to the view. Without it, rows scrolled out of the list would be drawn across
    // the title and the button.
    view->gameObject()->AddComponent<RectMask2D>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = Rect("Content", view->transform(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
    auto* layout = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    layout->spacing = 4;
    layout->padding.left = layout->padding.right = 24;
    layout->padding.top = layout->padding.bottom = 16;
    layout->childControlWidth = true;
    // Rows keep the heights given below instead of being resized by the layout. The size fitter
    // then adds them up: 13 rows of 42, the 60-high description, 13 gaps of 4 and 32 of padding
    // make 690, which is 100 more than the view shows and therefore scrolls.
    layout->childControlHeight = false;
    layout->childForceExpandHeight = false;
    content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = content;
    scroll->horizontal = false;
    stats->statsScrollRect = scroll;
    stats->description = Label("Description", content, At({0.5f, 1}, {0, 0}, {780, 60}), "", 20, Palette::Dim,
                               TextAnchor::MiddleLeft);
    struct Row {
        const char* caption;
        Ref<Text>* value;
    };
    // The order here is the order on screen. A new figure needs a Ref<Text> field in the stats
    // component and a row here; the content height adapts by itself.
    const Row rows[] = {{"IMPACT", &stats->impact},
                        {"PUNCTURE", &stats->puncture},
                        {"SLASH", &stats->slash},
                        {"MELEE", &stats->melee},
                        {"ARMOR PIERCE", &stats->armorPierce},
                        {"RANGE", &stats->range},
                        {"PRECISION", &stats->preceision},
                        {"STABILITY", &stats->stability},
                        {"FIRE RATE", &stats->fireRate},
                        {"CRIT CHANCE", &stats->critChance},
                        {"CRIT DAMAGE", &stats->critDamage},
                        {"STOPPING POWER", &stats->stoppingPower},
                        {"MAGAZINE", &stats->ammo}};
    for (const Row& r : rows) {
        RectTransform* line =
            Rect(std::string("Row_") + r.caption, content, At({0.5f, 1}, {0, 0}, {780, 42}));
        Label("Caption", line, {{0, 0}, {0.45f, 1}, {0, 0.5f}, {0, 0}, {0, 0}}, r.caption, 24, kCaption,
              TextAnchor::MiddleLeft, FontStyle::Bold);
        *r.value = Label("Value", line, {{0.45f, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0}}, "", 24,
                         Palette::Text, TextAnchor::MiddleRight);
    }
    ButtonParts close = MakeButton("Close", t, At({0.5f, 0}, {0, 60}, {260, 72}), "CLOSE");
    // The lambda takes its own Ref, as the local variable root ends with this function. The test
    // makes a tap do nothing when the Ref no longer leads to an object.
    close.button->onClick.Add([root = Ref<GameObject>(root)] {
        if (root) root->SetActive(false);
    });
    root->SetActive(false);
}

// The tab lives in the right-hand column, but its confirmation popup goes under popups, the page
// root. Inside the tab it would be laid out within the narrow column and would vanish whenever the
// tab's content is switched off.
WeaponLevelManagerUI* BuildLevelTab(Transform* parent, WeaponUpgradeScreen* page, WeaponStatsPanelUI* stats,
                                    Transform* popups) {
    RectTransform* rt = Rect("LevelTab", parent, Fill());
    auto* tab = rt->gameObject()->AddComponent<WeaponLevelManagerUI>();
    tab->weaponUpgradeScreen = page;
    tab->statsInfoPanel = stats;
    Caption(rt, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -30}, {-48, 40}}, "WEAPON LEVEL", 26);
    Paragraph("Help", rt, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -120}, {-48, 110}},
              "Each level raises the weapon's damage. The level cap rises with the weapon's rank.", 24);
    ButtonParts helpLevel =
        MakeButton("HelpLevel", rt, At({1, 1}, {-50, -30}, {56, 48}), "?", Palette::Button, 26);
    helpLevel.button->onClick.Add(page, &WeaponUpgradeScreen::HelpLevel);
    // Sits exactly on top of the upgrade button: the button starts at 90 and is 140 high, so it
    // ends at 230, where this text begins. Both can show at once without touching.
    tab->maxLevelText =
        Label("MaxLevel", rt, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 230}, {-48, 50}}, "MAXIMUM LEVEL FOR THIS RANK",
              26, Palette::Amber, TextAnchor::MiddleCenter, FontStyle::Bold);
    tab->upgradeButton = BuildUpgradeButton(rt, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 90}, {-48, 140}});
    tab->upgradeButton->gameObject()->SetActive(false);

    GameObject* root = nullptr;
    Image* panel = Modal("LevelSpecialUpgrade", popups, {760, 480}, root);
    Label("Title", panel->transform(), At({0.5f, 1}, {0, -50}, {700, 50}), "SPECIAL UPGRADE", 36,
          Palette::Accent, TextAnchor::MiddleCenter, FontStyle::Bold);
    Paragraph("Text", panel->transform(), At({0.5f, 1}, {0, -125}, {680, 80}),
              "This level step needs metal. Spend it on the upgrade?", 26, TextAnchor::MiddleCenter);
    tab->levelSpecialUpgradePrice =
        BuildItemsList(panel->transform(), At({0.5f, 0.5f}, {0, -20}, {600, 130}));
    ButtonParts confirm = MakeButton("Confirm", panel->transform(), At({0.5f, 0}, {150, 70}, {260, 76}),
                                     "CONFIRM", Palette::CallToAction);
    confirm.label->color = Palette::Ink;
    // One tap runs two handlers. Closing is registered before the upgrade, so the question is put
    // away ahead of whatever the upgrade brings up; keep the two lines in this order. CANCEL is
    // bound to the closing half alone.
    confirm.button->onClick.Add(tab, &WeaponLevelManagerUI::CloseSpecialUpgrade);
    confirm.button->onClick.Add(tab, &WeaponLevelManagerUI::ActualUpgrade);
    ButtonParts cancel =
        MakeButton("Cancel", panel->transform(), At({0.5f, 0}, {-150, 70}, {260, 76}), "CANCEL");
    cancel.button->onClick.Add(tab, &WeaponLevelManagerUI::CloseSpecialUpgrade);
    tab->levelSpecialUpgradePopup = root;
    root->SetActive(false);
    // The content starts hidden and is shown by the listener that the page adds to the matching
    // tab toggle.
    rt->gameObject()->SetActive(false);
    return tab;
}

// Builds one row of the parts list. It serves both for the hidden prototype and, through the
// factory of the parts tab, for the rows made at run time, so a change here reaches both. Joining
// a toggle group is left to the caller.
WeaponPartButtonUI* BuildPartButton(Transform* parent) {
    // Declared ahead of the first object and alive until the function returns, so the whole button
    // is put together within this scope. Parts added later belong below it.
    BuildScope scope;
    Image* plate = Panel("PartButton", parent, At({0.5f, 1}, {0, 0}, {540, 56}), Palette::PanelLight);
    auto* button = plate->gameObject()->AddComponent<WeaponPartButtonUI>();
    auto* toggle = plate->gameObject()->AddComponent<Toggle>();
    toggle->targetGraphic = Body(plate);
    // The negative margin makes the highlight larger than its plate: 4 on each side turns 540 by
    // 56 into 548 by 64. As first sibling it is drawn below the plate's other children, which
    // leaves the name and the pips readable.
    Image* selection = Panel("Selection", plate->transform(), Fill(-4), Palette::Accent, false);
    selection->raycastTarget = false;
    selection->transform()->SetAsFirstSibling();
    selection->gameObject()->SetActive(false);
    // The toggle gets no graphic of its own here, unlike a tab. Showing the highlight is therefore
    // up to the button component, which receives the object in this field.
    button->selection = selection->gameObject();
    button->toggle = toggle;
    button->partName = Label("Name", plate->transform(), {{0, 0}, {0.5f, 1}, {0, 0.5f}, {20, 0}, {0, 0}}, "",
                             24, Palette::Text, TextAnchor::MiddleLeft, FontStyle::Bold);
    // Pips are placed from the right edge, 44 apart and 36 wide, which leaves gaps of 8: pip 0 is
    // at -230, pip 1 at -186, pip 2 at -142. upgradeLevelImgs needs at least kPips entries, and
    // raising kPips moves the row's end towards the right edge.
    for (int i = 0; i < WeaponPartButtonUI::kPips; ++i) {
        Image* pip = Panel("Pip" + std::to_string(i), plate->transform(),
                           At({1, 0.5f}, {-230 + 44 * float(i), 0}, {36, 16}), Palette::BarBack, false);
        pip->raycastTarget = false;
        button->upgradeLevelImgs[size_t(i)] = pip;
    }
    Image* glow = Panel("Glow", plate->transform(), Fill(-5), Color(0.3f, 1, 0.4f, 0.55f), false);
    glow->raycastTarget = false;
    glow->gameObject()->SetActive(false);
    button->upgradeAvailableGlow = glow->gameObject();
    // The same colour the pips were created with, so a row that has not been filled in yet looks
    // like one without upgrades.
    button->noUpgradeColor = Palette::BarBack;
    button->completeColor = Palette::Accent;
    button->availableColor = Color(0.35f, 1, 0.45f, 1);
    toggle->onValueChanged.Add(button, &WeaponPartButtonUI::OnTap);
    return button;
}

// Stacks a tier line, the list of parts, one of three panels and the upgrade button. The part rows
// are made later through the factory set here, so this function creates just a prototype and the
// group that rows will join.
WeaponPartManagerUI* BuildPartsTab(Transform* parent, WeaponUpgradeScreen* page, WeaponStatsPanelUI* stats) {
    RectTransform* rt = Rect("PartsTab", parent, Fill());
    auto* tab = rt->gameObject()->AddComponent<WeaponPartManagerUI>();
    tab->weaponUpgradeScreen = page;
    tab->statsInfoPanel = stats;
    tab->tierCounter = Label("Tier", rt, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -30}, {-48, 40}}, "", 26,
                             Palette::Accent, TextAnchor::MiddleLeft, FontStyle::Bold);
    RectTransform* list = Rect("Parts", rt, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -64}, {-24, 300}});
    auto* layout = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    layout->spacing = 4;
    // The layout only positions the rows and leaves them at 540 by 56. Five rows with gaps of 4
    // take 5 * 56 + 4 * 4 = 296 of the list's 300; a sixth would run out of the rectangle, which
    // has neither mask nor scrolling.
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    layout->childAlignment = TextAnchor::UpperCenter;
    auto* group = list->gameObject()->AddComponent<ToggleGroup>();
    // Allows a state with no part chosen, which is what the panel with the text "Choose a part to
    // upgrade it" is for.
    group->allowSwitchOff = true;
    WeaponPartButtonUI* proto = BuildPartButton(list);
    // The prototype is a child of the list, so it must be inactive or it would appear as an empty
    // first row. It also stays outside the toggle group, which is joined just by rows from the
    // factory.
    proto->gameObject()->SetActive(false);
    tab->partButtonProto = proto;
    // The factory outlives this function, so it holds the group as a Ref and tests it. If the
    // group is gone, the row is still built and returned, but it no longer excludes the others.
    tab->partButtonFactory = [group = Ref<ToggleGroup>(group)](Transform* at) {
        WeaponPartButtonUI* button = BuildPartButton(at);
        if (group) button->toggle->SetGroup(group.get());
        return button;
    };

    // Three panels share this one place and cover each other: the hint, the tier step and the
    // chosen part. None is switched off here, so the tab component has to leave just one of them
    // active before the tab is seen.
    const Place panelPlace{{0, 0}, {1, 0}, {0.5f, 0}, {0, 196}, {-48, 210}};
    Image* info = Panel("UpgradeInfoPanel", rt, panelPlace, Palette::PanelLight);
    Paragraph(
        "Text", info->transform(), Fill(20),
        "Choose a part to upgrade it. When every part has finished its tier, the tier itself can be raised.",
        24, TextAnchor::MiddleCenter);
    tab->UpgradeInfoPanel = info->gameObject();

    Image* tierPanel = Panel("UpgradeTierPanel", rt, panelPlace, Palette::PanelLight);
    Transform* tp = tierPanel->transform();
    // The tier panel is split into halves: fields at 0.25 of the width hold the present stars,
    // tier icon and tier name, and their Post twins at 0.75 hold the result, with the arrow
    // between them. The icons have no sprite until the tab component assigns one.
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
    // BuildItemView takes no placement, so the anchors are set afterwards. Equal minimum and
    // maximum pin the view to a point, 30% across the panel's lower edge, to the left of the
    // button that spends the price.
    ItemUI* tierPrice = BuildItemView(tp, "TierPrice");
    RT(tierPrice)->SetAnchorMin({0.3f, 0});
    RT(tierPrice)->SetAnchorMax({0.3f, 0});
    RT(tierPrice)->SetAnchoredPosition({0, 50});
    tab->upgradeTierPrice = tierPrice;
    ButtonParts tierButton =
        MakeButton("UpgradeTier", tp, At({0.72f, 0}, {0, 50}, {260, 72}), "UPGRADE TIER", Palette::CallToAction, 24);
    tierButton.label->color = Palette::Ink;
    // Bound to the parts tab's method, not to the page's method of the same name.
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
    // Shares its row with the level text, starting at 300 where that starts at 180. When both are
    // visible, the level has to fit into those 120 units.
    Text* finished = Label("PartMaxLevel", pp, {{0, 0}, {1, 0}, {0, 0}, {300, 70}, {-320, 50}},
                           "TIER COMPLETE", 26, Palette::Amber, TextAnchor::MiddleLeft, FontStyle::Bold);
    // The GameObject is stored instead of the Text because the wording is fixed and there is just
    // its visibility to change.
    tab->partMaxLevel = finished->gameObject();
    ButtonParts mod = MakeButton("ModSlot", pp, At({1, 0}, {-60, 60}, {80, 70}), "MOD", Palette::Button, 20);
    mod.button->onClick.Add(tab, &WeaponPartManagerUI::ModSlotPressed);
    tab->UpgradePartPanel = partPanel->gameObject();
    tab->partSprites = WeaponPageArt::PartSprites();

    tab->upgradeButton = BuildUpgradeButton(rt, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 90}, {-48, 140}});
    tab->upgradeButton->gameObject()->SetActive(false);
    rt->gameObject()->SetActive(false);
    return tab;
}

// Called twice, for the weapon page's rank tab and for the workshop, so each owner has its own
// popup and its own state. A change to the layout shows in both places.
MergeConfirmPopup* BuildMergeConfirmPopup(Transform* parent) {
    GameObject* root = nullptr;
    Image* panel = Modal("MergeConfirmPopup", parent, {1200, 820}, root);
    auto* popup = root->AddComponent<MergeConfirmPopup>();
    Transform* t = panel->transform();
    Label("Title", t, At({0.5f, 1}, {0, -46}, {1100, 56}), "RANK UP", 40, Palette::Accent,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    // Adds a card as a picture: renamed, moved, scaled and made deaf to taps. It uses the Button
    // without a test, so BuildWeaponCard must keep one on the card's own object. Scale 0.95 sets
    // the weapon being raised apart from the two materials at 0.55.
    auto card = [&](const char* name, Vector2 at, float scale) {
        WeaponCard* c = BuildWeaponCard(t);
        c->gameObject()->name = name;
        RT(c)->SetAnchoredPosition(at);
        c->transform()->SetLocalScale(Vector3(scale, scale, 1));
        c->GetComponent<Button>()->SetInteractable(false);
        return c;
    };
    popup->mainSelectedWeaponPop = card("Main", {-360, 20}, 0.95f);
    popup->secondWeaponCardPop = card("Material1", {170, -150}, 0.55f);
    popup->thirdWeaponCardPop = card("Material2", {370, -150}, 0.55f);
    Label("Materials", t, At({0.5f, 0.5f}, {270, -10}, {400, 40}), "MATERIALS", 24, kCaption,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    // Three texts with equal top, height and line spacing form a small table: these captions, the
    // figures before and the figures after. Whatever fills statsFrom and statsTo must write three
    // lines in this order: power, level cap, multiplier.
    Label("Captions", t, At({0.5f, 0.5f}, {60, 120}, {220, 160}), "POWER\nLEVEL CAP\nMULTIPLIER", 26,
          kCaption, TextAnchor::UpperLeft, FontStyle::Bold)
        ->lineSpacing = 1.2f;
    popup->statsFrom = Label("From", t, At({0.5f, 0.5f}, {250, 120}, {140, 160}), "", 28, Palette::Text,
                             TextAnchor::UpperRight, FontStyle::Bold);
    popup->statsFrom->lineSpacing = 1.2f;
    Label("Arrow", t, At({0.5f, 0.5f}, {350, 120}, {60, 60}), ">", 40, Palette::Accent,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    popup->statsTo = Label("To", t, At({0.5f, 0.5f}, {460, 120}, {140, 160}), "", 28, Palette::Amber,
                           TextAnchor::UpperRight, FontStyle::Bold);
    popup->statsTo->lineSpacing = 1.2f;
    popup->starsRank = Icon(t, At({0.5f, 0.5f}, {350, 250}, {200, 36}), nullptr);
    popup->tierRank = Icon(t, At({0.5f, 0.5f}, {500, 250}, {48, 48}), nullptr);
    ButtonParts confirm =
        MakeButton("Confirm", t, At({0.5f, 0}, {360, 70}, {300, 84}), "CONFIRM", Palette::CallToAction);
    confirm.label->color = Palette::Ink;
    // CONFIRM is bound to OnTap alone. Closing the popup after a confirmed merge is therefore not
    // arranged here, whereas CANCEL is bound straight to Close.
    confirm.button->onClick.Add(popup, &MergeConfirmPopup::OnTap);
    ButtonParts cancel = MakeButton("Cancel", t, At({0.5f, 0}, {-360, 70}, {300, 72}), "CANCEL");
    cancel.button->onClick.Add(static_cast<PopupBase*>(popup), &PopupBase::Close);
    root->SetActive(false);
    return popup;
}

// Puts two material slots and the upgrade button into the tab, and the weapon picker and the merge
// confirmation under popups, so that those two can cover the whole page and do not disappear with
// the tab's content.
WeaponRankManagerUI* BuildRankTab(Transform* parent, WeaponUpgradeScreen* page, WeaponStatsPanelUI* stats,
                                  Transform* popups) {
    RectTransform* rt = Rect("RankTab", parent, Fill());
    auto* tab = rt->gameObject()->AddComponent<WeaponRankManagerUI>();
    tab->weaponUpgradeScreen = page;
    tab->statsInfoPanel = stats;
    Caption(rt, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -30}, {-48, 40}}, "WEAPON RANK", 26);
    tab->helpLine = Paragraph("HelpLine", rt, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -100}, {-48, 70}},
                              "Tap a slot to choose a weapon to merge into this one.", 24);
    tab->notCraftable = Fit(Label("NotCraftable", rt, {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 60}, {-48, 120}},
                                  "", 28, Palette::Amber, TextAnchor::MiddleCenter, FontStyle::Bold));
    // Material slots keep their cards tappable, unlike the cards in the confirmation popup, since
    // the help line asks for a tap on a slot. The anchors move to the top centre of the column,
    // which makes x = -130 and 130 symmetrical about its middle.
    auto slot = [&](const char* name, float x) {
        WeaponCard* c = BuildWeaponCard(rt);
        c->gameObject()->name = name;
        RT(c)->SetAnchorMin({0.5f, 1});
        RT(c)->SetAnchorMax({0.5f, 1});
        RT(c)->SetAnchoredPosition({x, -310});
        c->transform()->SetLocalScale(Vector3(0.78f, 0.78f, 1));
        // Both slots start hidden, so a slot is not seen before the rank tab has decided that it
        // is needed.
        c->gameObject()->SetActive(false);
        return c;
    };
    tab->secondWeaponCard = slot("Material1", -130);
    tab->thirdWeaponCard = slot("Material2", 130);
    tab->upgradeButton = BuildUpgradeButton(rt, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 90}, {-48, 140}});
    tab->upgradeButton->gameObject()->SetActive(false);
    tab->weaponPicker = BuildWeaponPicker(popups);
    tab->mergeConfirmPopup = BuildMergeConfirmPopup(popups);
    rt->gameObject()->SetActive(false);
    return tab;
}

// Draws one mod and is used in the equipment slots, the inventory entries and the upgrade popup.
// The shape icon stays 64 by 64 whatever the size of p, and p must be large enough for it: the
// smallest use is an inventory entry, 110 less 6 on each side, so 98.
ModUI* BuildModView(Transform* parent, const Place& p) {
    Image* plate = Panel("ModUI", parent, p, Color(0.07f, 0.09f, 0.12f, 1), false);
    // All graphics of this view ignore taps. It covers nearly the whole face of a slot or an
    // inventory entry, and the Toggle on the plate below it has to receive the tap.
    plate->raycastTarget = false;
    auto* view = plate->gameObject()->AddComponent<ModUI>();
    view->Shape =
        Icon(plate->transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 8}, {64, 64}}, nullptr);
    view->Shape->raycastTarget = false;
    view->Stars = Icon(plate->transform(), {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 4}, {84, 16}}, nullptr);
    view->Stars->raycastTarget = false;
    view->set = Label("Set", plate->transform(), {{0, 1}, {0, 1}, {0, 1}, {6, -4}, {50, 26}}, "", 18,
                      Palette::Amber, TextAnchor::UpperLeft, FontStyle::Bold);
    view->Level = Label("Level", plate->transform(), {{1, 1}, {1, 1}, {1, 1}, {-6, -4}, {70, 26}}, "", 16,
                        Palette::Text, TextAnchor::UpperRight);
    view->set->raycastTarget = view->Level->raycastTarget = false;
    return view;
}

// Holds three alternatives on one plate: the figures with two buttons, a "select" text and a "no
// mod" text. The captions of the buttons are parameters and no click handler is bound here, so
// each caller must bind ButtonA and ButtonB to what its captions promise.
ModInfoPanelUI* BuildModInfoPanel(const std::string& name, Transform* parent, const Place& p,
                                  const char* buttonA, const char* buttonB) {
    Image* panel = Panel(name, parent, p, Palette::PanelLight);
    auto* info = panel->gameObject()->AddComponent<ModInfoPanelUI>();
    RectTransform* body = Rect("ModInfo", panel->transform(), Fill());
    Transform* t = body;
    info->modInfo = body->gameObject();
    info->primaryStat = Label("Primary", t, {{0, 1}, {1, 1}, {0, 1}, {16, -10}, {-32, 34}}, "", 24,
                              Palette::Text, TextAnchor::MiddleLeft, FontStyle::Bold);
    // Names on the left 60% and values on the right 40% are separate texts of equal top, height
    // and font size, so line n of one belongs to line n of the other.
    info->secondaryStat = Label("Secondary", t, {{0, 1}, {0.6f, 1}, {0, 1}, {16, -48}, {-16, 100}}, "", 20,
                                kCaption, TextAnchor::UpperLeft);
    info->secondaryValues = Label("SecondaryValues", t, {{0.6f, 1}, {1, 1}, {0, 1}, {0, -48}, {-16, 100}}, "",
                                  20, Palette::Text, TextAnchor::UpperRight);
    info->setBonus = Label("SetBonus", t, {{0, 0}, {1, 0}, {0, 0}, {16, 64}, {-32, 30}}, "", 20,
                           Palette::Text, TextAnchor::MiddleLeft);
    ButtonParts a = MakeButton("ButtonA", t, At({0.3f, 0}, {0, 28}, {200, 48}), buttonA, Palette::Button, 20);
    ButtonParts b = MakeButton("ButtonB", t, At({0.75f, 0}, {0, 28}, {200, 48}), buttonB, Palette::CallToAction, 20);
    b.label->color = Palette::Ink;
    info->ButtonA = a.button;
    info->ButtonB = b.button;
    info->NoSelectionText = Label("NoSelection", panel->transform(), Fill(16), "SELECT A MOD", 24, kCaption,
                                  TextAnchor::MiddleCenter, FontStyle::Bold)
                                ->gameObject();
    info->NoModText = Label("NoMod", panel->transform(), Fill(16), "NO MOD FITTED", 24, kCaption,
                            TextAnchor::MiddleCenter, FontStyle::Bold)
                          ->gameObject();
    // Comes last on purpose: by now the body and both texts are stored in their fields, so the
    // method finds them all set when it chooses the first state.
    info->ShowNoSelection();
    return info;
}

// Builds one entry of the mod inventory, both for the hidden prototype and for the inventory's
// factory. Here the toggle does get its highlight as graphic, so selection shows without further
// code. The entry is not put into a toggle group by this function.
InventoryModUI* BuildInventoryEntry(Transform* parent) {
    BuildScope scope;
    Image* plate = Panel("InventoryMod", parent, At({0.5f, 0.5f}, {0, 0}, {110, 110}), Palette::PanelLight);
    auto* toggle = plate->gameObject()->AddComponent<Toggle>();
    toggle->targetGraphic = Body(plate);
    Image* on = Panel("On", plate->transform(), Fill(-4), Palette::Accent, false);
    on->raycastTarget = false;
    on->transform()->SetAsFirstSibling();
    toggle->graphic = on;
    auto* entry = plate->gameObject()->AddComponent<InventoryModUI>();
    entry->ModUI = BuildModView(plate->transform(), Fill(6));
    return entry;
}

// Made once for each mods tab and shared by its two users, the equipped-mod side and the inventory
// side. It therefore depends on being told which mod to show each time it is opened, rather than
// on who opened it.
UpgradeModPopupUI* BuildUpgradeModPopup(Transform* parent) {
    GameObject* root = nullptr;
    Image* panel = Modal("UpgradeModPopup", parent, {760, 620}, root);
    auto* popup = root->AddComponent<UpgradeModPopupUI>();
    Transform* t = panel->transform();
    Label("Title", t, At({0.5f, 1}, {0, -44}, {700, 50}), "UPGRADE MOD", 36, Palette::Accent,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    popup->modUI = BuildModView(t, At({0, 1}, {110, -170}, {150, 150}));
    popup->primaryStat = Label("Primary", t, {{0, 1}, {1, 1}, {0, 1}, {210, -110}, {-240, 40}}, "", 26,
                               Palette::Text, TextAnchor::MiddleLeft, FontStyle::Bold);
    popup->setBonus = Label("SetBonus", t, {{0, 1}, {1, 1}, {0, 1}, {210, -160}, {-240, 70}}, "", 22,
                            Palette::Text, TextAnchor::UpperLeft);
    popup->secondaryStat = Label("Secondary", t, {{0, 1}, {0.6f, 1}, {0, 1}, {40, -270}, {-40, 150}}, "", 22,
                                 kCaption, TextAnchor::UpperLeft);
    popup->secondaryValues = Label("SecondaryValues", t, {{0.6f, 1}, {1, 1}, {0, 1}, {0, -270}, {-40, 150}},
                                   "", 22, Palette::Text, TextAnchor::UpperRight);
    ItemUI* cost = BuildItemView(t, "UpgradeCost");
    RT(cost)->SetAnchorMin({0.5f, 0});
    RT(cost)->SetAnchorMax({0.5f, 0});
    RT(cost)->SetAnchoredPosition({-180, 80});
    popup->upgradeCost = cost;
    ButtonParts up = MakeButton("Upgrade", t, At({0.5f, 0}, {120, 70}, {260, 76}), "UPGRADE", Palette::CallToAction);
    up.label->color = Palette::Ink;
    up.button->onClick.Add(popup, &UpgradeModPopupUI::Upgrade);
    popup->UpgradeButton = up.button;
    ButtonParts close = MakeButton("Close", t, At({1, 1}, {-50, -44}, {64, 56}), "X");
    close.button->onClick.Add(popup, &UpgradeModPopupUI::Close);
    root->SetActive(false);
    return popup;
}

// Splits mod handling over two parents: slots and the equipped mod's panel go into the tab, while
// the inventory strip goes under centre, across the model. Both halves hold the same stats panel
// and the same upgrade popup, and point at each other through Inventory and modManager.
ModEquipmentUI* BuildModsTab(Transform* parent, Transform* centre, WeaponUpgradeScreen* page,
                             WeaponStatsPanelUI* stats, Transform* popups) {
    RectTransform* rt = Rect("ModsTab", parent, Fill());
    auto* mods = rt->gameObject()->AddComponent<ModEquipmentUI>();
    mods->statsInfo = stats;
    Caption(rt, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -30}, {-48, 40}}, "MODS", 26);

    RectTransform* slots = Rect("SlotsPanel", rt, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -64}, {-24, 310}});
    mods->SlotsPanel = slots;
    auto* slotGroup = slots->gameObject()->AddComponent<ToggleGroup>();
    // No slot has to be selected, so tapping the lit slot may clear the selection.
    slotGroup->allowSwitchOff = true;
    mods->SlotsGroup = slotGroup;
    for (int i = 0; i < ModEquipmentUI::kSlots; ++i) {
        // The loop index is at once the ModShape value, the grid position and the index in
        // modSlots. Code that looks up a slot by its shape relies on this, so the enum's first
        // kSlots values must stay consecutive from 0.
        const auto shape = static_cast<ModShape>(i);
        // Declared inside the loop body, so each slot has a scope of its own that ends with its
        // iteration.
        BuildScope scope;
        // Three slots to a row: i % 3 gives the column and the integer division i / 3 the row.
        // Slot 4 lands in column 1, row 1, so its anchor is 0.18 + 0.32 = 0.5 across and it sits
        // at -75 - 150 = -225. Two rows fit the 310-high panel; a third would be centred at -375,
        // below it.
        Image* plate = Panel(std::string("Slot_") + std::string(EnumName(shape)), slots,
                             At({0.18f + 0.32f * float(i % 3), 1}, {0, -75 - 150 * float(i / 3)}, {140, 140}),
                             Palette::PanelLight);
        auto* toggle = plate->gameObject()->AddComponent<Toggle>();
        toggle->targetGraphic = Body(plate);
        Image* on = Panel("On", plate->transform(), Fill(-5), Palette::Accent, false);
        on->raycastTarget = false;
        on->transform()->SetAsFirstSibling();
        toggle->graphic = on;
        toggle->SetGroup(slotGroup);
        auto* slot = plate->gameObject()->AddComponent<ModSlotUI>();
        slot->SlotShape = shape;
        slot->modManager = mods;
        Image* empty =
            Icon(plate->transform(), At({0.5f, 0.5f}, {0, 6}, {70, 70}), SpriteManager::GetModSprite(shape));
        // A faint outline of the shape that belongs here, at 18% opacity. It is created before the
        // mod view, so a fitted mod is drawn over it and the outline shows when the slot is empty.
        empty->color = Color(1, 1, 1, 0.18f);
        empty->raycastTarget = false;
        slot->ModUI = BuildModView(plate->transform(), Fill(8));
        Image* marker = Panel("EquipAvailable", plate->transform(), At({1, 1}, {-14, -14}, {22, 22}),
                              Color(0.35f, 1, 0.45f, 1), false);
        marker->raycastTarget = false;
        marker->gameObject()->SetActive(false);
        slot->EquipAvailable = marker->gameObject();
        mods->modSlots[size_t(i)] = slot;
    }
    mods->sets = Label("Sets", rt, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -400}, {-48, 40}}, "", 22, Palette::Text,
                       TextAnchor::MiddleLeft, FontStyle::Bold);
    // The panel is given a height of 0 and, with the mask added below, shows nothing until
    // something raises its height. The top of the panel is fixed at -430, under the line that
    // names the sets.
    mods->EquippedModPanel = BuildModInfoPanel(
        "EquippedModPanel", rt, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -430}, {-48, 0}}, "REMOVE", "UPGRADE");
    mods->EquippedModPanel->ButtonA->onClick.Add(mods, &ModEquipmentUI::OnRemovePressed);
    mods->EquippedModPanel->ButtonB->onClick.Add(mods, &ModEquipmentUI::OnUpgradeEquippedModPressed);
    // With the pivot on the top edge, a change of height moves the lower edge and the panel
    // unrolls downwards. A centred pivot would make it grow up over the sets line as well.
    dynamic_cast<RectTransform*>(mods->EquippedModPanel->transform())->SetPivot({0.5f, 1});
    // Clips the contents to the current height. Without it the figures and buttons would be
    // visible even at height 0, because children are not cut off by their parent's rectangle
    // alone.
    mods->EquippedModPanel->gameObject()->AddComponent<RectMask2D>();
    ButtonParts close = MakeButton("CloseModManagement", rt, At({0.5f, 0}, {0, 60}, {300, 72}), "DONE");
    close.button->onClick.Add(mods, &ModEquipmentUI::Close);
    mods->closeModManagementButton = close.image->gameObject();
    close.image->gameObject()->SetActive(false);

    // Mod management: the inventory strip across the bottom of the model's stage.
    Image* invPanel =
        Panel("ModInventory", centre, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {-20, 330}}, Palette::Panel);
    // This strip hangs under centre and not under the tab, so switching off the tab's content does
    // not hide it. That is why the page's handler for the mods tab also calls Close on the mods
    // component when the tab is left.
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
    // Cells match the 110 by 110 entries. The number of columns follows from the width: with 10 of
    // spacing and 10 of padding on each side, a view 500 wide holds 4 columns, which need 490, as
    // a fifth would need 610.
    grid->cellSize = Vector2(110, 110);
    grid->spacing = Vector2(10, 10);
    grid->padding.left = grid->padding.right = grid->padding.top = grid->padding.bottom = 10;
    content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = content;
    scroll->horizontal = false;
    auto* entries = content->gameObject()->AddComponent<ToggleGroup>();
    // Lets the inventory have no selected entry, which the info panel answers with its "SELECT A
    // MOD" text.
    entries->allowSwitchOff = true;
    inventory->SlotsGroup = entries;
    inventory->modManager = mods;
    inventory->statsInfo = stats;
    InventoryModUI* proto = BuildInventoryEntry(content);
    proto->gameObject()->SetActive(false);
    inventory->ModUIproto = proto;
    // Unlike the factory for part rows, this one does not set a toggle group. The group is passed
    // separately in SlotsGroup, so joining it is left to the user of the factory.
    inventory->entryFactory = [](Transform* at) { return BuildInventoryEntry(at); };
    // The same panel type as for the equipped mod, but with FIT in place of REMOVE. ButtonA and
    // ButtonB thus mean different actions in the two panels, and the handlers below belong to the
    // inventory and not to the mods component.
    inventory->InventoryModPanel =
        BuildModInfoPanel("InventoryModPanel", invPanel->transform(),
                          {{0.58f, 0}, {1, 1}, {0.5f, 0.5f}, {0, -20}, {-20, -70}}, "FIT", "UPGRADE");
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

    // One popup for both sides: the equipped mod and the inventory mod are upgraded through the
    // same object. It has to be assigned to both components, or the UPGRADE button of one side
    // would have no popup to open.
    auto* upgrade = BuildUpgradeModPopup(popups);
    mods->upgradeModPopup = upgrade;
    inventory->upgradeModPopup = upgrade;
    rt->gameObject()->SetActive(false);
    (void)page;
    return mods;
}

// Shown after an upgrade, with the weapon's card, the collection figure and a reward. The card is
// for display, so its Button is disabled, and the texts and the reward stay blank until the popup
// component fills them.
WeaponUpgradeCompletePopup* BuildCompletePopup(Transform* parent) {
    GameObject* root = nullptr;
    Image* panel = Modal("WeaponUpgradeComplete", parent, {760, 760}, root);
    auto* popup = root->AddComponent<WeaponUpgradeCompletePopup>();
    Transform* t = panel->transform();
    Label("Title", t, At({0.5f, 1}, {0, -50}, {700, 56}), "UPGRADE COMPLETE", 40, Palette::Accent,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    WeaponCard* card = BuildWeaponCard(t);
    RT(card)->SetAnchoredPosition({-150, 40});
    card->transform()->SetLocalScale(Vector3(0.9f, 0.9f, 1));
    card->GetComponent<Button>()->SetInteractable(false);
    popup->weaponCard = card;
    Label("CollectionCaption", t, At({0.5f, 0.5f}, {190, 150}, {300, 40}), "COLLECTION", 24, kCaption,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    popup->collectionValue = Label("Collection", t, At({0.5f, 0.5f}, {190, 100}, {300, 60}), "", 44,
                                   Palette::Amber, TextAnchor::MiddleCenter, FontStyle::Bold);
    ItemUI* reward = BuildItemView(t, "Reward");
    RT(reward)->SetAnchoredPosition({190, -40});
    popup->rewardUI = reward;
    ButtonParts close = MakeButton("Close", t, At({0.5f, 0}, {0, 70}, {280, 76}), "CLOSE");
    close.button->onClick.Add(popup, &WeaponUpgradeCompletePopup::Close);
    root->SetActive(false);
    return popup;
}

// Assembles the page in dependency order: the stage for the model, the left column with the stats
// panel, the middle rectangle, then the tabs, which need the stats panel and the middle, and
// finally the popups, which have to be drawn above all of these.
WeaponUpgradeScreen* BuildWeaponPage(Transform* screens, UI& ui) {
    RectTransform* rt = nullptr;
    auto* page = OpenFrame<WeaponUpgradeScreen>("WeaponUpgradeScreen", screens, "WEAPON", rt);

    // The model's stage, far from the hub: the preview camera sees only the bay.
    GameObject* stage = GameObject::Create("WeaponUpgradeStage");
    // The stage is created without a parent, outside the page's UI tree. Switching the page off
    // therefore does not switch the stage off, and page->Scene is the handle through which that
    // has to be done.
    page->Scene = stage->transform();
    // The flag asks for the locked look: false here and true on the next line. This is the reverse
    // of the page's SetBackdrop, whose parameter is true for unlocked. Both backdrops stand in the
    // same stage, so one has to be inactive at any time.
    page->UnlockedScene = ArmoryModels::BuildStageBackdrop(stage->transform(), false);
    page->LockedScene = ArmoryModels::BuildStageBackdrop(stage->transform(), true);
    page->LockedScene->SetActive(false);

    // Left column: the card, the stats panel.
    WeaponCard* card = BuildWeaponCard(rt);
    RT(card)->SetAnchorMin({0, 1});
    RT(card)->SetAnchorMax({0, 1});
    RT(card)->SetAnchoredPosition({170, -290});
    card->transform()->SetLocalScale(Vector3(0.85f, 0.85f, 1));
    // The card shows the page's own weapon, so a tap on it has nowhere to lead.
    card->GetComponent<Button>()->SetInteractable(false);
    page->weaponInfo = card;
    ButtonParts power =
        MakeButton("HelpPower", rt, At({0, 1}, {380, -160}, {56, 48}), "?", Palette::Button, 26);
    power.button->onClick.Add(page, &WeaponUpgradeScreen::HelpPower);
    ButtonParts damage =
        MakeButton("HelpDamageType", rt, At({0, 1}, {380, -220}, {56, 48}), "i", Palette::Button, 26);
    damage.button->onClick.Add(page, &WeaponUpgradeScreen::HelpDamageType);
    // The panel ends 24 + 500 = 524 from the left. The Stage rectangle below leaves 1160 / 2 - 50
    // = 530 on the left and 630 on the right, where the tabs take 600 plus a margin of 24.
    // Widening a column means changing those numbers too. The height is the page's less 500, and
    // the figures reach 536 down, so they need a page at least 1036 high.
    WeaponStatsPanelUI* stats = BuildStatsPanel(rt, {{0, 0}, {0, 1}, {0, 0}, {24, 24}, {500, -500}});
    // The panel starts hidden because it belongs to the tabs: each has a reference to it, and the
    // mods tab's listener below shows and hides it directly.
    stats->gameObject()->SetActive(false);
    page->statsInfoPanel = stats;

    // The middle: what sits over the model's stage.
    RectTransform* centre = Rect("Stage", rt, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-50, -60}, {-1160, -160}});
    ButtonParts shards = MakeButton("AddShards", centre, At({0.5f, 1}, {0, -30}, {260, 56}), "+50 SHARDS",
                                    Palette::Button, 22);
    shards.button->onClick.Add(page, &WeaponUpgradeScreen::AddShards);
    page->AddShardsButton = shards.image->gameObject();
    // UNLOCK, the locked text and NEXT are all placed at the same spot, 80 above the lower edge,
    // so at most one of them may be active at a time.
    ButtonParts unlock =
        MakeButton("Unlock", centre, At({0.5f, 0}, {0, 80}, {320, 84}), "UNLOCK", Palette::CallToAction);
    unlock.label->color = Palette::Ink;
    unlock.button->onClick.Add(page, &WeaponUpgradeScreen::Unlock);
    page->unlockButton = unlock.button;
    page->lockedText = Label("Locked", centre, At({0.5f, 0}, {0, 80}, {600, 60}), "KEEP PLAYING TO UNLOCK",
                             30, Palette::Amber, TextAnchor::MiddleCenter, FontStyle::Bold);
    // Turns the text itself into a button. That works as long as the label accepts raycasts, so it
    // must not get the raycastTarget = false that plain texts receive elsewhere.
    auto* lockedButton = page->lockedText->gameObject()->AddComponent<Button>();
    lockedButton->onClick.Add(page, &WeaponUpgradeScreen::hack_keep_playing_to_unclock);
    ButtonParts next =
        MakeButton("UnlockNext", centre, At({0.5f, 0}, {0, 80}, {320, 84}), "NEXT", Palette::CallToAction);
    next.label->color = Palette::Ink;
    next.button->onClick.Add(page, &WeaponUpgradeScreen::UnlockNext);
    page->unlockNext = next.button;
    // Nothing over the stage is visible at first. Which of these appears depends on the weapon,
    // which is not known until the page is given one.
    for (GameObject* go : {shards.image->gameObject(), unlock.image->gameObject(),
                           page->lockedText->gameObject(), next.image->gameObject()})
        go->SetActive(false);

    // Right column: the tabs and their contents.
    Image* side = Panel("Tabs", rt, {{1, 0}, {1, 1}, {1, 0}, {-24, 24}, {600, -140}}, Palette::Panel);
    RectTransform* tabsRow =
        Rect("TabToggles", side->transform(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, -12}, {-24, 68}});
    // All four tabs join this group, which makes them exclusive. Unlike the other groups built
    // here, allowSwitchOff is left at its default.
    auto* group = tabsRow->gameObject()->AddComponent<ToggleGroup>();
    page->pagesToggleGroup = group;
    // The body leaves 92 free at the top: 12 of margin, the 68-high row of tabs and another 12
    // below it. Changing the row's height means changing this figure too.
    RectTransform* body = Rect("TabBody", side->transform(), {{0, 0}, {1, 1}, {0.5f, 0}, {0, 0}, {0, -92}});
    // Popups become direct children of the page. They are created after the column panels and so
    // are drawn above them, and they still disappear together with the page.
    Transform* popups = rt;

    page->weaponLevelManager = BuildLevelTab(body, page, stats, popups);
    page->weaponPartsManager = BuildPartsTab(body, page, stats);
    page->weaponRankManager = BuildRankTab(body, page, stats, popups);
    page->modManager = BuildModsTab(body, centre, page, stats, popups);

    // names and contents run in parallel, and the positions carry meaning: index 1 is treated as
    // the parts tab and index 3 as the mods tab in the loop, and 0 and 1 are stored as the level
    // and parts toggles after it. Reordering the tabs requires changing all of these.
    const char* names[] = {"LEVEL", "PARTS", "RANK", "MODS"};
    GameObject* contents[] = {page->weaponLevelManager->gameObject(), page->weaponPartsManager->gameObject(),
                              page->weaponRankManager->gameObject(), page->modManager->gameObject()};
    for (int i = 0; i < 4; ++i) {
        // Each tab takes a quarter of the row, less 8 for the gap. The second one spans 0.25 to
        // 0.5 of 576, so 144 less 8 gives a width of 136.
        Toggle* tab = Tab(std::string("Tab_") + names[i], tabsRow,
                          {{0.25f * float(i), 0}, {0.25f * float(i + 1), 1}, {0.5f, 0.5f}, {0, 0}, {-8, 0}},
                          names[i], group);
        page->tabToggles.emplace_back(tab);
        if (i == 1) {
            // The parts tab is the exception: its component receives the toggle's value through
            // ShowPage, and the loop does not switch its content itself. ShowPage must therefore
            // show the content for true and hide it for false.
            tab->onValueChanged.Add(page->weaponPartsManager.get(), &WeaponPartManagerUI::ShowPage);
            Image* dot = Panel("UpgradeAvailable", tab->transform(), At({1, 1}, {-12, -12}, {20, 20}),
                               Color(1, 0.3f, 0.25f, 1), false);
            dot->raycastTarget = false;
            dot->gameObject()->SetActive(false);
            page->upgradePartsAvailable = dot->gameObject();
        } else {
            // The listener can be called as long as the toggle exists, so it holds the content as
            // a Ref and skips it if it is gone. The toggle's value is passed straight on, which
            // handles both entering and leaving the tab.
            tab->onValueChanged.Add([content = Ref<GameObject>(contents[i])](bool on) {
                if (content) content->SetActive(on);
            });
        }
        if (i == 3) {
            // The mods tab previews its mods in the stats panel; leaving it leaves mod management.
            tab->onValueChanged.Add([mods = Ref<ModEquipmentUI>(page->modManager),
                                     panel = Ref<WeaponStatsPanelUI>(stats)](bool on) {
                if (panel) panel->gameObject()->SetActive(on);
                // This is the second listener on the mods toggle; the one above has already
                // switched the content. screenInitialized guards against a switch-off that arrives
                // before the mods screen was ever set up, in which case there is nothing to close.
                if (!on && mods && mods->screenInitialized) mods->Close();
            });
        }
    }
    page->levelToggle = page->tabToggles[0];
    page->partPageToggle = page->tabToggles[1];

    BuildDetailsPopup(rt, stats);
    page->upgradeComplete = BuildCompletePopup(rt);
    // The page registers itself, and callers may ignore the returned pointer. It is switched off
    // last, after all children and listeners are in place.
    ui.weaponUpgradeScreen = page;
    rt->gameObject()->SetActive(false);
    return page;
}

WeaponInfoPopup* BuildWeaponInfoPopup(Transform* parent, UI& ui) {
    GameObject* root = nullptr;
    Image* panel = Modal("WeaponInfoPopup", parent, {760, 560}, root);
    auto* popup = root->AddComponent<WeaponInfoPopup>();
    // The Button sits on root and not on the panel, so a tap beside the panel counts as well as
    // one on it. This matches the "TAP TO CONTINUE" line, and the popup has no other button.
    auto* tap = root->AddComponent<Button>();
    tap->onClick.Add(popup, &WeaponInfoPopup::OnTap);
    // Lets taps on the panel's background fall through to the Button on root.
    panel->raycastTarget = false;
    Transform* t = panel->transform();
    popup->weaponType = Label("Type", t, At({0.5f, 1}, {0, -40}, {700, 36}), "", 24, kCaption,
                              TextAnchor::MiddleCenter, FontStyle::Bold);
    popup->weaponName = Label("Name", t, At({0.5f, 1}, {0, -90}, {700, 56}), "", 42, Palette::Accent,
                              TextAnchor::MiddleCenter, FontStyle::Bold);
    popup->rankStars = Icon(t, At({0.5f, 1}, {0, -140}, {220, 36}), nullptr);
    // One row, two halves: the damage type with its name, the range with its word.
    popup->damageType = Icon(t, At({0.5f, 1}, {-300, -210}, {56, 56}), nullptr);
    popup->damageTypeLabel = Label("DamageType", t, At({0.5f, 1}, {-130, -210}, {260, 40}), "", 24, kCaption,
                                   TextAnchor::MiddleLeft);
    popup->rangeIcon = Icon(t, At({0.5f, 1}, {60, -210}, {48, 48}), nullptr);
    popup->range =
        Label("Range", t, At({0.5f, 1}, {226, -210}, {260, 40}), "", 24, kCaption, TextAnchor::MiddleLeft);
    popup->slot =
        Label("Slot", t, At({0.5f, 1}, {0, -270}, {600, 40}), "", 24, kCaption, TextAnchor::MiddleCenter);
    const char* captions[] = {"DAMAGE", "RPM", "MAGAZINE"};
    Ref<Text>* values[] = {&popup->statsDmg, &popup->statsRpm, &popup->statsMag};
    // captions and values run in parallel. The three columns are 230 apart and centred on the
    // popup: x is -230, 0 and 230.
    for (int i = 0; i < 3; ++i) {
        const float x = -230 + 230 * float(i);
        Label(std::string("Caption_") + captions[i], t, At({0.5f, 0}, {x, 170}, {200, 34}), captions[i], 22,
              kCaption, TextAnchor::MiddleCenter, FontStyle::Bold);
        *values[i] = Label(std::string("Value_") + captions[i], t, At({0.5f, 0}, {x, 120}, {200, 56}), "", 40,
                           Palette::Text, TextAnchor::MiddleCenter, FontStyle::Bold);
    }
    Label("TapToContinue", t, At({0.5f, 0}, {0, 40}, {600, 34}), "TAP TO CONTINUE", 20, kCaption,
          TextAnchor::MiddleCenter);
    ui.weaponInfoPopup = popup;
    root->SetActive(false);
    return popup;
}

WeaponUnlockedScreen* BuildWeaponUnlocked(Transform* screens, UI& ui) {
    RectTransform* rt = nullptr;
    auto* screen = OpenFrame<WeaponUnlockedScreen>("WeaponUnlockedScreen", screens, "WEAPON UNLOCKED", rt);
    // This screen has no model behind it, so it gets a shade of its own. The image goes on the
    // frame's root object and is therefore drawn behind the title bar and the Back button, which
    // are its children.
    rt->gameObject()->AddComponent<Image>()->color = Color(0.01f, 0.015f, 0.025f, 0.8f);
    screen->image = Icon(rt, At({0.5f, 0.5f}, {0, 60}, {640, 340}), nullptr);
    screen->weaponName = Label("Name", rt, At({0.5f, 0.5f}, {0, -180}, {1200, 80}), "", 56, Palette::Amber,
                               TextAnchor::MiddleCenter, FontStyle::Bold);
    ui.weaponUnlockedScreen = screen;
    rt->gameObject()->SetActive(false);
    return screen;
}

// A grid of weapon cards in a scroll view, scaled down to fit the given cell count across.
WeaponsList* BuildCardGrid(Transform* parent, const Place& p, int columns, float scale, bool across) {
    // Works in two modes. With across false, columns cards stand side by side and the list scrolls
    // vertically. With across true, all cards form a single row that scrolls sideways, and columns
    // is ignored; the workshop passes 0 for it.
    Image* view = Panel("Grid", parent, p, Color(0.03f, 0.04f, 0.06f, 0.7f), false);
    view->gameObject()->AddComponent<RectMask2D>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = Rect("Content", view->transform(),
                                  across ? Place{{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {0, 400}}
                                         : Place{{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
    // The whole content is scaled, so cell size, gaps and padding below are in unscaled units.
    // Four columns need 4 * 300 + 3 * 24 + 2 * 20 = 1312, which at 0.82 covers about 1076 on
    // screen.
    content->SetLocalScale(Vector3(scale, scale, 1));
    auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = Vector2(300, 400);
    grid->spacing = Vector2(24, 24);
    grid->padding.left = grid->padding.right = grid->padding.top = grid->padding.bottom = 20;
    grid->constraint =
        across ? GridLayoutGroup::Constraint::FixedRowCount : GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = across ? 1 : columns;
    grid->childAlignment = across ? TextAnchor::MiddleLeft : TextAnchor::UpperCenter;
    if (across) grid->startAxis = GridLayoutGroup::Axis::Vertical;
    auto* fit = content->gameObject()->AddComponent<ContentSizeFitter>();
    (across ? fit->horizontalFit : fit->verticalFit) = ContentSizeFitter::FitMode::PreferredSize;
    // In the vertical mode the content is pinned to a point at the top centre and starts with zero
    // width, so the width has to be fitted too. In the single-row mode the height is fixed at 400
    // and just the width grows with the cards.
    if (!across) fit->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = content;
    scroll->horizontal = across;
    scroll->vertical = !across;
    // Stops the list at its ends instead of letting it be dragged beyond them.
    scroll->movementType = ScrollRect::MovementType::Clamped;
    auto* list = view->gameObject()->AddComponent<WeaponsList>();
    WeaponCard* proto = BuildWeaponCard(content);
    // The prototype lies in the grid's content, so it has to be inactive or it would take up the
    // first cell.
    proto->gameObject()->SetActive(false);
    list->weaponCard = proto;
    // The factory calls a different builder from the one that made the prototype, so a card it
    // returns should not be assumed to be a finished copy of weaponCard.
    list->cardFactory = [](Transform* at) { return BuildWeaponCardShell(at); };
    return list;
}

// Takes no UI, because this screen is not registered there: the workshop builder stores the
// returned pointer in its own dismantleScreen field, and its DISMANTLE button is the way in.
DismantleScreen* BuildDismantle(Transform* screens) {
    RectTransform* rt = nullptr;
    auto* screen = OpenFrame<DismantleScreen>("DismantleScreen", screens, "DISMANTLE", rt);
    rt->gameObject()->AddComponent<Image>()->color = Color(0.01f, 0.015f, 0.025f, 0.82f);
    rt->GetComponent<Image>()->transform()->SetAsFirstSibling();
    // The grid starts at 24 and is 620 narrower than the page, so it ends 596 from the right edge.
    // The returns panel takes 560 plus a margin of 24, which leaves a gap of 12. The four columns,
    // about 1076 wide, therefore need a page about 1696 wide.
    screen->weaponList =
        BuildCardGrid(rt, {{0, 0}, {1, 1}, {0, 0.5f}, {24, -50}, {-620, -180}}, 4, 0.82f, false);
    Image* side = Panel("Returns", rt, {{1, 0}, {1, 1}, {1, 0.5f}, {-24, -50}, {560, -180}}, Palette::Panel);
    Label("Caption", side->transform(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, -36}, {-40, 44}}, "DISMANTLE RETURNS",
          28, Palette::Accent, TextAnchor::MiddleLeft, FontStyle::Bold);
    Paragraph("Help", side->transform(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, -120}, {-40, 100}},
              "Choose the one-star weapons to dismantle. Their resources come back to you.", 24);
    screen->dismantleResourcesList =
        BuildItemsList(side->transform(), {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 40}, {-40, 160}});
    ButtonParts go = MakeButton("Dismantle", side->transform(), At({0.5f, 0}, {0, 80}, {400, 90}),
                                "DISMANTLE", Palette::CallToAction, 32);
    go.label->color = Palette::Ink;
    go.button->onClick.Add(screen, &DismantleScreen::Dismantle);
    ButtonParts help =
        MakeButton("Help", side->transform(), At({1, 1}, {-50, -36}, {56, 48}), "?", Palette::Button, 26);
    help.button->onClick.Add(screen, &DismantleScreen::Help);
    // Centred at 35% of the page's width and not at 50%, because the returns panel occupies the
    // right side and the message belongs over the grid.
    screen->noWeaponLabel = Label("NoWeapon", rt, At({0.35f, 0.5f}, {0, 0}, {900, 60}), "NO ONE-STAR WEAPONS",
                                  36, kCaption, TextAnchor::MiddleCenter, FontStyle::Bold)
                                ->gameObject();
    rt->gameObject()->SetActive(false);
    return screen;
}

// Divides the page at 30% of its height: the chosen weapon and its materials above, filters and
// the card strip below. It also builds the dismantle screen and a merge confirmation of its own.
MergeScreen* BuildMerge(Transform* screens, UI& ui) {
    RectTransform* rt = nullptr;
    auto* screen = OpenFrame<MergeScreen>("MergeScreen", screens, "WORKSHOP", rt);

    GameObject* stage = GameObject::Create("MergeStage");
    // As on the weapon page, the stage is a separate object outside the UI tree, reached through
    // this field. One backdrop is enough here, so the returned object is not kept.
    screen->scene = stage->transform();
    ArmoryModels::BuildStageBackdrop(stage->transform(), false);

    // The top 70% belongs to the model; without one, a plain bay with a prompt.
    RectTransform* top = Rect("Top", rt, {{0, 0.3f}, {1, 1}, {0.5f, 0.5f}, {0, -60}, {0, -120}});
    // A nearly opaque plate over the model's area. It stays active while the header card and all
    // weapon cards are switched off below, so the screen starts in its "nothing chosen" state. As
    // first sibling it lies beneath the cards that are later shown in the same area.
    Image* empty = Panel("NoSelectionScene", top, Fill(), Color(0.03f, 0.045f, 0.06f, 0.92f), false);
    empty->raycastTarget = false;
    empty->transform()->SetAsFirstSibling();
    Label("Prompt", empty->transform(), At({0.5f, 0.5f}, {0, 0}, {900, 60}), "SELECT A WEAPON TO RANK UP", 34,
          Palette::Dim, TextAnchor::MiddleCenter, FontStyle::Bold);
    screen->noSelectionScene = empty->gameObject();
    Text* header = Label("ScreenHeader", rt, At({0, 1}, {640, -64}, {520, 50}), "MERGE WEAPONS FOR STARS", 26,
                         Palette::Dim, TextAnchor::MiddleLeft, FontStyle::Bold);
    screen->screenHeader = header->gameObject();
    // The header card: the chosen weapon's name and rank beside the title.
    Image* headerPlate =
        Panel("HeaderWeaponCard", rt, At({0, 1}, {820, -64}, {520, 72}), Palette::PanelLight);
    // A WeaponCard with just two fields set, the name and the stars. Code in WeaponCard that uses
    // any other field has to test it first, or it will fail on this card.
    auto* headerCard = headerPlate->gameObject()->AddComponent<WeaponCard>();
    headerCard->weaponName =
        Label("Name", headerPlate->transform(), {{0, 0}, {0.62f, 1}, {0, 0.5f}, {20, 0}, {0, 0}}, "", 28,
              Palette::Text, TextAnchor::MiddleLeft, FontStyle::Bold);
    headerCard->starsRank = Icon(headerPlate->transform(), At({1, 0.5f}, {-100, 0}, {170, 30}), nullptr);
    // The plate lies in the title row at the same height as the "MERGE WEAPONS FOR STARS" text and
    // overlaps it, so the two are alternatives; the text is the one visible at the start.
    headerPlate->gameObject()->SetActive(false);
    screen->headerWeaponCard = headerCard;

    // Places the main card by the left edge of the upper area. The anchors are changed to the left
    // middle, so the card keeps its distance of 190 from that edge on wider screens, while the
    // materials hang on the right edge.
    auto slotCard = [&](const char* name, Vector2 at, float scale) {
        WeaponCard* c = BuildWeaponCard(top);
        c->gameObject()->name = name;
        RT(c)->SetAnchorMin({0, 0.5f});
        RT(c)->SetAnchorMax({0, 0.5f});
        RT(c)->SetAnchoredPosition(at);
        c->transform()->SetLocalScale(Vector3(scale, scale, 1));
        c->gameObject()->SetActive(false);
        return c;
    };
    screen->mainSelectedWeapon = slotCard("MainSelected", {190, 0}, 0.95f);
    RectTransform* materials = Rect("Materials", top, {{1, 0}, {1, 1}, {1, 0.5f}, {-24, 0}, {520, 0}});
    // These cards keep the anchors that BuildWeaponCard gave them and are moved from there, 125 to
    // each side. Their Buttons stay enabled, as does the main card's.
    auto matCard = [&](const char* name, float x) {
        WeaponCard* c = BuildWeaponCard(materials);
        c->gameObject()->name = name;
        RT(c)->SetAnchoredPosition({x, 20});
        c->transform()->SetLocalScale(Vector3(0.78f, 0.78f, 1));
        c->gameObject()->SetActive(false);
        return c;
    };
    Label("MaterialsCaption", materials, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {0, 40}}, "MATERIALS", 24,
          kCaption, TextAnchor::MiddleCenter, FontStyle::Bold);
    screen->secondWeaponCard = matCard("Material1", -125);
    screen->thirdWeaponCard = matCard("Material2", 125);
    ButtonParts merge =
        MakeButton("Merge", materials, At({0.5f, 0}, {0, 64}, {400, 84}), "RANK UP", Palette::CallToAction, 32);
    merge.label->color = Palette::Ink;
    // The button does not merge; it leads to the confirmation popup, which is assigned further
    // down.
    merge.button->onClick.Add(screen, &MergeScreen::ShowCraftConfirmationPopup);
    screen->noCraftable =
        Label("NoCraftable", top, At({0.5f, 0}, {0, 50}, {1000, 50}), "NO WEAPON CAN BE RANKED UP YET", 28,
              Palette::Amber, TextAnchor::MiddleCenter, FontStyle::Bold);

    // The bottom 30%: the filters and the grid.
    RectTransform* bottom = Rect("Bottom", rt, {{0, 0}, {1, 0.3f}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    Image* bar = Panel("Bar", bottom, Fill(), Palette::Panel, false);
    bar->raycastTarget = false;
    auto* filters = bottom->gameObject()->AddComponent<ToggleGroup>();
    // With no filter lit, no damage type is chosen, so tapping the lit filter again must be able
    // to switch it off.
    filters->allowSwitchOff = true;
    screen->toggleGroup = filters;
    const char* names[] = {"IMPACT", "PUNCTURE", "SLASH"};
    // Pointers to member functions let the loop bind a different handler for each filter. names,
    // handlers and tags run in parallel: swapping entries in one of them would give a filter the
    // wrong label, action or icon.
    void (MergeScreen::*handlers[])(bool) = {&MergeScreen::SetFilterImpact, &MergeScreen::SetFilterPuncture,
                                             &MergeScreen::SetFilterSlash};
    const WeaponTag tags[] = {WeaponTag::Impact, WeaponTag::Puncture, WeaponTag::Slash};
    for (int i = 0; i < 3; ++i) {
        // The filters stand below each other, 78 apart and 66 high, which leaves gaps of 12: they
        // sit at -44, -122 and -200.
        Toggle* t = Tab(std::string("Filter_") + names[i], bottom,
                        At({0, 1}, {140, -44 - 78 * float(i)}, {250, 66}), names[i], filters);
        t->onValueChanged.Add(screen, handlers[i]);
        // Room for the damage-type icon before the label.
        if (auto* label = t->GetComponentInChildren<Text>()) {
            // The label is found through the tab's children, so this must run before anything else
            // with a Text is added to the tab. Its text is made smaller and moved right by 22 to
            // clear the icon.
            label->fontSize = 24;
            dynamic_cast<RectTransform*>(label->transform())->SetAnchoredPosition({22, 0});
        }
        Icon(t->transform(), At({0, 0.5f}, {28, 0}, {32, 32}), SpriteManager::GetSprite(tags[i]))
            ->raycastTarget = false;
        screen->filterToggles.emplace_back(t);
    }
    screen->weaponList =
        BuildCardGrid(bottom, {{0, 0}, {1, 1}, {0, 0.5f}, {290, 0}, {-560, -16}}, 0, 0.74f, true);
    ButtonParts dismantle = MakeButton("Dismantle", bottom, At({1, 0.5f}, {-130, 36}, {220, 80}), "DISMANTLE",
                                       Palette::Button, 26);
    dismantle.button->onClick.Add(screen, &MergeScreen::Dismantle);
    Image* dot = Panel("DismantleNotification", dismantle.image->transform(),
                       At({1, 1}, {-12, -12}, {22, 22}), Color(1, 0.3f, 0.25f, 1), false);
    dot->raycastTarget = false;
    screen->dismantleNotification = dot->gameObject();
    ButtonParts help =
        MakeButton("Help", bottom, At({1, 0.5f}, {-130, -60}, {220, 64}), "HELP", Palette::Button, 24);
    help.button->onClick.Add(screen, &MergeScreen::Help);

    // The confirmation is a child of the workshop and closes with it, while the dismantle screen
    // on the next line is a screen of its own beside the workshop. It must not be placed under rt,
    // or it could not be shown once the workshop is switched off.
    screen->mergeConfirmPopup = BuildMergeConfirmPopup(rt);
    screen->dismantleScreen = BuildDismantle(screens);
    ui.mergeScreen = screen;
    rt->gameObject()->SetActive(false);
    return screen;
}

SkillTreeScreen* BuildSkillTree(Transform* screens, UI& ui) {
    RectTransform* rt = nullptr;
    auto* screen = OpenFrame<SkillTreeScreen>("SkillTreeScreen", screens, "SKILL TREE", rt);
    rt->gameObject()->AddComponent<Image>()->color = Color(0.01f, 0.015f, 0.025f, 0.85f);
    rt->GetComponent<Image>()->transform()->SetAsFirstSibling();
    auto* group = rt->gameObject()->AddComponent<ToggleGroup>();
    // Lets the player have no skill selected.
    group->allowSwitchOff = true;
    screen->skillToggleGroup = group;
    // The index is used as skill ID, as position in skillButtons and as the ModShape that picks
    // the icon, so all three orders must agree. x runs from -500 to 500 in steps of 200, centred
    // on the screen, and y alternates: even skills sit at 80 and odd ones at -60.
    for (int i = 0; i < 6; ++i) {
        BuildScope scope;
        Image* frame = Panel("Skill" + std::to_string(i), rt,
                             At({0.5f, 0.5f}, {-500 + 200 * float(i), (i % 2 ? -60.0f : 80.0f)}, {160, 160}),
                             Palette::PanelLight);
        auto* toggle = frame->gameObject()->AddComponent<Toggle>();
        toggle->targetGraphic = Body(frame);
        toggle->SetGroup(group);
        auto* skill = frame->gameObject()->AddComponent<SkillButton>();
        skill->skillID = i;
        skill->skillTreeScreen = screen;
        // Body returns a more general graphic type than the field holds. If it is not an Image,
        // the cast gives null and bg stays empty.
        skill->bg = dynamic_cast<Image*>(Body(frame));
        // Border and icon are created in the screen's locked colour, so a skill looks locked until
        // the screen has updated it. The colour is copied here; changing lockedColor afterwards
        // does not recolour them.
        Image* border = Panel("Border", frame->transform(), Fill(-4), screen->lockedColor, false);
        border->raycastTarget = false;
        border->transform()->SetAsFirstSibling();
        skill->border = border;
        Image* glow = Panel("Glow", frame->transform(), Fill(-10), Color(1, 0.72f, 0.2f, 0.35f), false);
        glow->raycastTarget = false;
        // The order of the two calls matters. The border was put first and the glow is now put
        // before it, so the glow lies at the very bottom. It reaches 10 beyond the frame and the
        // border 4, so a ring 6 wide remains visible around the border.
        glow->transform()->SetAsFirstSibling();
        glow->gameObject()->SetActive(false);
        skill->glow = glow;
        skill->skillImage = Icon(frame->transform(), At({0.5f, 0.5f}, {0, 8}, {84, 84}),
                                 SpriteManager::GetModSprite(static_cast<ModShape>(i)));
        skill->skillImage->raycastTarget = false;
        skill->skillImage->color = screen->lockedColor;
        LockIcon(frame->transform(), At({0.5f, 0}, {0, 24}, {80, 24}));
        screen->skillButtons.emplace_back(skill);
    }
    ui.skillTreeScreen = screen;
    rt->gameObject()->SetActive(false);
    return screen;
}

} // namespace

// The returned pointers can be dropped because each of these builders stores its result in ui. The
// dismantle screen is missing from the list as the workshop's builder creates it. The order of
// calls is the order of siblings under screens, so a new screen belongs before the popup at the
// end.
void BuildWeaponPageScreens(Transform* screens, UI& ui) {
    BuildWeaponPage(screens, ui);
    BuildMerge(screens, ui);
    BuildWeaponUnlocked(screens, ui);
    BuildSkillTree(screens, ui);
    // Over every screen: the story and the shipments show it above their own.
    BuildWeaponInfoPopup(screens, ui);
}

} // namespace Grimward
