#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <string>

namespace Grimward {

// Vestigial: kept from the design; nothing in the game reaches it.
// Types the text beside it letter by letter, on game time, each time it is switched on.
class TextTyper : public Behaviour {
public:
    float secondsBeforeTyping = 0;
    float letterPause = 0.03f;
    std::string message;
    Ref<Text> textComp;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    Routine TypeText();
};

} // namespace Grimward
