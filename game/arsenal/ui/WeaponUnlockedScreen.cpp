/*
 * Shows the name and picture of a single weapon on a screen of its own. Show puts the weapon into
 * fresh settings and then calls ShowThisScreen; Init reads it back from those settings and fills
 * the widgets. BuildWeaponUnlockedScreen creates the widgets, registers the screen in ui and
 * leaves it hidden.
 */
#include "game/arsenal/ui/WeaponUnlockedScreen.h"
#include "game/app/UI.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/ui/ArsenalWidgets.h"
#include "game/ui/SpriteManager.h"
#include "game/ui/UIKit.h"
#include "game/ui/UIText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Grimward {

void WeaponUnlockedScreen::Show(std::shared_ptr<Weapon> weapon) {
    m_settings = std::make_shared<ScreenSettings>();
    m_settings->weapon = std::move(weapon);
    ShowThisScreen();
}

void WeaponUnlockedScreen::Init() {
    // The conditional yields a temporary shared_ptr; binding it to a const reference keeps it, and
    // so the weapon, alive to the end of the function. With no settings or no weapon the widgets
    // keep their earlier content.
    const auto& weapon = m_settings ? m_settings->weapon : nullptr;
    if (!weapon) return;
    if (weaponName) weaponName->text = ToUpper(weapon->name);
    if (image) image->sprite = SpriteManager::GetSprite(weapon->shardsType);
}

} // namespace Grimward

namespace Grimward {

using namespace UIKit;
using namespace ArsenalWidgets;

WeaponUnlockedScreen* BuildWeaponUnlockedScreen(Transform* screens, UI& ui) {
    RectTransform* rt = nullptr;
    auto* screen = OpenFrame<WeaponUnlockedScreen>("WeaponUnlockedScreen", screens, "WEAPON UNLOCKED", rt);
    rt->gameObject()->AddComponent<Image>()->color = Color(0.01f, 0.015f, 0.025f, 0.8f);
    screen->image = Icon(rt, At({0.5f, 0.5f}, {0, 60}, {640, 340}), nullptr);
    screen->weaponName = Label("Name", rt, At({0.5f, 0.5f}, {0, -180}, {1200, 80}), "", 56, Palette::Amber,
                               TextAnchor::MiddleCenter, FontStyle::Bold);
    ui.weaponUnlockedScreen = screen;
    rt->gameObject()->SetActive(false);
    return screen;
}

} // namespace Grimward
