/*
 * Lays out a label's rich text and turns it into textured quads. Runs parses the markup, Layout
 * breaks the characters into lines and positions them with y falling from 0 at the top, and
 * OnPopulateMesh picks the size, aligns the block in the rectangle and fetches atlas glyphs. The
 * preferred sizes reuse Layout without drawing. Parsed runs and preferred sizes are cached in
 * mutable members and checked against the fields they depend on, so public fields can be changed
 * freely.
 */
#include "engine/ui/Text.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace engine {

Text::Text() {
    color = Color(50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1);
    font = Font::Default();
}

std::shared_ptr<Texture> Text::mainTexture() const {
    if (!font) return Texture2D::whiteTexture();
    return font->atlasTexture();
}

// Parses again when the text or the rich text flag differs from the cached copy. The returned
// reference is to the cache itself, so its contents change with the next parse.
const std::vector<TextRun>& Text::Runs() const {
    if (m_runsText != text || m_runsRich != supportRichText || m_runs.empty()) {
        m_runs = RichText::Parse(text, supportRichText);
        m_runsText = text;
        m_runsRich = supportRichText;
    }
    return m_runs;
}

TextLayout Text::Layout(float width, float height, bool wrap, bool truncate, int size) const {
    TextLayout out;
    out.fontSizeUsed = size;
    if (!font) return out;
    const bool styleBold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
    const bool styleItalic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic;
    // Flatten the runs into styled characters.
    struct Ch {
        char32_t cp;
        float size;
        bool bold, italic;
        Color color;
        bool tagged;
    };
    std::vector<Ch> chars;
    for (const auto& run : Runs()) {
        // Sizes from tags scale with the size being tried: a run tagged 20 in a label of size 14
        // laid out at 28 becomes 40. The floor of 1 avoids dividing by zero.
        const float s = run.size > 0 ? run.size * (float(size) / std::max(1, fontSize)) : float(size);
        const Color c = run.color ? *run.color : Color(1, 1, 1, 1);
        for (char32_t cp : run.text)
            chars.push_back(
                {cp, s, run.bold || styleBold, run.italic || styleItalic, c, run.color.has_value()});
    }
    // Break into lines: explicit newlines, then word wrap within `width`.
    struct Line {
        size_t begin, end; // chars [begin, end)
        float width;
    };
    std::vector<Line> lines;
    auto advanceOf = [&](size_t i) {
        float a = font->Advance(chars[i].cp, chars[i].bold, chars[i].size);
        if (i + 1 < chars.size() && chars[i + 1].cp != U'\n')
            a += font->Kerning(chars[i].cp, chars[i + 1].cp, chars[i].bold, chars[i].size);
        return a;
    };
    size_t lineStart = 0;
    float penX = 0;
    size_t lastSpace = SIZE_MAX;
    float widthAtSpace = 0;
    // Runs one step past the last character to close the final line. Empty text therefore yields
    // one empty line, and a trailing newline yields an empty line after it.
    for (size_t i = 0; i <= chars.size(); ++i) {
        if (i == chars.size() || chars[i].cp == U'\n') {
            lines.push_back({lineStart, i, penX});
            lineStart = i + 1;
            penX = 0;
            lastSpace = SIZE_MAX;
            continue;
        }
        const float adv = advanceOf(i);
        // A space does not trigger a wrap, so it may hang past the edge, and i > lineStart
        // guarantees at least one character per line. The 0.01 absorbs rounding error.
        if (wrap && width > 0 && penX + adv > width + 0.01f && i > lineStart && chars[i].cp != U' ') {
            // Breaks at the last space and consumes it. With 10-unit characters and width 35, "ab
            // cd" overflows at "c" (30 + 10), giving "ab" with width 20 and a new line from "c". A
            // word with no earlier space to break at is split before the current character.
            if (lastSpace != SIZE_MAX && lastSpace > lineStart) {
                lines.push_back({lineStart, lastSpace, widthAtSpace});
                lineStart = lastSpace + 1;
            } else {
                lines.push_back({lineStart, i, penX});
                lineStart = i;
            }
            penX = 0;
            // Measures again the characters already passed that now belong to the new line.
            for (size_t k = lineStart; k < i; ++k) penX += advanceOf(k);
            lastSpace = SIZE_MAX;
        }
        if (chars[i].cp == U' ') {
            lastSpace = i;
            widthAtSpace = penX;
        }
        penX += adv;
    }
    // Line heights follow the largest character on each line.
    std::vector<float> heights, ascents;
    for (const Line& l : lines) {
        // An empty line has no characters to measure and takes the base size, so blank lines keep
        // their height.
        float maxSize = float(size);
        if (l.end > l.begin) {
            maxSize = 0;
            for (size_t k = l.begin; k < l.end; ++k) maxSize = std::max(maxSize, chars[k].size);
        }
        heights.push_back(font->LineHeight(maxSize) * lineSpacing);
        ascents.push_back(font->Ascent(maxSize));
    }
    size_t keep = lines.size();
    if (truncate && height > 0) {
        float h = 0;
        keep = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            // The first line always shows, as a label too small for it still says something.
            if (i > 0 && h + heights[i] > height + 0.01f) break;
            h += heights[i];
            keep = i + 1;
        }
    }
    float y = 0;
    for (size_t li = 0; li < keep; ++li) {
        const Line& l = lines[li];
        // y is the top of the line and is zero or below, so the first baseline lies one ascent
        // under the block's top.
        const float baseline = y - ascents[li];
        float x = 0;
        // Trailing spaces do not count for alignment.
        float lw = l.width;
        for (size_t k = l.end; k > l.begin && chars[k - 1].cp == U' '; --k) lw -= advanceOf(k - 1);
        out.lineWidths.push_back(lw);
        for (size_t k = l.begin; k < l.end; ++k) {
            out.glyphs.push_back({chars[k].cp, x, baseline, chars[k].size, chars[k].bold, chars[k].italic,
                                  chars[k].color, chars[k].tagged, int(li)});
            x += advanceOf(k);
        }
        out.width = std::max(out.width, lw);
        y -= heights[li];
    }
    out.height = -y;
    out.lineCount = int(keep);
    return out;
}

float Text::preferredWidth() const {
    if (!PreferredCacheValid(-1)) {
        // No wrapping and no width limit, so just explicit newlines break the text and the widest
        // line is the result.
        m_pref.width = Layout(0, 0, false, false, fontSize).width;
        m_pref.widthValid = true;
    }
    return m_pref.width;
}

float Text::preferredHeight() const {
    // The height depends on the current width, so the width must be settled before this is asked.
    // A width of 0 lays out without wrapping.
    const float w = rectTransform() ? rectTransform()->rect().width : 0;
    if (!PreferredCacheValid(w) || !m_pref.heightValid) {
        m_pref.height = Layout(w, 0, horizontalOverflow == HorizontalWrapMode::Wrap, false, fontSize).height;
        m_pref.heightValid = true;
        m_pref.heightForWidth = w;
    }
    return m_pref.height;
}

// Has a side effect: when a field differs, the cache is replaced with the new key and both results
// are marked invalid, ready for the caller to fill. A negative width asks about the cached width,
// other values about the height computed for exactly that width.
bool Text::PreferredCacheValid(float width) const {
    PreferredCache& p = m_pref;
    const bool same = p.text == text && p.font == font.get() && p.fontSize == fontSize &&
                      p.style == fontStyle && p.lineSpacing == lineSpacing && p.rich == supportRichText &&
                      p.wrap == horizontalOverflow;
    if (!same) {
        p = PreferredCache{text,        font.get(),      fontSize,          fontStyle,
                           lineSpacing, supportRichText, horizontalOverflow};
        return false;
    }
    if (width < 0) return p.widthValid;
    return p.heightValid && p.heightForWidth == width;
}

bool Text::FieldsChanged() {
    // Field by field, so an unchanged label costs no copy.
    Canvas* c = canvas();
    // Scale and atlas generation count as inputs because glyphs are rasterised at the scaled size
    // and the mesh stores atlas coordinates.
    const float scale = c ? c->rootCanvas()->scaleFactor() : 1.0f;
    const uint64_t generation = font ? font->atlasGeneration() : 0;
    Snapshot& l = m_last;
    if (l.text == text && l.font == font.get() && l.fontSize == fontSize && l.style == fontStyle &&
        l.lineSpacing == lineSpacing && l.rich == supportRichText && l.alignment == alignment &&
        l.h == horizontalOverflow && l.v == verticalOverflow && l.bestFit == resizeTextForBestFit &&
        l.minSize == resizeTextMinSize && l.maxSize == resizeTextMaxSize && l.scale == scale &&
        l.atlasGeneration == generation)
        return false;
    // Storing the new state before returning means a change is reported once.
    m_last = Snapshot{text,
                      font.get(),
                      fontSize,
                      fontStyle,
                      lineSpacing,
                      supportRichText,
                      alignment,
                      horizontalOverflow,
                      verticalOverflow,
                      resizeTextForBestFit,
                      resizeTextMinSize,
                      resizeTextMaxSize,
                      scale,
                      generation};
    return true;
}

void Text::OnPopulateMesh(VertexHelper& vh) {
    if (!font || text.empty()) {
        // Clears the stored layout so that cachedLayout does not describe text no longer drawn.
        m_layout = TextLayout{};
        return;
    }
    const Rect r = rectTransform()->rect();
    const bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    const bool truncate = verticalOverflow == VerticalWrapMode::Truncate;
    int size = fontSize;
    if (resizeTextForBestFit) {
        // Largest size in range whose layout fits the rectangle.
        int lo = std::max(1, resizeTextMinSize), hi = std::max(lo, resizeTextMaxSize);
        size = lo;
        // Binary search, relying on larger sizes needing more room. From 10 to 40 with 18 as the
        // largest fit, it tries 25, 17, 21, 19 and 18. If none fits, size stays at the minimum.
        // Truncation is off so that the full height is compared.
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            const TextLayout l = Layout(r.width, 0, wrap, false, mid);
            if (l.height <= r.height + 0.01f && (wrap || l.width <= r.width + 0.01f)) {
                size = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
    }
    m_layout = Layout(r.width, r.height, wrap, truncate, size);
    const int a = int(alignment);
    // Treats the enum as rows of three: index 5 gives ax = 1 (right) and ay = 0.5 (middle). The
    // factors are the share of free space placed before the text.
    const float ax = (a % 3) * 0.5f, ay = (a / 3) * 0.5f;
    const float top = r.yMax() - (r.height - m_layout.height) * ay;
    Canvas* c = canvas();
    // Kept above zero because glyph metrics are divided by it below.
    const float scale = c ? std::max(0.01f, c->rootCanvas()->scaleFactor()) : 1.0f;
    const float atlas = float(font->atlasSize());
    // Each glyph knows its line: counting baseline changes would skip the empty lines between
    // paragraphs and align every later line by another line's width.
    int line = -1;
    float lineOffset = 0;
    for (const TextGlyph& g : m_layout.glyphs) {
        if (g.line != line) {
            line = g.line;
            const float lw = line < int(m_layout.lineWidths.size()) ? m_layout.lineWidths[size_t(line)] : 0;
            // In a rectangle 200 wide, a centred line of 80 starts 60 from the left edge.
            lineOffset = r.x + (r.width - lw) * ax;
        }
        if (g.codepoint == U' ' || g.codepoint == U'\t') continue;
        // Glyphs are rasterised in screen pixels, then their metrics are divided by the scale to
        // return to local units: size 14 at scale 1.5 uses a 21-pixel bitmap.
        const int px = std::max(1, int(std::lround(g.size * scale)));
        const Font::Glyph* glyph = font->GetGlyph(g.codepoint, g.bold, px);
        if (!glyph || glyph->w <= 0) continue;
        const float x0 = lineOffset + g.x + glyph->xoff / scale;
        const float y1 = top + g.baseline - glyph->yoff / scale;
        const float x1 = x0 + glyph->w / scale, y0 = y1 - glyph->h / scale;
        // Shifts just the top corners, so a 20-unit-high italic glyph leans right by 4 units while
        // its base stays put.
        const float slant = g.italic ? (y1 - y0) * 0.2f : 0;
        // A tag's colour replaces the label's, but fading the label still fades it: alpha 0.5 on
        // both gives 0.25.
        const Color col = g.tagged ? Color(g.color.r, g.color.g, g.color.b, color.a * g.color.a) : color;
        const float u0 = glyph->x / atlas, u1 = (glyph->x + glyph->w) / atlas;
        const float v0 = glyph->y / atlas, v1 = (glyph->y + glyph->h) / atlas;
        // Atlas rows run top-down; v grows downwards in the bitmap.
        const UIVertex q[4] = {{Vector3(x0, y0, 0), col, Vector2(u0, v1)},
                               {Vector3(x0 + slant, y1, 0), col, Vector2(u0, v0)},
                               {Vector3(x1 + slant, y1, 0), col, Vector2(u1, v0)},
                               {Vector3(x1, y0, 0), col, Vector2(u1, v1)}};
        vh.AddUIVertexQuad(q);
    }
}

} // namespace engine
