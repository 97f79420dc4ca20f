// The headless player from a fresh profile, the one `make play` runs: it taps its way through the
// opening and the first act as a player does, looks into every hub button and bottom-menu entry as it
// unlocks, and nothing may stop it the way a player would be stopped (a covered or dead control, a
// stall). The whole two hours are played by `make play`; here each seed plays the first act.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/app/GameState.h"
#include "game/app/HeadlessPlay.h"
#include "game/app/PlayerSight.h"
#include "game/app/RandomSeed.h"
#include "game/app/UI.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/ui/WeaponInfoPopup.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/activities/MainDailyActivity.h"
#include "game/ui/MainMenu.h"
#include "game/ui/MainMenuButton.h"
#include "game/ui/MainScreen.h"
#include "game/ui/Tutorial.h"
#include "tests/support/RootTest.h"

using namespace Grimward;
using namespace engine;

namespace {

class PlayThroughTest : public RootTest, public testing::WithParamInterface<int> {
protected:
    static std::string Played() {
        std::string text;
        for (const std::string& line : HeadlessPlay::failures()) text += "\n  failure: " + line;
        for (const std::string& line : HeadlessPlay::summaries()) text += "\n  " + line;
        return text;
    }
    // A control reads LOCKED while its lock plate shows.
    static bool Locked(const Component& control) {
        const Transform* t = control.transform();
        for (int i = 0; i < t->childCount(); ++i)
            if (t->GetChild(i)->gameObject()->name == "Lock" &&
                t->GetChild(i)->gameObject()->activeInHierarchy())
                return true;
        return false;
    }
    // The bottom-menu entries and hub buttons unlocked now that the player has not opened yet.
    static std::string Unopened() {
        std::string missing;
        const auto& opened = HeadlessPlay::opened();
        for (const auto& entry : UI::MainMenu->buttons)
            if (entry && entry->label && !Locked(*entry) && !opened.count(entry->label->text))
                missing += " " + entry->label->text;
        const MainScreen& hub = *UI::Main;
        for (Button* button : hub.MainMenuUI->GetComponentsInChildren<Button>())
            if (button != hub.NextMissionButton.get() && button != hub.NextActButton.get() &&
                PlayerSight::Usable(button) && !Locked(*button) && !opened.count(button->gameObject()->name))
                missing += " " + button->gameObject()->name;
        return missing;
    }
};

} // namespace

TEST_P(PlayThroughTest, WinsTheFirstActAndOpensEverythingItUnlocks) {
    ASSERT_NO_FATAL_FAILURE(Boot(true));
    SeedRandom(GetParam());
    HeadlessPlay::Install({.shotsDir = {}, .startFromHub = true, .clockFollowsFrames = true});
    const MainDailyActivity& campaign = *GameState::Activities->campaign;
    // The act is won (MAP and CARGO unlock with it) and the player is back at the hub with all of it
    // looked into.
    auto done = [&campaign] {
        return campaign.actCompleted() && campaign.totalCompletedLevels() >= 4 && PlayerSight::HubClear() &&
               HeadlessPlay::opened().count("MAP") && Unopened().empty();
    };
    constexpr int kBudget = 30 * 60 * 12; // twelve minutes of play at 30 frames a second
    for (int i = 0; i < kBudget && !done() && HeadlessPlay::failures().empty(); ++i) StepFrames(1);
    EXPECT_TRUE(HeadlessPlay::failures().empty()) << Played();
    ASSERT_TRUE(done()) << "unopened:" << Unopened() << Played();
    EXPECT_GE(HeadlessPlay::battlesWon(), 5) << Played();
    // The story's lessons were played out, not walked past: the weapon page's level-up was bought and
    // no summary or hint is left over the hub.
    auto rifle = WeaponManager::GetWeapon(ItemType::w_assault01);
    ASSERT_TRUE(rifle);
    EXPECT_GE(rifle->level.level(), 2);
    EXPECT_TRUE(WeaponManager::GetWeapon(ItemType::w_shotgun01)) << "the act's last reward";
    EXPECT_FALSE(UI::WeaponInfo->gameObject()->activeInHierarchy());
    EXPECT_FALSE(UI::Tutorial->WeaponUpgrade->activeInHierarchy());
    EXPECT_FALSE(UI::Tutorial->WeaponCloseAll->activeInHierarchy());
    const auto& times = HeadlessPlay::progressTimes();
    ASSERT_TRUE(times.count(4));
    std::printf("seed %d: act 1 won at %.0f s, %d battles won, %d lost\n", GetParam(), times.at(4),
                HeadlessPlay::battlesWon(), HeadlessPlay::battlesLost());
}

INSTANTIATE_TEST_SUITE_P(PlayThrough, PlayThroughTest, testing::Values(1, 2, 3));
