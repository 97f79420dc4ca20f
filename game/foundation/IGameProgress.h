#pragma once
#include "game/Prelude.h"

namespace Grimward {

// Campaign progress: the number of campaign levels completed.
class IGameProgress {
public:
    virtual ~IGameProgress() = default;
    virtual int gameProgress() const = 0;
};

// Where the campaign writes its progress.
class IUpdateProgress {
public:
    virtual ~IUpdateProgress() = default;
    virtual void SetProgress(int progress) = 0;
};

} // namespace Grimward
