#include "game/ui/MainMenu.h"
#include "game/meta/ui/StoreBase.h"
#include "game/ui/MainMenuButton.h"
#include "game/ui/MainScreen.h"
#include "game/ui/ScreenBase.h"
#include "game/app/UI.h"
#include "game/ui/ZVCanvasScaler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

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

} // namespace Grimward
