/*
 * Builds the developer start screen in code and handles its buttons, which start a new or saved
 * profile through GameState, open a sandbox battle or load a prototype scene. Starting a new
 * profile takes two presses. The combat popup creates its enemy toggles from the combat object
 * pool when first opened; the toggles keep the enemies list in step with what is checked, and the
 * sandbox starters pass that list on. The builder wires the widgets to the screen's fields and
 * returns the screen hidden.
 */
#include "game/devtools/DebugScreen.h"

#include "game/combat/battle/CombatObjectsPool.h"
#include "game/devtools/FPSDisplay.h"
#include "game/devtools/SandboxBattle.h"
#include "game/app/GameState.h"
#include "game/devtools/PrototypeScenes.h"
#include "game/app/UI.h"
#include "game/ui/UIKit.h"

#include "engine/assets/Prefab.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cctype>

namespace Grimward {

using namespace UIKit;

void DebugScreen::Start() {
    // The two buttons occupy the same place and the builder leaves both active, so one has to be
    // hidden before use.
    if (NewProfilePreButton) NewProfilePreButton->SetActive(true);
    if (NewProfileButton) NewProfileButton->SetActive(false);
}

void DebugScreen::NewProfilePre() {
    // This press touches no profile; it only swaps in the confirm button, whose handler is
    // NewProfile.
    if (NewProfilePreButton) NewProfilePreButton->SetActive(false);
    if (NewProfileButton) NewProfileButton->SetActive(true);
}

void DebugScreen::NewProfile() {
    if (GameState::ME) GameState::ME->NewProfileAndStart();
}

void DebugScreen::LoadSavedProfile() {
    if (GameState::ME) GameState::ME->LoadAndStart(true);
}

void DebugScreen::LoadSavedProfileDisabledSaves() {
    if (GameState::ME) GameState::ME->LoadAndStart(false);
}

void DebugScreen::StartSandboxBattle() {
    if (SandboxBattle::ME)
        SandboxBattle::ME->Open(UI::CombatSandbox.get(), enemies, SandboxBattle::kTouchScheme);
}

void DebugScreen::StartArchero() {
    if (SandboxBattle::ME)
        SandboxBattle::ME->Open(UI::CombatArchero.get(), enemies, SandboxBattle::kJoystickScheme);
}

void DebugScreen::OpenPrototype(const std::string& sceneName) {
    // Checked first so that an unknown name is logged and the current scene stays in place.
    if (!SceneManager::HasScene(sceneName)) {
        Debug::LogError("No prototype scene " + sceneName);
        return;
    }
    SceneManager::LoadScene(sceneName);
}

std::string DebugScreen::DisplayName(const std::string& objectName) {
    std::string out;
    for (char c : objectName) {
        // A space goes before every capital, so BossDog becomes Boss Dog once the leading space is
        // cut below, and a run of capitals is split too: HPBar gives H P Bar. The cast is needed
        // because isupper is undefined for negative char values.
        if (std::isupper(static_cast<unsigned char>(c))) out += ' ';
        out += c;
    }
    // If the name is empty or all spaces, the search finds nothing and the whole string is erased.
    out.erase(0, out.find_first_not_of(' ') == std::string::npos ? out.size() : out.find_first_not_of(' '));
    return out;
}

void DebugScreen::ShowStartCombatPopup() {
    if (StartCombatPopup) StartCombatPopup->SetActive(true);
    // Opening it again shows the same selection rather than a second set of toggles.
    if (!m_popupBuilt && toggleProto && toggleFactory) {
        m_popupBuilt = true;
        Transform* parent = toggleProto->transform()->parent();
        const auto* pool = CombatObjectsPool::ME;
        // The pool is read at the first opening only, so an enemy that joins it later gets no
        // toggle. Without a pool the loop walks an empty temporary, which lives until the loop
        // ends.
        for (const auto& enemy : pool ? pool->enemies : CombatObjectsPool::Templates{}) {
            if (!enemy) continue;
            const std::string name = enemy->name();
            // Added directly because the toggle is switched on without notifying. From here on the
            // list must hold one entry for each checked toggle.
            enemies.push_back(name);
            Toggle* toggle = toggleFactory(parent);
            toggle->SetIsOnWithoutNotify(true);
            // The name is captured by value since the local ends with this iteration. Unchecking
            // removes one entry and checking again appends it, so the order of the list follows
            // the clicks.
            toggle->onValueChanged.Add([this, name](bool on) {
                if (on) {
                    enemies.push_back(name);
                } else if (auto it = std::find(enemies.begin(), enemies.end(), name); it != enemies.end()) {
                    enemies.erase(it);
                }
            });
            if (auto* label = toggle->GetComponentInChildren<Text>()) label->text = DisplayName(name);
            toggles.emplace_back(toggle);
        }
        if (all)
            all->onClick.Add([this] {
                // The list is updated by each toggle's own listener. This relies on SetIsOn
                // notifying only on a change: a repeated notice from a checked toggle would add
                // its name twice.
                for (auto& t : toggles)
                    if (t) t->SetIsOn(true);
            });
        if (none)
            none->onClick.Add([this] {
                for (auto& t : toggles)
                    if (t) t->SetIsOn(false);
            });
    }
    // Unlike the enemy selection, these two options go back to their defaults at every opening.
    if (cheats) cheats->SetIsOn(false);
    if (infinite) infinite->SetIsOn(true);
    // The prototype only marks the parent for the real toggles. It sits in the same grid and would
    // otherwise show as an entry with no enemy behind it.
    if (toggleProto) toggleProto->gameObject()->SetActive(false);
}

// ---- layout ----

namespace {

Toggle* MakeToggle(Transform* parent, const std::string& name, const std::string& text, bool on) {
    Image* plate = Panel(name, parent, At({0.5f, 0.5f}, {0, 0}, {300, 56}), Palette::Button);
    Image* check = Panel("Check", plate->transform(), Fill(4), Color(0.30f, 0.85f, 0.95f, 0.45f), false);
    Label("Label", plate->transform(), Fill(), text, 20, Palette::Text, TextAnchor::MiddleCenter);
    auto* toggle = plate->gameObject()->AddComponent<Toggle>();
    toggle->targetGraphic = Body(plate);
    toggle->graphic = check;
    toggle->SetIsOnWithoutNotify(on);
    return toggle;
}

} // namespace

DebugScreen* BuildDebugScreen(Transform* canvas, GameState& root) {
    RectTransform* rt = Rect("DebugScreen", canvas, Fill());
    GameObject* go = rt->gameObject();
    Panel("Backdrop", rt, Fill(), Color(0.02f, 0.03f, 0.04f, 1), false);
    auto* screen = go->AddComponent<DebugScreen>();
    go->AddComponent<ShowDeviceID>();

    Label("Title", rt, At({0.5f, 1}, {0, -90}, {900, 70}), "DEVELOPER START", 48, Palette::Amber,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    Label("Hint", rt, At({0.5f, 1}, {0, -150}, {900, 40}), "CHOOSE HOW PLAY BEGINS", 24, Palette::Dim,
          TextAnchor::MiddleCenter);

    auto button = [&](const std::string& text, float y, const Color& color, void (DebugScreen::*h)()) {
        ButtonParts parts = MakeButton(text, rt, At({0.5f, 0.5f}, {0, y}, {520, 84}), text, color, 28);
        // The screen and the member pointer are captured by value because the helper's parameters
        // are gone by the time of a click.
        parts.button->onClick.Add([screen, h] { (screen->*h)(); });
        return parts.button;
    };
    screen->NewProfilePreButton =
        button("NEW PROFILE", 230, Palette::Button, &DebugScreen::NewProfilePre)->gameObject();
    Button* confirm =
        button("CONFIRM: WIPE AND START NEW", 230, Color(0.55f, 0.16f, 0.12f, 1), &DebugScreen::NewProfile);
    screen->NewProfileButton = confirm->gameObject();
    button("LOAD", 130, Palette::Button, &DebugScreen::LoadSavedProfile);
    button("LOAD WITH SAVES OFF", 30, Palette::Button, &DebugScreen::LoadSavedProfileDisabledSaves);
    button("START COMBAT...", -70, Palette::Button, &DebugScreen::ShowStartCombatPopup);

    // The prototypes, each a scene of its own.
    Image* protos = Panel("Prototypes", rt, At({1, 0.5f}, {-340, -40}, {600, 800}), Palette::Panel);
    Label("Title", protos->transform(), At({0.5f, 1}, {0, -40}, {540, 50}), "PROTOTYPES", 30, Palette::Accent,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    Image* view = Panel("View", protos->transform(),
                        Place{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -35}, {-30, -100}}, Color(0, 0, 0, 0), false);
    ScrollList scroll = VerticalScrollList(view, 10, 6);
    for (const auto& p : Prototypes()) {
        ButtonParts parts =
            MakeButton(p.scene, scroll.list, At({0.5f, 1}, {0, 0}, {520, 76}), p.title, Palette::Button, 22);
        // Long titles take two lines rather than running past the plate.
        Fit(parts.label, 16);
        parts.button->onClick.Add([screen, scene = p.scene] { screen->OpenPrototype(scene); });
        screen->prototypeButtons.emplace_back(parts.button);
    }

    // The start-combat popup: the enemy toggles in a grid, the options and the start buttons.
    GameObject* popupRoot = nullptr;
    Image* popup = Modal("StartCombatPopup", rt, {1500, 860}, popupRoot);
    screen->StartCombatPopup = popupRoot;
    Label("Title", popup->transform(), At({0.5f, 1}, {0, -50}, {800, 60}), "START COMBAT", 38, Palette::Amber,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    RectTransform* list =
        Rect("Enemies", popup->transform(), Place{{0, 0}, {1, 1}, {0.5f, 1}, {0, -100}, {-60, -300}});
    auto* grid = list->gameObject()->AddComponent<GridLayoutGroup>();
    // Four columns of 300 with three gaps of 14 take 1242 units, which fits the popup's width of
    // 1500.
    grid->cellSize = Vector2(300, 56);
    grid->spacing = Vector2(14, 12);
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 4;
    screen->toggleProto = MakeToggle(list, "EnemyToggle", "ENEMY", true);
    screen->toggleFactory = [](Transform* parent) { return MakeToggle(parent, "EnemyToggle", "", true); };

    Transform* pt = popup->transform();
    screen->cheats = MakeToggle(pt, "Cheats", "CHEATS", false);
    // The two options are children of the popup, not of the grid, so they are placed by hand; 320
    // between their centres leaves 20 between plates 300 wide.
    screen->cheats->GetComponent<RectTransform>()->SetAnchoredPosition(Vector2(-560, -300));
    screen->infinite = MakeToggle(pt, "Infinite", "INFINITE", true);
    screen->infinite->GetComponent<RectTransform>()->SetAnchoredPosition(Vector2(-240, -300));
    screen->all =
        MakeButton("All", pt, At({0.5f, 0.5f}, {120, -300}, {160, 56}), "ALL", Palette::Button, 22).button;
    screen->none =
        MakeButton("None", pt, At({0.5f, 0.5f}, {300, -300}, {160, 56}), "NONE", Palette::Button, 22).button;
    struct Start {
        const char* text;
        void (DebugScreen::*handler)();
        bool live;
    };
    const Start starts[] = {{"BATTLE", &DebugScreen::StartBattle, false},
                            {"SANDBOX", &DebugScreen::StartSandboxBattle, true},
                            {"ARCHERO", &DebugScreen::StartArchero, true}};
    for (int i = 0; i < 3; ++i) {
        // The index gives x positions of -300, 0 and 300, leaving 40 between buttons 260 wide.
        Button* b = MakeButton(starts[i].text, pt, At({0.5f, 0.5f}, {-300.0f + 300 * i, -380}, {260, 64}),
                               starts[i].text, starts[i].live ? Palette::Button : Palette::Locked, 24)
                        .button;
        b->onClick.Add([screen, h = starts[i].handler] { (screen->*h)(); });
        // BATTLE gets a handler like the others but is not live, so it has the locked colour and
        // is not interactable.
        b->SetInteractable(starts[i].live);
        screen->startButtons.emplace_back(b);
    }
    Button* close =
        MakeButton("Close", pt, At({1, 1}, {-90, -50}, {140, 60}), "CLOSE", Palette::Button, 22).button;
    // Closing only hides the popup, so the toggles and the chosen enemies are kept for the next
    // opening.
    close->onClick.Add([popupRoot] { popupRoot->SetActive(false); });
    popupRoot->SetActive(false);

    // The root keeps the object so that the hidden screen can be activated later.
    root.debugScreen = go;
    go->SetActive(false);
    return screen;
}

} // namespace Grimward
