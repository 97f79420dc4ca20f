#pragma once
#include "game/Prelude.h"

#include <functional>
#include <string>
#include <vector>

namespace Grimward {

// The quests' own labels; nothing stores them.
enum class QuestID {
    Opening,
    Intro,
    IntroMission,
    FirstCampaignMission,
    Tutorial1,
    OpenLootbox,
    BuyLootbox,
    AfterBuyLootbox,
    FirstMission,
    WeaponUpgrade,
    WeaponUnlock,
    NewTaskAvailable,
    MedBay,
    CampaignBattle,
    CampaignSecondAttempt,
    LadderBattle,
    Act2Intro,
    Act3Intro,
};

// One scripted story sequence: an ordered list of steps that the story engine runs one at a time.
class Quest {
public:
    using Step = std::function<void()>;

    Quest(QuestID questId, std::string questName, std::vector<Step> steps, bool restore)
        : id(questId), name(std::move(questName)), cinematic(std::move(steps)),
          restoreOnGameRestart(restore) {}
    Quest(std::string questName, std::vector<Step> steps, bool restore)
        : Quest(QuestID::Opening, std::move(questName), std::move(steps), restore) {}

    QuestID id = QuestID::Opening;
    std::string name;
    std::vector<Step> cinematic;
    bool restoreOnGameRestart = true;
};

} // namespace Grimward
