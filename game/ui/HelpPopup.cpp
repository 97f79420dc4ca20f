/*
 * Activates the popup, then sets its title and body text, leaving the subtitle as it is.
 */
#include "game/ui/HelpPopup.h"

#include "engine/core/GameObject.h"

namespace Grimward {

void HelpPopup::Show(const std::string& titleText, const std::string& helpText) {
    gameObject()->SetActive(true);
    if (title) title->text = titleText;
    if (text) text->text = helpText;
}

} // namespace Grimward
