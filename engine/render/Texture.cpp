/*
 * Keeps texture pixels in CPU memory and copies them to OpenGL when a draw asks for the GL
 * texture. Bulk edits raise m_version, while SetPixel leaves that to Apply; GLTexture compares it
 * with m_uploaded and uploads on a mismatch. Filter and wrap changes set a dirty flag that the
 * same call settles once the texture is bound. Pixels may also come from a deferred source, run
 * when they are first needed. A GL name counts for one device generation only, so a new generation
 * starts again from the CPU copy.
 */
#include "engine/render/Texture.h"
#include "engine/core/Debug.h"
#include "engine/platform/File.h"
#include "engine/render/GraphicsDevice.h"
#include <algorithm>
#include <cmath>
#include <epoxy/gl.h>
#include <unordered_set>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_TGA
#include <stb/stb_image.h>

namespace engine {

Texture::~Texture() {
    // GL names mean something only in the context that made them. After a generation change the
    // same number may belong to another texture, so an old name is not deleted.
    if (m_tex && m_glGeneration == GraphicsDevice::generation() && GraphicsDevice::hasGL())
        glDeleteTextures(1, &m_tex);
}

void Texture::SetFilterMode(FilterMode mode) {
    m_filter = mode;
    m_samplerDirty = true;
}

void Texture::SetWrapMode(TextureWrapMode mode) {
    m_wrap = mode;
    m_samplerDirty = true;
}

// Acts on whatever is bound to GL_TEXTURE_2D, so the caller binds first. Mipmap filters are picked
// only when mips exist, because GL treats a texture without them as incomplete under such a
// filter.
void Texture::ApplySampler(bool hasMips) {
    GLint minFilter = GL_LINEAR, magFilter = GL_LINEAR;
    switch (m_filter) {
    case FilterMode::Point:
        minFilter = magFilter = GL_NEAREST;
        break;
    case FilterMode::Bilinear:
        minFilter = hasMips ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR;
        break;
    case FilterMode::Trilinear:
        minFilter = hasMips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
        break;
    }
    const GLint wrap = m_wrap == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    m_samplerDirty = false;
}

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : m_format(format), m_mips(mipChain) {
    Resize(width, height);
}

void Texture2D::SetPixelSource(PixelSource source) {
    m_source = std::move(source);
    m_pixels.clear();
    // clear() alone keeps the capacity; this asks for the memory back while the pixels wait to be
    // made.
    m_pixels.shrink_to_fit();
    ++m_version;
}

void Texture2D::RunPixelSource() const {
    // The source writes through the ordinary setters, which must not run it again.
    PixelSource source = std::move(m_source);
    m_source = nullptr;
    auto& self = const_cast<Texture2D&>(*this);
    // Sized and zeroed before the source runs, so its setters have a full buffer to write into and
    // texels it skips stay zero.
    self.m_pixels.assign(size_t(m_width) * m_height * (m_format == TextureFormat::RGBA32 ? 4 : 1), 0);
    source(self);
}

// Drops both the old pixels and a pending source. Sizes below 1 become 1, so there is at least one
// texel.
void Texture2D::Resize(int width, int height) {
    m_source = nullptr;
    m_width = std::max(1, width);
    m_height = std::max(1, height);
    m_pixels.assign(size_t(m_width) * m_height * (m_format == TextureFormat::RGBA32 ? 4 : 1), 0);
    ++m_version;
}

std::shared_ptr<Texture2D> Texture2D::LoadFromFile(const std::string& path) {
    std::vector<uint8_t> bytes = File::ReadAllBytes(path).value_or(std::vector<uint8_t>{});
    auto tex = std::make_shared<Texture2D>(1, 1);
    if (bytes.empty() || !tex->LoadImage(bytes)) {
        static std::unordered_set<std::string> reported;
        // insert() tells whether the path is new, so a bad file requested every frame is logged
        // once.
        if (reported.insert(path).second) Debug::LogError("Texture: cannot load image \"" + path + "\"");
        return nullptr;
    }
    tex->name = path;
    return tex;
}

bool Texture2D::LoadImage(const std::vector<uint8_t>& bytes) {
    int w = 0, h = 0, n = 0;
    // Image files are decoded top row first, while m_pixels starts with the bottom row.
    stbi_set_flip_vertically_on_load_thread(1);
    // The final 4 asks for RGBA whatever the file holds, which is why n goes unused and the format
    // becomes RGBA32 below. A failed decode leaves the texture as it was.
    stbi_uc* data = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &n, 4);
    if (!data) return false;
    m_source = nullptr;
    m_format = TextureFormat::RGBA32;
    m_width = w;
    m_height = h;
    m_pixels.assign(data, data + size_t(w) * h * 4);
    stbi_image_free(data);
    ++m_version;
    return true;
}

namespace {
std::shared_ptr<Texture2D> SolidTexture(const char* name, Color32 c) {
    auto t = std::make_shared<Texture2D>(4, 4);
    t->name = name;
    t->SetPixels32(std::vector<Color32>(16, c));
    return t;
}
} // namespace

// One instance is made on the first call and shared by all callers, so an edit to it shows
// everywhere it is used.
std::shared_ptr<Texture2D> Texture2D::whiteTexture() {
    static auto t = SolidTexture("white", Color32(255, 255, 255, 255));
    return t;
}

std::shared_ptr<Texture2D> Texture2D::blackTexture() {
    static auto t = SolidTexture("black", Color32(0, 0, 0, 255));
    return t;
}

std::shared_ptr<Texture2D> Texture2D::missingTexture() {
    static std::shared_ptr<Texture2D> t = [] {
        auto tex = std::make_shared<Texture2D>(8, 8);
        tex->name = "missing";
        std::vector<Color32> px(64);
        // Splits the image into 4-texel squares: (0, 0) sums to 0 and is magenta, (4, 0) sums to 1
        // and is black, (4, 4) sums to 2 and is magenta again.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                px[y * 8 + x] = ((x / 4 + y / 4) % 2) ? Color32(0, 0, 0, 255) : Color32(255, 0, 255, 255);
        tex->SetPixels32(px);
        tex->SetFilterMode(FilterMode::Point);
        return tex;
    }();
    return t;
}

// Coordinates outside the image read the nearest edge texel, whereas SetPixel ignores them. Alpha8
// texels read as white with the stored byte as alpha.
Color Texture2D::GetPixel(int x, int y) const {
    MakePixels();
    x = std::clamp(x, 0, m_width - 1);
    y = std::clamp(y, 0, m_height - 1);
    if (m_format == TextureFormat::Alpha8) return Color(1, 1, 1, m_pixels[size_t(y) * m_width + x] / 255.0f);
    const uint8_t* p = &m_pixels[(size_t(y) * m_width + x) * 4];
    return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
}

// Does not raise m_version, so many texels can be set and then sent with a single Apply.
void Texture2D::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    MakePixels();
    // Clamps before scaling so the byte cannot wrap, then rounds: 0.5 becomes 127.5 and is stored
    // as 128.
    auto byte = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    if (m_format == TextureFormat::Alpha8) {
        m_pixels[size_t(y) * m_width + x] = byte(c.a);
        return;
    }
    uint8_t* p = &m_pixels[(size_t(y) * m_width + x) * 4];
    p[0] = byte(c.r);
    p[1] = byte(c.g);
    p[2] = byte(c.b);
    p[3] = byte(c.a);
}

void Texture2D::SetPixels32(const std::vector<Color32>& pixels) {
    MakePixels();
    // Extra input is ignored; with too few pixels the remaining texels keep their values.
    const size_t n = std::min(pixels.size(), size_t(m_width) * m_height);
    for (size_t i = 0; i < n; ++i) {
        if (m_format == TextureFormat::Alpha8) {
            m_pixels[i] = pixels[i].a;
        } else {
            m_pixels[i * 4 + 0] = pixels[i].r;
            m_pixels[i * 4 + 1] = pixels[i].g;
            m_pixels[i * 4 + 2] = pixels[i].b;
            m_pixels[i * 4 + 3] = pixels[i].a;
        }
    }
    ++m_version;
}

std::vector<Color32> Texture2D::GetPixels32() const {
    MakePixels();
    std::vector<Color32> out(size_t(m_width) * m_height);
    for (size_t i = 0; i < out.size(); ++i) {
        if (m_format == TextureFormat::Alpha8)
            out[i] = Color32(255, 255, 255, m_pixels[i]);
        else
            out[i] = Color32(m_pixels[i * 4], m_pixels[i * 4 + 1], m_pixels[i * 4 + 2], m_pixels[i * 4 + 3]);
    }
    return out;
}

// Takes bytes in the texture's own layout, four per texel for RGBA32 or one for Alpha8, bottom row
// first.
void Texture2D::SetRawData(const uint8_t* data, size_t size) {
    MakePixels();
    std::copy(data, data + std::min(size, m_pixels.size()), m_pixels.begin());
    ++m_version;
}

void Texture2D::ReadPixels(int x, int y, int width, int height, int destX, int destY) {
    if (!GraphicsDevice::hasGL() || m_format != TextureFormat::RGBA32) return;
    // Clips to the right and top edges: 100 columns at destX 200 in a 256-wide texture become 56.
    width = std::min(width, m_width - destX);
    height = std::min(height, m_height - destY);
    if (width <= 0 || height <= 0) return;
    MakePixels();
    std::vector<uint8_t> rows(size_t(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // glReadPixels also returns the bottom row first, so rows are copied without flipping.
    for (int r = 0; r < height; ++r)
        std::copy_n(&rows[size_t(r) * width * 4], size_t(width) * 4,
                    &m_pixels[(size_t(destY + r) * m_width + destX) * 4]);
    ++m_version;
}

unsigned Texture2D::GLTexture() {
    if (!GraphicsDevice::hasGL()) return 0;
    if (m_glGeneration != GraphicsDevice::generation()) {
        // The old name is forgotten rather than deleted, and clearing m_uploaded forces a fresh
        // upload, since versions start at 1.
        m_tex = 0;
        m_uploaded = 0;
        m_samplerDirty = true;
    }
    if (!m_tex) {
        glGenTextures(1, &m_tex);
        m_glGeneration = GraphicsDevice::generation();
    }
    // Must precede the version test: a deferred source writes through setters that raise
    // m_version, and those pixels have to go up in this same call.
    MakePixels();
    glBindTexture(GL_TEXTURE_2D, m_tex);
    if (m_uploaded != m_version) {
        // Rows are packed without padding. With GL's default alignment of 4, a 5-texel Alpha8 row
        // would be read as 8 bytes.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (m_format == TextureFormat::Alpha8)
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, m_width, m_height, 0, GL_RED, GL_UNSIGNED_BYTE,
                         m_pixels.data());
        else
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, m_width, m_height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         m_pixels.data());
        if (m_mips) glGenerateMipmap(GL_TEXTURE_2D);
        m_uploaded = m_version;
    }
    if (m_samplerDirty) ApplySampler(m_mips);
    return m_tex;
}

} // namespace engine
