#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace Grimward {

class Hero;

// Desktop keys: 1-3 pick a weapon, E the next one, W runs while held, right Shift fires while held,
// Q slides, Space dodges back.
class KeyboardInput : public Behaviour {
public:
    Ref<Hero> m_hero;
    Vector3 startPoint;

    void Tick();

protected:
    void Awake() override;
    void OnDisable() override;
    void Update() override;
};

} // namespace Grimward
