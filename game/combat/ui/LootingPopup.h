#pragma once
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "game/Prelude.h"

namespace Grimward {

// A short looting animation: two or three item bars fill one after another; no effect on the game.
class LootingPopup : public Behaviour {
public:
    std::array<Ref<GameObject>, 3> item;
    std::array<Ref<Slider>, 3> progress;
    std::array<Ref<GameObject>, 3> flash;

    void Next();
    void Close() {}

    int index() const { return m_index; }

protected:
    void OnEnable() override;

private:
    Routine Animate();

    int m_index = 0;
    float m_progress = 0;
};

} // namespace Grimward
