#pragma once
#include "game/Prelude.h"

#include "game/combat/battle/ColliderInfo.h"
#include "game/missions/Species.h"

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Light.h"

#include <memory>
#include <string>

namespace engine {
class Material;
}

namespace Grimward {

class GrimwardRoom;

// Placeholder room geometry in the hub's palette. A room runs from its entrance at the local origin
// along +z; its floor top is at y = 0, its path runs down the middle and the next room starts at
// its far end.
namespace RoomBuilder {

struct Palette {
    std::shared_ptr<Material> floor, floorTrim, wall, metal, crate, glow, warning, door;
    static const Palette& Get();
};

// The room's object with its component; `width` x `length` floor, walls along both sides.
template <class T> T* CreateRoom(const std::string& name, RoomType type, float width, float length);
GrimwardRoom* CreateRoomBase(GameObject* go, RoomType type, float width, float length);

GameObject* Solid(const std::string& name, Transform* parent, const Vector3& localPosition,
                  const Vector3& size, const std::shared_ptr<Material>& material, ColliderType type,
                  const std::string& tag);
// Visual only, no collider.
GameObject* Decor(const std::string& name, Transform* parent, const Vector3& localPosition,
                  const Vector3& size, const std::shared_ptr<Material>& material, bool cylinder = false);
// A crate stack the hero can use as cover; registered in the room's covers.
void Cover(GrimwardRoom* room, const Vector3& localPosition, const Vector3& size);
void Pillar(GrimwardRoom* room, const Vector3& localPosition);
void PointLight(Transform* parent, const Vector3& localPosition, const Color& color, float intensity,
                float range);
// An empty object at `position` looking at `lookAt` (a camera pose, a light's mount).
Transform* Pose(const char* name, Transform* parent, Vector3 position, Vector3 lookAt);
// An engine light at `position` aimed at `lookAt`.
GameObject* AimedLight(const char* name, Transform* parent, LightType type, Vector3 position, Vector3 lookAt,
                       const Color& color, float intensity, float range, float spotAngle = 30);
// Waypoints down the middle of the floor from z0 to z1 (inclusive), every `step` units.
void Waypoints(GrimwardRoom* room, float z0, float z1, float step);
// One-shot hero trigger across the room at z; returns its tag.
ColliderInfo* Trigger(GrimwardRoom* room, const std::string& name, float z, ColliderType type,
                      float depth = 1);
// The next room is entered this far before a room's exit, ahead of the hero and its camera.
constexpr float kCompleteBeforeExit = 4;
// The one-shot trigger before the exit that enters the next room.
void RoomCompleteTrigger(GrimwardRoom* room, float z);
// Spawn area (a SpawnPlane) centred at z, `width` x `depth`.
void SpawnArea(GrimwardRoom* room, float z, float width, float depth);
// A door frame across the room at z whose halves open as the room is entered: its sensor reaches back
// over the previous room's completion trigger, so a fight never starts behind a closed door.
void DoorAt(GrimwardRoom* room, float z, float width);
// The far end: the anchor of the next room.
void Anchor(GrimwardRoom* room, float length);

} // namespace RoomBuilder

} // namespace Grimward
