#pragma once
#include "game/Prelude.h"

namespace engine {
class Transform;
}

namespace Grimward {

class MainScreen;
class UI;

// The tasks screen, the season pass screen and the mail popup, with their places on the hub: the
// tasks badge, the pass panel and the mail button.
void BuildTaskScreens(Transform* screens, UI& ui, MainScreen* hub);

} // namespace Grimward
