#include "game/arsenal/ui/WeaponInArmory.h"
#include "game/foundation/ExtMethods.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

#include <algorithm>

namespace Grimward {

float WeaponInArmory::FieldOfView(float aspect) {
    return std::max(kWideFov, ExtMethods::Map(aspect, kNarrowAspect, kWideAspect, kNarrowFov, kWideFov));
}

void WeaponInArmory::OnEnable() {
    if (!camera) return;
    const float aspect = float(Screen::width) / float(std::max(1, Screen::height));
    camera->fieldOfView = FieldOfView(aspect);
}

void WeaponInArmory::SetUnlockedState(bool unlocked) {
    if (unlockedObject) unlockedObject->SetActive(unlocked);
}

} // namespace Grimward
