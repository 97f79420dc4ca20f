#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Grimward {

class ColliderInfo;

// A door whose halves slide apart for one second when the hero reaches its trigger.
class Door : public Behaviour {
public:
    Ref<Transform> upperPart;
    float upperSpeed = 1;
    Ref<Transform> lowerPart;
    float lowerSpeed = 1;
    Ref<ColliderInfo> collider;
    bool open = false;

    static constexpr float kOpenDuration = 1.0f;

    void OpenDoor();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Routine Open();
};

} // namespace Grimward
