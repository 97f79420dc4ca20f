/*
 * Fills and shows the victory panel from one battle's results: title, kill count, rewards and, for
 * campaign levels, overall progress. Init first settles the level's name, then has Title combine
 * it with the run's name. Each widget is checked before use, so a panel built without some of them
 * still works. Dispose clears up the item list and hides the panel.
 */
#include "game/combat/ui/MissionSuccessfulScreen.h"

#include "game/app/GameState.h"
#include "game/app/UI.h"
#include "game/hive/TheHiveGrid.h"
#include "game/hive/ui/TheHiveCombatScreen.h"
#include "game/foundation/ResolvedReward.h"
#include "game/missions/Level.h"
#include "game/missions/activities/LevelManager.h"
#include "game/ui/ItemsListUI.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string_view>

namespace Grimward {

namespace {
std::string Upper(std::string s) {
    // toupper is undefined for negative values, so the lambda takes each byte as unsigned char.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

// The hive run the battle was entered from, when one is on.
std::string RunName() {
    TheHiveCombatScreen* run = UI::TheHive.get();
    return run && run->grid() ? run->grid()->name : std::string();
}
} // namespace

// Run name "Tower" and level name "The Hive // Room 3" give "TOWER // ROOM 3". Without a run name,
// or with a uid outside the hive rooms, only the level name is used.
std::string MissionSuccessfulScreen::Title(const std::string& levelUid, const std::string& levelName,
                                           const std::string& runName) {
    static constexpr std::string_view kHiveRoom = "TheHiveLevel", kHivePrefix = "The Hive // ";
    if (!levelUid.starts_with(kHiveRoom) || runName.empty()) return Upper(levelName);
    const std::string room =
        levelName.starts_with(kHivePrefix) ? levelName.substr(kHivePrefix.size()) : levelName;
    return Upper(runName + " // " + room);
}

void MissionSuccessfulScreen::Init(const MissionResults& results) {
    gameObject()->SetActive(true);
    if (levelName) {
        std::string title;
        if (results.level) {
            // A run's room is named by its place in the run, from 1, as the HUD counts it.
            std::string name = results.level->name;
            if (const int room = results.level->runRoom; room > 0 && name.starts_with("The Hive // Room "))
                name = "The Hive // Room " + std::to_string(room);
            title = Title(results.level->uid, name, RunName());
        }
        levelName->text = title;
    }
    if (killsCounter) killsCounter->text = "Kills " + std::to_string(results.enemiesKilled);
    if (itemsList) {
        // With no reward the list still gets its Init, on a default-built one.
        if (results.reward)
            itemsList->Init(*results.reward);
        else
            itemsList->Init(ResolvedReward());
    }
    if (progress) {
        const bool campaign = results.level && results.level->uid.starts_with("CA");
        progress->gameObject()->SetActive(campaign);
        if (campaign) {
            const float percent = GameState::Activities ? GameState::Activities->userProgress() * 100 : 0;
            char text[32];
            // At least four characters before the sign, with one decimal: 7.5 gives "07.5%", 100
            // gives "100.0%".
            std::snprintf(text, sizeof text, "%04.1f%%", static_cast<double>(percent));
            progress->text = text;
        }
    }
}

void MissionSuccessfulScreen::Dispose() {
    if (itemsList) itemsList->Dispose();
    gameObject()->SetActive(false);
}

} // namespace Grimward
