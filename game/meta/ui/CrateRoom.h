#pragma once
#include "game/Prelude.h"

namespace Grimward {

class SummonScene;
class SummonScreen;

// The crate room behind the shipments screen: a turning ring with five crates (army 1, rare 2,
// epic 4, shop 5, free 8), the room camera with its poses, the letterbox camera and two lights.
// Built inactive; the screen switches it on while shown.
SummonScene* BuildCrateRoom(SummonScreen& screen);

} // namespace Grimward
