#pragma once
#include "game/Prelude.h"

#include <memory>

namespace engine {
class Sprite;
}

namespace Grimward {

// Drawn stand-ins for the icon art: a tile with a shape per item, rank, weapon or tag. Registered at
// the paths the game ships; other paths stay missing so the icon fallbacks apply.
class PlaceholderSprites {
public:
    static constexpr const char* kPanel = "Placeholder/Panel";   // rounded panel, nine-sliced
    static constexpr const char* kCircle = "Placeholder/Circle"; // a round dot (badges)

    static void Register();
};

} // namespace Grimward
