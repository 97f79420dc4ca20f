/*
 * Turns asset paths into shared objects, and prefabs into live object trees. One process-wide
 * state holds the root directory, the registrations and a cache keyed by type and path. Text is
 * read from files under the root, prefabs come straight from their registry, and other types go
 * through a loader and then a per-path factory. Changing the root drops cached text and raises a
 * generation number. Instantiate runs a prefab's factory and places the result inside one build
 * scope.
 */
#include "engine/assets/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

namespace {

using Key = std::pair<std::type_index, std::string>;

// Text and type-erased assets share the cache. Prefabs stay in their own map, so
// UnloadUnusedAssets never drops one. The transparent comparator on prefabs lets a string_view be
// looked up without building a string.
struct ResourceState {
    std::filesystem::path rootOverride;
    std::filesystem::path cachedRoot;
    std::uint64_t rootGeneration = 1;
    std::map<std::string, std::shared_ptr<Prefab>, std::less<>> prefabs;
    std::map<Key, std::function<std::shared_ptr<void>()>> factories;
    std::map<std::type_index, std::function<std::shared_ptr<void>(const std::string&)>> loaders;
    std::map<Key, std::shared_ptr<void>> cache;
};

// Built on the first call, so code that registers assets during static initialisation finds the
// maps ready. No lock guards the state after that.
ResourceState& S() {
    static ResourceState state;
    return state;
}

// The order is a priority: FindFile takes the first match, so a .csv hides a .json or .txt of the
// same name.
const std::vector<std::string>& TextExtensions() {
    static const std::vector<std::string> exts{".csv", ".json", ".txt"};
    return exts;
}

// Reads the process's own link, so the result doesn't depend on the working directory. An empty
// path means the link could not be read.
std::filesystem::path ExecutableDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

std::filesystem::path DefaultRoot() {
    // A non-empty variable wins without a check that the directory exists. An empty one counts as
    // unset.
    if (const char* env = std::getenv("GRIMWARD_ASSETS"); env && *env) return env;
    std::error_code ec;
    const auto exeDir = ExecutableDir();
    if (!exeDir.empty()) {
        // For /opt/g/bin/g this tries /opt/g/assets, then /opt/g/bin/assets. The canonical form
        // removes the ".." from the first.
        for (const auto& candidate : {exeDir / ".." / "assets", exeDir / "assets"})
            if (std::filesystem::is_directory(candidate, ec))
                return std::filesystem::weakly_canonical(candidate, ec);
    }
#ifdef GRIMWARD_SOURCE_DIR
    return std::filesystem::path(GRIMWARD_SOURCE_DIR) / "assets";
#else
    // Relative, so it depends on the working directory at the time of each file access.
    return "assets";
#endif
}

// Binary mode keeps line endings as stored. An empty file succeeds with an empty string.
bool ReadText(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return !in.bad();
}

} // namespace

std::filesystem::path Resources::assetRoot() {
    auto& s = S();
    if (!s.rootOverride.empty()) return s.rootOverride;
    // The lookup runs once. A later change of the environment variable shows only after
    // SetAssetRoot or ResetForTests clears this path.
    if (s.cachedRoot.empty()) s.cachedRoot = DefaultRoot();
    return s.cachedRoot;
}

void Resources::SetAssetRoot(std::filesystem::path root) {
    auto& s = S();
    s.rootOverride = std::move(root);
    s.cachedRoot.clear();
    // Raised even when the same root is set again, so a caller comparing numbers may look up once
    // too often but never misses a change.
    ++s.rootGeneration;
    // Text assets come from the old root; forget them.
    std::erase_if(s.cache, [](const auto& e) { return e.first.first == std::type_index(typeid(TextAsset)); });
}

std::uint64_t Resources::rootGeneration() {
    return S().rootGeneration;
}

// A purely textual check that touches no file. FindFile adds the check on where links lead.
bool Resources::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    if (path.size() >= 2 && path[1] == ':') return false; // drive letters
    std::size_t start = 0;
    while (start <= path.size()) {
        const auto slash = path.find('/', start);
        const auto part =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // Whole segments are compared, so "a/../b" and "a//b" are refused while "a/..b" passes.
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

std::filesystem::path Resources::FindFile(std::string_view path, const std::vector<std::string>& extensions) {
    if (!IsSafePath(path)) return {};
    std::error_code ec;
    const auto root = assetRoot();
    // Both sides of the later comparison are canonical; otherwise a root that is itself reached
    // through a link would reject its own files.
    const auto canonicalRoot = std::filesystem::weakly_canonical(root, ec);
    for (const auto& ext : extensions) {
        // The extension is appended, not substituted, so "level.v2" looks for "level.v2.csv".
        auto candidate = root / (std::string(path) + ext);
        if (!std::filesystem::is_regular_file(candidate, ec)) continue;
        // A symbolic link must not lead out of the root either.
        const auto real = std::filesystem::weakly_canonical(candidate, ec);
        if (ec) continue;
        auto rel = real.lexically_relative(canonicalRoot);
        // With root /g/assets, a link to /g/other/x gives "../other/x" and is skipped. An empty
        // result means no relative path exists.
        if (rel.empty() || *rel.begin() == "..") continue;
        // Returns the path as requested, not the link's target, so LoadText names the asset after
        // the request.
        return candidate;
    }
    return {};
}

std::shared_ptr<TextAsset> Resources::LoadText(std::string_view path) {
    if (!IsSafePath(path)) {
        if (!path.empty()) Debug::LogWarning("Resources: refused asset path '" + std::string(path) + "'");
        return nullptr;
    }
    auto& s = S();
    const Key key{typeid(TextAsset), std::string(path)};
    if (auto it = s.cache.find(key); it != s.cache.end())
        return std::static_pointer_cast<TextAsset>(it->second);
    const auto file = FindFile(path, TextExtensions());
    // Misses are not cached, so a file added later is found by the next call.
    if (file.empty()) return nullptr;
    auto asset = std::make_shared<TextAsset>();
    if (!ReadText(file, asset->text)) return nullptr;
    asset->name = file.stem().string();
    s.cache[key] = asset;
    return asset;
}

std::vector<std::shared_ptr<TextAsset>> Resources::LoadAllTexts(std::string_view folder) {
    std::vector<std::shared_ptr<TextAsset>> result;
    if (!IsSafePath(folder)) return result;
    std::error_code ec;
    const auto dir = assetRoot() / std::string(folder);
    std::vector<std::string> names;
    // With the error code, a missing folder gives an empty range instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        const auto ext = entry.path().extension().string();
        for (const auto& e : TextExtensions())
            if (ext == e) names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    // "a.csv" and "a.json" both give "a", which must load once. unique removes only neighbours, so
    // the sort has to come first.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    for (const auto& n : names)
        if (auto asset = LoadText(std::string(folder) + "/" + n)) result.push_back(std::move(asset));
    return result;
}

void Resources::RegisterPrefab(std::string path, Prefab::Factory factory) {
    // The path is copied here because the next line moves it into the key. Registering a path
    // again replaces the entry, while holders of the old prefab keep theirs.
    auto prefab = std::make_shared<Prefab>(path, std::move(factory));
    S().prefabs[std::move(path)] = std::move(prefab);
}

std::vector<std::shared_ptr<Prefab>> Resources::LoadAllPrefabs(std::string_view folder) {
    std::vector<std::shared_ptr<Prefab>> result;
    // The trailing slash keeps "WeaponX/a" out of folder "Weapon". Keys with the prefix are
    // adjacent in the ordered map, so the walk can stop at the first mismatch.
    const std::string prefix = std::string(folder) + "/";
    const auto& prefabs = S().prefabs;
    for (auto it = prefabs.lower_bound(prefix); it != prefabs.end() && it->first.starts_with(prefix); ++it)
        if (it->first.find('/', prefix.size()) == std::string::npos) result.push_back(it->second);
    return result;
}

bool Resources::HasPrefab(std::string_view path) {
    return S().prefabs.find(path) != S().prefabs.end();
}

std::shared_ptr<Prefab> Resources::LoadPrefab(std::string_view path) {
    if (!IsSafePath(path)) return nullptr;
    auto& prefabs = S().prefabs;
    auto it = prefabs.find(path);
    return it == prefabs.end() ? nullptr : it->second;
}

void Resources::RegisterErased(std::type_index type, std::string path, ErasedFactory factory) {
    auto& s = S();
    // Without this, a replaced factory would stay hidden behind the object the old one made.
    s.cache.erase(Key{type, path});
    s.factories[Key{type, std::move(path)}] = std::move(factory);
}

void Resources::RegisterLoaderErased(std::type_index type, ErasedLoader loader) {
    S().loaders[type] = std::move(loader);
}

// The type is part of the key, and Load relies on that when it casts the void pointer back to T.
std::shared_ptr<void> Resources::LoadErased(std::type_index type, std::string_view path) {
    if (!IsSafePath(path)) return nullptr;
    auto& s = S();
    Key key{type, std::string(path)};
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
    // A shipped file (PNG, WAV ...) overrides the procedural placeholder registered for its path.
    std::shared_ptr<void> asset;
    if (auto l = s.loaders.find(type); l != s.loaders.end()) asset = l->second(key.second);
    if (!asset)
        if (auto f = s.factories.find(key); f != s.factories.end()) asset = f->second();
    // A null result is not stored, so the next call tries the loader and factory again. The key is
    // moved only now, after its last use.
    if (asset) s.cache[std::move(key)] = asset;
    return asset;
}

void Resources::UnloadUnusedAssets() {
    // A count of one is the cache's own reference. An asset held by another cached asset may
    // therefore need a second call.
    std::erase_if(S().cache, [](const auto& entry) { return entry.second.use_count() <= 1; });
}

std::size_t Resources::cachedCount() {
    return S().cache.size();
}

void Resources::ResetForTests() {
    auto& s = S();
    s.cache.clear();
    s.prefabs.clear();
    s.factories.clear();
    s.loaders.clear();
    s.rootOverride.clear();
    s.cachedRoot.clear();
    // Counts on rather than restarting, so a number remembered from before the reset can't match
    // again.
    ++s.rootGeneration;
}

namespace {
// Turns a standard exception into null; other thrown types pass through. InstantiatePlaced then
// logs its own error as well, so a throwing factory gives two messages.
GameObject* RunFactory(const Prefab& prefab) {
    try {
        return prefab.factory()();
    } catch (const std::exception& e) {
        Debug::LogError("Instantiate: the factory of '" + prefab.path() + "' failed: " + e.what());
        return nullptr;
    }
}
} // namespace

namespace {
// Runs the factory inside one build scope, so Awake and OnEnable see the placed object.
template <class Place> GameObject* InstantiatePlaced(const std::shared_ptr<Prefab>& prefab, Place place) {
    if (!prefab || !prefab->factory()) {
        Debug::LogError("Instantiate: the prefab you want to instantiate is null");
        return nullptr;
    }
    GameObject* go = nullptr;
    {
        // The inner block ends the scope before the result is returned, so place must run inside
        // it.
        BuildScope scope;
        go = RunFactory(*prefab);
        if (go) place(go);
    }
    if (!go) Debug::LogError("Instantiate: the factory of '" + prefab->path() + "' built nothing");
    return go;
}
} // namespace

// Object's template instantiation lives here, beside the prefab registry.
GameObject* Object::Instantiate(const std::shared_ptr<Prefab>& prefab, Transform* parent,
                                bool worldPositionStays) {
    // Without a parent the tree stays a scene root, with the pose its factory gave it.
    return InstantiatePlaced(prefab, [&](GameObject* go) {
        if (parent) go->transform()->SetParent(parent, worldPositionStays);
    });
}

GameObject* Object::Instantiate(const std::shared_ptr<Prefab>& prefab, const Vector3& position,
                                const Quaternion& rotation, Transform* parent) {
    return InstantiatePlaced(prefab, [&](GameObject* go) {
        // Parenting comes first so that the requested pose is the last thing written to the
        // transform.
        if (parent) go->transform()->SetParent(parent, false);
        go->transform()->SetPositionAndRotation(position, rotation);
    });
}

} // namespace engine
