/*
 * Holds the hero's run state on for as long as the pointer is down.
 */
#include "game/combat/ui/RunButton.h"

#include "game/combat/hero/Hero.h"

namespace Grimward {

void RunButton::OnPointerDown(PointerEventData&) {
    if (hero) hero->RunPressed(true);
}

void RunButton::OnPointerUp(PointerEventData&) {
    if (hero) hero->RunPressed(false);
}

} // namespace Grimward
