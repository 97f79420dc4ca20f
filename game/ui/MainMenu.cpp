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
    mainMenuScreens = {Ref<ScreenBase>(UI::Store),
                       UI::Armory,
                       Ref<ScreenBase>(UI::Main),
                       UI::Map,
                       UI::AllEvents,
                       UI::Raven,
                       UI::Summon};
    ScreenBase::onInitializeScreenChange().Remove(this, &MainMenu::OnInitializeScreenChange);
    ScreenBase::onInitializeScreenChange().Add(this, &MainMenu::OnInitializeScreenChange);
    ScreenBase::onScreenChanged().Remove(this, &MainMenu::OnScreenChanged);
    ScreenBase::onScreenChanged().Add(this, &MainMenu::OnScreenChanged);
    for (auto& button : buttons)
        if (button) button->Init();
}

void MainMenu::OnDestroy() {
    ScreenBase::onInitializeScreenChange().Remove(this, &MainMenu::OnInitializeScreenChange);
    ScreenBase::onScreenChanged().Remove(this, &MainMenu::OnScreenChanged);
}

bool MainMenu::IsMainMenuScreen(const ScreenBase* screen) const {
    if (!screen) return false;
    return std::any_of(mainMenuScreens.begin(), mainMenuScreens.end(),
                       [screen](const Ref<ScreenBase>& s) { return s.get() == screen; });
}

void MainMenu::OnInitializeScreenChange() {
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
    Show();
}

void MainMenu::Place(const Vector3& position) {
    if (rt) rt->SetAnchoredPosition(Vector2(position.x, position.y));
}

void MainMenu::Show() {
    if (gameObject()->activeSelf()) return;
    m_hiding = false;
    gameObject()->SetActive(true);
    for (auto& button : buttons)
        if (button) button->ScreenChanged(ScreenBase::currentScreen());
    StartCoroutine(Slide(hiddenPosition, defaultPosition, false));
}

void MainMenu::Hide(bool immediate) {
    if (!gameObject()->activeSelf()) return;
    if (immediate) {
        m_hiding = false;
        gameObject()->SetActive(false);
        return;
    }
    StopAllCoroutines();
    m_hiding = true;
    StartCoroutine(Slide(defaultPosition, hiddenPosition, true));
}

Routine MainMenu::Slide(Vector3 from, Vector3 to, bool deactivateAtEnd) {
    Lock(true);
    Place(from);
    float t = 0;
    while (t < 1) {
        Place(from + (to - from) * t);
        t += Time::deltaTime / kSlideSeconds;
        co_await Wait::Frame();
    }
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
    if (buttonId >= 0 && buttonId < static_cast<int>(buttons.size()) && buttons[size_t(buttonId)]) {
        buttons[size_t(buttonId)]->ShowTutorial(buttonId, message, [this] { HideTutorial(); });
    }
    m_onTutorialTap = std::move(onTutorialTap);
}

void MainMenu::HideTutorial() {
    if (raycastBlocker) raycastBlocker->SetActive(false);
    auto callback = std::move(m_onTutorialTap);
    m_onTutorialTap = nullptr;
    if (callback) callback();
}

using namespace UIKit;

MainMenu* BuildMainMenu(Transform* parent, UI& ui, MainScreen* hub) {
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
    frame->raycastTarget = false;

    struct Entry {
        const char* label;
        int unlockAfterLevel;
        ScreenBase* screen;
        bool lockedDuringAct1 = false;
    };
    // Main screens that do not exist yet stay locked until they do.
    const Entry entries[] = {{"STORE", 0, ui.storeScreen.get()},
                             {"ARMORY", 0, ui.armoryScreen.get()},
                             {"HUB", 0, hub},
                             {"MAP", 4, ui.mapScreen.get()},
                             {"EVENTS", 6, ui.allEventsScreen.get()},
                             {"CARGO", 4, ui.ravenScreen.get()},
                             // The hub's SHIPMENTS opens with act 2: the bar follows the same rule.
                             {"SHIPMENTS", 0, ui.summonScreen.get(), true}};
    const float width = 1.0f / 7.0f;
    for (int i = 0; i < 7; ++i) {
        RectTransform* slot =
            Rect(std::string("Menu_") + entries[i].label, rt,
                 {{width * float(i), 0}, {width * float(i + 1), 1}, {0.5f, 0.5f}, {0, 0}, {-12, -16}});
        auto* hit = slot->gameObject()->AddComponent<RaycastTarget>();
        (void)hit;
        auto* button = slot->gameObject()->AddComponent<MainMenuButton>();
        button->transition = Selectable::Transition::None;
        button->unlockAfterLevel = entries[i].unlockAfterLevel;
        button->lockedDuringAct1 = entries[i].lockedDuringAct1;
        button->screen = entries[i].screen;
        if (auto* armory = dynamic_cast<ArmoryScreen*>(entries[i].screen))
            button->onClick.Add(armory, &ArmoryScreen::Show);
        if (entries[i].screen == hub) button->onClick.Add(&ScreenBase::OpenHomeScreen);
        if (auto* map = dynamic_cast<GlobalMapScreen*>(entries[i].screen))
            button->onClick.Add([m = Ref<GlobalMapScreen>(map)] {
                if (m) m->Show();
            });
        if (auto* store = dynamic_cast<StoreSimpleScreen*>(entries[i].screen)) {
            button->onClick.Add([s = Ref<StoreSimpleScreen>(store)] {
                if (s) s->Show();
            });
        }
        if (auto* summon = dynamic_cast<SummonScreen*>(entries[i].screen)) {
            button->onClick.Add([s = Ref<SummonScreen>(summon)] {
                if (s) s->Show();
            });
        }
        if (auto* events = dynamic_cast<AllEventsScreen*>(entries[i].screen))
            button->onClick.Add([s = Ref<AllEventsScreen>(events)] {
                if (s) s->Show();
            });
        if (auto* cargo = dynamic_cast<RavenScreen*>(entries[i].screen))
            button->onClick.Add([s = Ref<RavenScreen>(cargo)] {
                if (s) s->Show();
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
        button->selection = selection;
        GameObject* dot =
            Icon(slot, At({1, 1}, {-24, -14}, {20, 20}), Resources::Load<Sprite>(PlaceholderSprites::kCircle))
                ->gameObject();
        dot->GetComponent<Image>()->color = Color(1, 0.3f, 0.25f, 1);
        auto* badge = slot->gameObject()->AddComponent<Notification>();
        badge->notification = dot;
        if (auto* summon = dynamic_cast<SummonScreen*>(entries[i].screen)) badge->notifier = summon;
        if (auto* store = dynamic_cast<StoreSimpleScreen*>(entries[i].screen)) badge->notifier = store;
        if (auto* cargo = dynamic_cast<RavenScreen*>(entries[i].screen)) badge->notifier = cargo;
        dot->SetActive(false);
        menu->buttons.emplace_back(button);
    }
    RectTransform* blocker = Rect("MenuBlocker", rt, Fill());
    blocker->gameObject()->AddComponent<RaycastTarget>();
    menu->menuRaycastBlocker = blocker->gameObject();
    blocker->gameObject()->SetActive(false);
    ui.MainMenuPanel = menu;
    rt->gameObject()->SetActive(false);
    return menu;
}

} // namespace Grimward
