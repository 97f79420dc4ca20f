#include "engine/platform/DataFolder.h"

#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace engine {

namespace {

std::mutex g_mutex;
std::filesystem::path g_path;
bool g_set = false;

} // namespace

std::filesystem::path DataFolder::Default() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME");
        xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "grimward";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "grimward";
    return std::filesystem::current_path() / ".grimward";
}

std::filesystem::path DataFolder::Path() {
    std::lock_guard lock(g_mutex);
    if (!g_set) {
        g_path = Default();
        g_set = true;
    }
    return g_path;
}

bool DataFolder::Use(const std::filesystem::path& dir, std::string* error) {
    auto fail = [&](std::string message) {
        if (error) *error = std::move(message);
        return false;
    };
    if (dir.empty()) return fail("the data folder path is empty");
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(dir, ec);
    if (ec) return fail("cannot create the data folder '" + dir.string() + "': " + ec.message());
    std::filesystem::create_directories(absolute, ec);
    if (ec || !std::filesystem::is_directory(absolute, ec))
        return fail("cannot create the data folder '" + absolute.string() + "'" +
                    (ec ? ": " + ec.message() : ""));
    // Probe with a uniquely named file that is removed again: nothing half-written stays behind.
    const std::filesystem::path probe = absolute / (".write-test-" + std::to_string(::getpid()));
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const bool writable = fd >= 0 && ::write(fd, "ok", 2) == 2;
    if (fd >= 0) ::close(fd);
    ::unlink(probe.c_str());
    if (!writable) return fail("the data folder '" + absolute.string() + "' is not writable");
    std::lock_guard lock(g_mutex);
    g_path = absolute;
    g_set = true;
    return true;
}

} // namespace engine
