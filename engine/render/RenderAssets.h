#pragma once

namespace engine {

// Teaches Resources to load textures and sprites from image files under the asset root
// ("ItemIcons/credits" finds ItemIcons/credits.png). A path without a file loads as null.
class RenderAssets {
public:
    static void RegisterLoaders();
};

} // namespace engine
