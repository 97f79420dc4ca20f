/*
 * Writes a weapon's current figures and, beside them, how they would change under one upgrade or
 * mod. State changes such as a selected part, a delta flag or mod mode mostly lead to UpdateStats,
 * which picks one source of comparison and passes its stats to CompareWith. Values, deltas and
 * captions are separate multi-line texts, so their rows line up only while all three keep the same
 * order and line count. The builders at the end create these texts and the details popup and store
 * them in the panel's fields.
 */
#include "game/arsenal/ui/WeaponStatsPanelUI.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponPartUpgradeable.h"
#include "game/arsenal/WeaponStats.h"
#include "game/arsenal/ui/ArsenalText.h"
#include "game/arsenal/ui/ArsenalWidgets.h"
#include "game/foundation/ExtMethods.h"
#include "game/ui/UIKit.h"
#include "game/ui/UIText.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace Grimward {

namespace {

// Infinity and NaN are written as zero. With no decimals the rounding is left to
// ArsenalText::Whole.
std::string Fixed(float value, int decimals) {
    if (!std::isfinite(value)) value = 0;
    if (decimals == 0) return ArsenalText::Whole(value);
    // Room for a sign, the 39 digits of the largest float, a point, six decimals and the
    // terminator.
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, double(value));
    return text;
}

void Set(const Ref<Text>& text, const std::string& value) {
    if (text) text->text = value;
}

// A details line: the figure, then in cyan the share the fitted mods add.
std::string Detail(float value, float modShare, int decimals, const char* suffix = "") {
    // The suffix goes on the figure only: 20 with a share of 5, one decimal and a percent sign
    // reads 20.0% (5.0).
    return Fixed(value, decimals) + suffix + "<color=cyan> (" + Fixed(modShare, decimals) + ")</color>";
}

} // namespace

std::string WeaponStatsPanelUI::DeltaEntry(float oldValue, float newValue, int decimals, const char* suffix) {
    // The raw difference only decides whether the change is big enough to mention; the number
    // printed comes from the written figures.
    const float d = newValue - oldValue;
    // The entry is how the figure beside it will move as written: the rifle's first level-up adds 0.04
    // damage, which reads 4.0 before and 4.1 after, where the bare difference would read "+0.0".
    const double shown = std::stod(Fixed(newValue, decimals)) - std::stod(Fixed(oldValue, decimals));
    std::string line;
    // Both tests must pass. Going from 3.96 to 4.04 at one decimal reads 4.0 both times, so
    // nothing is shown, while 4.04 to 4.06 gives +0.1. The tiny second threshold absorbs
    // floating-point noise from subtracting the parsed values.
    if (std::fabs(d) >= 0.01f && std::fabs(shown) > 1e-9) {
        // Only a gain needs an explicit sign, since a negative number already brings its minus.
        line = shown > 0 ? "<color=lime>+" : "<color=red>";
        line += Fixed(float(shown), decimals);
        line += suffix;
        line += "</color>";
    }
    // Added even when there is no change, because an empty line keeps the later entries level with
    // their captions.
    line += '\n';
    return line;
}

// The order must match the captions in BuildWeaponStatsPanelUI and the deltas in CompareWith; the
// same holds for the two functions below.
std::string WeaponStatsPanelUI::Stats1(const WeaponStats& s) {
    return Fixed(s.impact, 1) + "\n" + Fixed(s.fireRate, 1) + "\n" + Fixed(s.ammo, 0);
}

std::string WeaponStatsPanelUI::Stats2(const WeaponStats& s) {
    return Fixed(s.critChance, 0) + "%\n" + Fixed(s.critDamage, 0) + "%\n";
}

std::string WeaponStatsPanelUI::Stats3(const WeaponStats& s) {
    return Fixed(s.range, 1) + "\n" + Fixed(s.preceision, 1) + "\n" + Fixed(s.melee, 1) + "\n" +
           Fixed(s.stoppingPower, 1) + "\n" + Fixed(s.mobility, 1);
}

// Drops the mod state of the previous weapon, but keeps the selected part and the two delta flags,
// so the same kind of comparison carries over.
void WeaponStatsPanelUI::Init(std::shared_ptr<Weapon> weapon) {
    m_inventoryMod = nullptr;
    m_weapon = std::move(weapon);
    m_modScreen = false;
    UpdateStats();
    // Set after the refresh, because UpdateStats may clear the comparison and put the plain title
    // back.
    Set(Title, kTitleNextLevel);
}

void WeaponStatsPanelUI::ShowNextLevelDelta(bool state) {
    showLevelDelta = state;
    UpdateStats();
}

void WeaponStatsPanelUI::ShowNextRarityDelta(bool state) {
    showRarityDelta = state;
    UpdateStats();
}

// A null part ends the part comparison, and the refresh then falls back to the star or level delta
// if one is switched on.
void WeaponStatsPanelUI::PartSelected(std::shared_ptr<WeaponPartUpgradeable> part) {
    m_selectedPart = std::move(part);
    UpdateStats();
}

// Without a weapon the old texts stay. Otherwise the current figures are written first, then at
// most one comparison, chosen in the order mod screen, selected part, stars, level.
void WeaponStatsPanelUI::UpdateStats() {
    if (!m_weapon) return;
    const WeaponStats& s = m_weapon->stats;
    Set(PowerValue, Fixed(s.power(), 0));
    Set(Stats1values, Stats1(s));
    Set(Stats2values, Stats2(s));
    Set(Stats3values, Stats3(s));
    // Reports the clash but carries on; m_modScreen then decides which of the two is compared.
    if (m_inventoryMod && m_selectedPart) Debug::LogError("Both part and mod selection is not supported");
    // Returns before the other sources are looked at, so a selected part or a delta flag has no
    // effect while the mod screen is open.
    if (m_modScreen) {
        if (m_inventoryMod) {
            Set(deltaDescription, "MOD INSTALL DELTA");
            CompareWith(m_weapon->GetStatsWithMod(m_inventoryMod));
        } else {
            ClearComparison();
        }
        return;
    }
    if (m_selectedPart) {
        Set(deltaDescription, "PART UPGRADE DELTA");
        CompareWith(m_weapon->GetNextLevelStats(*m_selectedPart));
    } else if (showRarityDelta) {
        Set(deltaDescription, "STARS UPGRADE DELTA");
        CompareWith(m_weapon->GetNextRarityStats());
    } else if (showLevelDelta) {
        Set(deltaDescription, "LEVEL UPGRADE DELTA");
        CompareWith(m_weapon->GetNextLevelStats());
    } else {
        Set(deltaDescription, "");
        ClearComparison();
    }
}

// Needs a weapon, which its callers check. The stats passed in are the complete figures after the
// change, not the differences.
void WeaponStatsPanelUI::CompareWith(const WeaponStats& next) {
    const WeaponStats& old = m_weapon->stats;
    // A refresh from the mods section may have cleared the title while a tab's comparison stands.
    if (!m_modScreen && !m_inventoryMod && Title && Title->text == kTitle) Title->text = kTitleNextLevel;
    Set(PowerDelta, DeltaEntry(old.power(), next.power(), 0));
    // If only the magazine grows, from 30 to 32, the text is two empty lines and then +2, which
    // puts it on the third row beside MAGAZINE.
    Set(Stats1newValues, DeltaEntry(old.impact, next.impact, 1) + DeltaEntry(old.fireRate, next.fireRate, 1) +
                             DeltaEntry(old.ammo, next.ammo, 0));
    Set(Stats2newValues, DeltaEntry(old.critChance, next.critChance, 0, "%") +
                             DeltaEntry(old.critDamage, next.critDamage, 0, "%"));
    Set(Stats3newValues,
        DeltaEntry(old.range, next.range, 1) + DeltaEntry(old.preceision, next.preceision, 1) +
            DeltaEntry(old.melee, next.melee, 1) + DeltaEntry(old.stoppingPower, next.stoppingPower, 1) +
            DeltaEntry(old.mobility, next.mobility, 1));
}

// Also resets the title, so a caller that wants another one has to set it after this call.
void WeaponStatsPanelUI::ClearComparison() {
    Set(Title, kTitle);
    for (const Ref<Text>* t :
         {&PowerDelta, &Stats1newValues, &Stats2newValues, &Stats3newValues, &Stats4newValues})
        Set(*t, "");
}

void WeaponStatsPanelUI::EnterModScreen() {
    // From here UpdateStats compares only with a chosen mod and ignores parts, stars and levels.
    m_modScreen = true;
    ClearComparison();
    Set(Title, kTitle);
}

// Changes only the mode and the title. The delta texts stay as they are until the next refresh or
// comparison.
void WeaponStatsPanelUI::ExitModScreen() {
    m_modScreen = false;
    Set(Title, kTitleNextLevel);
}

void WeaponStatsPanelUI::InventoryModSelected(std::shared_ptr<Mod> mod) {
    m_inventoryMod = std::move(mod);
    // CompareWith leaves this title alone, because it replaces only the plain one and only while
    // no mod is chosen.
    Set(Title, kTitleAfterMod);
    if (m_weapon && m_inventoryMod) CompareWith(m_weapon->GetStatsWithMod(m_inventoryMod));
}

void WeaponStatsPanelUI::InventoryModDeselected() {
    m_inventoryMod = nullptr;
    Set(Title, kTitle);
    ClearComparison();
}

// Recomputes the chosen mod's effect against the weapon's present stats, for use after those have
// changed. The title and the current values are not touched.
void WeaponStatsPanelUI::UpdateWithModStatsDelta() {
    if (m_weapon && m_inventoryMod) CompareWith(m_weapon->GetStatsWithMod(m_inventoryMod));
}

// The texts are filled at the moment of opening, so later changes to the weapon appear only when
// the popup is opened again.
void WeaponStatsPanelUI::ShowDetailsPopup() {
    if (detailedStatsPopup) detailedStatsPopup->SetActive(true);
    // A normalized position of 1 is the top of the list, so the popup doesn't reopen where it was
    // last scrolled to.
    if (statsScrollRect) statsScrollRect->SetVerticalNormalizedPosition(1);
    if (!m_weapon) return;
    const Weapon& w = *m_weapon;
    const WeaponStats& s = w.stats;
    // Taken once and used for the bracketed share in each row below.
    const WeaponStats mods = w.GetModStats();
    Set(weaponName, ToUpper(w.name));
    Set(tags, ToUpper(ExtMethods::Flatten(w.tags, ", ")));
    Set(description, w.description());
    Set(impact, Detail(s.impact, mods.impact, 1));
    Set(puncture, Detail(s.puncture, mods.puncture, 1));
    Set(slash, Detail(s.slash, mods.slash, 1));
    Set(melee, Detail(s.melee, mods.melee, 1));
    Set(armorPierce, Detail(s.armorPierce, mods.armorPierce, 1));
    Set(range, Detail(s.range, mods.range, 1));
    Set(preceision, Detail(s.preceision, mods.preceision, 1));
    Set(stability, "DEPRECATED !!!" + Detail(s.stability, mods.stability, 1));
    Set(fireRate, Detail(s.fireRate, mods.fireRate, 1));
    // Crit figures get one decimal here, while the panel rounds them to whole percent.
    Set(critChance, Detail(s.critChance, mods.critChance, 1, "%"));
    Set(critDamage, Detail(s.critDamage, mods.critDamage, 1, "%"));
    Set(stoppingPower, Detail(s.stoppingPower, mods.stoppingPower, 1));
    Set(ammo, Detail(s.ammo, mods.ammo, 0));
}

} // namespace Grimward

namespace Grimward {

using namespace UIKit;
using namespace ArsenalWidgets;

namespace {

constexpr float kStatsLine = 34; // one figure row of the stats panel

// One column of multi-line figures; all columns of a group share the line height.
Text* Column(const std::string& name, Transform* parent, float x, float y, float width, int lines,
             TextAnchor align, const Color& color, const std::string& text = "") {
    // Anchor and pivot are the top left corner, so y is the upper edge and the text grows
    // downward. Five lines make a box 170 high.
    Text* t = Label(name, parent, {{0, 1}, {0, 1}, {0, 1}, {x, y}, {width, kStatsLine * float(lines)}}, text,
                    24, color, align);
    // Captions, values and deltas are separate texts, so a different spacing in one of them would
    // make its rows drift from the others.
    t->lineSpacing = 1.15f;
    t->raycastTarget = false;
    return t;
}

} // namespace

WeaponStatsPanelUI* BuildWeaponStatsPanelUI(Transform* parent, const Place& p) {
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

    // Points at the panel's own fields, so the loop below can store each new text directly where
    // UpdateStats and CompareWith look for it.
    struct Group {
        const char* labels;
        int lines;
        Ref<Text>* values;
        Ref<Text>* deltas;
    };
    // Each line count must equal the number of captions, and the captions must follow the order of
    // Stats1, Stats2 and Stats3.
    const Group groups[] = {
        {"DAMAGE\nFIRE RATE\nMAGAZINE", 3, &stats->Stats1values, &stats->Stats1newValues},
        {"CRIT CHANCE\nCRIT DAMAGE", 2, &stats->Stats2values, &stats->Stats2newValues},
        {"RANGE\nPRECISION\nMELEE\nSTOPPING POWER\nMOBILITY", 5, &stats->Stats3values,
         &stats->Stats3newValues},
    };
    float y = -120;
    for (const Group& g : groups) {
        Column("Labels", t, 20, y, 240, g.lines, TextAnchor::UpperLeft, kCaption, g.labels);
        *g.values = Column("Values", t, 250, y, 110, g.lines, TextAnchor::UpperRight, Palette::Text);
        *g.deltas = Column("Deltas", t, 370, y, 110, g.lines, TextAnchor::UpperLeft, Palette::Text);
        // Moves down by the group's height plus a gap of 14. The groups start at -120, -236 and
        // -318, which leaves -502 for the text after the loop.
        y -= kStatsLine * float(g.lines) + 14;
    }
    stats->Stats4newValues = Column("Stats4", t, 370, y, 110, 1, TextAnchor::UpperLeft, Palette::Text);
    stats->deltaDescription = Label("DeltaDescription", t, {{0, 0}, {1, 0}, {0, 0}, {20, 30}, {-40, 32}}, "",
                                    20, Palette::Accent, TextAnchor::MiddleLeft, FontStyle::Bold);
    ButtonParts details =
        MakeButton("Details", t, At({1, 0}, {-90, 34}, {150, 48}), "DETAILS", Palette::Button, 20);
    // The popup comes from BuildDetailedStatsPopup. Until that has run for this panel, the button
    // finds null fields and skips them.
    details.button->onClick.Add(stats, &WeaponStatsPanelUI::ShowDetailsPopup);
    return stats;
}

// Fills the popup fields of an existing panel, so the panel has to be built first.
void BuildDetailedStatsPopup(Transform* parent, WeaponStatsPanelUI* stats) {
    GameObject* root = nullptr;
    Image* panel = Modal("DetailedStats", parent, {900, 900}, root);
    Transform* t = panel->transform();
    stats->detailedStatsPopup = root;
    stats->weaponName = Label("Name", t, At({0.5f, 1}, {0, -44}, {820, 50}), "", 36, Palette::Accent,
                              TextAnchor::MiddleCenter, FontStyle::Bold);
    stats->tags =
        Label("Tags", t, At({0.5f, 1}, {0, -90}, {820, 34}), "", 20, kCaption, TextAnchor::MiddleCenter);
    // Stretched with an inset: in the 900 by 900 panel it is 840 by 590, leaving space for name
    // and tags above and the close button below.
    Image* view = Panel("Scroll", t, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -5}, {-60, -310}},
                        Color(0.03f, 0.04f, 0.06f, 0.6f), false);
    // Cuts off rows that reach beyond the scroll area.
    view->gameObject()->AddComponent<RectMask2D>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = Rect("Content", view->transform(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
    auto* layout = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    layout->spacing = 4;
    layout->padding.left = layout->padding.right = 24;
    layout->padding.top = layout->padding.bottom = 16;
    layout->childControlWidth = true;
    // Rows keep the height they are created with, and only their width is set by the layout.
    layout->childControlHeight = false;
    layout->childForceExpandHeight = false;
    // Content starts with no height and grows to fit its children. A description of 60, thirteen
    // rows of 42, thirteen gaps of 4 and 32 of padding make 690, more than the 590 visible, so the
    // list scrolls.
    content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = content;
    scroll->horizontal = false;
    stats->statsScrollRect = scroll;
    // Created before the rows because the layout stacks children in the order they were added.
    stats->description = Label("Description", content, At({0.5f, 1}, {0, 0}, {780, 60}), "", 20, Palette::Dim,
                               TextAnchor::MiddleLeft);
    struct Row {
        const char* caption;
        Ref<Text>* value;
    };
    // Binds each caption to a field of the panel. A new figure needs an entry here and a matching
    // line in ShowDetailsPopup, or its value stays empty.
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
    // Captures a Ref of its own, because the local pointer is gone once this function returns and
    // the button is pressed later.
    close.button->onClick.Add([root = Ref<GameObject>(root)] {
        if (root) root->SetActive(false);
    });
    root->SetActive(false);
}

} // namespace Grimward
