#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Texture;

// A TrueType face pair (regular and bold) with an on-demand glyph atlas. Layout metrics come
// straight from the font's units, so text measures the same headless; bitmaps are rasterised only
// when something is drawn.
class Font {
public:
    struct Glyph {
        // Atlas rectangle in pixels and the quad's offset from the pen at the baseline (y down).
        int x = 0, y = 0, w = 0, h = 0;
        float xoff = 0, yoff = 0;
    };

    // DejaVu Sans and DejaVu Sans Bold; null when the font files are missing.
    static std::shared_ptr<Font> Default();
    static std::shared_ptr<Font> Load(const std::string& regularPath, const std::string& boldPath);

    std::string name;

    float Advance(char32_t cp, bool bold, float size) const;
    float Kerning(char32_t a, char32_t b, bool bold, float size) const;
    float Ascent(float size) const { return m_ascent * Scale(size); }
    float Descent(float size) const { return -m_descent * Scale(size); } // positive
    float LineHeight(float size) const { return (m_ascent - m_descent + m_lineGap) * Scale(size); }
    bool HasGlyph(char32_t cp) const;

    // Rasterises on first use; null when the atlas is full this generation (it is cleared and the
    // caller retries next frame, see atlasGeneration).
    const Glyph* GetGlyph(char32_t cp, bool bold, int pixelSize);

    int atlasSize() const { return kAtlasSize; }
    // The glyph bitmaps, atlasSize() rows of atlasSize() bytes, row 0 first, and the rows changed
    // since the device last had them. Shared with the atlas's device texture, which may outlive the font.
    struct Atlas;
    const uint8_t* atlasPixels() const;
    // The atlas on the device, sent the rows that changed as glyphs are added.
    std::shared_ptr<Texture> atlasTexture();
    // Bumped when the atlas was cleared: cached glyph quads are invalid.
    uint64_t atlasGeneration() const { return m_generation; }

    ~Font();
    struct Face;

private:
    static constexpr int kAtlasSize = 2048;
    float Scale(float size) const { return size / m_unitsPerEm; }
    const Face& FaceFor(bool bold, char32_t cp) const;
    void ClearAtlas();

    std::unique_ptr<Face> m_regular, m_bold;
    float m_unitsPerEm = 1, m_ascent = 0, m_descent = 0, m_lineGap = 0;
    std::shared_ptr<Atlas> m_atlas;
    int m_penX = 1, m_penY = 1, m_rowHeight = 0;
    uint64_t m_generation = 1;
    std::shared_ptr<Texture> m_atlasTexture;
    std::unordered_map<uint64_t, Glyph> m_glyphs;
    mutable std::unordered_map<uint64_t, float> m_advances;
    mutable std::unordered_map<uint64_t, int> m_kerning;
};

} // namespace engine
