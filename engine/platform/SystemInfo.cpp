/*
 * Describes the device and system the game runs on. The identifier comes from a cache, then from
 * the data folder, and is generated and written there when neither gives a usable one. The cache
 * is tied to its folder and guarded by one mutex, while system and model names are read from uname
 * on each call.
 */
#include "engine/platform/SystemInfo.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/File.h"

#include <mutex>
#include <random>
#include <sys/utsname.h>

namespace engine {

namespace {

std::mutex g_mutex;
std::string g_id;
std::filesystem::path g_idFolder;

bool IsValidId(const std::string& s) {
    if (s.size() != 32) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string NewId() {
    std::random_device rd;
    static const char* hex = "0123456789abcdef";
    std::string id;
    // Eight draws of four digits give the 32 characters IsValidId expects. Each digit takes the
    // low four bits, so 0x2f yields 'f' and then '2'.
    for (int i = 0; i < 8; ++i) {
        unsigned v = rd();
        for (int j = 0; j < 4; ++j) {
            id += hex[v & 15];
            v >>= 4;
        }
    }
    return id;
}

} // namespace

std::string SystemInfo::deviceUniqueIdentifier() {
    std::lock_guard lock(g_mutex);
    const std::filesystem::path folder = DataFolder::Path();
    // After a change of data folder the cache no longer matches, and the new folder's file is
    // read.
    if (!g_id.empty() && g_idFolder == folder) return g_id;
    const std::filesystem::path file = folder / "device-id";
    std::string id;
    if (auto text = File::ReadAllText(file)) {
        id = *text;
        while (!id.empty() && (id.back() == '\n' || id.back() == '\r' || id.back() == ' ')) id.pop_back();
    }
    if (!IsValidId(id)) {
        id = NewId();
        // Stays valid for this run even when it cannot be stored.
        File::WriteAllTextAtomic(file, id + "\n");
    }
    g_id = id;
    g_idFolder = folder;
    return g_id;
}

std::string SystemInfo::operatingSystem() {
    utsname u{};
    if (uname(&u) != 0) return "Linux";
    return std::string(u.sysname) + " " + u.release;
}

std::string SystemInfo::deviceModel() {
    utsname u{};
    if (uname(&u) != 0) return "PC";
    return std::string("PC ") + u.machine;
}

void SystemInfo::ResetForTesting() {
    std::lock_guard lock(g_mutex);
    g_id.clear();
    g_idFolder.clear();
}

} // namespace engine
