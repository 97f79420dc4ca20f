/*
 * Rasterises glyphs on demand with stb_truetype into one single-channel atlas and measures text
 * from font units. GetGlyph packs bitmaps left to right in rows and marks the rows it touched; the
 * device texture uploads those rows the next time its GL name is asked for. Measuring has its own
 * caches and leaves the atlas alone, so it needs no graphics device. A full atlas is wiped and its
 * generation raised, which invalidates the glyph pointers and coordinates handed out before.
 */
#include "engine/render/Font.h"
#include "engine/platform/File.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Texture.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <epoxy/gl.h>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace engine {

// info keeps a raw pointer into data, so the bytes must be in place before stbtt_InitFont and must
// not be resized or replaced afterwards.
struct Font::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float unitsPerEm = 2048;
};

namespace {
std::unique_ptr<Font::Face> LoadFace(const std::string& path) {
    auto bytes = File::ReadAllBytes(path);
    if (!bytes) return nullptr;
    auto face = std::make_unique<Font::Face>();
    face->data = std::move(*bytes);
    if (face->data.empty() ||
        !stbtt_InitFont(&face->info, face->data.data(), stbtt_GetFontOffsetForIndex(face->data.data(), 0)))
        return nullptr;
    // The scale for a one pixel em is 1 / unitsPerEm, so its inverse recovers the units: 1/2048
    // gives 2048.
    face->unitsPerEm = 1.0f / stbtt_ScaleForMappingEmToPixels(&face->info, 1.0f);
    return face;
}

// Gap between neighbouring glyphs, so filtering at a glyph's edge does not pick up the next one.
constexpr int kPadding = 1;
} // namespace

struct Font::Atlas {
    // Half-open range of rows: bottom is excluded, so {0, 1} is one row and {0, 0} is empty.
    struct RowSpan {
        int top = 0, bottom = 0;
        bool empty() const { return bottom <= top; }
    };
    struct FreeBytes {
        void operator()(uint8_t* p) const { std::free(p); }
    };
    // calloc'd: fresh pages are zero already, so rows no glyph reached are never touched.
    std::unique_ptr<uint8_t[], FreeBytes> pixels;
    // One past the lowest row ever written; it starts at 1 for the white texel and never shrinks.
    int rowsUsed = 1;
    RowSpan changed{0, 1}; // the white texel

    void MarkChanged(int top, int bottom) {
        rowsUsed = std::max(rowsUsed, bottom);
        // One span covers both ranges: {0, 1} joined with {40, 52} becomes {0, 52}, so the rows
        // between are sent too.
        changed = changed.empty() ? RowSpan{top, bottom}
                                  : RowSpan{std::min(changed.top, top), std::max(changed.bottom, bottom)};
    }
};

namespace {

// A font's atlas on the device, read straight from the font's pixels: the first upload sends the
// rows glyphs reached, later ones only the rows that changed (a new label adds a few glyphs;
// sending the whole 4 MB atlas again for them cost a frame).
class FontAtlasTexture : public Texture {
public:
    FontAtlasTexture(std::shared_ptr<Font::Atlas> atlas, int size) : m_atlas(std::move(atlas)) {
        m_width = m_height = size;
        m_wrap = TextureWrapMode::Clamp;
    }
    bool isAlpha8() const override { return true; }

    unsigned GLTexture() override {
        if (!GraphicsDevice::hasGL()) return 0;
        // A name from an earlier device generation means nothing to the current one, so it is
        // forgotten rather than deleted, and the branch below builds a new texture.
        if (m_tex && m_glGeneration != GraphicsDevice::generation()) {
            m_tex = 0;
            m_samplerDirty = true;
        }
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (!m_tex) {
            glGenTextures(1, &m_tex);
            m_glGeneration = GraphicsDevice::generation();
            glBindTexture(GL_TEXTURE_2D, m_tex);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, m_width, m_height, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
            // The upload of all used rows includes any pending change, so the span is dropped to
            // avoid sending it twice.
            m_atlas->changed = {};
            Upload({0, m_atlas->rowsUsed});
        } else {
            glBindTexture(GL_TEXTURE_2D, m_tex);
            // Takes the span and leaves an empty one, so a call with no new glyphs uploads
            // nothing.
            Upload(std::exchange(m_atlas->changed, {}));
        }
        if (m_samplerDirty) ApplySampler(false);
        return m_tex;
    }

private:
    void Upload(Font::Atlas::RowSpan rows) {
        if (rows.empty()) return;
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rows.top, m_width, rows.bottom - rows.top, GL_RED,
                        GL_UNSIGNED_BYTE, m_atlas->pixels.get() + size_t(rows.top) * m_width);
    }

    std::shared_ptr<Font::Atlas> m_atlas;
};

} // namespace

Font::~Font() = default;

const uint8_t* Font::atlasPixels() const {
    return m_atlas->pixels.get();
}

std::shared_ptr<Texture> Font::atlasTexture() {
    if (!m_atlasTexture) {
        m_atlasTexture = std::make_shared<FontAtlasTexture>(m_atlas, kAtlasSize);
        m_atlasTexture->name = "Font Atlas " + name;
    }
    return m_atlasTexture;
}

std::shared_ptr<Font> Font::Default() {
    // Callers share one font while somebody holds it; once the last owner lets go it is freed, and
    // the next call loads it again.
    static std::weak_ptr<Font> cached;
    if (auto f = cached.lock()) return f;
    auto f = Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                  "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    if (f) f->name = "DejaVuSans";
    cached = f;
    return f;
}

std::shared_ptr<Font> Font::Load(const std::string& regularPath, const std::string& boldPath) {
    auto regular = LoadFace(regularPath);
    if (!regular) return nullptr;
    auto font = std::shared_ptr<Font>(new Font());
    font->m_regular = std::move(regular);
    // The bold face is optional: when it fails to load, FaceFor falls back to the regular one.
    font->m_bold = LoadFace(boldPath);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&font->m_regular->info, &ascent, &descent, &gap);
    font->m_unitsPerEm = font->m_regular->unitsPerEm;
    font->m_ascent = float(ascent);
    font->m_descent = float(descent);
    font->m_lineGap = float(gap);
    font->m_atlas = std::make_shared<Atlas>();
    font->m_atlas->pixels.reset(static_cast<uint8_t*>(std::calloc(size_t(kAtlasSize) * kAtlasSize, 1)));
    if (!font->m_atlas->pixels) return nullptr;
    // A solid white texel at (0,0) lets untextured quads share the text batch.
    font->m_atlas->pixels[0] = 255;
    return font;
}

const Font::Face& Font::FaceFor(bool bold, char32_t) const {
    return (bold && m_bold) ? *m_bold : *m_regular;
}

bool Font::HasGlyph(char32_t cp) const {
    return stbtt_FindGlyphIndex(&m_regular->info, int(cp)) != 0;
}

float Font::Advance(char32_t cp, bool bold, float size) const {
    const uint64_t key = (uint64_t(cp) << 1) | (bold ? 1 : 0);
    auto it = m_advances.find(key);
    float units;
    if (it != m_advances.end()) {
        units = it->second;
    } else {
        const Face& face = FaceFor(bold, cp);
        int advance = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&face.info, int(cp), &advance, &lsb);
        // Converts to the regular face's units, so one Scale serves both: an advance of 500 in a
        // 1000-unit bold face becomes 1024 beside a 2048-unit regular. The cached value is
        // independent of size.
        units = advance * (m_unitsPerEm / face.unitsPerEm);
        m_advances.emplace(key, units);
    }
    return units * Scale(size);
}

float Font::Kerning(char32_t a, char32_t b, bool bold, float size) const {
    const Face& face = FaceFor(bold, a);
    if (!face.info.kern && !face.info.gpos) return 0;
    // Kept per pair: the lookup walks the font's tables, and every label laid out asks it per letter.
    const uint64_t key = (uint64_t(a) << 22) | (uint64_t(b) << 1) | (bold ? 1 : 0);
    auto it = m_kerning.find(key);
    if (it == m_kerning.end())
        it = m_kerning.emplace(key, stbtt_GetCodepointKernAdvance(&face.info, int(a), int(b))).first;
    return float(it->second) * Scale(size);
}

void Font::ClearAtlas() {
    // Rows past rowsUsed are still zero, so they need no clearing. The cleared rows are marked as
    // changed so that the device loses the old glyphs too.
    std::memset(m_atlas->pixels.get(), 0, size_t(kAtlasSize) * m_atlas->rowsUsed);
    m_atlas->pixels[0] = 255;
    m_atlas->MarkChanged(0, m_atlas->rowsUsed);
    m_glyphs.clear();
    m_penX = m_penY = 1;
    m_rowHeight = 0;
    ++m_generation;
}

const Font::Glyph* Font::GetGlyph(char32_t cp, bool bold, int pixelSize) {
    pixelSize = std::max(1, std::min(pixelSize, 512));
    // The clamp keeps the size within 10 bits, so it fits in bits 1 to 10, between the bold bit
    // and the code point.
    const uint64_t key = (uint64_t(cp) << 11) | (uint64_t(pixelSize) << 1) | (bold ? 1 : 0);
    if (auto it = m_glyphs.find(key); it != m_glyphs.end()) return &it->second;

    const Face& face = FaceFor(bold, cp);
    const float scale = stbtt_ScaleForMappingEmToPixels(&face.info, float(pixelSize));
    int x0, y0, x1, y1;
    stbtt_GetCodepointBitmapBox(&face.info, int(cp), scale, scale, &x0, &y0, &x1, &y1);
    Glyph glyph;
    glyph.w = x1 - x0;
    glyph.h = y1 - y0;
    glyph.xoff = float(x0);
    glyph.yoff = float(y0);
    // Blank glyphs such as the space have an empty box: they take no atlas room but are still
    // cached.
    if (glyph.w > 0 && glyph.h > 0) {
        // Starts a new row when the glyph and its gap do not fit: at pen 2040 a width of 12 needs
        // 2053, more than 2048.
        if (m_penX + glyph.w + kPadding > kAtlasSize) {
            m_penX = 1;
            m_penY += m_rowHeight + kPadding;
            m_rowHeight = 0;
        }
        if (m_penY + glyph.h + kPadding > kAtlasSize) {
            ClearAtlas();
            return nullptr;
        }
        glyph.x = m_penX;
        glyph.y = m_penY;
        stbtt_MakeCodepointBitmap(&face.info, m_atlas->pixels.get() + size_t(glyph.y) * kAtlasSize + glyph.x,
                                  glyph.w, glyph.h, kAtlasSize, scale, scale, int(cp));
        m_penX += glyph.w + kPadding;
        m_rowHeight = std::max(m_rowHeight, glyph.h);
        m_atlas->MarkChanged(glyph.y, glyph.y + glyph.h);
    }
    // The map's elements stay in place when it grows, so the pointer holds until ClearAtlas.
    return &m_glyphs.emplace(key, glyph).first->second;
}

} // namespace engine
