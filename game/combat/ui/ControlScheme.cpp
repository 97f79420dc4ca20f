/*
 * Switches a hero between control schemes by enabling one input component and disabling the
 * others. Use first turns the outgoing schemes off and releases run and fire, then adds or enables
 * the chosen component, and finally shows the overlay and hints that belong to it. The joystick
 * and button overlays are built under the HUD on first use and later found again by name. No
 * separate record of the choice is kept: Current reads it back from which components are enabled.
 */
#include "game/combat/ui/ControlScheme.h"

#include "game/combat/battle/BattleScene.h"
#include "game/combat/ui/FireButton.h"
#include "game/combat/hero/Hero.h"
#include "game/combat/ui/JoystickInput.h"
#include "game/combat/input/KeyboardInput.h"
#include "game/combat/ui/RunButton.h"
#include "game/combat/input/TouchInput.h"
#include "game/combat/input/TouchInputAutoRun.h"
#include "game/combat/input/TouchInputDodje.h"
#include "game/combat/input/TouchInputVertical.h"
#include "game/combat/input/VirtualButtonsInput.h"
#include "game/combat/ui/VirtualJoystick.h"
#include "game/combat/ui/Hud.h"
#include "game/content/PlaceholderSprites.h"
#include "game/ui/UIKit.h"

#include "engine/assets/Resources.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Grimward {

namespace {

using namespace UIKit;

constexpr const char* kJoystickOverlay = "JoystickControls";
constexpr const char* kButtonsOverlay = "ButtonsControls";
const Color kStickBack{0.62f, 0.72f, 0.82f, 0.3f};
const Color kStickKnob{0.86f, 0.91f, 0.95f, 0.85f};
const Color kHint{0.86f, 0.91f, 0.95f, 0.7f};

// Reuses a component already on the object, so switching back to a scheme keeps its settings and
// adds no duplicate.
template <class T> T* Ensure(GameObject* go) {
    if (T* c = go->GetComponent<T>()) return c;
    return go->AddComponent<T>();
}

// Turning a scheme off does not create its component, so a hero carries only the schemes it has
// used or was given.
template <class T> void Enable(GameObject* go, bool on) {
    if (on) {
        Ensure<T>(go)->SetEnabled(true);
    } else if (T* c = go->GetComponent<T>()) {
        c->SetEnabled(false);
    }
}

// An explicit HUD wins over the running battle's. With neither, the result is null and Use builds
// no overlay.
Transform* OverlayParent(Hud* hud) {
    if (!hud && BattleScene::ME) hud = BattleScene::ME->hud.get();
    return hud ? hud->transform() : nullptr;
}

// Drawn over the 3D view but under every HUD control, which keep their taps.
void PlaceUnderControls(Transform* overlay, Transform* parent) {
    // The overlay goes just above the higher of the two layers: with HealthBars at 2 and
    // BloodSplash at 4, index becomes 5. If neither is found it stays 0, the bottom.
    int index = 0;
    for (const char* layer : {"HealthBars", "BloodSplash"})
        if (Transform* t = parent->Find(layer)) index = std::max(index, t->GetSiblingIndex() + 1);
    overlay->SetSiblingIndex(index);
}

Image* Disc(const std::string& name, Transform* parent, const Place& p, const Color& color) {
    RectTransform* rect = Rect(name, parent, p);
    auto* image = rect->gameObject()->AddComponent<Image>();
    image->sprite = Resources::Load<Sprite>(PlaceholderSprites::kCircle);
    image->color = color;
    // The discs are for show only; a press on them has to reach the full-screen catcher behind the
    // stick.
    image->raycastTarget = false;
    return image;
}

// The floating stick: the whole screen is its landing area; it rests at the lower left.
VirtualJoystick* BuildJoystick(Transform* parent) {
    RectTransform* area = Rect(kJoystickOverlay, parent, Fill());
    PlaceUnderControls(area, parent);
    // Fully transparent, but still an image that can receive touches, which makes the whole area
    // respond and not just the visible stick.
    auto* catcher = area->gameObject()->AddComponent<Image>();
    catcher->color = Color(0, 0, 0, 0);
    Image* bg = Disc("Background", area, At({0, 0}, {330, 300}, {300, 300}), kStickBack);
    Image* knob = Disc("Knob", bg->transform(), At({0.5f, 0.5f}, {0, 0}, {120, 120}), kStickKnob);
    struct StickHint {
        const char* text;
        Vector2 position;
    };
    // The hints are children of the stick's background, so they move with it when the stick
    // floats.
    for (const StickHint& h : {StickHint{"RUN", {0, 186}}, StickHint{"FIRE", {0, -186}},
                               StickHint{"SLIDE", {-200, 0}}, StickHint{"DODGE", {200, 0}}})
        Label(h.text, bg->transform(), At({0.5f, 0.5f}, h.position, {150, 40}), h.text, 26, kHint,
              TextAnchor::MiddleCenter, FontStyle::Bold)
            ->raycastTarget = false;
    auto* stick = area->gameObject()->AddComponent<VirtualJoystick>();
    stick->ImgBg = bg;
    stick->ImgJoystick = knob;
    return stick;
}

Image* HoldButton(const std::string& name, Transform* parent, const Place& p, const std::string& text) {
    Image* plate = Panel(name, parent, p, Palette::Button);
    // The label ignores touches, so pressing the text still presses the plate that carries the
    // hold component.
    Label("Text", plate->transform(), Fill(), text, 40, Palette::Text, TextAnchor::MiddleCenter,
          FontStyle::Bold)
        ->raycastTarget = false;
    return plate;
}

// RUN and FIRE hand their presses to the hero through their own components, while SLIDE and STOP
// are clicks routed through the input component. The hero and input are bound here at build time,
// which is why the input must exist before the overlay.
void BuildButtons(Transform* parent, Hero* hero, VirtualButtonsInput* input) {
    RectTransform* overlay = Rect(kButtonsOverlay, parent, Fill());
    PlaceUnderControls(overlay, parent);
    Image* run = HoldButton("RunButton", overlay, {{0, 0}, {0, 0}, {0, 0}, {48, 170}, {240, 240}}, "RUN");
    run->gameObject()->AddComponent<RunButton>()->hero = hero;
    Image* fire = HoldButton("FireButton", overlay, {{1, 0}, {1, 0}, {1, 0}, {-48, 330}, {240, 240}}, "FIRE");
    fire->gameObject()->AddComponent<FireButton>()->hero = hero;
    ButtonParts slide = MakeButton("SlideButton", overlay, {{0, 0}, {0, 0}, {0, 0}, {312, 300}, {190, 110}},
                                   "SLIDE", Palette::Button, 30);
    slide.button->onClick.Add(input, &VirtualButtonsInput::Slide);
    ButtonParts stop = MakeButton("StopButton", overlay, {{0, 0}, {0, 0}, {0, 0}, {312, 170}, {190, 110}},
                                  "STOP", Palette::Button, 30);
    // STOP is bound to Run because that method calls RunPressed(false); running is started by the
    // RunButton above.
    stop.button->onClick.Add(input, &VirtualButtonsInput::Run);
}

// Null stands for both no HUD and an overlay not built yet, so the caller must check the parent
// before building.
GameObject* Overlay(Transform* parent, const char* name) {
    if (!parent) return nullptr;
    Transform* t = parent->Find(name);
    return t ? t->gameObject() : nullptr;
}

void ShowTouchHints(Hud* hud, bool show) {
    if (!hud && BattleScene::ME) hud = BattleScene::ME->hud.get();
    if (!hud || !hud->Controls) return;
    for (const char* hint : {"RunHint", "FireHint"})
        if (Transform* t = hud->Controls->transform()->Find(hint)) t->gameObject()->SetActive(show);
}

} // namespace

const char* ControlScheme::Name(ControlSchemeKind kind) {
    switch (kind) {
    case ControlSchemeKind::Touch:
        return "touch";
    case ControlSchemeKind::TouchAutoRun:
        return "autorun";
    case ControlSchemeKind::TouchDodje:
        return "dodge";
    case ControlSchemeKind::TouchVertical:
        return "vertical";
    case ControlSchemeKind::Joystick:
        return "joystick";
    case ControlSchemeKind::Buttons:
        return "buttons";
    case ControlSchemeKind::Keyboard:
        return "keyboard";
    }
    // Only a value outside the enum gets here, and it is named like the default scheme.
    return "touch";
}

std::optional<ControlSchemeKind> ControlScheme::Parse(std::string_view name) {
    // Searches the same names that Name returns, so the two stay in step. The match is exact:
    // "touch" is found, while "Touch" yields no value.
    for (ControlSchemeKind kind : kAll)
        if (name == Name(kind)) return kind;
    return std::nullopt;
}

void ControlScheme::Use(Hero* hero, ControlSchemeKind kind, Hud* hud) {
    if (!hero) return;
    GameObject* go = hero->gameObject();
    // Off first, so the outgoing scheme's release cannot undo what the new one sets.
    const auto off = [&](ControlSchemeKind k) { return k != kind; };
    if (off(ControlSchemeKind::Touch)) Enable<TouchInput>(go, false);
    if (off(ControlSchemeKind::TouchAutoRun)) Enable<TouchInputAutoRun>(go, false);
    if (off(ControlSchemeKind::TouchDodje)) Enable<TouchInputDodje>(go, false);
    if (off(ControlSchemeKind::TouchVertical)) Enable<TouchInputVertical>(go, false);
    if (off(ControlSchemeKind::Joystick)) Enable<JoystickInput>(go, false);
    if (off(ControlSchemeKind::Buttons)) Enable<VirtualButtonsInput>(go, false);
    // A finger or button held during the switch may have no active input left to report its
    // release, so both holds are cleared before the new scheme starts.
    hero->ShootPressed(false);
    hero->RunPressed(false);

    Transform* parent = OverlayParent(hud);
    // Both overlays are looked up whatever the new scheme is, so that the outgoing one can be
    // hidden at the end.
    GameObject* stickOverlay = Overlay(parent, kJoystickOverlay);
    GameObject* buttonsOverlay = Overlay(parent, kButtonsOverlay);
    switch (kind) {
    case ControlSchemeKind::Touch:
        Enable<TouchInput>(go, true);
        break;
    case ControlSchemeKind::TouchAutoRun:
        Enable<TouchInputAutoRun>(go, true);
        break;
    case ControlSchemeKind::TouchDodje:
        Enable<TouchInputDodje>(go, true);
        break;
    case ControlSchemeKind::TouchVertical: {
        auto* vertical = Ensure<TouchInputVertical>(go);
        // Zero or less counts as unset and takes the default; a duration already set to 0.2, for
        // instance, is kept.
        if (vertical->maxTouchToFireDuration <= 0) vertical->maxTouchToFireDuration = kVerticalTapSeconds;
        vertical->SetEnabled(true);
        break;
    }
    case ControlSchemeKind::Joystick: {
        auto* input = Ensure<JoystickInput>(go);
        // Built only when the HUD has none yet. Without a HUD the input is still enabled, but this
        // call gives it no stick.
        if (!stickOverlay && parent) stickOverlay = BuildJoystick(parent)->gameObject();
        // Linked on every switch, since the input may be newly added while the overlay already
        // exists.
        if (stickOverlay) input->joystick = stickOverlay->GetComponent<VirtualJoystick>();
        input->SetEnabled(true);
        break;
    }
    case ControlSchemeKind::Buttons: {
        auto* input = Ensure<VirtualButtonsInput>(go);
        if (!buttonsOverlay && parent) {
            BuildButtons(parent, hero, input);
            // Looked up again because BuildButtons returns nothing, and the pointer is needed for
            // the visibility step below.
            buttonsOverlay = Overlay(parent, kButtonsOverlay);
        }
        input->SetEnabled(true);
        break;
    }
    case ControlSchemeKind::Keyboard:
        break;
    }
    // Runs for every scheme, which is why the Keyboard case above has nothing to do and Current
    // does not test this component.
    Ensure<KeyboardInput>(go)->SetEnabled(true);
    // Set both ways on each call: going from Joystick to Buttons hides the stick and shows the
    // buttons in the same step.
    if (stickOverlay) stickOverlay->SetActive(kind == ControlSchemeKind::Joystick);
    if (buttonsOverlay) buttonsOverlay->SetActive(kind == ControlSchemeKind::Buttons);
    ShowTouchHints(hud, kind == ControlSchemeKind::Touch);
}

ControlSchemeKind ControlScheme::Current(const Hero* hero) {
    if (!hero) return ControlSchemeKind::Keyboard;
    GameObject* go = hero->gameObject();
    // A missing component and a disabled one both count as off. Whether the hero's object itself
    // is active is not considered.
    const auto on = [](const Behaviour* b) { return b && b->enabled(); };
    // The first enabled scheme in this order wins, so with both Touch and Joystick enabled the
    // answer is Touch.
    if (on(go->GetComponent<TouchInput>())) return ControlSchemeKind::Touch;
    if (on(go->GetComponent<TouchInputAutoRun>())) return ControlSchemeKind::TouchAutoRun;
    if (on(go->GetComponent<TouchInputDodje>())) return ControlSchemeKind::TouchDodje;
    if (on(go->GetComponent<TouchInputVertical>())) return ControlSchemeKind::TouchVertical;
    if (on(go->GetComponent<JoystickInput>())) return ControlSchemeKind::Joystick;
    if (on(go->GetComponent<VirtualButtonsInput>())) return ControlSchemeKind::Buttons;
    return ControlSchemeKind::Keyboard;
}

} // namespace Grimward
