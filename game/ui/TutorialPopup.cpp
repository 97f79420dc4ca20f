#include "game/ui/TutorialPopup.h"

#include "engine/core/GameObject.h"

namespace Grimward {

TutorialPopup* TutorialPopup::Show(const std::string& message, std::function<void()> action) {
    if (rt) rt->raycastTarget = true;
    if (additionalText) additionalText->gameObject()->SetActive(true);
    if (label) label->text = message;
    if (button) {
        button->onClick.RemoveAll();
        // Every tap hides the bubble first, so a bubble without an action never locks the screen.
        button->onClick.Add([this, action = std::move(action)] {
            gameObject()->SetActive(false);
            if (action) action();
        });
    }
    gameObject()->SetActive(true);
    return this;
}

void TutorialPopup::DoNotLockInput() {
    if (rt) rt->raycastTarget = false;
    if (additionalText) additionalText->gameObject()->SetActive(false);
}

} // namespace Grimward
