/*
 * Routes each message through one function that writes to stderr and the log file under a single
 * process-wide lock, then hands it to the registered sinks after releasing that lock. The stderr
 * switches, the open file with its running byte count, and the sink list live in one shared state
 * object, which every entry point locks before touching. A capture is a sink with its own lock
 * that stores messages in memory, and it also raises a shared count that silences stderr unless
 * echo was requested.
 */
#include "engine/core/Debug.h"
#include "engine/core/Clock.h"
#include "engine/platform/File.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <mutex>

namespace engine {

namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::shared_ptr<LogSink>> sinks;
    bool stderrEnabled = true;
    LogLevel stderrMinimum = LogLevel::Log;
    // A count rather than a flag, so captures may overlap: with two muting captures alive,
    // destroying one takes it from 2 to 1 and stderr stays muted.
    int mutingCaptures = 0;
    std::ofstream file;
    std::filesystem::path filePath;
    // Running size of the open file, seeded from disk when it is opened and advanced per line, so
    // that logging needn't query the file system for each message.
    std::size_t fileBytes = 0;
};

LogState& State() {
    // Built on first use, with thread-safe initialisation, so logging also works from the
    // constructors of other static objects.
    static LogState state;
    return state;
}

// With the lock held. Appends to the file at `path`, rotating it first when it is full.
bool OpenFile(LogState& s, const std::filesystem::path& path) {
    std::error_code ec;
    std::size_t size = std::filesystem::file_size(path, ec);
    // A file that doesn't exist yet also reports an error here, and counts as empty.
    if (ec) size = 0;
    if (size >= Debug::kLogFileMaxBytes) {
        File::Rotate(path, Debug::kLogFilesKept);
        size = 0;
    }
    // Drops error flags left by an earlier failed open or write.
    s.file.clear();
    s.file.open(path, std::ios::out | std::ios::app);
    s.fileBytes = size;
    return s.file.is_open();
}

} // namespace

const char* ToString(LogLevel level) {
    switch (level) {
    case LogLevel::Log:
        return "Log";
    case LogLevel::Warning:
        return "Warning";
    case LogLevel::Error:
        return "Error";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "Log";
}

void Debug::Log(std::string_view message) {
    Write(LogLevel::Log, message);
}
void Debug::LogWarning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Debug::LogError(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Debug::Write(LogLevel level, std::string_view message) {
    std::vector<std::shared_ptr<LogSink>> sinks;
    {
        auto& s = State();
        // Held across both outputs, so lines from different threads don't mix and the byte count
        // stays in step with the file.
        std::lock_guard lock(s.mutex);
        // The comparison relies on the enumerators being declared in rising severity.
        if (s.stderrEnabled && s.mutingCaptures == 0 && level >= s.stderrMinimum) {
            // The explicit precision is needed because a string_view need not end in a null
            // character.
            if (level == LogLevel::Log)
                std::fprintf(stderr, "%.*s\n", int(message.size()), message.data());
            else
                std::fprintf(stderr, "[%s] %.*s\n", ToString(level), int(message.size()), message.data());
        }
        if (s.file.is_open()) {
            const std::string stamp = Clock::Now().ToString("yyyy-MM-dd HH:mm:ss");
            const char* name = ToString(level);
            s.file << stamp << " [" << name << "] " << message << '\n';
            // Hands each line to the system at once, so it isn't lost in the stream's buffer if
            // the process crashes.
            s.file.flush();
            // The 5 covers " [", "] " and the newline: a 19-character stamp, "Log" and "hi" give
            // 19 + 3 + 5 + 2 = 29.
            s.fileBytes += stamp.size() + std::char_traits<char>::length(name) + 5 + message.size();
            if (s.fileBytes >= Debug::kLogFileMaxBytes) {
                // A long run keeps to the limit too.
                s.file.close();
                OpenFile(s, s.filePath);
            }
        }
        // The copy shares ownership, so a sink removed during delivery stays alive and may still
        // receive this message.
        sinks = s.sinks;
    }
    // Sinks run outside the lock so that a sink may itself log or unregister.
    for (auto& sink : sinks) sink->Write(level, message);
}

void Debug::AddSink(std::shared_ptr<LogSink> sink) {
    if (!sink) return;
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.push_back(std::move(sink));
}

void Debug::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Drops every registration of this sink, even if it was added more than once; an unknown sink
    // is ignored.
    std::erase(s.sinks, sink);
}

void Debug::SetStderrEnabled(bool enabled) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.stderrEnabled = enabled;
}

void Debug::SetStderrMinimumLevel(LogLevel level) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.stderrMinimum = level;
}

bool Debug::IsStderrEnabled() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.stderrEnabled;
}

// The previous log file is closed before the new one is tried, so a failure leaves no log file
// open.
bool Debug::OpenLogFile(const std::filesystem::path& path) {
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        if (s.file.is_open()) s.file.close();
        if (OpenFile(s, path)) {
            s.filePath = path;
            return true;
        }
        s.filePath.clear();
    }
    // Must come after the lock's scope ends: logging takes the same non-recursive mutex.
    LogError("Cannot open log file " + path.string());
    return false;
}

void Debug::CloseLogFile() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) s.file.close();
    s.filePath.clear();
}

std::filesystem::path Debug::LogFilePath() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.filePath;
}

class LogCapture::Sink : public LogSink {
public:
    void Write(LogLevel level, std::string_view message) override {
        // Sinks are called without the log's lock, so several threads may arrive here at once.
        std::lock_guard lock(mutex);
        entries.push_back({level, std::string(message)});
    }
    mutable std::mutex mutex;
    std::vector<LogEntry> entries;
};

LogCapture::LogCapture(bool echo) : m_sink(std::make_shared<Sink>()), m_echo(echo) {
    if (!m_echo) {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        ++s.mutingCaptures;
    }
    Debug::AddSink(m_sink);
}

LogCapture::~LogCapture() {
    // Another thread already delivering a message may still hold the sink; shared ownership keeps
    // it valid after this object is gone.
    Debug::RemoveSink(m_sink);
    if (!m_echo) {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        --s.mutingCaptures;
    }
}

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(m_sink->mutex);
    return m_sink->entries;
}

std::vector<std::string> LogCapture::Lines() const {
    std::lock_guard lock(m_sink->mutex);
    std::vector<std::string> lines;
    for (auto& e : m_sink->entries) lines.push_back(e.message);
    return lines;
}

std::vector<std::string> LogCapture::Lines(LogLevel level) const {
    std::lock_guard lock(m_sink->mutex);
    std::vector<std::string> lines;
    for (auto& e : m_sink->entries)
        if (e.level == level) lines.push_back(e.message);
    return lines;
}

std::size_t LogCapture::Count() const {
    std::lock_guard lock(m_sink->mutex);
    return m_sink->entries.size();
}

std::size_t LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(m_sink->mutex);
    return std::size_t(std::count_if(m_sink->entries.begin(), m_sink->entries.end(),
                                     [&](const LogEntry& e) { return e.level == level; }));
}

bool LogCapture::Contains(std::string_view fragment) const {
    std::lock_guard lock(m_sink->mutex);
    // An empty fragment matches any entry, so the result is then false only when nothing was
    // captured.
    return std::any_of(m_sink->entries.begin(), m_sink->entries.end(),
                       [&](const LogEntry& e) { return e.message.find(fragment) != std::string::npos; });
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(m_sink->mutex);
    return std::any_of(m_sink->entries.begin(), m_sink->entries.end(), [&](const LogEntry& e) {
        // Both conditions must hold for the same entry.
        return e.level == level && e.message.find(fragment) != std::string::npos;
    });
}

void LogCapture::Clear() {
    std::lock_guard lock(m_sink->mutex);
    m_sink->entries.clear();
}

} // namespace engine
