#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>

namespace Grimward {

class UI;

// The story's one big call-to-action button (an action shot waits on it).
class StoryActionButton : public Behaviour {
public:
    Ref<Text> text;
    Ref<Button> button;

    void Show(const std::string& label, std::function<void()> callback);
};

// The story's action button over the canvas, registered as the UI's story action button.
void BuildActionButton(Transform* canvas, UI& ui);

} // namespace Grimward
