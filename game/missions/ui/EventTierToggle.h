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
} // namespace engine

namespace Grimward {

class Level;

// One tier row of the older event screens, drawn from its level's status.
class EventTierToggle : public Behaviour {
public:
    using Callback = std::function<void(std::shared_ptr<Level>)>;

    Ref<Toggle> toggle;
    Ref<GameObject> stars;
    Ref<Text> levelName;
    Ref<Text> levelStatusLabel;
    Ref<Graphic> targetGraphic;
    Ref<Graphic> targetGraphic2;
    Ref<GameObject> checkIcon;
    Ref<GameObject> selectedIcon;
    Ref<GameObject> lockIcon;
    Color normalColor{1, 1, 1, 1};
    Color selectedColor{1, 1, 1, 1};
    Color completedColor{1, 1, 1, 1};
    Color lockedColor{0.5f, 0.5f, 0.5f, 1};

    // The last toggle drawn as available, shared by every toggle.
    static inline Ref<EventTierToggle> lastAvailable;

    void Init(std::shared_ptr<Level> level, Callback callback);
    bool isOn() const;
    void SetIsOn(bool value);
    const std::shared_ptr<Level>& level() const { return m_level; }
    void OnTap(bool state);
    void UpdateVisuals();

protected:
    void Start() override;

private:
    std::shared_ptr<Level> m_level;
    Callback m_onTapCallback;
};

} // namespace Grimward
