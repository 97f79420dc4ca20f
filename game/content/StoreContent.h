#pragma once
#include "game/Prelude.h"

#include "engine/math/Vector3.h"

namespace Grimward {

// The store's art: a cover per configured package ("StoreCovers/<name>"), the default weapon bundle
// cover ("WeaponBundles/DefaultCover") and showcase ("WeaponBundles/Default": a weapon stand under
// a spot light, two cameras taking turns).
namespace StoreContent {

// Where the showcases stand, away from every other set.
inline const Vector3 kShowcasePosition{0, -120, 900};

void Register();

} // namespace StoreContent
} // namespace Grimward
