/*
 * Declares a weapon card that keeps its weapon together with the outcome of the last tier check,
 * which the owning list reads for sorting and the card reads on a tap.
 */
#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

#include <memory>
#include <vector>

#include "game/arsenal/WeaponTag.h"

namespace engine {
class Image;
class Slider;
class Text;
} // namespace engine

namespace Grimward {

class Weapon;

// An owned weapon in the older event lists, drawn against a tier's tags and star minimum.
class EventWeaponCard : public Behaviour {
public:
    static constexpr const char* kRarityHeader = "Rarity Requirement";

    Ref<Image> bg;
    Ref<Image> image;
    // In order from the lowest star; Init hides the row through the first one's parent.
    std::vector<Ref<Image>> stars;
    Ref<Slider> shardsSlider;
    Ref<Text> shards;
    Color starColor{1, 0.8f, 0.2f, 1};
    Color bgNormalColor{1, 1, 1, 1};
    Color bgDisabledColor{0.4f, 0.4f, 0.4f, 1};
    Color disabledWeaponColor{0.3f, 0.3f, 0.3f, 1};

    void Init(std::shared_ptr<Weapon> weapon);
    void UpdateVisuals(const std::vector<WeaponTag>& requiredTags, int minStars);
    void OnTap();

    const std::shared_ptr<Weapon>& weapon() const { return m_weapon; }
    bool requirementsMet() const { return m_requirementsMet; }
    bool unlocked() const { return m_unlocked; }

private:
    std::shared_ptr<Weapon> m_weapon;
    int m_minStars = 0;
    // False until UpdateVisuals finds an unlocked weapon with the right tags and enough stars.
    bool m_requirementsMet = false;
    // Read from the weapon in Init only, so a later unlock shows after the next Init.
    bool m_unlocked = false;
};

} // namespace Grimward
