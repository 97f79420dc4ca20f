/*
 * Sets the badge from one check per call; after Disable, reactivating the object leaves it dark
 * until Enable is called.
 */
#include "game/ui/Notification.h"

#include "engine/core/GameObject.h"

namespace Grimward {

void Notification::OnEnable() {
    if (!disabled) Enable();
}

void Notification::Enable() {
    disabled = false;
    if (notification) notification->SetActive(notifier ? notifier->notify() : condition && condition());
}

void Notification::Disable() {
    disabled = true;
    if (notification) notification->SetActive(false);
}

} // namespace Grimward
