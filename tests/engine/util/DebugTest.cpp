#include "engine/core/Debug.h"
#include "engine/core/Clock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

using namespace engine;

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
    const auto dir =
        std::filesystem::temp_directory_path() / ("grimward_debug_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto path = dir / "log.txt";
    Clock::SetFixed(DateTime(2024, 3, 5, 10, 20, 30, DateTimeKind::Utc));
    Clock::SetLocalOffset(TimeSpan(2, 0, 0));
    {
        LogCapture quiet;
        ASSERT_TRUE(Debug::OpenLogFile(path));
        Debug::LogWarning("to the file");
        Debug::CloseLogFile();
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
    EXPECT_FALSE(Debug::OpenLogFile("/nonexistent-dir/for/sure/log.txt"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Cannot open log file"));
    EXPECT_TRUE(Debug::LogFilePath().empty());
}
