#pragma once
#include "engine/render/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RichText.h"
#include <memory>
#include <string>

namespace engine {

class Texture2D;

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// One laid-out glyph in the text's local space (y up), before atlas lookup.
struct TextGlyph {
    char32_t codepoint;
    float x, baseline; // pen position
    float size;
    bool bold, italic;
    Color color;         // the colour tag's colour; white where no tag applies
    bool tagged = false; // a colour tag replaces the label's colour (its alpha still multiplies)
    int line = 0;        // index into the layout's lines (an empty line has no glyphs)
};

struct TextLayout {
    std::vector<TextGlyph> glyphs;
    std::vector<float> lineWidths;
    float width = 0, height = 0; // of the block
    int lineCount = 0;
    int fontSizeUsed = 0;
};

// A label with rich text, alignment, wrapping, overflow and best fit, in DejaVu Sans.
class Text : public Graphic, public ILayoutElement {
public:
    Text();

    std::string text;
    std::shared_ptr<Font> font;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1;
    bool supportRichText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool alignByGeometry = false;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    std::shared_ptr<Texture> mainTexture() const override;

    float minWidth() const override { return 0; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1; }

    // Layout of the current text in a box of the given width (<= 0: unbounded) and height.
    TextLayout Layout(float width, float height, bool wrap, bool truncate, int size) const;
    // The layout last used for drawing.
    const TextLayout& cachedLayout() const { return m_layout; }
    // Font size chosen by best fit (the font size otherwise).
    int cachedFontSize() const { return m_layout.fontSizeUsed; }

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
    bool FieldsChanged() override;

private:
    struct Snapshot {
        std::string text;
        const Font* font = nullptr;
        int fontSize = 0;
        FontStyle style = FontStyle::Normal;
        float lineSpacing = 1;
        bool rich = true;
        TextAnchor alignment = TextAnchor::UpperLeft;
        HorizontalWrapMode h = HorizontalWrapMode::Wrap;
        VerticalWrapMode v = VerticalWrapMode::Truncate;
        bool bestFit = false;
        int minSize = 0, maxSize = 0;
        float scale = 1;
        uint64_t atlasGeneration = 0;
        bool operator==(const Snapshot&) const = default;
    } m_last;
    TextLayout m_layout;
    struct PreferredCache {
        std::string text;
        const Font* font = nullptr;
        int fontSize = 0;
        FontStyle style = FontStyle::Normal;
        float lineSpacing = 1;
        bool rich = true;
        HorizontalWrapMode wrap = HorizontalWrapMode::Wrap;
        bool widthValid = false, heightValid = false;
        float width = 0, height = 0, heightForWidth = -1;
    };
    mutable PreferredCache m_pref;
    bool PreferredCacheValid(float width) const;
    mutable std::vector<TextRun> m_runs;
    mutable std::string m_runsText;
    mutable bool m_runsRich = true;
    const std::vector<TextRun>& Runs() const;
};

} // namespace engine
