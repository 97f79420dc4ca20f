/*
 * Defines a float colour and its 8-bit counterpart, with implicit conversions both ways, so either
 * can be passed where the other is expected. Float arithmetic works channel by channel and leaves
 * results unclamped, so values above 1 survive until a conversion to bytes cuts them off. Text
 * parsing and formatting sit on top of both types.
 */
#pragma once
#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

struct Color32;

// Linear RGBA, components nominally 0..1.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    // Explicit, while the conversion to Vector4 is implicit, so a vector does not turn into a
    // colour unnoticed.
    constexpr explicit Color(Vector4 v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    constexpr operator Vector4() const { return {r, g, b, a}; }

    // Only declared here, because the type is still incomplete inside its own body; the values
    // follow after it.
    static const Color red, green, blue, white, black, yellow, cyan, magenta, gray, grey, clear;

    // There is no range check: an index other than 0, 1 or 2 reaches alpha.
    float& operator[](int i) { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
    float operator[](int i) const { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }

    // The weights add up to 1, so a grey keeps its own level.
    float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    float maxColorComponent() const { return std::max(r, std::max(g, b)); }
    Color linear() const;
    Color gamma() const;
    std::string ToString() const;

    // Holds t to 0..1, while LerpUnclamped extrapolates: from 0 to 1 with t = 1.5 it gives 1.5.
    static Color Lerp(Color a, Color b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Color LerpUnclamped(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    // h, s, v in 0..1.
    static void RGBToHSV(Color rgb, float& h, float& s, float& v);
    static Color HSVToRGB(float h, float s, float v, bool hdr = true);

    friend Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    friend Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
    friend Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    // Scales alpha along with the colour channels, so dimming by 0.5 also halves the opacity.
    friend Color operator*(Color x, float d) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
    friend Color operator*(float d, Color x) { return x * d; }
    friend Color operator/(Color x, float d) { return {x.r / d, x.g / d, x.b / d, x.a / d}; }
    Color& operator+=(Color y) { return *this = *this + y; }
    Color& operator*=(Color y) { return *this = *this * y; }
    Color& operator*=(float d) { return *this = *this * d; }
    friend bool operator==(Color x, Color y) { return Vector4(x) == Vector4(y); }
    friend bool operator!=(Color x, Color y) { return !(x == y); }
};

inline constexpr Color Color::red{1, 0, 0, 1};
inline constexpr Color Color::green{0, 1, 0, 1};
inline constexpr Color Color::blue{0, 0, 1, 1};
inline constexpr Color Color::white{1, 1, 1, 1};
inline constexpr Color Color::black{0, 0, 0, 1};
// Not pure (1, 1, 0): code that compares against a parsed "yellow", which is 255, 255, 0, will see
// a different colour.
inline constexpr Color Color::yellow{1, 0.921568632f, 0.0156862754f, 1};
inline constexpr Color Color::cyan{0, 1, 1, 1};
inline constexpr Color Color::magenta{1, 0, 1, 1};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::clear{0, 0, 0, 0};

// 8-bit RGBA.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}
    Color32(Color c);
    // Dividing by 255 maps a full byte to exactly 1, and converting back rounds to the same byte.
    operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    static Color32 Lerp(Color32 x, Color32 y, float t);
    // Compares the bytes exactly, alpha included.
    friend bool operator==(Color32 x, Color32 y) = default;
};

// Html colour strings: "#RGB", "#RRGGBB", "#RGBA", "#RRGGBBAA" and the named colours red, cyan,
// blue, darkblue, lightblue, purple, yellow, lime, fuchsia, white, silver, grey, black, orange,
// brown, maroon, green, olive, navy, teal, aqua, magenta.
struct ColorUtility {
    static bool TryParseHtmlString(std::string_view text, Color& color);
    static std::string ToHtmlStringRGB(Color color);
    static std::string ToHtmlStringRGBA(Color color);
};

} // namespace engine
