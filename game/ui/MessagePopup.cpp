/*
 * Fills in the texts whose labels are wired, then activates the object; an empty string blanks its
 * label.
 */
#include "game/ui/MessagePopup.h"

#include "engine/core/GameObject.h"

namespace Grimward {

void MessagePopup::Show(const std::string& header, const std::string& message, const std::string& button) {
    if (headerLabel) headerLabel->text = header;
    if (messageLabel) messageLabel->text = message;
    if (buttonLabel) buttonLabel->text = button;
    gameObject()->SetActive(true);
}

} // namespace Grimward
