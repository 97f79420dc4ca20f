/*
 * Opens the dialogue chosen by id at its first line and keeps the callback for its end.
 */
#include "game/story/ui/DialogScreen.h"
#include "game/app/GameState.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace Grimward {

// The id is checked before anything changes, so a refused call leaves the dialogue and callback as
// they were, and the cast to size_t gets no negative value.
bool DialogScreen::ShowDialog(int dialogueId, OnDialogEnd onEnd) {
    const auto& manager = GameState::Dialogues;
    if (!manager || dialogueId < -1 || dialogueId >= DialoguesManager::kDialogues) {
        Debug::LogWarning("DialogScreen: no dialogue " + std::to_string(dialogueId));
        return false;
    }
    onDialogEnd = std::move(onEnd);
    gameObject()->SetActive(true);
    dialogue = dialogueId == -1 ? manager->randomDialogues[0] : manager->dialogues[size_t(dialogueId)];
    currentLine = 0;
    return true;
}

} // namespace Grimward
