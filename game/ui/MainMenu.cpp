/*
 * Builds the bottom navigation bar and slides it in and out as screens change. BuildMainMenu
 * creates the inactive bar with seven entries, and Init subscribes it to the screen events. When a
 * switch begins from a main screen to another kind, the bar slides away; when a main screen has
 * become current, it is marked and the bar returns. Slide does the movement and blocks taps
 * meanwhile, and m_hiding records a slide-out under way so that a changed destination can cut it
 * short.
 */
#include "game/ui/MainMenu.h"
#include "game/meta/ui/StoreBase.h"
#include "game/ui/MainMenuButton.h"
#include "game/ui/MainScreen.h"
#include "game/ui/ScreenBase.h"
#include "game/app/UI.h"
#include "game/ui/ZVCanvasScaler.h"
#include "game/arsenal/ui/ArmoryScreen.h"
#include "game/content/PlaceholderSprites.h"
#include "game/meta/ui/StoreSimpleScreen.h"
#include "game/meta/ui/SummonScreen.h"
#include "game/missions/ui/AllEventsScreen.h"
#include "game/missions/ui/GlobalMapScreen.h"
#include "game/missions/ui/RavenScreen.h"
#include "game/ui/Notification.h"
#include "game/ui/UIKit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/assets/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Grimward {

void MainMenu::Init() {
    if (zvCanvasScaler) zvCanvasScaler->ForceUpdate();
    rt = dynamic_cast<RectTransform*>(transform());
    // Static because mainMenuScreens keeps their addresses beyond this call. They present the
    // store and the hub as plain ScreenBase references, like the other entries.
    static ScreenRef<ScreenBase> store, hub;
    store.FollowAs(UI::Store);
    hub.FollowAs(UI::Main);
    mainMenuScreens = {&store, &UI::Armory, &hub, &UI::Map, &UI::AllEvents, &UI::Raven, &UI::Summon};
    // Removing before adding keeps a repeated Init from subscribing twice, which would handle
    // every switch twice.
    ScreenBase::onInitializeScreenChange().Remove(this, &MainMenu::OnInitializeScreenChange);
    ScreenBase::onInitializeScreenChange().Add(this, &MainMenu::OnInitializeScreenChange);
    ScreenBase::onScreenChanged().Remove(this, &MainMenu::OnScreenChanged);
    ScreenBase::onScreenChanged().Add(this, &MainMenu::OnScreenChanged);
    for (auto& button : buttons)
        if (button) button->Init();
}

// The screen events do not belong to this object, so its handlers must be taken out before it
// goes.
void MainMenu::OnDestroy() {
    ScreenBase::onInitializeScreenChange().Remove(this, &MainMenu::OnInitializeScreenChange);
    ScreenBase::onScreenChanged().Remove(this, &MainMenu::OnScreenChanged);
}

bool MainMenu::IsMainMenuScreen(const ScreenBase* screen) const {
    if (!screen) return false;
    // Uses peek because this is only a comparison: a screen is built by get at the first tap, and
    // asking about membership should not build one.
    return std::any_of(mainMenuScreens.begin(), mainMenuScreens.end(),
                       [screen](const ScreenRef<ScreenBase>* s) { return s->peek() == screen; });
}

void MainMenu::OnInitializeScreenChange() {
    // A switch between two main screens leaves the bar in place, and so does one that starts
    // outside them.
    if (IsMainMenuScreen(ScreenBase::currentScreen()) && !IsMainMenuScreen(ScreenBase::nextScreen()))
        Hide(false);
}

void MainMenu::OnScreenChanged() {
    if (!IsMainMenuScreen(ScreenBase::currentScreen())) return;
    // The screen that ends up current decides: a switch away from the main screens may have been
    // replaced by one to a main screen after the bar began to slide away. This runs under full cover.
    if (m_hiding) Hide(true);
    // A main screen opened from outside the bar (the hub's own buttons, a store page) is marked too:
    // the entry left lit would stay untappable, and HUB with it.
    if (gameObject()->activeSelf())
        for (auto& button : buttons)
            if (button) button->ScreenChanged(ScreenBase::currentScreen());
    // After the forced hide above, the bar is inactive and slides in anew. A bar that stayed up
    // makes this return at once.
    Show();
}

void MainMenu::Place(const Vector3& position) {
    // Only x and y count; the z of the slide positions is dropped.
    if (rt) rt->SetAnchoredPosition(Vector2(position.x, position.y));
}

void MainMenu::Show() {
    if (gameObject()->activeSelf()) return;
    m_hiding = false;
    // Activation comes first because the slide coroutine runs on this object.
    gameObject()->SetActive(true);
    for (auto& button : buttons)
        if (button) button->ScreenChanged(ScreenBase::currentScreen());
    StartCoroutine(Slide(hiddenPosition, defaultPosition, false));
}

void MainMenu::Hide(bool immediate) {
    if (!gameObject()->activeSelf()) return;
    if (immediate) {
        // This path does not reach the end of Slide, where the flag is otherwise cleared.
        m_hiding = false;
        gameObject()->SetActive(false);
        return;
    }
    // A slide-in still running would move the bar against the slide-out each frame. If it had set
    // the blocker, the new slide releases it at its end.
    StopAllCoroutines();
    m_hiding = true;
    StartCoroutine(Slide(defaultPosition, hiddenPosition, true));
}

// Moves linearly over kSlideSeconds of game time. If each frame takes a quarter of that, the bar
// is placed at 0, 0.25, 0.5 and 0.75 of the way, and then at the end.
Routine MainMenu::Slide(Vector3 from, Vector3 to, bool deactivateAtEnd) {
    Lock(true);
    Place(from);
    float t = 0;
    while (t < 1) {
        Place(from + (to - from) * t);
        t += Time::deltaTime / kSlideSeconds;
        co_await Wait::Frame();
    }
    // The loop stops as soon as t reaches 1 without placing the bar there, so the exact end
    // position is set here.
    Place(to);
    Lock(false);
    if (deactivateAtEnd) {
        m_hiding = false;
        gameObject()->SetActive(false);
    }
}

void MainMenu::Lock(bool state) {
    if (menuRaycastBlocker) menuRaycastBlocker->SetActive(state);
}

void MainMenu::ShowTutorial(int buttonId, const std::string& message, std::function<void()> onTutorialTap) {
    if (raycastBlocker) raycastBlocker->SetActive(true);
    // The range is tested on the signed id, since a negative one cast to size_t would become a
    // huge index.
    if (buttonId >= 0 && buttonId < static_cast<int>(buttons.size()) && buttons[size_t(buttonId)]) {
        // The button reports back to HideTutorial, which removes the blocker and then runs the
        // owner's action stored below.
        buttons[size_t(buttonId)]->ShowTutorial(buttonId, message, [this] { HideTutorial(); });
    }
    m_onTutorialTap = std::move(onTutorialTap);
}

void MainMenu::HideTutorial() {
    if (raycastBlocker) raycastBlocker->SetActive(false);
    // The action is taken out of the member before it runs, so it can start another tutorial step
    // without its new action being wiped. A second call finds nothing to run.
    auto callback = std::move(m_onTutorialTap);
    m_onTutorialTap = nullptr;
    if (callback) callback();
}

using namespace UIKit;

namespace {

// The numbers are positions in the entries table of BuildMainMenu, and EntryBadge uses them too.
// Reordering the table means changing both functions; the default branch serves entry 6.
void FollowEntryScreen(int entry, ScreenRef<ScreenBase>& screen) {
    switch (entry) {
    case 0:
        screen.FollowAs(UI::Store);
        break;
    case 1:
        screen.Follow(UI::Armory);
        break;
    case 2:
        screen.FollowAs(UI::Main);
        break;
    case 3:
        screen.Follow(UI::Map);
        break;
    case 4:
        screen.Follow(UI::AllEvents);
        break;
    case 5:
        screen.Follow(UI::Raven);
        break;
    default:
        screen.Follow(UI::Summon);
        break;
    }
}

void OpenEntryScreen(ScreenBase* screen) {
    if (!screen) return;
    // The hub is recognised by identity and opened through the common home route. The others are
    // told apart by their concrete type, whose own Show is called; an unknown type opens nothing.
    if (screen == UI::Main.peek()) {
        ScreenBase::OpenHomeScreen();
    } else if (auto* armory = dynamic_cast<ArmoryScreen*>(screen)) {
        armory->Show();
    } else if (auto* map = dynamic_cast<GlobalMapScreen*>(screen)) {
        map->Show();
    } else if (auto* store = dynamic_cast<StoreSimpleScreen*>(screen)) {
        store->Show();
    } else if (auto* summon = dynamic_cast<SummonScreen*>(screen)) {
        summon->Show();
    } else if (auto* events = dynamic_cast<AllEventsScreen*>(screen)) {
        events->Show();
    } else if (auto* cargo = dynamic_cast<RavenScreen*>(screen)) {
        cargo->Show();
    }
}

// The badges read the model, so the bar shows them with none of its screens built.
std::function<bool()> EntryBadge(int entry) {
    // Entries without a badge rule get an empty function as their condition.
    switch (entry) {
    case 0:
        return &StoreSimpleScreen::FreeCrateWaiting;
    case 5:
        return &RavenScreen::RavensWaiting;
    case 6:
        return &SummonScreen::ShipmentWaiting;
    default:
        return nullptr;
    }
}

} // namespace

// Returns the bar inactive and not yet listening to screen changes, which is the work of Init.
MainMenu* BuildMainMenu(Transform* parent, UI& ui, [[maybe_unused]] MainScreen* hub) {
    RectTransform* rt = Rect("MainMenu", parent, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 120}});
    auto* menu = rt->gameObject()->AddComponent<MainMenu>();
    auto* bar = rt->gameObject()->AddComponent<Image>();
    bar->color = Color(0.03f, 0.04f, 0.06f, 0.96f);
    RectTransform* line = Rect("Line", rt, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 3}});
    line->gameObject()->AddComponent<Image>()->color = Palette::Rim;

    RectTransform* selection = Rect("Selection", rt, At({0, 0.5f}, {0, 0}, {240, 104}));
    auto* frame = selection->gameObject()->AddComponent<Image>();
    frame->sprite = PanelSprite();
    frame->type = Image::Type::Sliced;
    frame->color = Color(0.30f, 0.85f, 0.95f, 0.18f);
    // The highlight is decoration only and must not take taps meant for the entries.
    frame->raycastTarget = false;

    struct Entry {
        const char* label;
        int unlockAfterLevel;
        // A second lock beside the level rule. Rows that omit it get false.
        bool lockedDuringAct1 = false;
    };
    // Main screens that do not exist yet stay locked until they do.
    const Entry entries[] = {{"STORE", 0},
                             {"ARMORY", 0},
                             {"HUB", 0},
                             {"MAP", 4},
                             {"EVENTS", 6},
                             {"CARGO", 4},
                             // The hub's SHIPMENTS opens with act 2: the bar follows the same rule.
                             {"SHIPMENTS", 0, true}};
    const float width = 1.0f / 7.0f;
    for (int i = 0; i < 7; ++i) {
        // Slot i spans i/7 to (i+1)/7 of the bar, so slot 2 runs from about 0.286 to 0.429. The
        // negative size trims 6 units from each side, leaving gaps of 12 between neighbours.
        RectTransform* slot =
            Rect(std::string("Menu_") + entries[i].label, rt,
                 {{width * float(i), 0}, {width * float(i + 1), 1}, {0.5f, 0.5f}, {0, 0}, {-12, -16}});
        // The slot has no image of its own, so this gives the whole slot area a surface that can
        // be tapped.
        auto* hit = slot->gameObject()->AddComponent<RaycastTarget>();
        (void)hit;
        auto* button = slot->gameObject()->AddComponent<MainMenuButton>();
        button->transition = Selectable::Transition::None;
        button->unlockAfterLevel = entries[i].unlockAfterLevel;
        button->lockedDuringAct1 = entries[i].lockedDuringAct1;
        FollowEntryScreen(i, button->screen);
        // The screen is built at the first tap, not with the bar.
        button->onClick.Add([b = Ref<MainMenuButton>(button)] {
            if (b) OpenEntryScreen(b->screen.get());
        });
        button->label = Label("Label", slot, {{0, 0}, {1, 0.5f}, {0.5f, 0}, {0, 8}, {0, 0}}, entries[i].label,
                              26, Palette::Text, TextAnchor::MiddleCenter, FontStyle::Bold);
        button->defaultColor = Palette::Text;
        button->pressedColor = Palette::Accent;
        button->lockedColor = Palette::Locked;
        Image* mark = Icon(slot, At({0.5f, 1}, {0, -30}, {44, 44}),
                           Resources::Load<Sprite>(PlaceholderSprites::kCircle));
        mark->color = Color(0.30f, 0.85f, 0.95f, 0.35f);
        button->lockedIcon = LockIcon(slot, At({0.5f, 1}, {0, -30}, {110, 30}));
        // All seven buttons share this one frame, as only one entry is selected at a time.
        button->selection = selection;
        GameObject* dot =
            Icon(slot, At({1, 1}, {-24, -14}, {20, 20}), Resources::Load<Sprite>(PlaceholderSprites::kCircle))
                ->gameObject();
        dot->GetComponent<Image>()->color = Color(1, 0.3f, 0.25f, 1);
        // Sits on the slot and not on the dot, so hiding the dot does not deactivate the component
        // that controls it.
        auto* badge = slot->gameObject()->AddComponent<Notification>();
        badge->notification = dot;
        badge->condition = EntryBadge(i);
        dot->SetActive(false);
        menu->buttons.emplace_back(button);
    }
    // Created after the slots, so it lies above them and catches their taps while a slide has it
    // switched on.
    RectTransform* blocker = Rect("MenuBlocker", rt, Fill());
    blocker->gameObject()->AddComponent<RaycastTarget>();
    menu->menuRaycastBlocker = blocker->gameObject();
    blocker->gameObject()->SetActive(false);
    ui.MainMenuPanel = menu;
    // Show returns early for an active bar, so it has to start inactive for the first slide-in to
    // happen.
    rt->gameObject()->SetActive(false);
    return menu;
}

} // namespace Grimward
