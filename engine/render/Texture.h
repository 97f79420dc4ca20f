#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };
enum class TextureFormat { RGBA32, Alpha8 };

// Base of every sampled texture. GL objects are made lazily, so textures exist on the null device.
class Texture {
public:
    virtual ~Texture();
    Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    std::string name;
    int width() const { return m_width; }
    int height() const { return m_height; }
    Vector2 texelSize() const { return {1.0f / std::max(1, m_width), 1.0f / std::max(1, m_height)}; }

    FilterMode filterMode() const { return m_filter; }
    void SetFilterMode(FilterMode mode);
    TextureWrapMode wrapMode() const { return m_wrap; }
    void SetWrapMode(TextureWrapMode mode);

    // The GL texture to sample; uploads or resolves first. 0 on the null device.
    virtual unsigned GLTexture() = 0;
    virtual bool isAlpha8() const { return false; }

protected:
    void ApplySampler(bool hasMips);
    int m_width = 0, m_height = 0;
    FilterMode m_filter = FilterMode::Bilinear;
    TextureWrapMode m_wrap = TextureWrapMode::Repeat;
    unsigned m_tex = 0;
    uint64_t m_glGeneration = 0;
    bool m_samplerDirty = true;
};

// CPU pixels (RGBA8, or one byte of coverage per texel) with an on-demand GL copy.
class Texture2D : public Texture {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false);

    // PNG/JPEG/TGA through stb_image; null (and one log line) when the file is missing or bad.
    static std::shared_ptr<Texture2D> LoadFromFile(const std::string& path);
    // Loads an image file's bytes into this texture, resizing it; false on bad data.
    bool LoadImage(const std::vector<uint8_t>& bytes);

    static std::shared_ptr<Texture2D> whiteTexture();
    static std::shared_ptr<Texture2D> blackTexture();
    // The magenta-and-black check drawn where a texture is missing.
    static std::shared_ptr<Texture2D> missingTexture();

    // Pixels made on first need (drawn, read or written) instead of now: art that is never shown
    // costs neither the time to make it nor the memory to hold it. Replaces the current pixels.
    using PixelSource = std::function<void(Texture2D&)>;
    void SetPixelSource(PixelSource source);
    bool pixelsMade() const { return !m_source; }

    TextureFormat format() const { return m_format; }
    bool isAlpha8() const override { return m_format == TextureFormat::Alpha8; }
    Color GetPixel(int x, int y) const; // y = 0 is the bottom row, as in GL
    void SetPixel(int x, int y, const Color& color);
    void SetPixels32(const std::vector<Color32>& pixels);
    std::vector<Color32> GetPixels32() const;
    void SetRawData(const uint8_t* data, size_t size);
    const std::vector<uint8_t>& rawData() const {
        MakePixels();
        return m_pixels;
    }
    void Resize(int width, int height);
    // Marks the CPU pixels as changed; the next draw uploads them.
    void Apply() { ++m_version; }
    // Copies a region of the active render target (or back buffer) into this texture.
    void ReadPixels(int x, int y, int width, int height, int destX = 0, int destY = 0);

    unsigned GLTexture() override;

private:
    void MakePixels() const {
        if (m_source) RunPixelSource();
    }
    void RunPixelSource() const;

    TextureFormat m_format;
    bool m_mips;
    mutable std::vector<uint8_t> m_pixels; // bottom row first
    mutable PixelSource m_source;
    uint64_t m_version = 1, m_uploaded = 0;
};

} // namespace engine
