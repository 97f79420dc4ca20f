/*
 * Fills a screen with one tab and one panel for each active offer in GameState::Specials, and
 * builds the empty layout those prefabs go into. Init loads and joins the pairs, then turns the
 * first tab on; Dispose destroys them again, so the two have to alternate or tabs would pile up.
 * The screen hands each tab its panel and leaves the switching to it. m_toggles and m_screens grow
 * together, so equal indexes belong to the same offer.
 */
#include "game/meta/ui/SpecialsScreen.h"
#include "game/app/GameState.h"
#include "game/meta/Special.h"
#include "game/meta/ui/SpecialPanel.h"
#include "game/meta/ui/SpecialToggle.h"
#include "game/meta/SpecialsManager.h"
#include "game/ui/ScreenSettings.h"
#include "game/app/UI.h"
#include "game/ui/UIKit.h"

#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Grimward {

void SpecialsScreen::Show() {
    m_settings = std::make_shared<ScreenSettings>();
    ShowThisScreen();
}

bool SpecialsScreen::notify() const {
    return GameState::Specials && GameState::Specials->notify();
}

void SpecialsScreen::Init() {
    // The group has to accept that no tab is on while tabs join it one by one. With no offers it
    // stays this way, since Init returns before the last line.
    if (toggleGroup) toggleGroup->allowSwitchOff = true;
    if (GameState::Specials) {
        for (const auto& special : GameState::Specials->specials) {
            if (!special->active) continue;
            auto tabPrefab = Resources::LoadPrefab(kFolder + special->toggleTemplate);
            auto panelPrefab = Resources::LoadPrefab(kFolder + special->panelTemplate);
            // A missing prefab costs only its own offer: the loop logs it and goes on to the next.
            if (!tabPrefab || !panelPrefab) {
                Debug::LogError("Special offer " + special->id + " has no tab or panel under " + kFolder);
                continue;
            }
            GameObject* tabObject = Object::Instantiate(tabPrefab, togglesParent.get());
            GameObject* panelObject = Object::Instantiate(panelPrefab, panelsParent.get());
            auto* tab = tabObject->GetComponent<SpecialToggle>();
            auto* panel = panelObject->GetComponent<SpecialPanel>();
            // Both objects exist by now, so a template without its component takes its partner
            // down too, rather than leave half a pair on the screen.
            if (!tab || !panel) {
                Object::Destroy(tabObject);
                Object::Destroy(panelObject);
                continue;
            }
            // Each panel covers the panels' area whatever its template's placement.
            if (auto* rect = dynamic_cast<RectTransform*>(panelObject->transform())) {
                // Anchors in opposite corners with no offset and no extra size make the rect equal
                // to its parent's.
                rect->SetAnchorMin({0, 0});
                rect->SetAnchorMax({1, 1});
                rect->SetAnchoredPosition({0, 0});
                rect->SetSizeDelta({0, 0});
            }
            panel->Init(special);
            panelObject->transform()->SetAsFirstSibling();
            // Panels start hidden; the tab turned on at the end reveals its own.
            panelObject->SetActive(false);
            tab->Init(special, panel, toggleGroup.get());
            m_toggles.emplace_back(tab);
            m_screens.emplace_back(panel);
        }
    }
    if (noSpecialsBG) noSpecialsBG->SetActive(m_toggles.empty());
    if (m_toggles.empty()) return;
    m_toggles.front()->TurnOn();
    // From here on a tap on the lit tab cannot leave the panel area blank.
    if (toggleGroup) toggleGroup->allowSwitchOff = false;
}

void SpecialsScreen::Dispose() {
    for (const auto& tab : m_toggles)
        if (tab) Object::Destroy(tab->gameObject());
    for (const auto& panel : m_screens)
        if (panel) Object::Destroy(panel->gameObject());
    m_toggles.clear();
    m_screens.clear();
    // Comes after both lists are cleared, so that no reference held here keeps the offers' assets
    // in use.
    Resources::UnloadUnusedAssets();
}

SpecialsScreen* BuildSpecialsScreen(Transform* screens, UI& ui) {
    using namespace UIKit;
    BuildScope scope;
    RectTransform* rt = Rect("SpecialsScreen", screens, Fill());
    GameObject* go = rt->gameObject();
    auto* shade = go->AddComponent<Image>();
    shade->color = Color(0.01f, 0.015f, 0.025f, 0.85f);
    auto* screen = go->AddComponent<SpecialsScreen>();
    Image* top = Panel("TopBar", rt, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -16}, {-32, 96}}, Palette::Panel);
    top->raycastTarget = false;
    Label("Title", top->transform(), {{0, 0}, {0.6f, 1}, {0, 0.5f}, {32, 0}, {0, 0}}, "SPECIALS", 40,
          Palette::Accent, TextAnchor::MiddleLeft, FontStyle::Bold);
    ButtonParts back = MakeButton("Back", rt, At({1, 1}, {-130, -64}, {200, 72}), "BACK");
    back.button->onClick.Add(screen, &ScreenBase::Back);
    screen->backButton = back.button;

    RectTransform* tabs = Rect("Tabs", rt, {{0, 0}, {0, 1}, {0, 1}, {40, -150}, {380, -190}});
    auto* layout = tabs->gameObject()->AddComponent<VerticalLayoutGroup>();
    layout->spacing = 16;
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    layout->childAlignment = TextAnchor::UpperCenter;
    screen->togglesParent = tabs;
    screen->toggleGroup = tabs->gameObject()->AddComponent<ToggleGroup>();
    // The right edge is 40 in and the width 500 less than the screen's, so the left edge lies at
    // 460, which is 40 past the tabs' right edge at 40 + 380 = 420.
    RectTransform* panels = Rect("Panels", rt, {{0, 0}, {1, 1}, {1, 0.5f}, {-40, -55}, {-500, -190}});
    screen->panelsParent = panels;
    Text* none = Label("NoSpecials", panels, Fill(), "NO OFFERS RIGHT NOW", 40, Palette::Dim,
                       TextAnchor::MiddleCenter, FontStyle::Bold);
    screen->noSpecialsBG = none->gameObject();
    none->gameObject()->SetActive(false);

    ui.specialsScreen = screen;
    go->SetActive(false);
    return screen;
}

} // namespace Grimward
