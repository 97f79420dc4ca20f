#pragma once
#include "game/Prelude.h"

#include <memory>
#include <vector>

namespace Grimward {

class WeaponBundle;

// The weapon bundles, written in code.
class WeaponBundlesLoader {
public:
    static constexpr int kWeaponStars = 4;
    static constexpr int kDurationDays = 2;

    static std::vector<std::shared_ptr<WeaponBundle>> LoadBundles();
};

} // namespace Grimward
