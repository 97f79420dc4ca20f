#pragma once
#include "game/Prelude.h"

#include "game/arsenal/WeaponSet.h"
#include "game/foundation/EnumNames.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace Grimward {

class Level;
class ResolvedReward;
class Weapon;

enum class MissionStatus { Win = 0, Killed = 1, TimeIsUp = 2, Retreat = 3 };

template <> struct EnumNames<MissionStatus> {
    static constexpr EnumMember<MissionStatus> members[] = {
        {MissionStatus::Win, "Win"},
        {MissionStatus::Killed, "Killed"},
        {MissionStatus::TimeIsUp, "TimeIsUp"},
        {MissionStatus::Retreat, "Retreat"},
    };
};
inline std::string ToString(MissionStatus value) {
    return std::string(EnumName(value));
}

// Outcome of one battle, handed to the starting activity by value.
class MissionResults {
public:
    std::shared_ptr<Level> level;
    MissionStatus status = MissionStatus::Win;
    int enemiesKilled = 0;
    WeaponSet weapons;
    float health = 0;
    std::unordered_map<std::shared_ptr<Weapon>, int> weaponAmmo; // keyed by weapon identity
    std::shared_ptr<ResolvedReward> reward;                      // set on a win only
};

} // namespace Grimward
