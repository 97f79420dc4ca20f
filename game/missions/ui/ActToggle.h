#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Text;
class Toggle;
} // namespace engine

namespace Grimward {

class GlobalMapScreen;

// One act tab of the world map: recolours its label and, when selected, tells the map.
class ActToggle : public Behaviour {
public:
    Ref<Text> actName;
    Color selectedColor = Color::white;
    Color notSelectedColor = Color::white;
    int ActId = 0;
    Ref<GlobalMapScreen> map;

    void OnTap(bool state);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Ref<Toggle> m_toggle;
};

} // namespace Grimward
