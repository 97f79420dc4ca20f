#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The per-application persistent data folder: saves, preferences, logs, analytics.
// Default: $XDG_DATA_HOME/grimward, else ~/.local/share/grimward; the launcher sets it from --data.
class DataFolder {
public:
    static std::filesystem::path Default();

    // The folder in use (Default() until Use succeeds).
    static std::filesystem::path Path();
    // The folder as text, the way game code asks for it.
    static std::string persistentDataPath() { return Path().string(); }
    static std::filesystem::path File(std::string_view name) { return Path() / std::filesystem::path(name); }

    // Creates the folder when needed and proves it writable, then makes it the folder in use. On
    // failure nothing changes and error says why ("cannot create the data folder ...",
    // "the data folder ... is not writable").
    static bool Use(const std::filesystem::path& dir, std::string* error = nullptr);
};

} // namespace engine
