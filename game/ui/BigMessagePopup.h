#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <string>

namespace Grimward {

// A big centred message that hides itself after 4 real seconds.
class BigMessagePopup : public Behaviour {
public:
    static constexpr float kShowSeconds = 4.0f;
    Ref<Text> text1;
    Ref<Text> text2;

    void Show(const std::string& message);

private:
    Routine HideAfterDelay();
};

} // namespace Grimward
