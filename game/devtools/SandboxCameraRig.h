#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Grimward {

// One of the combat sandbox's camera rigs. While active it takes the battle camera to its anchor, which
// rides along with the hero at a fixed world heading; a rig without an anchor gives the camera back to
// the hero's own rig.
class SandboxCameraRig : public Behaviour {
public:
    static constexpr int DefaultExecutionOrder = 900; // after the hero moved, with the hero's camera group
    static constexpr float kFollowSpeed = 4;

    Ref<Transform> anchor;
    float followSpeed = kFollowSpeed;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Follow();
    bool m_overriding = false;
};

} // namespace Grimward
