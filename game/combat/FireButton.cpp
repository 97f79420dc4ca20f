/*
 * Turns a press into a melee blow when the hero's clip is empty, otherwise into shooting until the
 * pointer is released.
 */
#include "game/combat/FireButton.h"

#include "game/combat/Hero.h"
#include "game/combat/TouchInput.h"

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
