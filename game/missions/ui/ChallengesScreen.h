#pragma once
#include "game/Prelude.h"
#include "game/ui/ScreenBase.h"

#include "engine/core/Ref.h"

#include <array>

namespace engine {
class Transform;
}

namespace Grimward {

class ChallengeScreenLevelSlot;
class UI;
class ZVTimerUI;

// The challenges screen (UI.Challenges): the three daily challenges and the time to the reset.
class ChallengesScreen : public ScreenBase {
public:
    Ref<ZVTimerUI> timer;
    std::array<Ref<ChallengeScreenLevelSlot>, 3> slots;

    void Show();
    void UpdateContent();

protected:
    void Init() override;
    void Dispose() override;

private:
    bool m_subscribed = false;
};

// Builds the screen with its three slots and registers it as UI.Challenges.
ChallengesScreen* BuildChallengesScreen(Transform* screens, UI& ui);

} // namespace Grimward
