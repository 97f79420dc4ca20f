/*
 * Registers loaders that turn a resource path into a texture or sprite; all of them go through
 * LoadTexture, and a missing file comes back as null.
 */
#include "engine/render/RenderAssets.h"
#include "engine/assets/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
const std::vector<std::string> kImageExtensions = {".png", ".jpg", ".tga"};

std::shared_ptr<Texture2D> LoadTexture(const std::string& path) {
    const auto file = Resources::FindFile(path, kImageExtensions);
    if (file.empty()) return nullptr;
    auto tex = Texture2D::LoadFromFile(file.string());
    // The name is the requested path, without the extension that was found.
    if (tex) tex->name = path;
    return tex;
}
} // namespace

void RenderAssets::RegisterLoaders() {
    Resources::RegisterLoader<Texture2D>(&LoadTexture);
    Resources::RegisterLoader<Texture>(
        [](const std::string& path) -> std::shared_ptr<Texture> { return LoadTexture(path); });
    Resources::RegisterLoader<Sprite>([](const std::string& path) -> std::shared_ptr<Sprite> {
        // Loads a texture of its own for the sprite instead of asking Resources for one.
        auto tex = LoadTexture(path);
        if (!tex) return nullptr;
        auto sprite = Sprite::Create(tex);
        sprite->name = path;
        return sprite;
    });
}

} // namespace engine
