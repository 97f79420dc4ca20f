/*
 * Ties a popup's life to the screen-close event: enabling subscribes Close and disabling removes
 * it.
 */
#include "game/ui/PopupBase.h"
#include "game/render/AudioManager.h"
#include "game/ui/ScreenBase.h"

#include "engine/core/GameObject.h"

namespace Grimward {

void PopupBase::OnEnable() {
    // Screen-close subscriptions last one close, so each showing subscribes anew (once).
    ScreenBase::onScreenClose().Remove(this, &PopupBase::Close);
    ScreenBase::onScreenClose().Add(this, &PopupBase::Close);
    if (audioBehaviour) AudioManager::PopupOpen(openSound);
}

void PopupBase::OnDisable() {
    ScreenBase::onScreenClose().Remove(this, &PopupBase::Close);
    if (audioBehaviour) AudioManager::PopupClose(closeSound);
}

// Listeners run before Dispose and are then dropped, so they serve one closing. Deactivating comes
// last and triggers OnDisable, which plays the close sound.
void PopupBase::Close() {
    if (onPopupClose.Count() > 0) {
        onPopupClose.Invoke();
        onPopupClose.RemoveAll();
    }
    Dispose();
    gameObject()->SetActive(false);
}

} // namespace Grimward
