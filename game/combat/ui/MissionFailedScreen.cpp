#include "game/combat/ui/MissionFailedScreen.h"

#include "game/combat/ui/CSRBattleScreen.h"
#include "game/hive/TheHiveGrid.h"
#include "game/hive/ui/TheHiveCombatScreen.h"
#include "game/missions/Level.h"

#include <string>

namespace Grimward {

void MissionFailedScreen::Init(const MissionResults& results) {
    gameObject()->SetActive(true);
    for (auto* page : {firstScreen.get(), firstScreenTimeUp.get(), firstScreenRetreat.get()})
        if (page) page->SetActive(false);
    GameObject* shown = results.status == MissionStatus::TimeIsUp ? firstScreenTimeUp.get()
                        : results.status == MissionStatus::Killed ? firstScreen.get()
                                                                  : firstScreenRetreat.get();
    if (shown) shown->SetActive(true);
}

void MissionFailedScreen::CloseScreen() {
    if (battleScreen) battleScreen->CloseCombatScreen();
}

void MissionFailedScreen::Replay() {
    if (!battleScreen) return;
    // A lost level 2-1 replays into its second-try loadout lesson; every other level plainly. A
    // campaign level is fought as a run whose rooms carry their own ids: the run names the level.
    std::string uid;
    if (auto* run = dynamic_cast<TheHiveCombatScreen*>(battleScreen->combatActivity()); run && run->grid())
        uid = run->grid()->uid;
    else if (const auto& level = battleScreen->level())
        uid = level->uid;
    if (uid == kLevel21)
        battleScreen->ReplayLevel21();
    else
        battleScreen->Replay();
}

void MissionFailedScreen::ReplayLevel21() {
    if (battleScreen) battleScreen->ReplayLevel21();
}

void MissionFailedScreen::OpenArmory() {
    if (battleScreen) battleScreen->WeaponUpgrade();
}

} // namespace Grimward
