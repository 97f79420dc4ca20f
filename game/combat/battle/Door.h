#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <vector>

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

    // The running battle's doors (its map's, shown rooms or not), set as the map is built.
    static void SetBattleDoors(const std::vector<Door*>& doors);
    // Where a body moving from `from` to `to` ends, held by every one of them that has not started to
    // open (see Block).
    static Vector3 BlockByClosedDoors(const Vector3& from, const Vector3& to, float radius);
    // Where a body of `radius` moving from `from` to `to` ends when this closed door stands in its way:
    // on its own side of the panel, `radius` off it (or where it already was, if closer).
    Vector3 Block(const Vector3& from, const Vector3& to, float radius) const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Routine Open();
};

} // namespace Grimward
