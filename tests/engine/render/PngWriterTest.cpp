// Pictures are encoded a strip of rows at a time; what decodes must be every pixel given, in place,
// whatever the size against the strip.
#include "engine/render/PngWriter.h"
#include "engine/render/FrameRenderer.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <vector>

using namespace engine;

namespace {

TEST(PngWriterTest, PicturesDecodeToThePixelsGiven) {
    struct Case {
        int width, height;
    };
    // One pixel; a strip and one row; exact strips; a short picture; a wide one as the game writes.
    const Case cases[] = {{1, 1}, {7, 33}, {16, 64}, {300, 31}, {1920, 40}};
    const auto path = std::filesystem::temp_directory_path() / "grimward_png_writer_test.png";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        std::vector<uint8_t> rgba(size_t(c.width) * c.height * 4);
        // Smooth areas, edges and noise, alpha included: every filter gets its turn.
        uint32_t noise = 12345;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                uint8_t* p = &rgba[(size_t(y) * c.width + x) * 4];
                noise = noise * 1664525u + 1013904223u;
                p[0] = uint8_t(x * 3 + y);
                p[1] = uint8_t(x < c.width / 2 ? 20 : 230);
                p[2] = uint8_t(noise >> 24);
                p[3] = uint8_t(255 - y);
            }
        ASSERT_TRUE(WritePNG(path.string(), c.width, c.height, rgba));
        stbi_set_flip_vertically_on_load_thread(0); // texture loading turns it on
        int w = 0, h = 0, n = 0;
        stbi_uc* back = stbi_load(path.string().c_str(), &w, &h, &n, 4);
        ASSERT_TRUE(back);
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
        EXPECT_EQ(n, 4);
        if (w == c.width && h == c.height) EXPECT_TRUE(std::equal(rgba.begin(), rgba.end(), back));
        stbi_image_free(back);
    }
    std::filesystem::remove(path);
}

TEST(PngWriterTest, FailuresAreReported) {
    const std::vector<uint8_t> px(4 * 4 * 4, 128);
    EXPECT_FALSE(WritePNG("/nonexistent-folder/x.png", 4, 4, px));
    EXPECT_FALSE(WritePNG((std::filesystem::temp_directory_path() / "empty.png").string(), 0, 4, px));
    EXPECT_FALSE(WritePNG((std::filesystem::temp_directory_path() / "short.png").string(), 4, 5, px));
}

} // namespace
