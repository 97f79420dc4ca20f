#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>

namespace Grimward {

// A tutorial bubble with a text and an optional button; locks the interface behind it while shown.
class TutorialPopup : public Behaviour {
public:
    Ref<Text> label;
    Ref<Button> button;
    Ref<RaycastTarget> rt;
    Ref<Text> additionalText;

    TutorialPopup* Show(const std::string& message, std::function<void()> action);
    void DoNotLockInput();
};

} // namespace Grimward
