/*
 * Runs a location button on the map: it decides whether the place is locked, tells a tap from a
 * map drag, and answers with a click, a tutorial step or a warning. Pointer events lead through
 * OnPointerDown and OnPointerUp to Press, while Init and OnEnable refresh the visuals.
 * BuildMapButton assembles the plate and its overlays and connects them to the fields these
 * methods use.
 */
#include "game/missions/ui/MapButton.h"
#include "game/app/GameState.h"
#include "game/app/UI.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/activities/MainDailyActivity.h"
#include "game/missions/activities/MapActivity.h"
#include "game/ui/BlinkingUI.h"
#include "game/ui/ButtonReaction.h"
#include "game/ui/ShortMessagePopup.h"
#include "game/ui/UIKit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Grimward {

std::string MapButton::LockedMessage(int act, int level) {
    return "QUARANTINE. Entrance prohibited. Complete Act " + std::to_string(act) + " Level " +
           std::to_string(level) + " to unlock.";
}

void MapButton::Init(std::shared_ptr<MapActivity> activity) {
    mapActivity = std::move(activity);
    if (mapActivity) levelUnlocked = mapActivity->unlockedLevel;
    UpdateVisuals();
}

bool MapButton::locked() const {
    // A bound activity decides alone; the campaign count matters only without one. With
    // levelUnlocked at 5, 4 completed levels keep the button locked and 5 open it. A missing
    // campaign counts as 0 completed.
    if (mapActivity) return mapActivity->locked;
    if (lockedForever()) return true;
    const auto& hub = GameState::Activities;
    const int completed = hub && hub->campaign ? hub->campaign->totalCompletedLevels() : 0;
    return completed < levelUnlocked;
}

void MapButton::OnEnable() {
    UpdateVisuals();
}

void MapButton::UpdateVisuals() {
    // The threshold is cached here for OnPointerUp; without an event system the earlier value
    // stays.
    if (EventSystem* events = EventSystem::current()) m_pixelDragThreshold = events->pixelDragThreshold;
    const bool isLocked = locked();
    if (lockedGO) lockedGO->SetActive(isLocked);
    if (infoGO) infoGO->SetActive(!isLocked);
    if (!isLocked && description && mapActivity) description->text = mapActivity->mapDescription();
    if (cg) cg->alpha = available ? 1.0f : kDisabledAlpha;
}

void MapButton::ButtonEnabled(bool value) {
    m_enabled = value;
}

void MapButton::Highlight() {
    if (highlight) highlight->SetActive(true);
}

void MapButton::OnPointerDown(PointerEventData& e) {
    m_touchPosition = e.position;
}

void MapButton::OnPointerUp(PointerEventData& e) {
    if (!m_enabled || !available) return;
    // The straight distance from press to release must stay under the threshold, so dragging the
    // map does not open a location. With a threshold of 10, a move of (3, 4) is 5 and counts as a
    // tap, while (6, 8) is exactly 10 and does not.
    if ((e.position - m_touchPosition).magnitude() < float(m_pixelDragThreshold)) Press();
}

// Checks that the button is active but not m_enabled or available, which OnPointerUp tests; a
// direct call bypasses those two. The reaction plays and the highlight goes out before the lock is
// examined, so locked buttons respond as well.
void MapButton::Press() {
    if (!isActiveAndEnabled()) return;
    if (buttonReaction) buttonReaction->Play(0);
    if (highlight) highlight->SetActive(false);
    ShortMessagePopup* message = UI::ShortMessage.get();
    if (lockedForever()) {
        if (message) message->Show(kLockedForever, ZVMessageType::Warning);
    } else if (!locked()) {
        // A tutorial handler replaces the normal click for one tap. It is moved out and the member
        // cleared before the call, so it runs once and may install a follow-up handler without
        // having it wiped.
        if (auto tutorialTap = std::move(onTutorialTap)) {
            onTutorialTap = nullptr;
            tutorialTap();
        } else {
            onClick.Invoke();
        }
    } else {
        int act = 0, level = 0;
        // Turns the absolute level number into the act and level named in the message.
        if (const auto& hub = GameState::Activities; hub && hub->campaign)
            hub->campaign->ActLevelFromAbsoluteLevel(levelUnlocked, act, level);
        if (message) message->Show(LockedMessage(act, level), ZVMessageType::Warning);
    }
}

namespace {

const Color kQuarantine{0.55f, 0.08f, 0.07f, 0.95f};

} // namespace

// The component sits on the plate, not on the root, so the connecting line and highlight are the
// plate's siblings. Deactivating the returned button's own object would leave those two in place.
MapButton* BuildMapButton(Transform* parent, const std::string& name, const std::string& title) {
    using namespace UIKit;
    RectTransform* rt = Rect(name, parent, At({0.5f, 0.5f}, {0, 0}, {400, 160}));
    Image* plate = Panel("Plate", rt, Fill(), Palette::Panel);
    auto* button = plate->gameObject()->AddComponent<MapButton>();
    button->cg = plate->gameObject()->AddComponent<CanvasGroup>();
    button->title = Label("Title", plate->transform(), {{0, 0.5f}, {1, 1}, {0.5f, 0.5f}, {0, -6}, {-32, -12}},
                          title, 44, Palette::Accent, TextAnchor::MiddleCenter, FontStyle::Bold);

    RectTransform* info =
        Rect("Info", plate->transform(), {{0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 6}, {-28, -8}});
    button->description = Label("Description", info, Fill(), "", 26, Palette::Text, TextAnchor::MiddleCenter);
    button->description->horizontalOverflow = HorizontalWrapMode::Wrap;
    button->infoGO = info->gameObject();

    Image* locked = Panel("Quarantine", plate->transform(),
                          {{0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 10}, {-28, -16}}, kQuarantine, false);
    // Overlays ignore raycasts so that touches land on the plate, which carries the button.
    locked->raycastTarget = false;
    // Small site plates are narrower than the word at full size.
    Fit(Label("Text", locked->transform(), Fill(6), "QUARANTINE", 30, Palette::Amber, TextAnchor::MiddleCenter,
              FontStyle::Bold),
        16, false);
    button->lockedGO = locked->gameObject();

    // Press feedback: the sound and a light flash over the plate, only when the tap is accepted.
    Image* flash = Panel("Flash", plate->transform(), Fill(), Color(0.6f, 0.95f, 1, 0.5f), false);
    flash->raycastTarget = false;
    auto* reaction = plate->gameObject()->AddComponent<ButtonReaction>();
    // Press starts the reaction itself through Play, once the touch has proved to be a tap.
    reaction->pointerDown = false;
    reaction->cg = flash->gameObject()->AddComponent<CanvasGroup>();
    reaction->cg->alpha = 0;
    flash->gameObject()->SetActive(false);
    button->buttonReaction = reaction;

    // Anchored to the root's bottom centre with its pivot at the top, so it hangs 120 units below
    // the plate.
    Image* line = Icon(rt, {{0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {0, 0}, {6, 120}}, nullptr);
    line->color = Color(0.3f, 0.85f, 0.95f, 0.6f);
    line->raycastTarget = false;
    button->line = line->gameObject();

    Image* glow = Panel("Highlight", rt, Fill(-14), Color(1, 0.72f, 0.2f, 0.9f), false);
    glow->raycastTarget = false;
    glow->transform()->SetSiblingIndex(0); // behind the plate: an amber rim around it
    auto* blink = glow->gameObject()->AddComponent<BlinkingUI>();
    blink->cg = glow->gameObject()->AddComponent<CanvasGroup>();
    blink->frequency = 6;
    blink->amplitude = Vector2(0.35f, 1);
    button->highlight = glow->gameObject();
    // Stays hidden until Highlight() is called; the next accepted press hides it again.
    glow->gameObject()->SetActive(false);
    return button;
}

} // namespace Grimward
