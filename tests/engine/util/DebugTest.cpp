/*
 * Checks where log messages go: to in-memory captures, custom sinks, the rotating log file and
 * stderr. A message passed to Debug reaches the receivers registered at that moment, and each test
 * reads back what arrived. Debug and Clock keep state shared by the whole process, so tests that
 * change the stderr level, the clock or the log file put them back before they end.
 */
#include "engine/core/Debug.h"
#include "engine/core/Clock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

using namespace engine;

// Text matching is by substring, so "care" finds "careful". Giving a level narrows the search:
// "brok" is found among errors but not among plain messages.
TEST(Debug, CaptureSeesLevelsAndMessages) {
    LogCapture capture;
    Debug::Log("hello");
    Debug::LogWarning("careful");
    Debug::LogError("broken");
    ASSERT_EQ(capture.Count(), 3u);
    const auto entries = capture.Entries();
    EXPECT_EQ(entries[0].level, LogLevel::Log);
    EXPECT_EQ(entries[1].level, LogLevel::Warning);
    EXPECT_EQ(entries[2].level, LogLevel::Error);
    EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"hello", "careful", "broken"}));
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains("care"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "brok"));
    EXPECT_FALSE(capture.Contains(LogLevel::Log, "brok"));
    capture.Clear();
    EXPECT_EQ(capture.Count(), 0u);
}

// An inner capture does not take messages away from the outer one, and its end leaves the outer
// one receiving.
TEST(Debug, NestedCapturesBothReceiveAndStopAtScopeEnd) {
    LogCapture outer;
    {
        LogCapture inner;
        Debug::Log("a");
        EXPECT_EQ(inner.Count(), 1u);
    }
    Debug::Log("b");
    EXPECT_EQ(outer.Lines(), (std::vector<std::string>{"a", "b"}));
}

TEST(Debug, FileSinkWritesTimestampedLines) {
    // The process id keeps test runs going on at the same time out of each other's directories.
    const auto dir =
        std::filesystem::temp_directory_path() / ("grimward_debug_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto path = dir / "log.txt";
    Clock::SetFixed(DateTime(2024, 3, 5, 10, 20, 30, DateTimeKind::Utc));
    // The file shows local time: 10:20:30 UTC plus the two-hour offset is written as 12:20:30.
    Clock::SetLocalOffset(TimeSpan(2, 0, 0));
    {
        LogCapture quiet;
        ASSERT_TRUE(Debug::OpenLogFile(path));
        Debug::LogWarning("to the file");
        Debug::CloseLogFile();
        // Logged after closing, so its absence from the text shows that the file no longer
        // receives messages.
        Debug::Log("not in the file");
    }
    Clock::UseSystem();
    Clock::UseSystemLocalOffset();
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "2024-03-05 12:20:30 [Warning] to the file\n");
    std::filesystem::remove_all(dir);
}

TEST(Debug, UnopenableLogFileReportsError) {
    LogCapture capture;
    // A failed open returns false, logs the reason as an error and leaves no file path set.
    EXPECT_FALSE(Debug::OpenLogFile("/nonexistent-dir/for/sure/log.txt"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Cannot open log file"));
    EXPECT_TRUE(Debug::LogFilePath().empty());
}

// The log of the last runs stays small: past the size limit the file moves to ".1" (the older ones
// one further) and only the newest few are kept, also within one long run.
TEST(Debug, LogFileRotatesKeepingTheLastFiles) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("grimward_rotate_" + std::to_string(::getpid()));
    // Clears leftovers of an earlier run with the same process id, since the directory listing
    // must match exactly at the end.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path path = dir / "grimward.log";
    auto read = [](const fs::path& p) {
        std::ifstream in(p);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    {
        // The inner block destroys the streams, so their contents are on disk before rotation
        // looks at the sizes. This file is one byte over the limit because of its newline.
        std::ofstream(path) << std::string(Debug::kLogFileMaxBytes, 'o') << "\n";
        std::ofstream(dir / "grimward.log.1") << "previous\n";
        std::ofstream(dir / "grimward.log.2") << "oldest\n";
    }
    LogCapture quiet;
    ASSERT_TRUE(Debug::OpenLogFile(path)); // a full file from the last run is rotated at once
    // Opening moves ".1" to ".2" and the full file to ".1". The former ".2" is gone, and the log
    // starts empty.
    EXPECT_EQ(read(dir / "grimward.log.2"), "previous\n");
    EXPECT_EQ(read(dir / "grimward.log.1").size(), Debug::kLogFileMaxBytes + 1);
    EXPECT_EQ(fs::file_size(path), 0u);

    const std::string line(1000, 'x');
    // Counts message characters alone, without timestamps, levels and newlines, so the file
    // receives more than three times the limit and has to rotate repeatedly while open.
    for (size_t written = 0; written < 3 * Debug::kLogFileMaxBytes; written += line.size()) Debug::Log(line);
    Debug::Log("last words");
    Debug::CloseLogFile();
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"grimward.log", "grimward.log.1", "grimward.log.2"}));
    // The extra 2000 bytes leave room for a file to pass the limit by one 1000-character line with
    // its prefix.
    for (const auto& name : names)
        EXPECT_LE(fs::file_size(dir / name), Debug::kLogFileMaxBytes + 2000) << name;
    EXPECT_NE(read(path).find("last words"), std::string::npos);
    fs::remove_all(dir);
}

TEST(Debug, StderrSkipsMessagesBelowItsLevelWhileSinksGetThemAll) {
    // Keeps the messages without their level, since the test compares which texts arrive and in
    // what order.
    struct Sink : LogSink {
        std::vector<std::string> lines;
        void Write(LogLevel, std::string_view m) override { lines.emplace_back(m); }
    };
    auto sink = std::make_shared<Sink>();
    Debug::AddSink(sink);
    Debug::SetStderrMinimumLevel(LogLevel::Warning);
    testing::internal::CaptureStderr();
    Debug::Log("spawn heal 10");
    Debug::LogWarning("careful");
    Debug::LogError("broken");
    const std::string terminal = testing::internal::GetCapturedStderr();
    // The capture has already ended, so the level and the sink are restored before the checks.
    Debug::SetStderrMinimumLevel(LogLevel::Log);
    Debug::RemoveSink(sink);
    // Terminal lines carry the level but no timestamp, unlike lines in the log file.
    EXPECT_EQ(terminal, "[Warning] careful\n[Error] broken\n");
    EXPECT_EQ(sink->lines, (std::vector<std::string>{"spawn heal 10", "careful", "broken"}));
}
