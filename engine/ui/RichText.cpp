/*
 * Turns UTF-8 labels with markup into runs of styled code points, and converts between UTF-8 and
 * UTF-32. Parse works in three passes: Tokenize cuts the source into text and tag tokens by byte
 * range, a stack pairs the tags, and a second stack of styles is pushed and popped while the
 * pieces are emitted. The tokens cover the source without gaps, so a tag left unpaired can be put
 * back as text from its own range.
 */
#include "engine/ui/RichText.h"
#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace engine {

std::u32string RichText::DecodeUtf8(std::string_view s) {
    std::u32string out;
    // A code point takes at least one byte, so the byte count is an upper bound.
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // U+FFFD with length 1 is the result for a stray continuation byte or an invalid lead
        // byte; decoding resumes at the next byte.
        char32_t cp = 0xFFFD;
        size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 0x6) {
            len = 2;
        } else if ((c >> 4) == 0xE) {
            len = 3;
        } else if ((c >> 3) == 0x1E) {
            len = 4;
        }
        if (len > 1) {
            // A sequence cut off by the end of the input yields U+FFFD and steps one byte, so
            // nothing is read past the end.
            if (i + len > s.size()) {
                len = 1;
            } else {
                // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for lengths 2, 3 and
                // 4. Each later byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
                cp = c & (0x7F >> len);
                bool ok = true;
                for (size_t k = 1; k < len; ++k) {
                    const unsigned char cc = static_cast<unsigned char>(s[i + k]);
                    if ((cc >> 6) != 0x2) ok = false;
                    cp = (cp << 6) | (cc & 0x3F);
                }
                // Only the lead byte is consumed on a bad continuation, so a valid character right
                // after it is still decoded.
                if (!ok) {
                    cp = 0xFFFD;
                    len = 1;
                }
            }
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

std::string RichText::EncodeUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t cp : text) {
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xF0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3F));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

std::optional<Color> RichText::ParseColor(std::string_view v) {
    // The minimum of two characters keeps a lone quote from being taken as both the opening and
    // the closing one.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') {
        const std::string_view hex = v.substr(1);
        if (hex.size() != 6 && hex.size() != 8 && hex.size() != 3 && hex.size() != 4) return std::nullopt;
        if (!std::all_of(hex.begin(), hex.end(),
                         [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
            return std::nullopt;
        auto nib = [&](size_t i) {
            return float(std::strtol(std::string(hex.substr(i, 1)).c_str(), nullptr, 16));
        };
        auto byte = [&](size_t i) {
            return float(std::strtol(std::string(hex.substr(i, 2)).c_str(), nullptr, 16));
        };
        // Single digits are divided by 15, which equals doubling them: #f80 gives 1, 8/15, 0, the
        // same as #ff8800. Without alpha digits the colour is opaque.
        if (hex.size() <= 4)
            return Color(nib(0) / 15, nib(1) / 15, nib(2) / 15, hex.size() == 4 ? nib(3) / 15 : 1.0f);
        return Color(byte(0) / 255, byte(2) / 255, byte(4) / 255, hex.size() == 8 ? byte(6) / 255 : 1.0f);
    }
    struct Named {
        const char* name;
        unsigned rgb;
    };
    static const Named kNames[] = {
        {"aqua", 0x00ffff},    {"black", 0x000000},    {"blue", 0x0000ff},      {"brown", 0xa52a2a},
        {"cyan", 0x00ffff},    {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff},   {"green", 0x008000},
        {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
        {"magenta", 0xff00ff}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
        {"orange", 0xffa500},  {"purple", 0x800080},   {"red", 0xff0000},       {"silver", 0xc0c0c0},
        {"teal", 0x008080},    {"white", 0xffffff},    {"yellow", 0xffff00},
    };
    // Names match in any letter case. An unknown name gives no colour, which makes Tokenize leave
    // the whole tag as text.
    std::string lower(v);
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& n : kNames)
        if (lower == n.name)
            return Color(((n.rgb >> 16) & 0xff) / 255.0f, ((n.rgb >> 8) & 0xff) / 255.0f,
                         (n.rgb & 0xff) / 255.0f, 1);
    return std::nullopt;
}

namespace {

struct Token {
    enum Kind { Text, Open, Close } kind;
    size_t begin, end; // byte range in the source
    std::string name;
    std::string value;
    // Set by Parse on both tags of a pair; a tag still false there is emitted as text.
    bool matched = false;
};

bool KnownTag(const std::string& name) {
    return name == "b" || name == "i" || name == "size" || name == "color";
}

std::vector<Token> Tokenize(std::string_view s) {
    std::vector<Token> tokens;
    size_t textStart = 0;
    auto flushText = [&](size_t upTo) {
        if (upTo > textStart) tokens.push_back({Token::Text, textStart, upTo, {}, {}});
    };
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '<') continue;
        const size_t close = s.find('>', i + 1);
        // With no '>' left, no later '<' can be completed either, so the remainder is text.
        if (close == std::string_view::npos) break;
        std::string_view inner = s.substr(i + 1, close - i - 1);
        const bool closing = !inner.empty() && inner[0] == '/';
        if (closing) inner.remove_prefix(1);
        std::string name, value;
        const size_t eq = inner.find('=');
        name = std::string(inner.substr(0, eq));
        if (eq != std::string_view::npos) value = std::string(inner.substr(eq + 1));
        for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
        // A closing tag may not carry '='; an opening b or i may not either, while size and color
        // must. So <b=1> and </color=red> stay text.
        const bool valid =
            KnownTag(name) && (closing ? eq == std::string_view::npos
                                       : (name == "b" || name == "i") == (eq == std::string_view::npos));
        // The scan moves on by one character, not past the '>', so a tag inside a rejected one is
        // still found: "<x<b>" gives the text "<x" and then the tag <b>.
        if (!valid) continue;
        if (!closing && name == "color" && !RichText::ParseColor(value)) continue;
        // Sizes of zero or less are refused because such a value in a run means the Text's own
        // size.
        if (!closing && name == "size" && (value.empty() || std::strtod(value.c_str(), nullptr) <= 0))
            continue;
        flushText(i);
        tokens.push_back({closing ? Token::Close : Token::Open, i, close + 1, name, value});
        textStart = close + 1;
        i = close;
    }
    flushText(s.size());
    return tokens;
}

} // namespace

std::vector<TextRun> RichText::Parse(std::string_view s, bool richText) {
    std::vector<TextRun> runs;
    if (!richText) {
        runs.push_back({DecodeUtf8(s), std::nullopt, 0, false, false});
        return runs;
    }
    std::vector<Token> tokens = Tokenize(s);
    // Pair every closing tag with the innermost open tag of its name; the rest read as text.
    std::vector<size_t> stack;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == Token::Open) {
            stack.push_back(i);
        } else if (tokens[i].kind == Token::Close && !stack.empty() &&
                   tokens[stack.back()].name == tokens[i].name) {
            tokens[stack.back()].matched = true;
            tokens[i].matched = true;
            stack.pop_back();
        }
    }
    struct Style {
        std::optional<Color> color;
        float size = 0;
        bool bold = false, italic = false;
    };
    // The unstyled base entry is never popped, so styles.back() is valid throughout.
    std::vector<Style> styles{Style{}};
    // Joins a piece to the previous run when the style is equal, so an unpaired tag does not split
    // the text around it. Decoding piece by piece is sound because tokens are cut only at '<' and
    // '>', never inside a multi-byte character.
    auto emit = [&](std::string_view piece) {
        if (piece.empty()) return;
        const Style& st = styles.back();
        if (!runs.empty()) {
            TextRun& last = runs.back();
            const bool same = last.bold == st.bold && last.italic == st.italic && last.size == st.size &&
                              last.color.has_value() == st.color.has_value() &&
                              (!st.color || (last.color->r == st.color->r && last.color->g == st.color->g &&
                                             last.color->b == st.color->b && last.color->a == st.color->a));
            if (same) {
                last.text += DecodeUtf8(piece);
                return;
            }
        }
        runs.push_back({DecodeUtf8(piece), st.color, st.size, st.bold, st.italic});
    };
    for (const Token& t : tokens) {
        const std::string_view raw = s.substr(t.begin, t.end - t.begin);
        if (t.kind == Token::Text || !t.matched) {
            emit(raw);
        } else if (t.kind == Token::Open) {
            // The new entry copies the enclosing style and changes one field, so nested tags add
            // up and the closing tag restores the outer style by popping.
            Style st = styles.back();
            if (t.name == "b")
                st.bold = true;
            else if (t.name == "i")
                st.italic = true;
            else if (t.name == "size")
                st.size = float(std::strtod(t.value.c_str(), nullptr));
            else if (t.name == "color")
                st.color = ParseColor(t.value);
            styles.push_back(st);
        } else if (styles.size() > 1) {
            styles.pop_back();
        }
    }
    return runs;
}

// Unpaired and unknown tags remain in the result, since Parse emits them as text.
std::u32string RichText::Strip(std::string_view utf8) {
    std::u32string out;
    for (const auto& run : Parse(utf8)) out += run.text;
    return out;
}

} // namespace engine
