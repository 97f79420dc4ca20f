#pragma once
#include <string>
#include <string_view>

namespace engine {

// Persistent key-value preferences, kept as "prefs.json" in the data folder. Each change is written
// through at once (atomically), so a crash loses nothing. A key holds one kind of value; reading it
// as another kind gives the default. Main thread only.
class PlayerPrefs {
public:
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes pending changes (changes are already written through; kept for callers that ask).
    static void Save();

    // Forgets what is in memory; the next access reads the file again (a restart, in tests).
    static void Reload();
};

} // namespace engine
