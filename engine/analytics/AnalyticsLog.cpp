/*
 * Appends analytics events to a local file, one JSON object per line. Write builds the line,
 * turning property values into JSON with ToJson, makes sure the folder exists, rotates the file
 * when it has reached its size limit, and adds the line with a single system call. Failures are
 * not returned to the caller; they lead to one warning, and an atomic flag shared by all writers
 * holds back further ones until a write succeeds.
 */
#include "engine/analytics/AnalyticsLog.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/File.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// True from the first failed write until the next successful one. It is atomic because writers on
// several threads may test and set it.
std::atomic<bool> g_reportedFailure{false};

nlohmann::ordered_json ToJson(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& v) -> nlohmann::ordered_json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, float>) {
                // The float's own shortest text, not the digits of its double widening.
                char buf[32];
                // Gives the shortest text that reads back as the same float. For 0.1f that is
                // "0.1", which parses to the double 0.1; widening directly would log
                // 0.10000000149011612.
                auto res = std::to_chars(buf, buf + sizeof buf, v);
                double d = 0.0;
                std::from_chars(buf, res.ptr, d);
                return d;
            } else {
                return v;
            }
        },
        value);
}

} // namespace

std::filesystem::path AnalyticsLog::Path() {
    return DataFolder::File(kFileName);
}

// An empty name, null properties and a zero session leave their keys out of the line. Properties
// that are present but empty still write an empty object.
void AnalyticsLog::Write(std::string_view source, std::string_view type, std::string_view name,
                         const AnalyticsProperties* properties, std::string_view propertiesKey,
                         long long session) {
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["time"] = Clock::UtcNow().ToString("o");
    line["source"] = source;
    line["type"] = type;
    if (!name.empty()) line["name"] = name;
    if (properties) {
        auto props = nlohmann::ordered_json::object();
        for (const auto& [key, value] : *properties) props[key] = ToJson(value);
        line[std::string(propertiesKey)] = std::move(props);
    }
    if (session) line["session"] = session;
    // Text that is not valid UTF-8 gets replacement characters; with the default handler dump
    // would throw and the event would be lost.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    text += '\n';

    const std::filesystem::path path = Path();
    std::error_code ec;
    // The error code is not checked, because a folder that could not be made shows up as a failed
    // open below.
    std::filesystem::create_directories(path.parent_path(), ec);
    // One write of the whole line in append mode: concurrent writers never interleave inside a line.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (struct stat st{};
        fd >= 0 && ::fstat(fd, &st) == 0 && std::size_t(st.st_size) >= AnalyticsLog::kMaxBytes) {
        ::close(fd);
        // The size is checked before writing, so a file may pass the limit by its last line. The
        // descriptor is closed first and the path opened again, since the old one would still
        // refer to the rotated file.
        File::Rotate(path, AnalyticsLog::kFilesKept);
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    }
    int err = fd < 0 ? errno : 0;
    if (fd >= 0) {
        // A short write sets no errno, so it is cleared first; if it is still 0 after an
        // incomplete write, the failure is reported as a full disk.
        errno = 0;
        if (::write(fd, text.data(), text.size()) != ssize_t(text.size())) err = errno ? errno : ENOSPC;
        ::close(fd);
    }
    if (!err) {
        // Ends the failure streak, so that a later failure is reported again.
        g_reportedFailure = false;
        return;
    }
    // Reported once per failure streak.
    if (!g_reportedFailure.exchange(true))
        Debug::LogWarning("Analytics events cannot be written to " + path.string() + ": " +
                          std::strerror(err));
}

} // namespace engine
