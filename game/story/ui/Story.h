#pragma once
#include "game/Prelude.h"
#include "game/story/Quest.h"

#include <memory>
#include <vector>

namespace engine {
class Transform;
}

namespace Grimward {

class Level;
class StoryEngine;
class StoryManager;
class UI;

// The whole story and guided tutorial of the game as played on its screens, written in code: 17
// quests whose steps point at buttons and open screens, bound to the engine that plays them.
namespace Story {

constexpr int kQuestCount = 17;

std::vector<std::shared_ptr<Quest>> CreateCinematics(StoryEngine& engine);

// Hands the story's flow what lives on the screens: this quest table to the manager, the dialog
// box and the hub to the engine. Both are looked up at each use, as the registry publishes them.
void Attach(StoryManager& manager, StoryEngine& engine);

// The first battle of "Intro": built by the quest, not taken from the campaign.
std::shared_ptr<Level> CreateIntroLevel();

} // namespace Story

// Builds the story's interface over the canvas: the dialog box, the title card, the action button
// and the tutorial objects the quests switch on; registers the cinematic sets.
void BuildStoryUI(Transform* canvas, UI& ui, StoryEngine& engine);

} // namespace Grimward
