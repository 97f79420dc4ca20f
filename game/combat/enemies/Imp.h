#pragma once
#include <memory>

#include "game/Prelude.h"
#include "game/combat/enemies/Enemy.h"

namespace Grimward {

class ImpHiveMind;
class RangedWeapon;

// Claws up close (`weapon`) and throws fire from afar (`weapon2`), rationed by the battle's hive mind.
class Imp : public Enemy {
public:
    Ref<RangedWeapon> weapon2;
    // Shared by the imps of one battle; replaced when an imp of a new battle is set up.
    static inline std::shared_ptr<ImpHiveMind> hiveMind;

    bool BasicAttack() override;
    void CancelAttack() override;
    // Called by the attack clips' events.
    void ImpAttack();
    void RangedAttack();

protected:
    ActionMap GetActions() override;
    void OnInit(float healthScale, float damageScale) override;
    void OnDeath() override;
    void OnDestroy() override;

private:
    bool GloryKill() const;
    void LeaveHiveMind();
};

} // namespace Grimward
