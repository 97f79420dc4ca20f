// The font atlas on the device is sent a few rows at a time: what the device holds must still be
// the font's atlas after glyphs are added, after the atlas fills and is cleared, and after a new
// device.
#include "tests/engine/render/RenderFixture.h"

#include "engine/render/Font.h"
#include "engine/render/Texture.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace engine;

class FontAtlasTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        font = Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                          "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
        ASSERT_TRUE(font) << "DejaVu fonts missing";
    }

    // The device's copy of the atlas, row 0 first.
    std::vector<uint8_t> DeviceAtlas() {
        const unsigned tex = font->atlasTexture()->GLTexture();
        std::vector<uint8_t> pixels(size_t(font->atlasSize()) * font->atlasSize());
        glBindTexture(GL_TEXTURE_2D, tex);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    // Rows where the device and the font differ (every row, the blank ones included).
    int DifferingRows() {
        const std::vector<uint8_t> device = DeviceAtlas();
        const size_t row = size_t(font->atlasSize());
        int differing = 0;
        for (int y = 0; y < font->atlasSize(); ++y)
            if (!std::equal(device.begin() + long(y * row), device.begin() + long((y + 1) * row),
                            font->atlasPixels() + y * row))
                ++differing;
        return differing;
    }

    bool Inked(const Font::Glyph& g) {
        const std::vector<uint8_t> device = DeviceAtlas();
        for (int y = g.y; y < g.y + g.h; ++y)
            for (int x = g.x; x < g.x + g.w; ++x)
                if (device[size_t(y) * font->atlasSize() + x] != 0) return true;
        return false;
    }

    std::shared_ptr<Font> font;
};

TEST_F(FontAtlasTest, GlyphsAddedAfterTheFirstUploadReachTheDevice) {
    const Font::Glyph first = *font->GetGlyph(U'A', false, 48);
    EXPECT_EQ(DifferingRows(), 0);
    EXPECT_TRUE(Inked(first));
    // A second glyph on the same row, then wide ones until a new row opens below.
    const Font::Glyph sameRow = *font->GetGlyph(U'W', true, 40);
    ASSERT_EQ(sameRow.y, first.y);
    Font::Glyph nextRow = sameRow;
    for (char32_t cp = U'B'; cp <= U'Z' && nextRow.y == first.y; ++cp) nextRow = *font->GetGlyph(cp, false, 300);
    ASSERT_GT(nextRow.y, first.y);
    EXPECT_EQ(DifferingRows(), 0);
    EXPECT_TRUE(Inked(sameRow));
    EXPECT_TRUE(Inked(nextRow));
}

TEST_F(FontAtlasTest, AFullAtlasIsClearedOnTheDeviceToo) {
    font->atlasTexture()->GLTexture();
    // Large glyphs until the atlas is full: the font clears it and asks for a retry.
    bool cleared = false;
    for (char32_t cp = U'A'; cp <= U'z' && !cleared; ++cp)
        cleared = font->GetGlyph(cp, false, 500) == nullptr;
    ASSERT_TRUE(cleared);
    EXPECT_EQ(DifferingRows(), 0);
    const Font::Glyph after = *font->GetGlyph(U'Q', false, 60);
    EXPECT_EQ(DifferingRows(), 0);
    EXPECT_TRUE(Inked(after));
}

TEST_F(FontAtlasTest, ANewDeviceIsSentEveryGlyphAgain) {
    const Font::Glyph glyph = *font->GetGlyph(U'M', false, 72);
    font->atlasTexture()->GLTexture();
    GraphicsDevice::Shutdown();
    ASSERT_TRUE(GraphicsDevice::InitHeadless(kWidth, kHeight));
    EXPECT_EQ(DifferingRows(), 0);
    EXPECT_TRUE(Inked(glyph));
}

TEST_F(FontAtlasTest, TheTextureOutlivesItsFont) {
    // The interface batch keeps the atlas for its white texel after the last text let the font go.
    std::shared_ptr<Texture> texture = font->atlasTexture();
    font.reset();
    const unsigned tex = texture->GLTexture();
    std::vector<uint8_t> pixels(size_t(texture->width()) * texture->height());
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
    EXPECT_EQ(pixels[0], 255);
}

} // namespace
