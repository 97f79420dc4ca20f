/*
 * Shows one call-to-action button with a label and callback supplied per use. The builder creates
 * it inactive and registers it with the UI, so it stays unseen until Show activates it.
 */
#include "game/story/ui/StoryActionButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include "game/app/UI.h"
#include "game/ui/UIKit.h"

namespace Grimward {

void StoryActionButton::Show(const std::string& label, std::function<void()> callback) {
    gameObject()->SetActive(true);
    if (text) text->text = label;
    if (!button) return;
    // Earlier listeners go first; otherwise one press would also run the callbacks of previous
    // Show calls.
    button->onClick.RemoveAll();
    button->onClick.Add(std::move(callback));
}

using namespace UIKit;

void BuildActionButton(Transform* canvas, UI& ui) {
    ButtonParts parts =
        MakeButton("StoryAction", canvas, At({0.5f, 0}, {0, 420}, {520, 110}), "", Palette::Amber, 38);
    parts.label->color = Palette::Ink;
    auto* action = parts.button->gameObject()->AddComponent<StoryActionButton>();
    action->button = parts.button;
    action->text = parts.label;
    ui.storyActionButton = action;
    parts.button->gameObject()->SetActive(false);
}

} // namespace Grimward
