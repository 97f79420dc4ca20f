/*
 * Keeps the entries of the bottom menu in step with campaign progress, the current screen and the
 * menu tutorial. The entries share two static references, the active entry and the tutorial
 * target, and two static events. Whoever changes a shared reference then fires an event, and the
 * subscribed entries redraw or disable themselves by comparing that reference with themselves.
 * Init has to run before an entry hears these broadcasts, and OnDestroy takes it out again.
 */
#include "game/ui/MainMenuButton.h"
#include "game/app/GameState.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/activities/MainDailyActivity.h"
#include "game/ui/Notification.h"
#include "game/ui/ScreenBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Grimward {

namespace {

bool Act1Completed() {
    return GameState::Activities && GameState::Activities->act1completed();
}

// Without activities or a campaign this counts as 0, so an entry that needs one level or more
// stays locked.
int CompletedCampaignLevels() {
    return GameState::Activities && GameState::Activities->campaign
               ? GameState::Activities->campaign->totalCompletedLevels()
               : 0;
}

Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
    return a + (b - a) * t;
}

} // namespace

// A function-local static is built on first use, so entries can subscribe in whatever order they
// are initialised.
Event<>& MainMenuButton::updateAllButtons() {
    static Event<> event;
    return event;
}

Event<>& MainMenuButton::onTutorialStart() {
    static Event<> event;
    return event;
}

// Removing before adding keeps one subscription per event even when Init runs twice.
void MainMenuButton::Init() {
    notification = GetComponent<Notification>();
    updateAllButtons().Remove(this, &MainMenuButton::UpdateVisuals);
    updateAllButtons().Add(this, &MainMenuButton::UpdateVisuals);
    onTutorialStart().Remove(this, &MainMenuButton::DisableExceptTutorialButton);
    onTutorialStart().Add(this, &MainMenuButton::DisableExceptTutorialButton);
    ScreenBase::onInitializeScreenChange().Remove(this, &MainMenuButton::OnScreenChangeRequested);
    ScreenBase::onInitializeScreenChange().Add(this, &MainMenuButton::OnScreenChangeRequested);
    UpdateVisuals();
}

// Clears the shared references that still name this entry, so the remaining entries do not compare
// against a destroyed one.
void MainMenuButton::OnDestroy() {
    updateAllButtons().Remove(this, &MainMenuButton::UpdateVisuals);
    onTutorialStart().Remove(this, &MainMenuButton::DisableExceptTutorialButton);
    ScreenBase::onInitializeScreenChange().Remove(this, &MainMenuButton::OnScreenChangeRequested);
    if (activeButton.get() == this) activeButton = nullptr;
    if (tutorialButton.get() == this) tutorialButton = nullptr;
}

// The lock test comes first and wins over being active. With unlockAfterLevel 5, four completed
// levels draw the entry locked and the fifth opens it.
void MainMenuButton::UpdateVisuals() {
    // An entry whose screen does not exist is drawn and kept as locked.
    if (CompletedCampaignLevels() < unlockAfterLevel || (lockedDuringAct1 && !Act1Completed()) || !screen) {
        if (label) label->color = lockedColor;
        SetInteractable(false);
        if (notification) notification->Disable();
        if (lockedIcon) lockedIcon->SetActive(true);
        return;
    }
    if (lockedIcon) lockedIcon->SetActive(false);
    if (activeButton.get() == this) {
        if (label) label->color = pressedColor;
        // The active entry takes no clicks: OnPointerClick returns early, so its screen is not
        // requested again.
        SetInteractable(false);
        if (notification) notification->Disable();
        if (selection && gameObject()->activeInHierarchy()) {
            // A repeated broadcast restarts the slide; without the stop, two routines of this
            // entry would push the same frame.
            if (m_selectionRoutine) StopCoroutine(m_selectionRoutine);
            m_selectionRoutine = StartCoroutine(MoveSelection());
        }
        return;
    }
    if (label) label->color = defaultColor;
    SetInteractable(true);
    if (notification) notification->Enable();
}

Routine MainMenuButton::MoveSelection() {
    // While this is false, LateUpdate leaves the frame alone; otherwise it would snap to the
    // button and cut the slide short.
    m_selectionArrived = false;
    RectTransform* own = rectTransform();
    const Vector2 targetSize(own->rect().width, selection->sizeDelta().y);
    float t = 0;
    while (t < 1) {
        t += Time::deltaTime / kSelectionSeconds;
        // Clamped so a long frame cannot overshoot. Each step covers the share k of what is left,
        // not of the whole way: with frames of 0.15 s, k is 0.5 and then 1, so half the gap closes
        // first and the rest next.
        const float k = t < 1 ? t : 1;
        const Vector3 here = selection->position();
        const Vector3 there = own->position();
        selection->SetPosition(here + (there - here) * k);
        selection->SetSizeDelta(Lerp(selection->sizeDelta(), targetSize, k));
        co_await Wait::Frame();
    }
    // A frame has passed since the last step and the button may have moved in it, so the frame is
    // set exactly once more.
    PlaceSelection();
    m_selectionArrived = true;
}

void MainMenuButton::PlaceSelection() {
    RectTransform* own = rectTransform();
    const Vector2 size(own->rect().width, selection->sizeDelta().y);
    // LateUpdate comes here repeatedly, so the setters are skipped when nothing has moved.
    if (selection->position() != own->position()) selection->SetPosition(own->position());
    if (selection->sizeDelta() != size) selection->SetSizeDelta(size);
}

void MainMenuButton::LateUpdate() {
    // A resized window moves the buttons: the frame stays on the active one.
    if (m_selectionArrived && selection && activeButton.get() == this) PlaceSelection();
}

void MainMenuButton::ScreenChanged(ScreenBase* newscreen) {
    if (!newscreen || newscreen != screen.peek()) return;
    activeButton = this;
    updateAllButtons().Invoke();
}

void MainMenuButton::ShowTutorial(int position, const std::string& message, std::function<void()> onTap) {
    // Has to be set before the broadcast below, which disables the entries that are not the
    // target.
    tutorialButton = this;
    onTapTutorial = std::move(onTap);
    if (RotatingTap) {
        RotatingTap->gameObject()->SetActive(true);
        RotatingTap->SetPosition(rectTransform()->position());
    }
    if (TutorialPopup) {
        TutorialPopup->gameObject()->SetActive(true);
        // The pivot follows the entry's place so the popup leans inwards: position 0 gives x 0.2,
        // position 5 gives 0.8. The negative y puts the pivot below the popup's bottom edge, which
        // lifts the popup above the button.
        TutorialPopup->SetPivot(Vector2(static_cast<float>(position) / 5.0f * 0.6f + 0.2f, -0.4f));
        TutorialPopup->SetPosition(rectTransform()->position());
    }
    if (TutorialText) TutorialText->text = message;
    onTutorialStart().Invoke();
}

// Leaves the target's own state untouched. The others get their normal state back with the next
// updateAllButtons broadcast.
void MainMenuButton::DisableExceptTutorialButton() {
    if (tutorialButton.get() != this) SetInteractable(false);
}

void MainMenuButton::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    if (tutorialButton) {
        tutorialButton = nullptr;
        if (RotatingTap) RotatingTap->gameObject()->SetActive(false);
        if (TutorialPopup) TutorialPopup->gameObject()->SetActive(false);
        // The callback is taken out and the member cleared before the call, so the callback may
        // itself start another tutorial without having it wiped afterwards.
        auto action = std::move(onTapTutorial);
        onTapTutorial = nullptr;
        if (action) action();
    } else {
        onClick.Invoke();
    }
    activeButton = this;
    updateAllButtons().Invoke();
}

} // namespace Grimward
