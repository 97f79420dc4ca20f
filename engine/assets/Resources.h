#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/assets/TextAsset.h"

namespace engine {

class GameObject;

// Assets by path without extension ("Configs/level", "Weapon/w_pistol01"). Paths are confined to the
// asset root: absolute paths, "..", backslashes and empty segments are refused. A missing asset loads
// as null and logs nothing; the caller decides what to report.
//
// Text assets are files under the asset root (.csv, .json or .txt). Prefabs are factories registered
// by path. Other kinds (sprites, clips, ...) are filled by the modules that own them: a per-path
// factory (Register) or a per-type loader (RegisterLoader) for files such as PNG overrides.
class Resources {
public:
    template <class T> static std::shared_ptr<T> Load(std::string_view path);

    static std::shared_ptr<TextAsset> LoadText(std::string_view path);
    static std::shared_ptr<Prefab> LoadPrefab(std::string_view path);
    // Every text asset directly inside a folder, by file name.
    static std::vector<std::shared_ptr<TextAsset>> LoadAllTexts(std::string_view folder);

    static void RegisterPrefab(std::string path, Prefab::Factory factory);
    static bool HasPrefab(std::string_view path);
    // Every prefab registered directly inside a folder, ordered by path.
    static std::vector<std::shared_ptr<Prefab>> LoadAllPrefabs(std::string_view folder);

    template <class T> static void Register(std::string path, std::function<std::shared_ptr<T>()> factory) {
        RegisterErased(typeid(T), std::move(path),
                       [f = std::move(factory)]() -> std::shared_ptr<void> { return f(); });
    }
    // Called with the confined path for any path of type T that has no per-path factory.
    template <class T>
    static void RegisterLoader(std::function<std::shared_ptr<T>(const std::string& path)> loader) {
        RegisterLoaderErased(
            typeid(T),
            [l = std::move(loader)](const std::string& p) -> std::shared_ptr<void> { return l(p); });
    }

    // Releases cached assets nobody else holds any more.
    static void UnloadUnusedAssets();
    static std::size_t cachedCount();

    // The asset root: $GRIMWARD_ASSETS, else <executable dir>/../assets, else the source tree's assets/.
    static std::filesystem::path assetRoot();
    static void SetAssetRoot(std::filesystem::path root); // empty: back to the default lookup
    // Changes whenever the root does: what was looked up under an older root may be found now.
    static std::uint64_t rootGeneration();
    static bool IsSafePath(std::string_view path);
    // The file under the root for `path` with the first of `extensions` that exists (or none).
    static std::filesystem::path FindFile(std::string_view path, const std::vector<std::string>& extensions);

    // Drops registrations and the cache (tests).
    static void ResetForTests();

private:
    using ErasedFactory = std::function<std::shared_ptr<void>()>;
    using ErasedLoader = std::function<std::shared_ptr<void>(const std::string&)>;
    static void RegisterErased(std::type_index type, std::string path, ErasedFactory factory);
    static void RegisterLoaderErased(std::type_index type, ErasedLoader loader);
    static std::shared_ptr<void> LoadErased(std::type_index type, std::string_view path);
};

template <class T> std::shared_ptr<T> Resources::Load(std::string_view path) {
    if constexpr (std::is_same_v<T, TextAsset>)
        return LoadText(path);
    else if constexpr (std::is_same_v<T, Prefab>)
        return LoadPrefab(path);
    else
        return std::static_pointer_cast<T>(LoadErased(typeid(T), path));
}

} // namespace engine
