#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace Grimward {

// One numbered level button of the older briefing popups; the owning popup sets its state.
class CampaignLevelButton : public Behaviour {
public:
    static constexpr const char* kLocked = "Mission Locked";
    static constexpr const char* kCompleted = "Mission Completed";

    Ref<Text> indexLabel;
    bool locked = false;
    bool completed = false;

    void Init(int index);
    void OnTap();
};

} // namespace Grimward
