#pragma once
#include "game/Prelude.h"

#include <functional>
#include <string>
#include <vector>

namespace Grimward {

// One scripted story sequence: its steps run one at a time, each when the story continues.
class Quest {
public:
    Quest(std::string questName, std::vector<std::function<void()>> questSteps, bool restore = true)
        : name(std::move(questName)), restoreOnGameRestart(restore), steps(std::move(questSteps)) {}

    std::string name;
    bool restoreOnGameRestart = true;
    std::vector<std::function<void()>> steps;
};

} // namespace Grimward
