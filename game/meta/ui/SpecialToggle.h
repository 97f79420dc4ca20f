#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>

namespace engine {
class GameObject;
class Toggle;
class ToggleGroup;
} // namespace engine

namespace Grimward {

class Special;
class SpecialPanel;

// The tab of one offer: shows its panel while on, a dot while the offer wants attention.
class SpecialToggle : public Behaviour {
public:
    Ref<GameObject> notification;
    Ref<GameObject> selection;

    void Init(std::shared_ptr<Special> special, SpecialPanel* specialPanel, ToggleGroup* group);
    void UpdateNotification();
    void TurnOn();
    void OnTap(bool state);

    Toggle* toggle() const { return m_toggle.get(); }
    const std::shared_ptr<Special>& special() const { return m_special; }

private:
    std::shared_ptr<Special> m_special;
    Ref<SpecialPanel> m_specialPanel;
    Ref<Toggle> m_toggle;
};

} // namespace Grimward
