#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <vector>

namespace Grimward {

class WeaponProto;
class WeaponProtoCard;

// The encyclopaedia inside the armory: every catalogue row by rarity and slot, dimmed until acquired.
class ArmoryWikiScreen : public Behaviour {
public:
    using CardFactory = std::function<WeaponProtoCard*(Transform* parent)>;

    Ref<WeaponProtoCard> weaponProtoCard; // the template
    CardFactory cardFactory;
    Ref<Transform> commonSidearm, commonPrimary, commonSpecial;
    Ref<Transform> rareSidearm, rarePrimary, rareSpecial;
    Ref<Transform> epicSidearm, epicPrimary, epicSpecial;
    std::vector<Ref<WeaponProtoCard>> content;

    void Init();
    void Dispose();
    void CreateList(Transform* parent, const std::vector<std::shared_ptr<WeaponProto>>& entries,
                    const std::function<void(WeaponProtoCard*)>& callback);
};

} // namespace Grimward
