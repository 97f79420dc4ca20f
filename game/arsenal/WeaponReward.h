#pragma once
#include "game/Prelude.h"
#include "game/foundation/Reward.h"

namespace Grimward {

// A new owned weapon of one model at a star count.
class WeaponReward : public Reward {
public:
    WeaponReward(ItemType weaponModel, int stars) : Reward(weaponModel), m_stars(stars) {}

    bool ResolveReward(ResolvedReward& result) override;
    JSONNode GetObjectJSON() const override;

    int stars() const { return m_stars; }
    void stars(int value) { m_stars = value; }

private:
    int m_stars;
};

} // namespace Grimward
