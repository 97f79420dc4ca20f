#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

#include <functional>
#include <memory>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace Grimward {

class WeaponProto;

// The encyclopaedia's card of one catalogue row: dimmed until the model was ever acquired.
class WeaponProtoCard : public Behaviour {
public:
    Ref<Image> image;
    Ref<Text> weaponName;
    int maxNameLength = 999;
    Ref<Image> damageType;
    Ref<GameObject> notAcquireLabel;
    Color acquredColor{1, 1, 1, 1};
    Color notAcquredColor{1, 1, 1, 1};

    // The callback is accepted for symmetry with the weapon card; an entry has no tap action.
    void Init(const std::shared_ptr<WeaponProto>& wproto, std::function<void(WeaponProtoCard*)> callback);
    const std::shared_ptr<WeaponProto>& proto() const { return m_proto; }

private:
    std::shared_ptr<WeaponProto> m_proto;
};

} // namespace Grimward
