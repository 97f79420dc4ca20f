#pragma once
#include "game/Prelude.h"
#include "game/ui/ScreenBase.h"

#include "engine/core/Ref.h"

#include <memory>

namespace engine {
class Image;
class Text;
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

} // namespace Grimward
