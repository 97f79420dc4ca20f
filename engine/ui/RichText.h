#pragma once
#include "engine/math/Color.h"
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One stretch of text with a single style, as the markup assigns it.
struct TextRun {
    std::u32string text;
    std::optional<Color> color; // none: the Text's own colour
    float size = 0;             // <= 0: the Text's own font size
    bool bold = false;
    bool italic = false;
};

// Markup of labels: <color=name|#RRGGBB|#RRGGBBAA>, <size=N>, <b>, <i>, nested. A tag without its
// partner, or one it does not know, stays in the text as written.
class RichText {
public:
    static std::vector<TextRun> Parse(std::string_view utf8, bool richText = true);
    // The text without markup, as the player reads it.
    static std::u32string Strip(std::string_view utf8);
    static std::optional<Color> ParseColor(std::string_view value);

    static std::u32string DecodeUtf8(std::string_view utf8);
    static std::string EncodeUtf8(std::u32string_view text);
};

} // namespace engine
