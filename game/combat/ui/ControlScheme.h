#pragma once
#include "game/Prelude.h"

#include <optional>
#include <string_view>

namespace Grimward {

class Hero;
class Hud;

// The battle's hero control schemes. The default touch scheme is on in every battle; the keyboard
// scheme rides along with whichever scheme is on, so a desktop player always has the keys.
enum class ControlSchemeKind { Touch, TouchAutoRun, TouchDodje, TouchVertical, Joystick, Buttons, Keyboard };

// Vestigial: kept from the design; nothing in the game reaches it.
class ControlScheme {
public:
    // Tap time of the one-finger scheme: a shorter touch fires, a longer still one runs.
    static constexpr float kVerticalTapSeconds = 0.3f;

    static constexpr ControlSchemeKind kAll[] = {
        ControlSchemeKind::Touch,         ControlSchemeKind::TouchAutoRun, ControlSchemeKind::TouchDodje,
        ControlSchemeKind::TouchVertical, ControlSchemeKind::Joystick,     ControlSchemeKind::Buttons,
        ControlSchemeKind::Keyboard};

    static const char* Name(ControlSchemeKind kind);
    static std::optional<ControlSchemeKind> Parse(std::string_view name);

    // Turns the hero over to one scheme: its component is put on the hero on first use and enabled,
    // the other touch schemes are disabled and the hero's run and fire released. The joystick and
    // the buttons draw on the HUD (under `hud`, or the battle's HUD when null); the touch hints show
    // only with the default scheme. Keyboard alone leaves no touch scheme on.
    static void Use(Hero* hero, ControlSchemeKind kind, Hud* hud = nullptr);
    // The touch scheme enabled on the hero (Keyboard when none is).
    static ControlSchemeKind Current(const Hero* hero);
};

} // namespace Grimward
