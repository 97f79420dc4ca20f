#include "game/story/ui/TextTyper.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace Grimward {

namespace {

size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

} // namespace

void TextTyper::Awake() {
    textComp = GetComponent<Text>();
}

void TextTyper::OnEnable() {
    if (!textComp) return;
    // What the text holds now is the message: an interrupted typing starts over from what it showed.
    message = textComp->text;
    textComp->text.clear();
    StartCoroutine(TypeText());
}

Routine TextTyper::TypeText() {
    co_await Wait::Seconds(secondsBeforeTyping);
    for (size_t i = 0; i < message.size();) {
        const size_t length =
            std::min(SequenceLength(static_cast<unsigned char>(message[i])), message.size() - i);
        if (textComp) textComp->text.append(message, i, length);
        i += length;
        co_await Wait::Seconds(letterPause);
    }
}

} // namespace Grimward
