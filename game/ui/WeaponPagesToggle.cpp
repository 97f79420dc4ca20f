/*
 * Recolours a list of graphics from one boolean, skipping empty entries.
 */
#include "game/ui/WeaponPagesToggle.h"

namespace Grimward {

void WeaponPagesToggle::OnTap(bool value) {
    for (auto& g : graphic)
        if (g) g->color = value ? selectedColor : normalColor;
}

} // namespace Grimward
