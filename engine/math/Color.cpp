/*
 * Converts colours between gamma and linear space, RGB and HSV, floats and bytes, and text. Float
 * channels become bytes through ToByte, which the Color32 constructor uses, and the hex writers
 * build on that constructor. Parsing goes the other way: a name lookup or hex digits fill a
 * Color32, which then converts to the float Color handed back.
 */
#include "engine/math/Color.h"

#include <cctype>
#include <cmath>
#include <cstdio>

namespace engine {

Color Color::linear() const {
    // Alpha is coverage rather than light, so it skips the transfer curve.
    return {Mathf::GammaToLinearSpace(r), Mathf::GammaToLinearSpace(g), Mathf::GammaToLinearSpace(b), a};
}

Color Color::gamma() const {
    return {Mathf::LinearToGammaSpace(r), Mathf::LinearToGammaSpace(g), Mathf::LinearToGammaSpace(b), a};
}

std::string Color::ToString() const {
    char buf[96];
    std::snprintf(buf, sizeof buf, "RGBA(%.3f, %.3f, %.3f, %.3f)", double(r), double(g), double(b),
                  double(a));
    return buf;
}

void Color::RGBToHSV(Color rgb, float& h, float& s, float& v) {
    const float max = std::max(rgb.r, std::max(rgb.g, rgb.b));
    const float min = std::min(rgb.r, std::min(rgb.g, rgb.b));
    const float delta = max - min;
    v = max;
    // Guards the division for black, which gets saturation 0.
    s = max > 0.0f ? delta / max : 0.0f;
    // Greys have no hue, and delta would be a zero divisor below, so hue is set to 0.
    if (delta <= 0.0f) {
        h = 0.0f;
        return;
    }
    if (max == rgb.r)
        h = (rgb.g - rgb.b) / delta;
    else if (max == rgb.g)
        h = 2.0f + (rgb.b - rgb.r) / delta;
    else
        h = 4.0f + (rgb.r - rgb.g) / delta;
    // Hue was counted in sixths of the wheel, starting at red. For (0, 0.5, 1) blue is largest, so
    // 4 - 0.5 = 3.5 becomes about 0.583.
    h /= 6.0f;
    // Reds with more blue than green come out negative: (1, 0, 0.5) gives -0.083, which wraps to
    // 0.917.
    if (h < 0.0f) h += 1.0f;
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    Color c = white;
    if (s == 0.0f) {
        c.r = c.g = c.b = v;
    } else if (v == 0.0f) {
        c.r = c.g = c.b = 0.0f;
    } else {
        const float h6 = Mathf::Repeat(h, 1.0f) * 6.0f;
        // Repeat can return its upper end through rounding, which would make h6 equal 6; the cap
        // keeps that in the last sector.
        const int sector = std::min(5, int(std::floor(h6)));
        const float f = h6 - float(sector);
        const float p = v * (1.0f - s);
        const float q = v * (1.0f - s * f);
        const float t = v * (1.0f - s * (1.0f - f));
        // In each sector one channel holds v, one holds p and the third ramps through q or t. Hue
        // 0.5833 with s = v = 1 gives h6 = 3.5, sector 3, and so (0, 0.5, 1).
        switch (sector) {
        case 0:
            c = {v, t, p};
            break;
        case 1:
            c = {q, v, p};
            break;
        case 2:
            c = {p, v, t};
            break;
        case 3:
            c = {p, q, v};
            break;
        case 4:
            c = {t, p, v};
            break;
        default:
            c = {v, p, q};
            break;
        }
        if (!hdr) {
            c.r = Mathf::Clamp01(c.r);
            c.g = Mathf::Clamp01(c.g);
            c.b = Mathf::Clamp01(c.b);
        }
    }
    return c;
}

namespace {
std::uint8_t ToByte(float f) {
    // Clamping first keeps the rounded value within a byte: 0.5 becomes 127.5 and then 128, while
    // 1.2 becomes 255.
    return std::uint8_t(std::lround(Mathf::Clamp01(f) * 255.0f));
}
} // namespace

Color32::Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

Color32 Color32::Lerp(Color32 x, Color32 y, float t) {
    t = Mathf::Clamp01(t);
    // The difference is taken as int, so a falling channel goes negative instead of wrapping. The
    // cast truncates: halfway from 0 to 255 is 127.
    auto mix = [t](std::uint8_t p, std::uint8_t q) { return std::uint8_t(p + (q - p) * t); };
    return {mix(x.r, y.r), mix(x.g, y.g), mix(x.b, y.b), mix(x.a, y.a)};
}

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct NamedColor {
    const char* name;
    Color32 color;
};

constexpr NamedColor kNamedColors[] = {
    {"red", {255, 0, 0, 255}},       {"cyan", {0, 255, 255, 255}},        {"blue", {0, 0, 255, 255}},
    {"darkblue", {0, 0, 160, 255}},  {"lightblue", {173, 216, 230, 255}}, {"purple", {128, 0, 128, 255}},
    {"yellow", {255, 255, 0, 255}},  {"lime", {0, 255, 0, 255}},          {"fuchsia", {255, 0, 255, 255}},
    {"white", {255, 255, 255, 255}}, {"silver", {192, 192, 192, 255}},    {"grey", {128, 128, 128, 255}},
    {"gray", {128, 128, 128, 255}},  {"black", {0, 0, 0, 255}},           {"orange", {255, 165, 0, 255}},
    {"brown", {165, 42, 42, 255}},   {"maroon", {128, 0, 0, 255}},        {"green", {0, 128, 0, 255}},
    {"olive", {128, 128, 0, 255}},   {"navy", {0, 0, 128, 255}},          {"teal", {0, 128, 128, 255}},
    {"aqua", {0, 255, 255, 255}},    {"magenta", {255, 0, 255, 255}},
};

} // namespace

// Writes color only on success, so a caller's default survives a false return. Names match in any
// letter case, because the input is lowered and the table is lower case.
bool ColorUtility::TryParseHtmlString(std::string_view text, Color& color) {
    if (text.empty()) return false;
    if (text[0] != '#') {
        for (const auto& named : kNamedColors) {
            std::string_view name(named.name);
            if (name.size() != text.size()) continue;
            bool same = true;
            for (std::size_t i = 0; i < name.size() && same; ++i)
                same = std::tolower(static_cast<unsigned char>(text[i])) == name[i];
            if (same) {
                color = named.color;
                return true;
            }
        }
        return false;
    }
    const std::string_view hex = text.substr(1);
    int digits[8];
    // Besides rejecting other formats, this keeps the loop below inside digits.
    if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return false;
    for (std::size_t i = 0; i < hex.size(); ++i)
        if ((digits[i] = HexDigit(hex[i])) < 0) return false;
    // Alpha starts opaque and stays so for the forms without an alpha digit.
    std::uint8_t ch[4] = {0, 0, 0, 255};
    if (hex.size() <= 4) {
        // Multiplying by 17 doubles the digit: 8 becomes 136, the same as 88 in hex, and F becomes
        // 255.
        for (std::size_t i = 0; i < hex.size(); ++i) ch[i] = std::uint8_t(digits[i] * 17);
    } else {
        for (std::size_t i = 0; i < hex.size() / 2; ++i)
            ch[i] = std::uint8_t(digits[2 * i] * 16 + digits[2 * i + 1]);
    }
    color = Color32(ch[0], ch[1], ch[2], ch[3]);
    return true;
}

// Drops alpha and writes no leading '#', which TryParseHtmlString needs before it reads digits as
// hex.
std::string ColorUtility::ToHtmlStringRGB(Color color) {
    const Color32 c(color);
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", c.r, c.g, c.b);
    return buf;
}

std::string ColorUtility::ToHtmlStringRGBA(Color color) {
    const Color32 c(color);
    char buf[10];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
    return buf;
}

} // namespace engine
