#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Prelude.h"
#include "game/combat/weapons/Aiming.h"

namespace Grimward {

// An aiming reticle over the enemy that shrinks, straightens and turns green as the aim settles.
class AimingBasicHud : public AimingHud {
public:
    Ref<RectTransform> aimParent;
    Ref<Image> aimingDevice;

    void Init() override;
    void UpdateVisuals(Enemy* enemy, float rate) override;
    void StopAiming() override;

private:
    bool m_firstTime = true;
    Vector2 initPosition;
    Vector2 initSize;
    Quaternion initRotation = Quaternion::identity;
};

} // namespace Grimward
