#pragma once
// The shared test fixture. Derive a test from EngineTest to get, per test:
//   - a fresh temporary data folder in use (removed afterwards)    dataDir()
//     with PlayerPrefs and the device id read from it afresh
//   - the wall clock fixed at kStartUtc (advance with Clock::Advance)
//   - the global Random seeded with kSeed
//   - a headless application on a virtual clock of kFrameDelta per frame, headless screen values
//   - every log line captured instead of printed                    log()
// and the helpers StepFrames(n) / StepSeconds(s) to drive the frame loop.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/platform/File.h"

class EngineTest : public ::testing::Test {
public:
    static constexpr double kFrameDelta = 1.0 / 30.0;
    static constexpr int kSeed = 12345;
    static engine::DateTime StartUtc() {
        return engine::DateTime(2025, 3, 14, 12, 0, 0, engine::DateTimeKind::Utc);
    }

    // Saves queued by the frames are on disk when these return, so a test may read them at once.
    static void StepFrames(int frames) {
        engine::Application::StepFrames(frames);
        engine::File::FinishBackgroundWrites();
    }
    // Steps whole frames until `seconds` of unscaled time have passed.
    static void StepSeconds(double seconds) {
        engine::Application::StepSeconds(seconds);
        engine::File::FinishBackgroundWrites();
    }

    const std::filesystem::path& dataDir() const { return m_dataDir; }
    // Makes a whole copy of the shipped assets under dataDir() the asset root, with these developer
    // permissions for the editor device. A partial copy would leave later tests in the same process
    // with whatever the game cached from the missing files (an empty weapon table, a bare animator).
    std::filesystem::path UseShippedAssets(std::string_view devPermissionsJson);
    engine::LogCapture& log() { return *m_log; }

protected:
    void SetUp() override;
    void TearDown() override;

private:
    std::filesystem::path m_dataDir;
    std::unique_ptr<engine::LogCapture> m_log;
};
