#pragma once
#include "game/Prelude.h"

namespace Grimward {

// Anything with a readable level: the counters and the profile.
class IUpgradeable {
public:
    virtual ~IUpgradeable() = default;
    virtual int level() const = 0;
};

} // namespace Grimward
