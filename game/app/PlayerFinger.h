#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "game/Prelude.h"

namespace Grimward {

// The headless player's finger: it presses a control by touching the screen where the control is
// drawn, through the engine's input, so the press reaches whatever lies on top there, as a player's
// would. A tap is down for one frame and lifted the next; a swipe drags over a few frames. While
// one is in flight the finger takes no other.
class PlayerFinger {
public:
    static constexpr int kFingerId = 0;
    static constexpr int kSwipeFrames = 8;
    // Seconds a player keeps trying a control that something lies over (a fade passing, a panel
    // sliding in) before it counts as held away.
    static constexpr double kPatience = 2;

    enum class Outcome {
        Pressed,   // the finger went down on the control
        Covered,   // something else lies on top at that point: nothing was touched
        OffScreen, // the control is not drawn where a finger can reach
        Busy,      // the previous gesture is not over yet
    };

    // Where a finger lands on the control: the centre of its rectangle on screen.
    static std::optional<Vector2> LandingPoint(const Component& control);
    // The centre of the control's rectangle in screen pixels, on screen or not.
    static std::optional<Vector2> ScreenPoint(const Component& control);
    // What a touch at the point reaches first (the top hit of the interface), if anything.
    static GameObject* TopAt(Vector2 point);
    // Whether a hit on `hit` presses `control`: it is the control or lies inside it.
    static bool Within(const GameObject* hit, const GameObject& control);
    // "Name/Of/Object": a hit or a control named for a report.
    static std::string PathOf(const GameObject* go);

    // Told of every tap that cannot reach its control, and of a press that reached something else.
    std::function<void(const std::string&)> onFailure;

    // Puts the finger down on the control now and lifts it on the next frame. On Covered, `blocker`
    // names what lies on top.
    Outcome Tap(const Component& control, std::string* blocker = nullptr);
    // Tap, telling onFailure when the control has stayed covered or off screen for kPatience; `what`
    // names it as the player knows it. True when the finger went down on it.
    bool Press(const Component* control, const std::string& what);
    // Drags from one point to another and lets go.
    bool Swipe(Vector2 from, Vector2 to);
    // Swipes the scroll view around the control until the control lies inside its view; true while
    // it still has to (a swipe went out), false once it is in view or cannot be brought there.
    bool Reveal(const Component& control);
    // Drags a map that follows the finger (the run's hex map) so that the control comes towards the
    // middle of the screen; false when it already lies clear of the screen's edges (or the map would
    // not follow).
    bool DragIntoView(const Component& control);

    // Once a frame, after the interface has handled the frame's input: moves a swipe on, and checks
    // where a tap's press landed.
    void Update();
    bool busy() const { return m_phase != Phase::Idle; }
    // Forgets a gesture in flight (its remaining events are already on their way or dropped).
    void Cancel();

private:
    enum class Phase { Idle, Down, Lifting, Swiping };
    Phase m_phase = Phase::Idle;
    Ref<GameObject> m_target;
    std::string m_targetName;
    Vector2 m_point, m_swipeTo;
    int m_swipeStep = 0;
    // The control last dragged towards, and where it stood before that drag.
    Ref<GameObject> m_dragged;
    Vector2 m_draggedFrom;
    // Controls the last taps could not reach: since when, and when each was last tried.
    struct Unreached {
        double since = 0, last = 0;
    };
    std::map<const GameObject*, Unreached> m_unreached;
};

} // namespace Grimward
