#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"

namespace Grimward {

// Lights the first slide marker straight ahead (+z) within the slide distance, every frame.
class SlideIndicatorTrigger : public Behaviour {
public:
    void SetSlideDistance(float distance) { m_slidedistance = distance; }
    float slideDistance() const { return m_slidedistance; }

protected:
    void LateUpdate() override;

private:
    float m_slidedistance = 0.0f;
};

} // namespace Grimward
