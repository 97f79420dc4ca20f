#pragma once
#include "game/Prelude.h"
#include "game/story/DialoguesManager.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <functional>

namespace Grimward {

// Vestigial: kept from the design; nothing in the game reaches it.
// The screen of the battle dialogues; nothing in the game opens it.
class DialogScreen : public Behaviour {
public:
    using OnDialogEnd = std::function<void()>;

    Ref<Image> actor;
    Ref<Text> line;
    Dialogue dialogue;
    int currentLine = 0;
    OnDialogEnd onDialogEnd;

    // -1 is the random dialogue, 0..4 the scripted ones; any other id is refused with a log line.
    bool ShowDialog(int dialogueId, OnDialogEnd onEnd);
    void Next() {}
};

} // namespace Grimward
