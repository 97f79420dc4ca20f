/*
 * Chooses the folder for persistent data and checks that it can be written. Path falls back to
 * Default on first access, while Use stores its folder first and tests it afterwards, so a failed
 * test still leaves that folder in use. The mutex covers the stored path but not the disk work.
 */
#include "engine/platform/DataFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace engine {

namespace {

std::mutex g_mutex;
std::filesystem::path g_path;
bool g_set = false;

constexpr const char* kProbePrefix = ".write-test-";

// Probes of other processes: a process killed between creating and removing its probe leaves it.
void SweepStaleProbes(const std::filesystem::path& dir) {
    // Excluding the own process id keeps this sweep from touching the probe name that Use writes
    // next. With id 41, ".write-test-41" stays and ".write-test-40" goes.
    const std::string mine = kProbePrefix + std::to_string(::getpid());
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(kProbePrefix) && name != mine && it->is_regular_file(ec)) {
            std::error_code ignored;
            std::filesystem::remove(it->path(), ignored);
        }
    }
}

} // namespace

std::filesystem::path DataFolder::Default() {
    // A relative XDG_DATA_HOME is ignored like an unset one, because its meaning would change with
    // the working directory.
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
    // Made absolute so that a later change of working directory does not move the data folder.
    std::filesystem::path absolute = std::filesystem::absolute(dir, ec);
    if (ec) absolute = dir;
    {
        std::lock_guard lock(g_mutex);
        g_path = absolute;
        g_set = true;
    }
    std::filesystem::create_directories(absolute, ec);
    if (ec || !std::filesystem::is_directory(absolute, ec))
        return fail("cannot create the data folder '" + absolute.string() + "'" +
                    (ec ? ": " + ec.message() : ""));
    SweepStaleProbes(absolute);
    // Probe with a uniquely named file that is removed again: nothing half-written stays behind.
    const std::filesystem::path probe = absolute / (kProbePrefix + std::to_string(::getpid()));
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    int err = fd < 0 ? errno : 0;
    if (fd >= 0) {
        // A short write reports no error of its own. Clearing errno first keeps an older value
        // from being taken as the reason, so ENOSPC is used instead.
        errno = 0;
        if (::write(fd, "ok", 2) != 2) err = errno ? errno : ENOSPC; // a short write: out of space
        // An error from write is kept in preference to one from close, since it came first.
        if (::close(fd) != 0 && !err) err = errno;
        ::unlink(probe.c_str());
    }
    if (err)
        return fail("the data folder '" + absolute.string() + "' is not writable: " + std::strerror(err));
    return true;
}

} // namespace engine
