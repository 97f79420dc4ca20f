#pragma once
#include "game/Prelude.h"

#include "game/missions/MissionResults.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Grimward {

class CSRBattleScreen;

// The defeat panel: one of three pages by how the battle ended.
class MissionFailedScreen : public Behaviour {
public:
    // The campaign level whose REPLAY teaches the loadout again.
    static constexpr const char* kLevel21 = "CA2L1";

    Ref<GameObject> firstScreen;        // killed
    Ref<GameObject> firstScreenTimeUp;  // time up
    Ref<GameObject> firstScreenRetreat; // retreat and anything else
    Ref<CSRBattleScreen> battleScreen;
    Ref<GameObject> level21tutorial;

    void Init(const MissionResults& results);
    void CloseScreen();
    // The panel's REPLAY: the lesson's replay for level 2-1, the plain one otherwise.
    void Replay();
    void ReplayLevel21();
    void OpenArmory();
};

} // namespace Grimward
