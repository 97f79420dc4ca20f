#include "game/story/ui/StoryFragmentUI.h"
#include "game/story/Quest.h"

#include "game/foundation/Utf16.h"

namespace Grimward {

namespace {

// Upper case by character for the alphabets the quest names use: Latin (with its accented
// letters), Greek and Cyrillic. Anything else, and text that is not UTF-8, stays as it is.
char16_t UpperOf(char16_t c) {
    if (c >= u'a' && c <= u'z') return char16_t(c - 32);
    if ((c >= 0x00E0 && c <= 0x00FE && c != 0x00F7)) return char16_t(c - 32);
    if (c == 0x00FF) return 0x0178;
    if (c >= 0x0100 && c <= 0x0137 && c % 2 == 1) return char16_t(c - 1);
    if (c >= 0x0139 && c <= 0x0148 && c % 2 == 0) return char16_t(c - 1);
    if (c >= 0x014A && c <= 0x0177 && c % 2 == 1) return char16_t(c - 1);
    if (c >= 0x0179 && c <= 0x017E && c % 2 == 0) return char16_t(c - 1);
    if (c == 0x03C2) return 0x03A3; // final sigma
    if (c >= 0x03B1 && c <= 0x03CB) return char16_t(c - 32);
    if (c >= 0x0430 && c <= 0x044F) return char16_t(c - 32);
    if (c >= 0x0450 && c <= 0x045F) return char16_t(c - 80);
    if (((c >= 0x0460 && c <= 0x0481) || (c >= 0x048A && c <= 0x04BF)) && c % 2 == 1) return char16_t(c - 1);
    return c;
}

std::string UpperCase(const std::string& text) {
    std::u16string wide = ToUtf16(text);
    for (char16_t& c : wide) c = UpperOf(c);
    return ToUtf8(wide);
}

} // namespace

void StoryFragmentUI::Init(std::shared_ptr<Quest> quest,
                           std::function<void(std::shared_ptr<Quest>)> callback) {
    if (name && quest) {
        name->text = UpperCase(quest->name);
    }
    if (!button) return;
    button->onClick.RemoveAll();
    button->onClick.Add([quest, callback = std::move(callback)] {
        if (callback) callback(quest);
    });
}

} // namespace Grimward
