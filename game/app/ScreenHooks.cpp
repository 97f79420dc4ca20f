/*
 * Fills the static hooks through which battle activities and achievement tasks open screens, so
 * the callers need not include the screen classes. Each hook looks up its registry entry when it
 * is called, not when it is connected, so ConnectScreenHooks can run before the screens exist. A
 * hook whose screen is absent does nothing.
 */
#include "game/app/ScreenHooks.h"
#include "game/app/UI.h"
#include "game/arsenal/ui/ArmoryScreen.h"
#include "game/arsenal/ui/CombatPlanningScreen.h"
#include "game/arsenal/ui/MergeScreen.h"
#include "game/combat/ui/CSRBattleScreen.h"
#include "game/hive/ui/TheHiveCombatScreen.h"
#include "game/meta/AchievementsManager.h"
#include "game/meta/ui/SummonScreen.h"
#include "game/missions/activities/BattleScreens.h"
#include "game/missions/ui/ArgentTowerScreen.h"
#include "game/missions/ui/ChallengesScreen.h"
#include "game/missions/ui/NoRestScreen.h"
#include "game/ui/ScreenBase.h"

namespace Grimward {

namespace {

void ConnectBattleScreens() {
    BattleScreens::planning = [](std::shared_ptr<Level> level, BattleScreens::SetCallback onChosen,
                                 std::shared_ptr<WeaponSet> lastSelected, const std::string& cinematicName) {
        // Without a planning screen the request is dropped and onChosen is not called here, so a
        // caller must not count on an answer.
        if (UI::CombatPlanning)
            UI::CombatPlanning->Show(std::move(level), std::move(onChosen), std::move(lastSelected),
                                     cinematicName);
    };
    BattleScreens::planningWithout = [](std::shared_ptr<Level> level, BattleScreens::Weapons disabledWeapons,
                                        std::shared_ptr<WeaponSet> lastSelected,
                                        BattleScreens::SetCallback onChosen) {
        // This overload of Show takes the last selection before the callback, the reverse of the
        // call above.
        if (UI::CombatPlanning)
            UI::CombatPlanning->Show(std::move(level), std::move(disabledWeapons), std::move(lastSelected),
                                     std::move(onChosen));
    };
    BattleScreens::battle = [](std::shared_ptr<Level> level, const WeaponSet& weapons,
                               CombatActivity* activity) {
        if (UI::CSRBattle) UI::CSRBattle->Show(std::move(level), weapons, activity);
    };
    BattleScreens::hive = [](std::shared_ptr<TheHiveGrid> grid) {
        if (UI::TheHive) UI::TheHive->Show(std::move(grid));
    };
}

// A go-to action through a registry entry, read at the tap.
template <class T> ActivityShortcut RegistryShortcut(ScreenRef<T>& entry) {
    // The lambdas keep the address of the entry, not its present value, so they follow later
    // changes to it. The entry must therefore outlive the shortcut, as the static registry members
    // passed here do.
    ScreenRef<T>* slot = &entry;
    // The first function opens the screen; the second only reports whether it can be opened.
    return {[slot] {
                if (*slot) (*slot)->Show();
            },
            [slot] { return static_cast<bool>(*slot); }};
}

// The armory and summon entries are plain screens until those screens exist in the build.
template <class T> ActivityShortcut TypedShortcut(ScreenRef<ScreenBase>& entry) {
    ScreenRef<ScreenBase>* slot = &entry;
    // The entry holds a ScreenBase, so the cast picks out the real screen type; a plain screen
    // fails it and the tap does nothing.
    return {[slot] {
                if (auto* screen = dynamic_cast<T*>(slot->get())) screen->Show();
            },
            [slot] { return slot->pending() || dynamic_cast<T*>(slot->peek()) != nullptr; }};
}

void ConnectTaskShortcuts() {
    AchievementsManager::Screens& screens = AchievementsManager::screens;
    // Home goes through ScreenBase rather than a registry entry's Show, yet it is still offered
    // only while UI::Main is set.
    screens.home = {[] { ScreenBase::OpenHomeScreen(); }, [] { return UI::Main != nullptr; }};
    screens.armory = TypedShortcut<ArmoryScreen>(UI::Armory);
    screens.summon = TypedShortcut<SummonScreen>(UI::Summon);
    screens.tower = RegistryShortcut(UI::Tower);
    screens.challenges = RegistryShortcut(UI::Challenges);
    screens.vivadovi = RegistryShortcut(UI::Vivadovi);
    screens.merge = RegistryShortcut(UI::Merge);
}

} // namespace

void ConnectScreenHooks() {
    ConnectBattleScreens();
    ConnectTaskShortcuts();
}

} // namespace Grimward
