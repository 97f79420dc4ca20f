#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>
#include <vector>

#include "game/arsenal/WeaponTag.h"

namespace engine {
class Transform;
}

namespace Grimward {

class EventWeaponCard;

// Every owned weapon as a card, qualifying ones first, then those below the stars, then locked ones.
class EventWeaponsList : public Behaviour {
public:
    Ref<EventWeaponCard> weaponCard;
    std::vector<Ref<EventWeaponCard>> content;
    // Builds a card like the template under the list.
    std::function<EventWeaponCard*(Transform*)> cardFactory;

    void Init();
    void UpdateList(const std::vector<WeaponTag>& requiredTags, int minStars);
    void Dispose();
};

} // namespace Grimward
