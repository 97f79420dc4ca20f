/*
 * Lets a UI button throw from one weapon and shows what is left in its magazine. Init needs a
 * weapon that has already looked up its ammunition, or the count reads 0. Markers are recounted at
 * Init and after each attack.
 */
#include "game/devtools/CSRgrenadeButton.h"

#include "game/devtools/CSRweapon.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"

namespace Grimward {

void CSRgrenadeButton::Start() {
    if (auto* button = GetComponent<Button>()) button->onClick.Add(this, &CSRgrenadeButton::Attack);
}

void CSRgrenadeButton::Init(CSRweapon* value) {
    if (!value) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    weapon = value;
    Redraw();
}

void CSRgrenadeButton::Redraw() {
    for (const Ref<GameObject>& s : slots)
        if (s) s->SetActive(false);
    const int n = weapon ? weapon->ammo() : 0;
    for (int i = 0; i < n && i < kSlots; ++i)
        if (slots[size_t(i)]) slots[size_t(i)]->SetActive(true);
}

void CSRgrenadeButton::Attack() {
    if (weapon) weapon->Attack();
    Redraw();
}

} // namespace Grimward
