#pragma once
#include "game/Prelude.h"
#include "game/story/Quest.h"

#include <memory>
#include <vector>

namespace Grimward {

class Level;
class StoryEngine;

// The whole story and guided tutorial of the game, written in code: 17 quests whose steps are
// bound to the engine that plays them.
namespace Story {

constexpr int kQuestCount = 17;

std::vector<std::shared_ptr<Quest>> CreateCinematics(StoryEngine& engine);

// The first battle of "Intro": built by the quest, not taken from the campaign.
std::shared_ptr<Level> CreateIntroLevel();

} // namespace Story

} // namespace Grimward
