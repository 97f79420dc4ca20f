#include "game/story/ui/StoryActionButton.h"

#include "engine/core/GameObject.h"

namespace Grimward {

void StoryActionButton::Show(const std::string& label, std::function<void()> callback) {
    gameObject()->SetActive(true);
    if (text) text->text = label;
    if (!button) return;
    button->onClick.RemoveAll();
    button->onClick.Add(std::move(callback));
}

} // namespace Grimward
