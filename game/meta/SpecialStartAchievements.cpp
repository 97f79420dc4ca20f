/*
 * Offers a fixed list of starter tasks during the first session and keeps it for two days. The
 * constructor builds the list, updates turn claimable tasks into the badge, and saved progress is
 * matched back to the tasks by id. The tasks themselves count progress and hold their own state;
 * this class remembers only whether the last update found something to claim.
 */
#include "game/meta/SpecialStartAchievements.h"
#include "game/foundation/Statistic.h"
#include "game/meta/Achievement.h"

#include <algorithm>

namespace Grimward {

SpecialStartAchievements::SpecialStartAchievements()
    : Special("StartAchievements", "StartAchievementsToggle", "StartAchievementsPanel",
              SpecialExpirationType::Duration, TimeSpan::FromDays(2)) {
    CreateContent();
}

void SpecialStartAchievements::CreateContent() {
    // The same one-item reward list is passed to every task.
    const std::vector<Item> token = {Item(ItemType::armyShards, 1)};
    for (int i = 0; i < 3; ++i) {
        static constexpr int kStages[] = {12, 16, 24};
        // Ids must stay unique and unchanged, since loading finds tasks by them. Stages take ids 0
        // to 2, floors 3 to 5 (floor 1 gives 1 + 2 = 3) and the Vivadovi tasks 6 and 7.
        achievements.push_back(std::make_shared<CampaignProgressAchievement>(
            i, "Complete Stage {0}", "campaign_level_completed", std::vector<int>{kStages[i]}, token));
    }
    for (int floor = 1; floor <= 3; ++floor)
        achievements.push_back(
            std::make_shared<StatAchievement>(floor + 2, "Complete Floor {0} of the Argent Tower",
                                              "tower_levels_completed", std::vector<int>{floor}, token));
    for (int count = 1; count <= 2; ++count)
        achievements.push_back(std::make_shared<StatAchievement>(count + 5, "Complete a Vivadovi level",
                                                                 "vivadovi_levels_completed",
                                                                 std::vector<int>{count}, token));
}

bool SpecialStartAchievements::CanBeStarted() const {
    // Once a later session is counted, this offer does not start again.
    return Statistic::GetValue("totalSessions") == 1;
}

void SpecialStartAchievements::Update(bool forceNotify) {
    const bool claimable = std::any_of(achievements.begin(), achievements.end(),
                                       [](const auto& task) { return task->achievementUnlocked(); });
    // Forced attention (a new player's first start, midnight) lasts until the panel is opened; the
    // save right after the first start runs an unforced update and must not clear it. Only claiming
    // the last claimable task clears the flag here.
    if (claimable)
        notify = true;
    else if (m_hadClaimable)
        notify = false;
    // Comes after the clearing above, so a forced update wins even when the last claimable task
    // has just been claimed.
    if (forceNotify) notify = true;
    // Stored last, because the test above needs the value from the previous update. It is not
    // saved, so after a load it starts as false.
    m_hadClaimable = claimable;
}

JSONNode SpecialStartAchievements::GetSpecialJSON() const {
    JSONNode array = JSONNode::Array();
    for (const auto& task : achievements) array.Add(task->GetObjectJSON());
    return array;
}

void SpecialStartAchievements::LoadSpecialFromJSON(const JSONNode& node) {
    for (const JSONNode& entry : node.Children()) {
        const int id = entry["id"].AsInt();
        // Entries with an unknown id are dropped, and tasks without an entry keep the state they
        // were built with.
        auto it = std::find_if(achievements.begin(), achievements.end(),
                               [id](const auto& task) { return task->id == id; });
        if (it != achievements.end()) (*it)->LoadObjectFromJSON(entry);
    }
}

} // namespace Grimward
