#pragma once
#include "game/Prelude.h"
#include "game/arsenal/Mod.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>

namespace engine {
class Image;
class Text;
class Transform;
} // namespace engine

namespace Grimward {

// Compact view of one mod: shape, stars, set code and level.
class ModUI : public Behaviour {
public:
    Ref<Image> Shape, Stars;
    Ref<Text> set, Level;
    std::shared_ptr<Mod> mod;

    void Init(std::shared_ptr<Mod> modToShow);

    // The two-letter code of a set's stat ("DM", "IM", ...).
    static std::string SetCode(WeaponStatType type);
    // "0.0#": one or two decimals.
    static std::string Percent(float value);
    // A stat's label: its name upper-cased.
    static std::string StatLabel(WeaponStatType type);
};

namespace UIKit {
struct Place;
} // namespace UIKit

// A mod's face: shape, stars, set and level.
ModUI* BuildModUI(Transform* parent, const UIKit::Place& p);

} // namespace Grimward
