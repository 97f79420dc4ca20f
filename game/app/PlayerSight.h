#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "game/Prelude.h"

namespace engine {
class Button;
class Selectable;
} // namespace engine

namespace Grimward {

// What the headless player sees on screen: which objects are shown, the controls by the words
// written on them, what lies on top, and the screens open for a report.
class PlayerSight {
public:
    static bool Shown(const Object* component);
    static bool Shown(const GameObject* go) { return go && go->activeInHierarchy(); }
    // Shown and tappable.
    static bool Usable(const Selectable* control);

    // The first usable button under `root` whose own label reads `label`.
    static Button* Labelled(const GameObject* root, std::string_view label);
    static Button* Labelled(const Component* root, std::string_view label);
    // The first usable button under `root`, whatever it reads.
    static Button* AnyButton(const GameObject* root);

    // The control that closes the popup on top at the middle of the screen (its X, OK, CLOSE); null
    // when the screen itself is on top (its BACK leaves it) or the popup has none.
    static Button* CloseOnTop();
    // Words a player reads as "close this".
    static constexpr std::string_view kCloseWords[] = {"X", "CLOSE", "BACK", "OK", "LATER", "CONTINUE"};

    // The hub is current, shows its interface and no screen fade dims it.
    static bool HubSettled();
    // Settled, and nothing lies over it: no popup, no panel of its own in front.
    static bool HubClear();
    // A notice that only asks to be read and closed (rewards received, a level up, a message) is up.
    static bool NoticeShown();

    // The way back from the current screen: its BACK.
    static Button* BackOfScreen();

    // "screens: a > b > [current]; popups: ..." for a report.
    static std::string ScreenStack();
};

} // namespace Grimward
