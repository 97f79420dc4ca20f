#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <functional>
#include <memory>
#include <string>

namespace Grimward {

class TextTypeHelper;

// Types a rich-text line into its label at a fixed rate on real time, carrying fractions of a
// character from frame to frame so the rate holds at any frame rate and in a paused game.
class RichTextTyper : public Behaviour {
public:
    float speed = 45; // characters per second
    Ref<Text> label;

    void TypeText(const std::string& text);
    void SkipTypeText();
    bool IsSkippable() const { return m_typingRoutine.isRunning(); }
    void SetOnComplete(std::function<void()> callback) { onComplete = std::move(callback); }
    const std::string& fullText() const { return m_text; }

    std::function<void()> onComplete;

private:
    Routine TypeRoutine();

    std::string m_text;
    Coroutine m_typingRoutine;
};

} // namespace Grimward
