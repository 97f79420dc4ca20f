#pragma once
// The start every game benchmark shares: its own empty data folder, a fixed clock and seed, and
// the 1920x1080 headless screen.
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Random.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace Grimward::Bench {

// Returns the data folder it made (empty when none could be made).
inline std::string StartEngine() {
    using namespace engine;
    std::string dir = (std::filesystem::temp_directory_path() / "grimward-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) dir.clear();
    if (!dir.empty()) DataFolder::Use(dir);
    PlayerPrefs::Reload();
    Clock::SetFixed(DateTime(2025, 3, 14, 12, 0, 0, DateTimeKind::Utc));
    Random::InitState(7);
    Application::Init({.realClock = false, .frameDelta = 1.0 / 30.0});
    Screen::SetResolution(1920, 1080);
    return dir;
}

} // namespace Grimward::Bench
