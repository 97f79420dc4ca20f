#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>

namespace engine {
class Slider;
class Text;
class ToggleGroup;
} // namespace engine

namespace Grimward {

class Weapon;
class WeaponPartManagerUI;

// Vestigial: kept from the design; nothing in the game reaches it.
// A star-progress button: the weapon's shards against the next star's need.
class WeaponRarityButtonUI : public Behaviour {
public:
    Ref<GameObject> selection;
    Ref<Text> shardsCount;
    Ref<Slider> shardsSlider;
    Ref<WeaponPartManagerUI> weaponPartsManager;

    void Init(std::shared_ptr<Weapon> weapon);
    void UpdateVisuals();
    void OnTap(bool) {}

    // "<color=red>have</color>/need" below the need, lime at or above it.
    static std::string ShardsText(int have, int need);

protected:
    void Start() override;

private:
    std::shared_ptr<Weapon> m_weapon;
    Ref<ToggleGroup> m_toggleGroup;
};

} // namespace Grimward
