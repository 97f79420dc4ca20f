#include "engine/platform/DataFolder.h"
#include "engine/platform/File.h"
#include "engine/render/ProgramCache.h"
#include "tests/engine/render/RenderFixture.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>

using namespace engine;

namespace {

// An entry is used only when it is whole and was made by this driver from these sources.
TEST(ProgramCacheFile, ReadsBackOnlyAWholeMatchingEntry) {
    using namespace std::string_literals;
    const ProgramCache::Binary binary{0x8741u, {1, 2, 3, 4, 5, 6, 7, 8}};
    const std::string file = ProgramCache::Encode("llvmpipe 22.3", "vs\0fs"s, binary);
    const auto back = ProgramCache::Decode(file, "llvmpipe 22.3", "vs\0fs"s);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->format, binary.format);
    EXPECT_EQ(back->bytes, binary.bytes);

    std::string flipped = file;
    flipped[flipped.size() - 12] ^= 0x20;
    struct Case {
        const char* what;
        std::string file, driver, sources;
    };
    const Case refused[] = {
        {"another driver", file, "llvmpipe 23.1", "vs\0fs"s},
        {"changed shaders", file, "llvmpipe 22.3", "vs\0fs2"s},
        {"torn", file.substr(0, file.size() - 3), "llvmpipe 22.3", "vs\0fs"s},
        {"a byte altered", flipped, "llvmpipe 22.3", "vs\0fs"s},
        {"empty", "", "llvmpipe 22.3", "vs\0fs"s},
        {"foreign", std::string(200, 'x'), "llvmpipe 22.3", "vs\0fs"s},
    };
    for (const Case& c : refused) EXPECT_FALSE(ProgramCache::Decode(c.file, c.driver, c.sources)) << c.what;
    EXPECT_NE(ProgramCache::FileName("llvmpipe 22.3", "vs"), ProgramCache::FileName("llvmpipe 23.1", "vs"));
}

// With the driver's own disk cache on, as the game runs: Mesa offers program binaries only then. Its
// files go to the test's data folder.
class ProgramCacheTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        GraphicsDevice::Shutdown();
        unsetenv("MESA_SHADER_CACHE_DISABLE");
        setenv("MESA_SHADER_CACHE_DIR", DataFolder::File("mesa").c_str(), 1);
        ASSERT_TRUE(Restart());
    }
    void TearDown() override {
        RenderTest::TearDown();
        unsetenv("MESA_SHADER_CACHE_DIR");
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    }
    // A new device: nothing linked survives, every program is loaded or compiled again.
    static bool Restart() {
        GraphicsDevice::Shutdown();
        return GraphicsDevice::InitHeadless(kWidth, kHeight, true);
    }
};

std::vector<std::filesystem::path> Entries() {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(DataFolder::File("programs"), ec))
        files.push_back(e.path());
    return files;
}

// A start after one that kept its programs draws the same from them; a damaged entry is compiled
// again, drawn right and written anew.
TEST_F(ProgramCacheTest, DrawsFromKeptProgramsAndCompilesOverDamagedOnes) {
    Cube(Color(1, 0, 0, 1));
    StepFrames(1);
    const Color32 drawn = Pixel(kWidth / 2, kHeight / 2);
    ASSERT_EQ(drawn.r, 255);
    File::FinishBackgroundWrites();
    const auto kept = Entries();
    if (kept.empty()) GTEST_SKIP() << "the driver gives no program binaries";

    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> damage;
    };
    const Case cases[] = {
        {"kept as written", [](const std::filesystem::path&) {}},
        {"cut short", [](const std::filesystem::path& p) { std::filesystem::resize_file(p, std::filesystem::file_size(p) / 2); }},
        {"overwritten", [](const std::filesystem::path& p) { std::ofstream(p, std::ios::binary) << std::string(64, '\x7f'); }},
    };
    for (const Case& c : cases) {
        for (const auto& entry : Entries()) c.damage(entry);
        ASSERT_TRUE(Restart());
        StepFrames(1);
        EXPECT_EQ(Pixel(kWidth / 2, kHeight / 2), drawn) << c.what;
        File::FinishBackgroundWrites();
        for (const auto& entry : Entries()) {
            const auto text = File::ReadAllText(entry);
            ASSERT_TRUE(text.has_value());
            EXPECT_GT(text->size(), 64u) << c.what << ": " << entry << " was not written anew";
        }
    }
    EXPECT_EQ(log().Count(LogLevel::Error), 0u);
}

} // namespace
