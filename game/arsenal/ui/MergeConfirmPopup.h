#pragma once
#include "game/Prelude.h"
#include "game/ui/PopupBase.h"

#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Image;
class Text;
class Transform;
} // namespace engine

namespace Grimward {

class Weapon;
class WeaponCard;

// Before-and-after of one rank-up (power, level cap, star multiplier), shared by the workshop and
// the rank tab.
class MergeConfirmPopup : public PopupBase {
public:
    Ref<WeaponCard> mainSelectedWeaponPop, secondWeaponCardPop, thirdWeaponCardPop;
    Ref<Image> starsRank, tierRank;
    Ref<Text> statsFrom, statsTo;

    void Init(std::shared_ptr<Weapon> weapon, std::shared_ptr<Weapon> material1,
              std::shared_ptr<Weapon> material2, std::function<void()> onTap);
    void OnTap();

    // Power, level cap and multiplier on three lines.
    static std::string StatsText(float power, int stars);

private:
    std::function<void()> m_onTap;
};

// The rank up confirmation: the weapon, its two materials and the figures before and after.
MergeConfirmPopup* BuildMergeConfirmPopup(Transform* parent);

} // namespace Grimward
