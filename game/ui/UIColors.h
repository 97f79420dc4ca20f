/*
 * Keeps a plain and a glow colour for each of four rarities and returns them by tag or by weapon
 * type. Awake publishes the instance through a static pointer.
 */
#pragma once
#include "game/Prelude.h"
#include "game/arsenal/WeaponTag.h"
#include "game/foundation/ItemType.h"

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace Grimward {

// The rarity palette; white until the scene sets it.
class UIColors : public Behaviour {
public:
    // Null until an instance awakes; one that awakes later replaces it.
    static inline UIColors* ME = nullptr;

    Color common{1, 1, 1, 1}, rare{1, 1, 1, 1}, epic{1, 1, 1, 1}, legendary{1, 1, 1, 1};
    Color commonGlow{1, 1, 1, 1}, rareGlow{1, 1, 1, 1}, epicGlow{1, 1, 1, 1}, legendaryGlow{1, 1, 1, 1};

    Color RarityColor(WeaponTag rarity) const;
    Color RarityGlowColor(WeaponTag rarity) const;
    Color RarityColor(ItemType weaponType) const;
    Color RarityGlowColor(ItemType weaponType) const;

protected:
    void Awake() override { ME = this; }
};

} // namespace Grimward
