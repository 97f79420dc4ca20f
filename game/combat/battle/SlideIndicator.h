#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Grimward {

// The marker over a slide target: shown only in frames in which something asked for it.
class SlideIndicator : public Behaviour {
public:
    Ref<GameObject> Indicator;

    void EnableSlideIndication() { m_iconEnabled = true; }

protected:
    void LateUpdate() override;

private:
    bool m_iconEnabled = false;
};

} // namespace Grimward
