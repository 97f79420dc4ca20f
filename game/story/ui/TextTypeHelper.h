#pragma once
#include "game/Prelude.h"

#include <string>

namespace Grimward {

// One typing of a rich text: hands out the text a few characters at a time with every colour tag
// whole and every open tag closed, so a half-typed line never shows a broken tag.
class TextTypeHelper {
public:
    static constexpr const char* kClosingTag = "</color>";

    explicit TextTypeHelper(std::string text);

    // Appends charCount characters (code points), each with the tags in front of it.
    void AppenNextCharacters(int charCount);
    // What was typed so far, with one closing tag per tag still open.
    std::string text() const;
    bool endOfString() const { return m_positionInText >= m_text.size(); }
    int textLength() const { return m_textLength; } // UTF-16 units

private:
    void AppendTagsAtPosition();

    std::string m_text;
    int m_textLength = 0;
    size_t m_positionInText = 0; // byte offset into m_text
    std::string m_intermediateText;
    int m_closingTagsCount = 0;
};

} // namespace Grimward
