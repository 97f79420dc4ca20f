/*
 * Writes the button's number and answers a tap on a locked or completed level with a message; with
 * neither flag set a tap does nothing here.
 */
#include "game/missions/ui/CampaignLevelButton.h"
#include "game/ui/ShortMessagePopup.h"
#include "game/app/UI.h"

#include "engine/ui/Text.h"

namespace Grimward {

void CampaignLevelButton::Init(int index) {
    if (indexLabel) indexLabel->text = std::to_string(index);
}

void CampaignLevelButton::OnTap() {
    if (!UI::ShortMessage) return;
    // Both flags: the second message replaces the first.
    if (locked) UI::ShortMessage->Show(kLocked, ZVMessageType::Warning);
    if (completed) UI::ShortMessage->Show(kCompleted, ZVMessageType::Normal);
}

} // namespace Grimward
