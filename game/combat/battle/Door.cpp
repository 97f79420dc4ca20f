#include "game/combat/battle/Door.h"

#include "game/combat/battle/ColliderInfo.h"
#include "game/render/AudioManager.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

namespace Grimward {

namespace {
std::vector<Ref<Door>>& BattleDoors() {
    static std::vector<Ref<Door>> doors;
    return doors;
}
} // namespace

// At Start: the builder sets the parts and `collider` after the component is added.
void Door::Start() {
    // A closed panel stops shots as a wall does, and takes its collider along as it slides away.
    for (Transform* panel : {lowerPart.get(), upperPart.get()}) {
        if (!panel || panel->GetComponent<Collider>()) continue;
        panel->gameObject()->AddComponent<BoxCollider>();
        panel->gameObject()->AddComponent<ColliderInfo>()->colliderType = ColliderType::Wall;
    }
    if (!collider) return;
    collider->onCollision.Add(this, &Door::OpenDoor);
    collider->destroyOnCollide = true;
}

void Door::OnDestroy() {
    if (collider) collider->onCollision.Remove(this, &Door::OpenDoor);
}

void Door::SetBattleDoors(const std::vector<Door*>& doors) {
    BattleDoors().assign(doors.begin(), doors.end());
}

void Door::OpenDoor() {
    open = true;
    StartCoroutine(Open());
}

Vector3 Door::BlockByClosedDoors(const Vector3& from, const Vector3& to, float radius) {
    // Every enemy body asks each frame: walk the list in place instead of copying the closed ones out.
    Vector3 end = to;
    for (const Ref<Door>& door : BattleDoors())
        if (door && !door->open) end = door->Block(from, end, radius);
    return end;
}

Vector3 Door::Block(const Vector3& from, const Vector3& to, float radius) const {
    const Transform* t = transform();
    Vector3 normal = t->forward();
    normal.y = 0;
    if (normal.sqrMagnitude() < 1e-6f) return to;
    normal = normal.normalized();
    const Vector3 side = Vector3::Cross(Vector3::up, normal);
    // The panel spans the doorway; the room's walls stop a body beyond it.
    const Transform* panel = lowerPart ? lowerPart.get() : upperPart.get();
    const float halfWidth = (panel ? std::abs(panel->lossyScale().x) : 0.0f) / 2 + radius;
    const Vector3 origin = t->position();
    if (std::abs(Vector3::Dot(to - origin, side)) > halfWidth) return to;
    const float before = Vector3::Dot(from - origin, normal);
    const float after = Vector3::Dot(to - origin, normal);
    // A body keeps to the side it stands on (exactly on the panel counts as in front).
    const float limit = before < 0 ? std::max(before, -radius) : std::min(before, radius);
    const float allowed = before < 0 ? std::min(after, limit) : std::max(after, limit);
    return to + normal * (allowed - after);
}

Routine Door::Open() {
    AudioManager::PlayCombatSound(CombatSound::DoorOpen, transform()->position());
    for (float elapsed = 0; elapsed < kOpenDuration; elapsed += Time::deltaTime) {
        if (upperPart) upperPart->Translate(upperPart->up() * (Time::deltaTime * upperSpeed), Space::World);
        if (lowerPart) lowerPart->Translate(-lowerPart->up() * (Time::deltaTime * lowerSpeed), Space::World);
        co_await Wait::Frame();
    }
}

} // namespace Grimward
