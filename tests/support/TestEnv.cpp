/*
 * Gives each test a fresh start although much of the engine's state is global and outlives it.
 * SetUp switches the data folder, then resets settings, clock and random numbers before the
 * application starts. TearDown stops the application first and deletes the folder last.
 */
#include "tests/support/TestEnv.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Random.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/File.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"

std::filesystem::path EngineTest::UseShippedAssets(std::string_view devPermissionsJson) {
    namespace fs = std::filesystem;
    const fs::path root = m_dataDir / "assets";
    fs::remove_all(root);
    fs::copy(engine::Resources::assetRoot(), root, fs::copy_options::recursive);
    // Comes after the copy, which brings the Configs folder. The unnamed stream closes with this
    // statement, so the file is complete before the root is switched.
    std::ofstream(root / "Configs" / "DevPermissions.json", std::ios::trunc) << devPermissionsJson;
    engine::Resources::SetAssetRoot(root);
    return root;
}

void EngineTest::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "grimward-test-XXXXXX").string();
    // mkdtemp fills in the pattern in place; on failure it returns null and the path stays empty
    // for the assertion below.
    if (char* made = mkdtemp(pattern.data())) m_dataDir = made;
    ASSERT_FALSE(m_dataDir.empty()) << "cannot create a temporary data folder";
    m_log = std::make_unique<engine::LogCapture>();
    std::string error;
    ASSERT_TRUE(engine::DataFolder::Use(m_dataDir, &error)) << error;
    engine::PlayerPrefs::Reload();
    engine::SystemInfo::ResetForTesting();
    engine::Screen::ResetToHeadless();
    engine::Clock::SetFixed(StartUtc());
    engine::Clock::SetLocalOffset(engine::TimeSpan::Zero);
    engine::Random::InitState(kSeed);
    engine::Application::isEditor = false;
    engine::Application::Init({.realClock = false, .frameDelta = kFrameDelta});
}

void EngineTest::TearDown() {
    engine::Application::Shutdown();
    // A save queued on the way out must land before its folder goes.
    engine::File::FinishBackgroundWrites();
    engine::Resources::SetAssetRoot({}); // a test may have pointed it elsewhere
    engine::Clock::UseSystem();
    engine::Clock::UseSystemLocalOffset();
    engine::PlayerPrefs::Reload();
    engine::SystemInfo::ResetForTesting();
    m_log.reset();
    std::error_code ec;
    // googletest runs TearDown even when SetUp failed, so there may be no folder; the error code
    // keeps a failed delete from throwing.
    if (!m_dataDir.empty()) std::filesystem::remove_all(m_dataDir, ec);
}
