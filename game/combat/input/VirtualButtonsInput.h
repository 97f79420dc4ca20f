#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Grimward {

class Hero;

// Handlers for on-screen buttons bound in the scene: stop running, slide.
class VirtualButtonsInput : public Behaviour {
public:
    Ref<Hero> m_hero;

    void Run();
    void Slide();

protected:
    void Awake() override;
};

} // namespace Grimward
