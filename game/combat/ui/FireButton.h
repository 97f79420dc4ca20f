#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventSystem.h"

namespace Grimward {

class Hero;

// On-screen fire: held fires, a press on an empty clip asks for melee.
class FireButton : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    Ref<Hero> hero;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
};

} // namespace Grimward
