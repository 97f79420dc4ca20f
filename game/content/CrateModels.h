#pragma once
#include "game/Prelude.h"

#include "engine/core/Transform.h"

#include "engine/math/Color.h"

#include <string>

namespace Grimward {

class SummonSceneLootbox;

// Placeholder shipment crates for the crate room: an open-topped base, a hinged lid, a turning
// cradle (the hand) with the weapon anchor, and glowing inner lid and base plates shown while open.
namespace CrateModels {

enum class Kind { Army, Rare, Epic, Shop, Free };

struct Look {
    Color body, trim, inner;
    const char* name;
};
const Look& LookOf(Kind kind);

// Inner templates of a kind: "CrateRoom/CapInside/<name>" and "CrateRoom/BaseInside/<name>".
void RegisterTemplates();

// A crate under `parent`, its crate component filled; `ver2` crates face along +z, the others -z.
SummonSceneLootbox* BuildCrate(Kind kind, bool ver2, Transform* parent);

} // namespace CrateModels

} // namespace Grimward
