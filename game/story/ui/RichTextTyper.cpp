/*
 * Reveals a text in its label bit by bit, by unscaled time, and calls onComplete when the text is
 * finished or skipped.
 */
#include "game/story/ui/RichTextTyper.h"
#include "game/story/ui/TextTypeHelper.h"

#include "engine/core/Time.h"

#include <cmath>

namespace Grimward {

void RichTextTyper::TypeText(const std::string& text) {
    m_text = text;
    if (m_typingRoutine) StopCoroutine(m_typingRoutine);
    m_typingRoutine = {};
    m_typingRoutine = StartCoroutine(TypeRoutine());
}

void RichTextTyper::SkipTypeText() {
    if (m_typingRoutine) StopCoroutine(m_typingRoutine);
    m_typingRoutine = {};
    if (label) label->text = m_text;
    if (onComplete) onComplete();
}

Routine RichTextTyper::TypeRoutine() {
    if (label) label->text.clear();
    float carry = 0;
    TextTypeHelper helper(m_text);
    for (;;) {
        if (helper.endOfString()) {
            if (label) label->text = m_text;
            // Cleared before onComplete, so a callback that types the next text does not stop this
            // routine while it is still running.
            m_typingRoutine = {};
            if (onComplete) onComplete();
            co_return;
        }
        // At speed 30 and 0.05 s a frame, carry is 1.5: one character appears and 0.5 stays for
        // the next frame, which shows two.
        carry += Time::unscaledDeltaTime * speed;
        const float whole = std::floor(carry);
        helper.AppenNextCharacters(static_cast<int>(whole));
        if (label) label->text = helper.text();
        carry -= whole;
        co_await Wait::Frame();
    }
}

} // namespace Grimward
