#pragma once
#include "game/Prelude.h"
#include "game/missions/activities/Operative.h"

#include <memory>
#include <vector>

namespace Grimward {

// The squad, built in code once per run; reached as GameState::Operatives. Nothing saves it.
class OperativeManager {
public:
    OperativeManager();

    std::vector<std::shared_ptr<Operative>> all;

    void InitDefault();
};

} // namespace Grimward
