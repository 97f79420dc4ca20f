#pragma once
#include "game/Prelude.h"
#include "game/ui/ScreenBase.h"

#include "engine/core/Ref.h"

#include <memory>

namespace engine {
class Image;
class Text;
class Transform;
} // namespace engine

namespace Grimward {

class Weapon;

// Announces one newly unlocked weapon by its picture and name.
class WeaponUnlockedScreen : public ScreenBase {
public:
    Ref<Image> image;
    Ref<Text> weaponName;

    void Show(std::shared_ptr<Weapon> weapon);

protected:
    void Init() override;
};

class UI;

// The unlocked-weapon screen under `screens`: the weapon's picture and name.
WeaponUnlockedScreen* BuildWeaponUnlockedScreen(Transform* screens, UI& ui);

} // namespace Grimward
