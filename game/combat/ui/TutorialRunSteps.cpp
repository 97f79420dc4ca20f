#include "game/combat/ui/TutorialRunSteps.h"

#include "engine/core/LayerMask.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/battle/GrimwardRoom.h"
#include "game/combat/battle/Map.h"
#include "game/combat/battle/TutorialRun.h"
#include "game/combat/ui/TutorialTimer.h"
#include "game/combat/battle/TutorialTrigger.h"
#include "game/combat/ui/CombatTimer.h"
#include "game/ui/UIKit.h"

namespace Grimward {

namespace {

using namespace UIKit;

const Color kShade{0.02f, 0.03f, 0.045f, 0.78f};
const Color kGlow{0.30f, 0.85f, 0.95f, 0.55f};
const Color kDanger{1.0f, 0.28f, 0.22f, 1};

// Hints draw under every screen and popup of the battle and never take a touch.
RectTransform* Overlay(Map& map) {
    GameObject* go = GameObject::Create("TutorialOverlay", map.transform());
    auto* root = go->AddComponent<RectTransform>();
    auto* canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = -1;
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = Vector2(1920, 1080);
    scaler->SetMatchWidthOrHeight(0.5f);
    // No raycaster: the hints are never hit, so no touch counts as over the interface because of them.
    return root;
}

CanvasGroup* Group(Transform* t) {
    return t->gameObject()->AddComponent<CanvasGroup>();
}

// A finger mark: a ring, filled while the finger is down.
void Finger(Transform* parent, Vector2 at, bool down) {
    Image* ring = Panel("Finger", parent, At({0.5f, 0.5f}, at, {74, 74}), Palette::PanelLight);
    ring->color = Palette::Accent;
    if (down) Panel("Tip", ring->transform(), Fill(16), Palette::Accent, false);
}

// One picture of the hint: a plate with its finger mark and words, and its flash frame over it.
CanvasGroup* Card(Transform* parent, const std::string& name, Vector2 anchor, Vector2 at, bool down,
                  const std::string& title, const std::string& line, CanvasGroup*& flash) {
    RectTransform* card = Rect(name, parent, At(anchor, at, {330, 190}));
    CanvasGroup* emphasis = Group(card);
    Panel("Plate", card, Fill(), kShade);
    Finger(card, {0, 30}, down);
    Label("Title", card, At({0.5f, 0}, {0, 58}, {310, 40}), title, 30, Palette::Text,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    Label("Line", card, At({0.5f, 0}, {0, 24}, {310, 30}), line, 20, Palette::Dim, TextAnchor::MiddleCenter);
    Image* frame = Panel("Flash", card, Fill(-6), kGlow, false);
    flash = Group(frame->transform());
    return emphasis;
}

TutorialRun* RunHint(Transform* overlay) {
    // A column on the left edge, clear of the hero in the middle and of the run hint line below.
    RectTransform* panel = Rect("TutorialRun", overlay, At({0, 0}, {210, 470}, {330, 410}));
    auto* hint = panel->gameObject()->AddComponent<TutorialRun>();
    CanvasGroup* pressedFlash = nullptr;
    CanvasGroup* releasedFlash = nullptr;
    hint->runPressed = Card(panel, "RunPressed", {0.5f, 1}, {0, -95}, true, "HOLD TO RUN",
                            "finger down on the left", pressedFlash);
    hint->runNotPressed = Card(panel, "RunNotPressed", {0.5f, 0}, {0, 95}, false, "LET GO TO STOP",
                               "the hero holds and fires", releasedFlash);
    hint->runHighlight = pressedFlash;
    hint->notRunHighlight = releasedFlash;
    // Before the first touch the player is asked to hold.
    hint->runNotPressed->alpha = TutorialRun::kDimmed;
    hint->runHighlight->alpha = 0;
    hint->notRunHighlight->alpha = 0;
    return hint;
}

TutorialTimer* TimeLimitHint(Transform* overlay) {
    Image* plate = Panel("TutorialTimeLimit", overlay, At({0.5f, 0.5f}, {0, 190}, {640, 210}), kShade);
    Label("Title", plate->transform(), At({0.5f, 1}, {0, -38}, {600, 44}), "MISSIONS HAVE A TIME LIMIT", 32,
          Palette::Amber, TextAnchor::MiddleCenter, FontStyle::Bold);
    Label("Line", plate->transform(), At({0.5f, 0}, {0, 32}, {600, 30}),
          "Clear the rooms before the clock runs out", 22, Palette::Dim, TextAnchor::MiddleCenter);
    RectTransform* face = Rect("Clock", plate->transform(), At({0.5f, 0.5f}, {0, 0}, {240, 70}));
    auto* timer = face->gameObject()->AddComponent<CombatTimer>();
    timer->seconds = Label("Seconds", face, {{0, 0}, {0.5f, 1}, {1, 0.5f}, {30, 0}, {0, 0}}, "4.", 50,
                           Palette::Text, TextAnchor::MiddleRight, FontStyle::Bold);
    timer->milliseconds = Label("Milliseconds", face, {{0.5f, 0}, {1, 1}, {0, 0.5f}, {32, -6}, {0, 0}}, "0",
                                30, Palette::Text, TextAnchor::MiddleLeft, FontStyle::Bold);
    auto* loop = face->gameObject()->AddComponent<TutorialTimer>();
    plate->gameObject()->SetActive(false);
    return loop;
}

TutorialTrigger* Trigger(GrimwardRoom& room, float z) {
    GameObject* go = GameObject::Create("TutorialTrigger", room.transform());
    // Shots pass through it: the layer that rays skip.
    go->layer = LayerMask::IgnoreRaycast;
    go->transform()->SetLocalPosition(Vector3(0, 1, z));
    auto* box = go->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = Vector3(30, 2, 1);
    return go->AddComponent<TutorialTrigger>();
}

} // namespace

TutorialRunSteps BuildTutorialRunSteps(Map& map, GrimwardRoom& fightRoom, float triggerZ) {
    RectTransform* overlay = Overlay(map);
    TutorialRunSteps steps;
    steps.runHint = RunHint(overlay);
    steps.timeLimitHint = TimeLimitHint(overlay);
    steps.afterFight = Trigger(fightRoom, triggerZ);
    Ref<GameObject> runHint = steps.runHint->gameObject();
    // The plate holds the clock's face; the plate is what is shown.
    Ref<GameObject> timeLimitHint = steps.timeLimitHint->transform()->parent()->gameObject();
    steps.afterFight->OnEnter.Add([runHint, timeLimitHint] {
        if (runHint) runHint->SetActive(false);
        if (timeLimitHint) timeLimitHint->SetActive(true);
    });
    return steps;
}

} // namespace Grimward
