#pragma once
#include "game/Prelude.h"
#include "game/ui/ScreenBase.h"

namespace Grimward {

// Vestigial: kept from the design; nothing in the game reaches it.
// A screen without content of its own: it shows what the scene gives it.
class LobbyScreen : public ScreenBase {
public:
    void Show();

protected:
    void Init() override {}
    void Dispose() override {}
};

} // namespace Grimward
