/*
 * Assembles battle rooms from scaled cubes and cylinders, lamps, triggers and path markers.
 * CreateRoom makes the object and its room component, then CreateRoomBase finds that component and
 * lays the floor and side walls; helpers such as Cover, Waypoints, SpawnArea and Anchor hang
 * children on the room and record them in its lists and pointers. Solid and Decor both go through
 * Visual, and only Solid adds a collider. Materials and meshes are shared statics, so a change to
 * one at run time shows in rooms already built. Positions are local to the room, with the entrance
 * at z = 0.
 */
#include "game/content/RoomBuilder.h"

#include "game/combat/battle/Door.h"
#include "game/combat/battle/GrimwardRoom.h"
#include "game/combat/battle/GrimwardRoomArena.h"
#include "game/combat/battle/GrimwardRoomLoot.h"
#include "game/combat/battle/SpawnPlane.h"
#include "game/combat/camera/CameraOccluder.h"
#include "game/render/MaterialSettings.h"
#include "game/render/PointLight.h"

#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

namespace Grimward::RoomBuilder {

namespace {

// Engine-light intensities to the pipeline's inverse-square lamps.
constexpr float kLampScale = 2.5f;

// Each call makes a new material; sharing comes from callers that keep the result, as Palette::Get
// does. The default emission is black, so a colour passed alone gives a part without glow.
std::shared_ptr<Material> Lit(const Color& c, const Color& emission = Color(0, 0, 0, 1)) {
    auto m = std::make_shared<Material>(Shader::Find("Grimward/Lit"));
    m->SetColor(c);
    m->SetColor("_EmissionColor", emission);
    return m;
}

std::shared_ptr<Mesh> Cube() {
    // Created on first use and then handed to every cube part as its shared mesh, so it must not
    // be edited for the sake of one part.
    static auto mesh = Mesh::CreateCube();
    return mesh;
}
std::shared_ptr<Mesh> Cylinder() {
    static auto mesh = Mesh::CreateCylinder();
    return mesh;
}

// The size becomes the local scale, so anything later parented to the part inherits it. Cover and
// Pillar therefore place their details in fractions of the part rather than in room units.
GameObject* Visual(const std::string& name, Transform* parent, const Vector3& localPosition,
                   const Vector3& size, const std::shared_ptr<Material>& material, bool cylinder) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<MeshFilter>()->sharedMesh = cylinder ? Cylinder() : Cube();
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    go->transform()->SetLocalPosition(localPosition);
    go->transform()->SetLocalScale(size);
    // Room geometry takes the spot light's depth shadows.
    go->AddComponent<MaterialSettings>()->BlurShadows = false;
    return go;
}

} // namespace

const Palette& Palette::Get() {
    // Aggregate initialisation goes by position, so the entries must keep the order of Palette's
    // members: floor, floorTrim, wall, metal, crate, glow, warning, door. Being a local static,
    // the set is built on the first call, which also puts off the shader lookup until then.
    static const Palette p{
        Lit(Color(0.2f, 0.22f, 0.25f, 1)),
        Lit(Color(0.3f, 0.34f, 0.38f, 1), Color(0.02f, 0.05f, 0.06f, 1)),
        Lit(Color(0.26f, 0.29f, 0.34f, 1)),
        Lit(Color(0.34f, 0.38f, 0.44f, 1)),
        Lit(Color(0.5f, 0.38f, 0.2f, 1)),
        Lit(Color(0.3f, 0.9f, 1.0f, 1), Color(0.2f, 0.6f, 0.7f, 1)),
        Lit(Color(0.9f, 0.55f, 0.1f, 1), Color(0.45f, 0.25f, 0.04f, 1)),
        Lit(Color(0.3f, 0.33f, 0.38f, 1)),
    };
    return p;
}

// Always a cube, because the collider is a box. The box is given no size of its own and relies on
// the transform's scale to match the visible part.
GameObject* Solid(const std::string& name, Transform* parent, const Vector3& localPosition,
                  const Vector3& size, const std::shared_ptr<Material>& material, ColliderType type,
                  const std::string& tag) {
    GameObject* go = Visual(name, parent, localPosition, size, material, false);
    go->tag = tag;
    go->AddComponent<BoxCollider>();
    go->AddComponent<ColliderInfo>()->colliderType = type;
    return go;
}

GameObject* Decor(const std::string& name, Transform* parent, const Vector3& localPosition,
                  const Vector3& size, const std::shared_ptr<Material>& material, bool cylinder) {
    return Visual(name, parent, localPosition, size, material, cylinder);
}

GrimwardRoom* CreateRoomBase(GameObject* go, RoomType type, float width, float length) {
    // The object must already carry a GrimwardRoom or a class derived from it, since the pointer
    // is used without a check. CreateRoom adds the component first for this reason.
    auto* room = go->GetComponent<GrimwardRoom>();
    room->roomType = type;
    const Palette& p = Palette::Get();
    Transform* t = go->transform();
    // Taller than every battle camera that looks ahead, so the walls frame the top of the view.
    constexpr float kWallHeight = 6.2f, kWallThickness = 0.5f;
    // The floor's top is the battle's ground plane.
    Solid("Floor", t, Vector3(0, -0.25f, length / 2), Vector3(width, 0.5f, length), p.floor,
          ColliderType::Wall, "Floor");
    // Lane and seams lie on the floor and cross each other, so their tops differ: 0.01 for the
    // lane, 0.012 for a seam. Equal heights would make the surfaces flicker where they overlap.
    Decor("Lane", t, Vector3(0, 0.005f, length / 2), Vector3(1.4f, 0.01f, length), p.floorTrim);
    for (float z = 2; z < length; z += 4)
        Decor("Seam", t, Vector3(0, 0.006f, z), Vector3(width, 0.012f, 0.06f), p.floorTrim);
    for (float side : {-1.0f, 1.0f}) {
        // The wall stands outside the walkable width. With width 10 its centre is at 5.25 and its
        // inner face exactly at 5; the details below subtract a little more than half the
        // thickness, side by side, so they show on the inner face.
        const float x = side * (width / 2 + kWallThickness / 2);
        Solid("Wall", t, Vector3(x, kWallHeight / 2, length / 2),
              Vector3(kWallThickness, kWallHeight, length), p.wall, ColliderType::Wall, "Wall");
        Decor("WallStrip", t, Vector3(x - side * 0.26f, 2.4f, length / 2),
              Vector3(0.04f, 0.08f, length * 0.9f), p.glow);
        Decor("Skirting", t, Vector3(x - side * 0.3f, 0.15f, length / 2), Vector3(0.12f, 0.3f, length),
              p.metal);
        // Ribs start at z = 2 and stop short of the last unit, so none sits on the joint with the
        // next room. A length of 20 gives ribs at 2, 8 and 14.
        for (float z = 2; z < length - 1; z += 6)
            Decor("Rib", t, Vector3(x - side * 0.3f, kWallHeight / 2, z), Vector3(0.3f, kWallHeight, 0.5f),
                  p.metal);
    }
    return room;
}

// The component is added before the geometry because CreateRoomBase looks it up on the object. The
// typed pointer is returned so that callers can bind handlers of the derived class.
template <class T> T* CreateRoom(const std::string& name, RoomType type, float width, float length) {
    GameObject* go = GameObject::Create(name);
    T* room = go->AddComponent<T>();
    CreateRoomBase(go, type, width, length);
    return room;
}
// The template's body exists only in this source file, so other files link against these
// instantiations. A new room class needs its own line here.
template GrimwardRoom* CreateRoom<GrimwardRoom>(const std::string&, RoomType, float, float);
template GrimwardRoomArena* CreateRoom<GrimwardRoomArena>(const std::string&, RoomType, float, float);
template GrimwardRoomLoot* CreateRoom<GrimwardRoomLoot>(const std::string&, RoomType, float, float);

void Cover(GrimwardRoom* room, const Vector3& localPosition, const Vector3& size) {
    // The given position is on the floor; half the height is added because the cube is centred on
    // its origin. The crate is tagged like a wall but typed as Cover.
    GameObject* crate = Solid("Crate", room->transform(), localPosition + Vector3(0, size.y / 2, 0), size,
                              Palette::Get().crate, ColliderType::Cover, "Wall");
    // Measured in the crate's own scale: on a crate 1.2 units a side, 1.02 becomes 1.224, so the
    // band stands out slightly all round.
    Decor("Band", crate->transform(), Vector3(0, 0.3f, 0), Vector3(1.02f, 0.08f, 1.02f),
          Palette::Get().warning);
    room->covers.push_back(crate->GetComponent<ColliderInfo>());
}

void Pillar(GrimwardRoom* room, const Vector3& localPosition) {
    const Palette& p = Palette::Get();
    GameObject* pillar = Solid("Pillar", room->transform(), localPosition + Vector3(0, 1.6f, 0),
                               Vector3(0.8f, 3.2f, 0.8f), p.metal, ColliderType::Wall, "Wall");
    // Also in the pillar's scale: -0.52 times 0.8 is -0.416, just outside the face at -0.4, on the
    // side the hero arrives from.
    Decor("PillarLight", pillar->transform(), Vector3(0, 0.3f, -0.52f), Vector3(0.5f, 0.03f, 0.05f), p.glow);
}

Transform* Pose(const char* name, Transform* parent, Vector3 position, Vector3 lookAt) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(position);
    // Both points are in the parent's space. They must differ, as their difference is the viewing
    // direction.
    go->transform()->SetLocalRotation(Quaternion::LookRotation(lookAt - position, Vector3::up));
    return go->transform();
}

GameObject* AimedLight(const char* name, Transform* parent, LightType type, Vector3 position, Vector3 lookAt,
                       const Color& color, float intensity, float range, float spotAngle) {
    GameObject* go = Pose(name, parent, position, lookAt)->gameObject();
    auto* light = go->AddComponent<Light>();
    light->type = type;
    light->color = color;
    light->intensity = intensity;
    light->range = range;
    light->spotAngle = spotAngle;
    return go;
}

void PointLight(Transform* parent, const Vector3& localPosition, const Color& color, float intensity,
                float range) {
    GameObject* go = GameObject::Create("Light", parent);
    auto* light = go->AddComponent<Light>();
    light->type = LightType::Point;
    light->color = color;
    light->intensity = intensity;
    light->range = range;
    go->transform()->SetLocalPosition(localPosition);
    go->transform()->SetLocalRotation(Quaternion::Euler(90, 0, 0));
    // The lit shader's lamp: the pipeline passes the four nearest to the view.
    auto* lamp = go->AddComponent<::Grimward::PointLight>();
    lamp->color = color;
    // An intensity of 4.5 becomes 11.25 for the lamp. The range goes to the engine light alone.
    lamp->intensity = lamp->m_intensity = intensity * kLampScale;
}

void Waypoints(GrimwardRoom* room, float z0, float z1, float step) {
    // The small tolerance keeps the last point when repeated float additions land just above z1.
    // The end is reached only if step divides the span, and step must be positive or the loop
    // never finishes. Points are appended in walking order.
    for (float z = z0; z <= z1 + 1e-3f; z += step) {
        GameObject* wp = GameObject::Create("Waypoint", room->transform());
        wp->transform()->SetLocalPosition(Vector3(0, 0, z));
        room->waypoints.push_back(wp->transform());
    }
}

ColliderInfo* Trigger(GrimwardRoom* room, const std::string& name, float z, ColliderType type, float depth) {
    GameObject* go = GameObject::Create(name, room->transform());
    go->transform()->SetLocalPosition(Vector3(0, 1, z));
    auto* box = go->AddComponent<BoxCollider>();
    box->isTrigger = true;
    // The box is 30 wide, more than any room built in RoomContent.cpp, so the hero cannot pass
    // beside it. Centred at y = 1, it reaches from the floor to 2.
    box->size = Vector3(30, 2, depth);
    auto* info = go->AddComponent<ColliderInfo>();
    info->colliderType = type;
    info->destroyOnCollide = true;
    return info;
}

void RoomCompleteTrigger(GrimwardRoom* room, float z) {
    ColliderInfo* info = Trigger(room, "RoomComplete", z, ColliderType::RoomEntrance);
    info->onCollision.Add(room, &GrimwardRoom::OnRoomComplete);
}

void SpawnArea(GrimwardRoom* room, float z, float width, float depth) {
    GameObject* go = GameObject::Create("SpawnPlane", room->transform());
    go->transform()->SetLocalPosition(Vector3(0, 0, z));
    // The object's scale carries the extent of the area. A second call would replace the room's
    // spawnPoints but leave the first object in place.
    go->transform()->SetLocalScale(Vector3(width, 1, depth));
    room->spawnPoints = go->AddComponent<SpawnPlane>();
}

void DoorAt(GrimwardRoom* room, float z, float width) {
    const Palette& p = Palette::Get();
    Transform* t = room->transform();
    GameObject* frame = GameObject::Create("Door", t);
    frame->transform()->SetLocalPosition(Vector3(0, 0, z));
    Transform* f = frame->transform();
    // The frame steps out of the picture while it stands between the camera and the hero.
    for (float side : {-1.0f, 1.0f})
        Decor("Jamb", f, Vector3(side * (width / 2 - 0.2f), 1.6f, 0), Vector3(0.4f, 3.2f, 0.6f), p.metal)
            ->AddComponent<CameraOccluder>();
    Decor("Lintel", f, Vector3(0, 3.05f, 0), Vector3(width, 0.3f, 0.6f), p.metal)->AddComponent<CameraOccluder>();
    Decor("Sign", f, Vector3(0, 2.75f, -0.31f), Vector3(1.2f, 0.12f, 0.02f), p.warning)
        ->AddComponent<CameraOccluder>();
    // One panel that sinks whole into the floor: a half raised into the doorway's top would hang
    // across the camera's view of the fight beyond it.
    constexpr float kPanelHeight = 2.9f;
    // Fills the frame exactly: for width 10 the panel is 9.2 wide, meeting the jambs at 4.6 on
    // both sides, and its top at 2.9 meets the lintel. As Decor it has no collider.
    GameObject* panel = Decor("DoorPanel", f, Vector3(0, kPanelHeight / 2, 0),
                              Vector3(width - 0.8f, kPanelHeight, 0.2f), p.door);
    auto* door = frame->AddComponent<Door>();
    door->lowerPart = panel->transform();
    door->lowerSpeed = kPanelHeight + 0.1f; // under the floor within the door's one second
    // The room's enemies start fighting the moment it is shown, with the hero still on the far side
    // of this door: the sensor spans from behind the previous room's completion line up to the door,
    // so the hero already stands in it when the room turns on and the door opens at once.
    constexpr float kFront = 0.5f, kBack = kCompleteBeforeExit + 1.5f;
    GameObject* sensor = GameObject::Create("DoorSensor", f);
    // Subtracting z cancels the frame's own offset, so the sensor's place depends on the room's
    // entrance and not on where the door stands. It covers room z from -5.5 to -0.5, while the
    // previous room's completion trigger is centred at -4.
    sensor->transform()->SetLocalPosition(Vector3(0, 1, -z - (kFront + kBack) / 2));
    auto* box = sensor->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = Vector3(width, 2, kBack - kFront);
    auto* info = sensor->AddComponent<ColliderInfo>();
    info->colliderType = ColliderType::Door;
    door->collider = info;
}

void Anchor(GrimwardRoom* room, float length) {
    GameObject* anchor = GameObject::Create("NextRoomAnchor", room->transform());
    // CustomMap reads this local z as the room's length when it places the following room, so it
    // must equal the length given to CreateRoom.
    anchor->transform()->SetLocalPosition(Vector3(0, 0, length));
    room->nextRoomAnchor = anchor->transform();
}

} // namespace Grimward::RoomBuilder
