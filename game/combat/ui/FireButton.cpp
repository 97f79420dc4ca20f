/*
 * Turns a press into shooting, or into melee when the clip is empty, and releases the trigger on
 * lift; without a hero both do nothing.
 */
#include "game/combat/ui/FireButton.h"

#include "game/combat/hero/Hero.h"
#include "game/combat/input/TouchInput.h"

namespace Grimward {

void FireButton::OnPointerDown(PointerEventData&) {
    if (!hero) return;
    if (ClipInHandEmpty(hero.get()))
        hero->MeleePressed();
    else
        hero->ShootPressed(true);
}

void FireButton::OnPointerUp(PointerEventData&) {
    if (hero) hero->ShootPressed(false);
}

} // namespace Grimward
