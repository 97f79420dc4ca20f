#include "game/combat/ui/MissionSuccessfulScreen.h"

#include "game/app/GameState.h"
#include "game/foundation/ResolvedReward.h"
#include "game/missions/Level.h"
#include "game/missions/activities/LevelManager.h"
#include "game/ui/ItemsListUI.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace Grimward {

namespace {
std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}
} // namespace

void MissionSuccessfulScreen::Init(const MissionResults& results) {
    gameObject()->SetActive(true);
    if (levelName) levelName->text = results.level ? Upper(results.level->name) : std::string();
    if (killsCounter) killsCounter->text = "Kills " + std::to_string(results.enemiesKilled);
    if (itemsList) {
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
