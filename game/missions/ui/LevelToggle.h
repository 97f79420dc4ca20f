/*
 * Declares a map tab that combines a toggle with a level and derives its appearance from both.
 * Init supplies the level, the tap callback and the pin's anchor, and should come before the state
 * is relied on, since a tab without a level reports itself locked.
 */
#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

#include <functional>
#include <memory>

namespace engine {
class Graphic;
class Text;
class Toggle;
class Transform;
} // namespace engine

namespace Grimward {

class Level;
class PinUI;

// A level tab of the older map layer, pinned over its anchor; nothing in the game initialises one.
class LevelToggle : public Behaviour {
public:
    // Computed on demand by state(), with Locked checked first, then Selected, then Completed.
    enum class ButtonState { Locked = 0, Unlocked = 1, Completed = 2, Selected = 3 };

    Ref<Toggle> toggle;
    Ref<GameObject> stars;
    Ref<Graphic> outerRing, innerCircle, glow;
    Ref<GameObject> lockIcon;
    Ref<Text> label;
    Ref<Graphic> highlight;
    Ref<PinUI> pin;
    Color lockedColor = Color::red;
    Color normalColor = Color::yellow;
    Color selectedLabelColor = Color::white;

    void Init(std::shared_ptr<Level> level, std::function<void(std::shared_ptr<Level>)> callback,
              Transform* anchor);
    bool isOn() const;
    void SetIsOn(bool value);
    ButtonState state() const;
    void UpdateVisuals();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnValueChanged(bool value);

    std::shared_ptr<Level> m_level;
    // Receives the level when the toggle turns on, not when it turns off.
    std::function<void(std::shared_ptr<Level>)> m_onTapCallback;
};

} // namespace Grimward
