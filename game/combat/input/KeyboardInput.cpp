/*
 * Polls the keyboard once a frame and passes key presses to the hero on the same object. Run and
 * fire are held states, so each press needs a matching release, sent when the key goes up or when
 * this component is disabled.
 */
#include "game/combat/input/KeyboardInput.h"

#include "game/combat/hero/Hero.h"
#include "game/combat/hero/HeroWeaponManager.h"

#include "engine/input/Input.h"

namespace Grimward {

void KeyboardInput::Awake() {
    m_hero = gameObject()->GetComponent<Hero>();
}

void KeyboardInput::Update() {
    Tick();
}

void KeyboardInput::OnDisable() {
    // Keys held while the scheme goes away would never see their release.
    if (!m_hero) return;
    if (Input::GetKey(KeyCode::RightShift)) m_hero->ShootPressed(false);
    if (Input::GetKey(KeyCode::W)) m_hero->RunPressed(false);
}

void KeyboardInput::Tick() {
    Hero* hero = m_hero.get();
    if (!hero) return;
    if (HeroWeaponManager* weapons = hero->weaponManager.get()) {
        constexpr KeyCode kSlotKeys[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3};
        // GetKey is true on every frame a key is down, so SwitchWeapon is called repeatedly while
        // a number key is held; key 1 gives slot 0.
        for (int slot = 0; slot < HeroWeaponManager::kSlots; ++slot)
            if (Input::GetKey(kSlotKeys[slot])) weapons->SwitchWeapon(slot);
        if (Input::GetKeyDown(KeyCode::E)) weapons->NextWeapon();
    }
    if (Input::GetKeyDown(KeyCode::RightShift)) hero->ShootPressed(true);
    if (Input::GetKeyUp(KeyCode::RightShift)) hero->ShootPressed(false);
    if (Input::GetKeyDown(KeyCode::W)) hero->RunPressed(true);
    if (Input::GetKeyUp(KeyCode::W)) hero->RunPressed(false);
    if (Input::GetKeyDown(KeyCode::Q)) hero->SlidePressed();
    if (Input::GetKeyDown(KeyCode::Space)) hero->Slide(Vector2(0, -1));
}

} // namespace Grimward
