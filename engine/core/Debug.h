#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Log, Warning, Error };

const char* ToString(LogLevel level);

struct LogEntry {
    LogLevel level = LogLevel::Log;
    std::string message;
};

// Receives every message logged while it is registered with Debug.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view message) = 0;
};

// The engine's log. Messages go to stderr (unless muted), to the log file when one is open, and to
// any registered sinks. Safe to call from any thread.
class Debug {
public:
    // The log file's name inside the data folder.
    static constexpr const char* kLogFileName = "grimward.log";
    // Past this size the log file is rotated; this many files are kept (the file, ".1", ".2").
    static constexpr std::size_t kLogFileMaxBytes = 1 << 20;
    static constexpr int kLogFilesKept = 3;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);

    static void SetStderrEnabled(bool enabled);
    static bool IsStderrEnabled();
    // Messages below this level skip stderr (the file and the sinks still get them).
    static void SetStderrMinimumLevel(LogLevel level);

    // Appends to the file (creating it); each line carries the local date-time and the level. A file
    // past kLogFileMaxBytes, at opening or while writing, is rotated first.
    // Returns false (and logs to the other sinks) when the file cannot be opened.
    static bool OpenLogFile(const std::filesystem::path& path);
    static void CloseLogFile();
    static std::filesystem::path LogFilePath();
};

// Collects log messages for the lifetime of the object (for tests). While any capture is alive
// stderr output is muted unless the capture was made with echo = true.
class LogCapture {
public:
    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    std::vector<std::string> Lines() const;
    std::vector<std::string> Lines(LogLevel level) const;
    std::size_t Count() const;
    std::size_t Count(LogLevel level) const;
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    void Clear();

private:
    class Sink;
    std::shared_ptr<Sink> m_sink;
    bool m_echo;
};

} // namespace engine
