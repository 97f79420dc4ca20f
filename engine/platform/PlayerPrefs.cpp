/*
 * Keeps typed preferences in a map that mirrors a JSON file in the data folder. Accessors go
 * through Ready, which loads the file on first use and again when the folder has changed. A change
 * updates the map and then rewrites the whole file through Persist. If that write fails, the value
 * stays in memory and the dirty flag lets Save or the next change try again.
 */
#include "engine/platform/PlayerPrefs.h"
#include "engine/core/Debug.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/File.h"

#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <variant>

namespace engine {

namespace {

constexpr const char* kFileName = "prefs.json";

using PrefValue = std::variant<int, float, std::string>;

struct PrefsState {
    bool loaded = false;
    std::filesystem::path path;
    // The transparent comparison lets find take a string_view without building a string for each
    // lookup.
    std::map<std::string, PrefValue, std::less<>> values;
    bool dirty = false;
    bool failing = false; // the last write failed: warned once for the streak
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

// Uses lowest rather than min, because min of a floating type is its smallest positive normal
// value. NaN fails both comparisons and is rejected.
template <class T> bool InRange(double v) {
    return v >= double(std::numeric_limits<T>::lowest()) && v <= double(std::numeric_limits<T>::max());
}

// File form: {"key": {"int": 1}, "other": {"float": 0.5}, "name": {"string": "x"}}.
void Load(PrefsState& s) {
    s.values.clear();
    s.dirty = false;
    s.failing = false;
    std::string error;
    auto text = File::ReadAllText(s.path, &error);
    if (!text) return; // no preferences yet
    try {
        const auto doc = nlohmann::json::parse(*text);
        if (!doc.is_object()) throw std::runtime_error("not an object");
        for (const auto& [key, entry] : doc.items()) {
            // Entries of another shape are skipped one by one, so a bad entry does not cost the
            // others. Skipped entries are not in the map and vanish from the file at its next
            // write.
            if (!entry.is_object() || entry.size() != 1) continue;
            const auto first = entry.begin();
            const std::string& kind = first.key();
            const auto& value = first.value();
            // Numbers beyond the kind (a hand-edited file) are dropped rather than wrapped or cast
            // out of range.
            if (kind == "int" && value.is_number_integer() && InRange<int>(value.get<double>()))
                s.values[key] = value.get<int>();
            else if (kind == "float" && value.is_number() && InRange<float>(value.get<double>()))
                s.values[key] = value.get<float>();
            else if (kind == "string" && value.is_string())
                s.values[key] = value.get<std::string>();
        }
    } catch (const std::exception& e) {
        Debug::LogWarning("Preferences file " + s.path.string() +
                          " is unreadable and was reset: " + e.what());
        // Only the map is emptied here; the file on disk stays as it is until a change rewrites
        // it.
        s.values.clear();
    }
}

PrefsState& Ready() {
    auto& s = State();
    const std::filesystem::path path = DataFolder::File(kFileName);
    // The path is compared at each access, so preferences follow a later DataFolder::Use instead
    // of writing the old folder's values into the new one.
    if (!s.loaded || s.path != path) {
        s.path = path;
        s.loaded = true;
        Load(s);
    }
    return s;
}

void Persist(PrefsState& s) {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : s.values) {
        // The kind is stored beside the value so that Load can restore the same type: an int 7
        // under "score" becomes {"score": {"int": 7}}, while a float 7 would be tagged "float".
        if (auto* i = std::get_if<int>(&value))
            doc[key] = {{"int", *i}};
        else if (auto* f = std::get_if<float>(&value))
            doc[key] = {{"float", *f}};
        else
            doc[key] = {{"string", std::get<std::string>(value)}};
    }
    std::string error;
    // Invalid UTF-8 in a string value is replaced rather than failing the whole write.
    const std::string text = doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (File::WriteAllTextAtomic(s.path, text, &error)) {
        s.dirty = false;
        s.failing = false;
        return;
    }
    s.dirty = true;
    // A full disk fails every change alike: one line per failure streak is enough.
    if (!s.failing) Debug::LogWarning("Preferences not saved: " + error);
    s.failing = true;
}

// An equal value of the same kind returns without touching the disk, even if its earlier write
// failed; Save retries that one. A value of another kind replaces the old entry.
template <class T> void Set(std::string_view key, T value) {
    auto& s = Ready();
    auto it = s.values.find(key);
    if (it != s.values.end() && std::holds_alternative<T>(it->second) && std::get<T>(it->second) == value)
        return;
    s.values.insert_or_assign(std::string(key), PrefValue(std::move(value)));
    Persist(s);
}

// Null for a missing key and for a value of another kind. The pointer refers into the map, so
// callers copy the value before anything changes it.
template <class T> const T* Get(std::string_view key) {
    auto& s = Ready();
    auto it = s.values.find(key);
    return it == s.values.end() ? nullptr : std::get_if<T>(&it->second);
}

} // namespace

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Set<int>(key, value);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Set<float>(key, value);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Set<std::string>(key, std::string(value));
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    const int* v = Get<int>(key);
    return v ? *v : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const float* v = Get<float>(key);
    return v ? *v : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* v = Get<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

// True whatever the kind, so a getter of another kind can still return its default for this key.
bool PlayerPrefs::HasKey(std::string_view key) {
    auto& s = Ready();
    return s.values.find(key) != s.values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    auto& s = Ready();
    auto it = s.values.find(key);
    // Deleting an unknown key changes nothing and writes nothing.
    if (it == s.values.end()) return;
    s.values.erase(it);
    Persist(s);
}

void PlayerPrefs::DeleteAll() {
    auto& s = Ready();
    s.values.clear();
    Persist(s);
}

void PlayerPrefs::Save() {
    auto& s = Ready();
    if (s.dirty) Persist(s);
}

// Only marks the state as unloaded; the next Ready call clears the map and reads the file. Changes
// whose write failed existed only in memory and are lost.
void PlayerPrefs::Reload() {
    State().loaded = false;
}

} // namespace engine
