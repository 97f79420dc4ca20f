#include "game/ui/TutorialPopup.h"

#include "engine/core/GameObject.h"

namespace Grimward {

TutorialPopup* TutorialPopup::Show(const std::string& message, std::function<void()> action) {
    if (rt) rt->raycastTarget = true;
    if (additionalText) additionalText->gameObject()->SetActive(true);
    if (label) label->text = message;
    if (button) {
        button->onClick.RemoveAll();
        if (action) button->onClick.Add(std::move(action));
    }
    gameObject()->SetActive(true);
    return this;
}

void TutorialPopup::DoNotLockInput() {
    if (rt) rt->raycastTarget = false;
    if (additionalText) additionalText->gameObject()->SetActive(false);
}

} // namespace Grimward
