/*
 * Reveals tagged UTF-8 text a few characters at a time. AppenNextCharacters copies whole sequences
 * from m_text to m_intermediateText and takes the tags before them along uncounted, while text()
 * closes the tags still open at that point.
 */
#include "game/story/ui/TextTypeHelper.h"
#include "game/foundation/Utf16.h"

namespace Grimward {

namespace {

// Bytes of the UTF-8 sequence that starts with this byte (a stray continuation byte counts as one).
size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

} // namespace

// The length is in UTF-16 units with the tags included, while typing goes by whole UTF-8
// sequences: a 4-byte one counts 2 here but is typed in one step.
TextTypeHelper::TextTypeHelper(std::string text)
    : m_text(std::move(text)), m_textLength(static_cast<int>(ToUtf16(m_text).size())) {}

void TextTypeHelper::AppendTagsAtPosition() {
    while (m_positionInText < m_text.size() && m_text[m_positionInText] == '<') {
        const size_t close = m_text.find('>', m_positionInText + 1);
        if (close == std::string::npos) return; // a lone "<" is typed as a character
        const bool closing = close > m_positionInText + 1 && m_text[m_positionInText + 1] == '/';
        m_closingTagsCount += closing ? -1 : 1;
        m_intermediateText.append(m_text, m_positionInText, close + 1 - m_positionInText);
        m_positionInText = close + 1;
    }
}

void TextTypeHelper::AppenNextCharacters(int charCount) {
    for (int i = 0; i < charCount; ++i) {
        AppendTagsAtPosition();
        if (m_positionInText >= m_text.size()) return;
        size_t length = SequenceLength(static_cast<unsigned char>(m_text[m_positionInText]));
        // A sequence cut off by the end is shortened: a last byte of 0xE2 gives 1, not 3, so the
        // position stops at the text's size.
        if (m_positionInText + length > m_text.size()) length = m_text.size() - m_positionInText;
        m_intermediateText.append(m_text, m_positionInText, length);
        m_positionInText += length;
    }
}

// After one opening tag and a letter the count is 1, so one kClosingTag is added. It goes on a
// copy, and the next letter still lands inside the open tag.
std::string TextTypeHelper::text() const {
    std::string typed = m_intermediateText;
    for (int i = 0; i < m_closingTagsCount; ++i) typed += kClosingTag;
    return typed;
}

} // namespace Grimward
