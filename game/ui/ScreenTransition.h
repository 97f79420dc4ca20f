#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"

#include <functional>

namespace Grimward {

// Covers the screen, calls back at full cover, uncovers.
class ScreenTransition : public Behaviour {
public:
    virtual void Fade(std::function<void()> onFadeCallback) = 0;
};

} // namespace Grimward
