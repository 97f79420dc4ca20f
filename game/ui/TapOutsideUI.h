#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/math/Rect.h"

namespace Grimward {

// Vestigial: kept from the design; nothing in the game reaches it.
// Raises OnOutsideUITap when a touch begins inside TouchArea where no interface element is hit.
class TapOutsideUI : public Behaviour {
public:
    bool onlyOnce = false;
    // Normalised screen coordinates, (0,0) bottom-left to (1,1) top-right.
    Rect TouchArea{0, 0, 1, 1};
    Event<> OnOutsideUITap;

protected:
    void Update() override;

private:
    bool InArea(Vector2 normalised) const;

    bool m_completed = false;
};

} // namespace Grimward
