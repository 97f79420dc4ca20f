#include "game/arsenal/ui/WeaponUnlockedScreen.h"
#include "game/arsenal/Weapon.h"
#include "game/ui/SpriteManager.h"
#include "game/ui/UIText.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Grimward {

void WeaponUnlockedScreen::Show(std::shared_ptr<Weapon> weapon) {
    m_settings = std::make_shared<ScreenSettings>();
    m_settings->weapon = std::move(weapon);
    ShowThisScreen();
}

void WeaponUnlockedScreen::Init() {
    const auto& weapon = m_settings ? m_settings->weapon : nullptr;
    if (!weapon) return;
    if (weaponName) weaponName->text = ToUpper(weapon->name);
    if (image) image->sprite = SpriteManager::GetSprite(weapon->shardsType);
}

} // namespace Grimward
