#pragma once
#include "game/Prelude.h"
#include "game/meta/StorePage.h"
#include "game/ui/ScreenBase.h"

namespace Grimward {

// The one way the rest of the game opens the store: the registry's UI.Store is whichever store
// screen the scene assigns.
class StoreBase : public ScreenBase {
public:
    virtual void Show(StorePage page) = 0;
};

} // namespace Grimward
