#pragma once
#include "game/Prelude.h"
#include "game/ui/ScreenBase.h"

#include "engine/core/Ref.h"

namespace Grimward {

// A screen without content of its own: it shows what the scene gives it.
class CharacterScreen : public ScreenBase {
public:
    Ref<GameObject> scene;

    void Show();

protected:
    void Init() override {}
};

} // namespace Grimward
