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

    // Makes dir the folder in use, creating it when needed, and proves it writable. A folder that
    // cannot be created or written (disk full, read-only) is still taken, so that a save in it can be
    // read and writes are retried as they come; false then, and error says why with the system's
    // reason ("cannot create the data folder ...", "the data folder ... is not writable: ..."). An
    // empty path changes nothing. Probes left behind by a killed process are swept.
    static bool Use(const std::filesystem::path& dir, std::string* error = nullptr);
};

} // namespace engine
