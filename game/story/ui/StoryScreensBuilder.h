#pragma once
#include "game/Prelude.h"

namespace engine {
class Transform;
}

namespace Grimward {

class StoryEngine;
class UI;

// Builds the story's interface over the canvas: the dialog box, the title card, the action button
// and the tutorial objects the quests switch on; registers the cinematic sets.
void BuildStoryUI(Transform* canvas, UI& ui, StoryEngine& engine);

} // namespace Grimward
