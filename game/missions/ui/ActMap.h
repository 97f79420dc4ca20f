#pragma once
#include "game/Prelude.h"
#include "game/ui/ScreenBase.h"

namespace Grimward {

// Vestigial: kept from the design; nothing in the game reaches it.
// An empty act map screen; nothing in the game opens it.
class ActMap : public ScreenBase {
public:
    void Show();

protected:
    void Init() override {}
    void Dispose() override {}
};

} // namespace Grimward
