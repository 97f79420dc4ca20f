/*
 * Defines the battle's rooms and hand-made levels as builder functions and registers them as
 * prefabs by folder and name. A room function creates the base through RoomBuilder, then adds a
 * door, props, lights, a path and triggers; most finish with Exit, which lets another room follow,
 * while the end rooms leave it out. Level functions pass finished rooms to CustomMap, which lines
 * them up by their anchors. Events run through ColliderInfo's onCollision, where a room binds the
 * handlers for its triggers. RegisterRoomContent is the entry point and hands over functions, not
 * built objects.
 */
#include "game/content/CombatContent.h"

#include "game/combat/battle/ColliderInfo.h"
#include "game/combat/battle/CombatObjectsPool.h"
#include "game/combat/battle/Damageable.h"
#include "game/combat/battle/Elevator.h"
#include "game/combat/battle/GrimwardRoom.h"
#include "game/combat/battle/GrimwardRoomArena.h"
#include "game/combat/battle/GrimwardRoomLoot.h"
#include "game/combat/battle/Map.h"
#include "game/combat/battle/RunStartCollider.h"
#include "game/combat/battle/SpawnPointsArray.h"
#include "game/combat/ui/TutorialRunSteps.h"
#include "game/combat/battle/WarpDrive.h"
#include "game/content/RoomBuilder.h"

#include "engine/assets/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

#include <functional>
#include <initializer_list>

namespace Grimward {

namespace {

using namespace RoomBuilder;

// Every room ends alike: completed shortly before its far end, where the next room joins.
void Exit(GrimwardRoom* room, float length) {
    // The trigger must stay kCompleteBeforeExit ahead of the anchor, because DoorAt sizes its
    // sensor from the same constant. For a room 24 long the trigger is at 20 and the anchor at 24.
    RoomCompleteTrigger(room, length - kCompleteBeforeExit);
    Anchor(room, length);
}

// Lamp colours. Rooms pass two of them to Lights, the left lamp's colour first.
const Color kCyan(0.45f, 0.8f, 1.0f, 1);
const Color kWarm(1.0f, 0.62f, 0.32f, 1);
const Color kHive(0.85f, 0.3f, 0.55f, 1);

std::shared_ptr<Material> HiveFlesh() {
    // Made once and shared by all hive parts, in the same way as the palette's materials.
    static auto m = [] {
        auto mat = std::make_shared<Material>(Shader::Find("Grimward/Lit"));
        mat->SetColor(Color(0.32f, 0.1f, 0.16f, 1));
        mat->SetColor("_EmissionColor", Color(0.12f, 0.02f, 0.05f, 1));
        return mat;
    }();
    return m;
}

void Lights(GrimwardRoom* room, float length, const Color& a, const Color& b) {
    // Lamps alternate along the room: left ones at 3, 12, 21 and so on, right ones 4.5 further on.
    // A room 20 long gets left lamps at 3 and 12 and right ones at 7.5 and 16.5.
    for (float z = 3; z < length; z += 9) {
        PointLight(room->transform(), Vector3(-2.5f, 3.4f, z), a, 4.5f, 14);
        PointLight(room->transform(), Vector3(2.5f, 3.4f, z + 4.5f), b, 3.5f, 12);
    }
}

// The hero's ride in: the hero stands in a cage whose gate sinks into the floor once the run starts.
GrimwardRoom* StartRoom(const std::string& name, bool hive) {
    // Deep enough that the camera behind the hero at the start still stands inside the room.
    constexpr float kWidth = 10, kLength = 20, kStart = 8;
    // There is no DoorAt here, as no room comes before this one. The gate takes its place in
    // holding the view until the run starts.
    auto* room = CreateRoom<GrimwardRoom>(name, RoomType::Generic, kWidth, kLength);
    Transform* t = room->transform();
    const Palette& p = Palette::Get();
    Decor("Platform", t, Vector3(0, 0.05f, kStart), Vector3(4, 0.1f, 4), p.metal);
    Decor("PlatformRim", t, Vector3(0, 0.06f, kStart - 2), Vector3(4.3f, 0.08f, 0.15f), p.warning);
    for (float x : {-2.2f, 2.2f})
        Decor("CagePost", t, Vector3(x, 1.6f, kStart), Vector3(0.25f, 3.2f, 0.25f), p.metal);
    Decor("CageTop", t, Vector3(0, 3.2f, kStart), Vector3(4.7f, 0.2f, 0.25f), p.warning);
    // Low at the back, so the camera looks over it.
    Decor("BackWall", t, Vector3(0, 0.4f, -0.25f), Vector3(kWidth + 1, 0.8f, 0.5f),
          hive ? HiveFlesh() : p.wall);
    // The gate is 3 high and stands on the floor, so a travel of 3.2 takes its top to 0.2 below
    // floor level. Raising the gate means raising the distance with it.
    GameObject* gate = Decor("Gate", t, Vector3(0, 1.5f, kStart + 2.2f), Vector3(4, 3, 0.15f), p.door);
    auto* elevator = gate->AddComponent<Elevator>();
    elevator->distance = 3.2f;
    elevator->duration = 1.2f;
    // The hive variant gets growths, which are plain decor, and so registers no cover; the other
    // variant adds two crates to the room's covers.
    if (hive) {
        Decor("Growth", t, Vector3(-3.8f, 0.6f, 13), Vector3(1.6f, 1.2f, 3), HiveFlesh(), true);
        Decor("Growth", t, Vector3(3.6f, 0.9f, 16), Vector3(1.4f, 1.8f, 1.4f), HiveFlesh(), true);
    } else {
        Cover(room, Vector3(-3.4f, 0, 13), Vector3(1.2f, 1.2f, 1.2f));
        Cover(room, Vector3(3.5f, 0, 15.5f), Vector3(1.4f, 1.0f, 2.2f));
        Decor("Console", t, Vector3(-4.2f, 0.6f, 3), Vector3(1, 1.2f, 2), p.metal);
        Decor("Screen", t, Vector3(-3.68f, 1.0f, 3), Vector3(0.05f, 0.5f, 1.4f), p.glow);
    }
    Lights(room, kLength, hive ? kHive : kCyan, kWarm);
    // Starts at the platform, not at the entrance, and divides the rest into three equal steps: 8,
    // 11.67, 15.33 and 19.
    Waypoints(room, kStart, kLength - 1, (kLength - 1 - kStart) / 3);
    // Fires as soon as the hero is placed on the platform.
    ColliderInfo* start = Trigger(room, "RunStart", kStart, ColliderType::SpecialBehaviourTrigger, 3);
    auto* runStart = start->gameObject()->AddComponent<RunStartCollider>();
    // One contact drives both the run and the gate. The elevator component sits on the gate
    // itself, so it is the gate that moves.
    start->onCollision.Add(runStart, &RunStartCollider::StartRun);
    start->onCollision.Add(elevator, &Elevator::StartElevator);
    Exit(room, kLength);
    return room;
}

// The hero's way out: the level ends a few steps before the path does.
GrimwardRoom* EndRoom(const std::string& name, float width, float length, bool hive, bool hangar) {
    // Exit is not called, so this room has neither completion trigger nor anchor and must come
    // last in a map.
    auto* room = CreateRoom<GrimwardRoom>(name, RoomType::Generic, width, length);
    Transform* t = room->transform();
    const Palette& p = Palette::Get();
    DoorAt(room, 0.5f, width);
    if (hangar) {
        Decor("ShuttleHull", t, Vector3(0, 1.4f, length - 4), Vector3(5, 2.2f, 6), p.metal);
        Decor("ShuttleCockpit", t, Vector3(0, 2.2f, length - 7.4f), Vector3(2.6f, 1.2f, 1.4f), p.glow);
        Decor("ShuttleWing", t, Vector3(0, 1.0f, length - 3.5f), Vector3(10, 0.25f, 2.5f), p.wall);
        Decor("Landing", t, Vector3(0, 0.01f, length - 4), Vector3(8, 0.02f, 8), p.warning);
    } else {
        Decor("Platform", t, Vector3(0, 0.05f, length - 2.5f), Vector3(4, 0.1f, 4), p.metal);
        Decor("PlatformRim", t, Vector3(0, 0.06f, length - 4.5f), Vector3(4.3f, 0.08f, 0.15f), p.warning);
    }
    // One unit wider than the floor, to cover the ends of both side walls, which are 0.5 thick. It
    // begins exactly where the floor stops.
    Decor("EndWall", t, Vector3(0, 1.6f, length + 0.25f), Vector3(width + 1, 3.2f, 0.5f),
          hive ? HiveFlesh() : p.wall);
    if (hive) {
        Decor("Growth", t, Vector3(-width / 2 + 1, 0.8f, length / 2), Vector3(1.8f, 1.6f, 2.5f), HiveFlesh(),
              true);
        Decor("Growth", t, Vector3(width / 2 - 1.2f, 0.5f, length / 2 + 3), Vector3(1.2f, 1.0f, 1.2f),
              HiveFlesh(), true);
    } else {
        // Offsets are taken from the walls, so the crates keep their distance from them at either
        // room width.
        Cover(room, Vector3(-width / 2 + 1.5f, 0, 5), Vector3(1.2f, 1.2f, 1.2f));
        Cover(room, Vector3(width / 2 - 1.5f, 0, 6.5f), Vector3(1.2f, 0.9f, 1.8f));
    }
    Lights(room, length, hive ? kHive : kCyan, kWarm);
    // The path stops earlier in the hangar to leave room for the shuttle. The elevator room, 14
    // long, ends its path at 11.5, the centre of its platform; the hangar, 20 long, ends it at 14.
    const float pathEnd = length - (hangar ? 6 : 2.5f);
    Waypoints(room, 1, pathEnd, (pathEnd - 1) / 3);
    // Placed 3.5 before the path's end, so the hero still has path ahead on reaching it: at 8 in a
    // room 14 long. No handler is bound here; the collider type alone marks the event.
    Trigger(room, "LevelEnd", pathEnd - 3.5f, ColliderType::LevelEnd);
    return room;
}

// The hive's last room: the warp drive at its far end must be destroyed to win.
GrimwardRoom* EndRoomHiveFinal() {
    constexpr float kWidth = 14, kLength = 20;
    // Has no LevelEnd trigger and no Exit, unlike the other end rooms, because the drive is the
    // goal.
    auto* room = CreateRoom<GrimwardRoom>("EndRoomHiveFinal", RoomType::Generic, kWidth, kLength);
    Transform* t = room->transform();
    const Palette& p = Palette::Get();
    DoorAt(room, 0.5f, kWidth);
    Decor("EndWall", t, Vector3(0, 1.6f, kLength + 0.25f), Vector3(kWidth + 1, 3.2f, 0.5f), HiveFlesh());
    for (float x : {-5.0f, 5.0f})
        Decor("Tendril", t, Vector3(x, 1.2f, kLength - 3), Vector3(1.2f, 2.4f, 1.2f), HiveFlesh(), true);
    Lights(room, kLength, kHive, kCyan);
    // The path runs up to the drive's face: a hero whose rounds are spent runs on to it and strikes it
    // (the hero halts a step short of the path's end, and must then stand within melee reach).
    constexpr float kDriveZ = kLength - 4;
    // The step is the path's length, from 1 to 15.7, divided by four, which makes five waypoints
    // 3.675 apart. Moving the drive moves the path with it.
    Waypoints(room, 1, kDriveZ - 0.3f, (kDriveZ - 1.3f) / 4);

    // The drive's object keeps its scale of one, so the parts and the capsule below are given in
    // room units, unlike the details on a crate or pillar.
    GameObject* drive = GameObject::Create("WarpDrive", t);
    drive->transform()->SetLocalPosition(Vector3(0, 0, kDriveZ));
    Decor("Core", drive->transform(), Vector3(0, 1.5f, 0), Vector3(2.2f, 3, 2.2f), p.glow, true);
    Decor("Base", drive->transform(), Vector3(0, 0.3f, 0), Vector3(3.4f, 0.6f, 3.4f), p.metal, true);
    for (float x : {-1.6f, 1.6f})
        Decor("Coil", drive->transform(), Vector3(x, 1.5f, 0), Vector3(0.4f, 2.6f, 0.4f), p.warning);
    // The parts are decor without colliders, so this one capsule stands for the whole drive.
    // Height 3.2 around a centre at 1.6 makes it start at the floor.
    auto* body = drive->AddComponent<CapsuleCollider>();
    body->radius = 1.4f;
    body->height = 3.2f;
    body->center = Vector3(0, 1.6f, 0);
    auto* health = drive->AddComponent<Damageable>();
    health->faction = Faction::Enemy;
    // A finish target, not a fight: a few seconds of fire from whatever the run still carries (the
    // room around it cannot hurt the hero, so no room fit sizes it).
    health->baseHealth = 60;
    // The links go both ways: the health component knows its collider, and the ColliderInfo below
    // leads from a hit to the same health component.
    health->collider = body;
    auto* info = drive->AddComponent<ColliderInfo>();
    info->colliderType = ColliderType::Enemy;
    info->damageable = health;
    auto* warp = drive->AddComponent<WarpDrive>();
    warp->damageable = health;
    warp->ableToWardOff = false;
    // Placed in the room's enemy list by hand, since this room has no spawn area.
    room->enemies.push_back(warp);
    PointLight(drive->transform(), Vector3(0, 3.5f, -1.5f), kCyan, 3, 9);
    return room;
}

// Fighting rooms: waypoints down the middle, cover near the entrance, enemies beyond it.
GrimwardRoom* GenericHall() {
    constexpr float kWidth = 12, kLength = 24;
    auto* room = CreateRoom<GrimwardRoom>("RoomGenericHall", RoomType::Generic, kWidth, kLength);
    DoorAt(room, 0.5f, kWidth);
    Cover(room, Vector3(-3, 0, 6), Vector3(1.4f, 1.1f, 1.4f));
    Cover(room, Vector3(3.2f, 0, 7.5f), Vector3(1.2f, 1.3f, 2.0f));
    Pillar(room, Vector3(-4.6f, 0, 12));
    Pillar(room, Vector3(4.6f, 0, 12));
    Decor("Terminal", room->transform(), Vector3(-5.3f, 0.9f, 20), Vector3(0.8f, 1.8f, 1.6f),
          Palette::Get().metal);
    Lights(room, kLength, kCyan, kWarm);
    // Covers x from -4 to 4 and z from 12 to 21. The pillars, whose inner faces are at 4.2, stay
    // clear of it, and so do the crates nearer the entrance.
    SpawnArea(room, 16.5f, 8, 9);
    Waypoints(room, 1, 23, 3.5f);
    Exit(room, kLength);
    return room;
}

GrimwardRoom* GenericCrossing() {
    constexpr float kWidth = 14, kLength = 22;
    auto* room = CreateRoom<GrimwardRoom>("RoomGenericCrossing", RoomType::Generic, kWidth, kLength);
    DoorAt(room, 0.5f, kWidth);
    const Palette& p = Palette::Get();
    // Hangs above the path with its underside at about 2.7, and has no collider.
    Decor("Pipe", room->transform(), Vector3(0, 2.9f, 11), Vector3(kWidth, 0.35f, 0.35f), p.metal);
    Cover(room, Vector3(-4, 0, 5), Vector3(2.2f, 1.0f, 1.0f));
    Cover(room, Vector3(4, 0, 5.5f), Vector3(1.0f, 1.2f, 1.0f));
    Pillar(room, Vector3(-5.5f, 0, 11));
    Pillar(room, Vector3(5.5f, 0, 11));
    Lights(room, kLength, kWarm, kCyan);
    // Spans x from -5 to 5 and z from 11 to 19, just inside the pillars, whose inner faces are at
    // 5.1.
    SpawnArea(room, 15, 10, 8);
    Waypoints(room, 1, 21, 4);
    Exit(room, kLength);
    return room;
}

GrimwardRoom* SmallStore() {
    constexpr float kWidth = 9, kLength = 15;
    auto* room = CreateRoom<GrimwardRoom>("RoomSmallStore", RoomType::Small, kWidth, kLength);
    DoorAt(room, 0.5f, kWidth);
    const Palette& p = Palette::Get();
    for (float z : {3.0f, 7.0f, 11.0f}) {
        // The shelves are decor without colliders, so the spawn area below is kept to x between -3
        // and 3, clear of their fronts at -3.6. A box rests on each shelf's top at 2.2.
        Decor("Shelf", room->transform(), Vector3(-4, 1.1f, z), Vector3(0.8f, 2.2f, 2.5f), p.metal);
        Decor("Box", room->transform(), Vector3(-4, 2.35f, z), Vector3(0.7f, 0.3f, 1.8f), p.crate);
    }
    Cover(room, Vector3(2.6f, 0, 4.5f), Vector3(1.2f, 1.0f, 1.2f));
    Lights(room, kLength, kWarm, kWarm);
    SpawnArea(room, 10, 6, 6);
    Waypoints(room, 1, 14, 3.25f);
    Exit(room, kLength);
    return room;
}

GrimwardRoom* LongCorridor() {
    constexpr float kWidth = 10, kLength = 40;
    auto* room = CreateRoom<GrimwardRoom>("RoomLongCorridor", RoomType::Long, kWidth, kLength);
    DoorAt(room, 0.5f, kWidth);
    // Gives four pairs, at 8, 16, 24 and 32; the bound leaves the last stretch before the exit
    // free.
    for (float z = 8; z < kLength - 4; z += 8) {
        Pillar(room, Vector3(-3.8f, 0, z));
        Pillar(room, Vector3(3.8f, 0, z));
    }
    Cover(room, Vector3(-1.8f, 0, 6), Vector3(1.4f, 1.0f, 1.0f));
    Cover(room, Vector3(2.2f, 0, 10), Vector3(1.0f, 1.2f, 1.4f));
    Lights(room, kLength, kCyan, kCyan);
    // Reaches from z = 18 to 36, ending level with the completion trigger's centre. At 6 wide it
    // fits between the pillars, whose inner faces are at 3.4.
    SpawnArea(room, 27, 6, 18);
    Waypoints(room, 1, 39, 4.75f);
    Exit(room, kLength);
    return room;
}

// The enemies stay hidden until the hero steps into the pit.
GrimwardRoom* ArenaPit() {
    constexpr float kWidth = 20, kLength = 24;
    auto* room = CreateRoom<GrimwardRoomArena>("RoomArenaPit", RoomType::Arena, kWidth, kLength);
    // The door is 12 wide although the room is 20, so the frame, panel and sensor span only the
    // middle of the entrance.
    DoorAt(room, 0.5f, 12);
    const Palette& p = Palette::Get();
    // Two flat discs make the ring: the smaller one, in floor colour, lies 0.005 higher and hides
    // the middle, leaving a visible band 0.75 wide.
    Decor("Ring", room->transform(), Vector3(0, 0.01f, 13), Vector3(14, 0.02f, 14), p.floorTrim, true);
    Decor("RingInner", room->transform(), Vector3(0, 0.015f, 13), Vector3(12.5f, 0.02f, 12.5f), p.floor,
          true);
    for (float x : {-7.5f, 7.5f})
        for (float z : {6.0f, 20.0f}) Pillar(room, Vector3(x, 0, z));
    Lights(room, kLength, kWarm, kHive);
    SpawnArea(room, 15, 12, 10);
    Waypoints(room, 1, 23, 5.5f);
    // Three units past the entrance, well ahead of the spawn area that begins at z = 10, so Spawn
    // is called while the hero is still at a distance.
    ColliderInfo* spawn = Trigger(room, "ArenaSpawn", 3, ColliderType::SpecialBehaviourTrigger);
    spawn->onCollision.Add(static_cast<GrimwardRoomArena*>(room), &GrimwardRoomArena::Spawn);
    Exit(room, kLength);
    return room;
}

// A quiet store room between fights: the hero stops at the loot crate.
GrimwardRoom* SpecialLoot() {
    constexpr float kWidth = 10, kLength = 16;
    auto* room = CreateRoom<GrimwardRoomLoot>("RoomSpecialLoot", RoomType::Generic, kWidth, kLength);
    DoorAt(room, 0.5f, kWidth);
    const Palette& p = Palette::Get();
    Decor("LootCrate", room->transform(), Vector3(2.2f, 0.5f, 8), Vector3(1.6f, 1, 1), p.warning);
    Decor("LootGlow", room->transform(), Vector3(2.2f, 1.02f, 8), Vector3(1.2f, 0.04f, 0.6f), p.glow);
    Lights(room, kLength, kWarm, kCyan);
    // The third waypoint falls at z = 8, level with the crate, which stands to the side at x =
    // 2.2.
    Waypoints(room, 1, 15, 3.5f);
    // One unit ahead of the crate. The room has no SpawnArea, so no spawn points are set for it
    // here.
    ColliderInfo* loot = Trigger(room, "Loot", 7, ColliderType::PowerUp);
    loot->onCollision.Add(static_cast<GrimwardRoomLoot*>(room), &GrimwardRoomLoot::TriggerBehaviour);
    Exit(room, kLength);
    return room;
}

// A hand-made map: its rooms laid end to end along +z.
GameObject* CustomMap(const std::string& name, std::initializer_list<GrimwardRoom*> rooms) {
    GameObject* go = GameObject::Create(name);
    auto* map = go->AddComponent<Map>();
    float z = 0;
    for (GrimwardRoom* room : rooms) {
        // Parented without keeping the world position, then placed explicitly, so the room's
        // earlier position does not matter.
        room->transform()->SetParent(go->transform(), false);
        room->transform()->SetLocalPosition(Vector3(0, 0, z));
        // The anchor is a child of the room, so its local z is the room's length. Level1 puts its
        // rooms at 0, 20 and 44. A room without an anchor adds nothing, and one placed after it
        // would land on the same spot.
        z += room->nextRoomAnchor ? room->nextRoomAnchor->localPosition().z : 0;
        map->rooms.push_back(room);
    }
    return go;
}

// Fixed spawn spots in place of a room's spawn area.
void SpawnSpots(GrimwardRoom* room, std::initializer_list<Vector3> positions) {
    // The old area's object goes at once rather than staying in the room beside the new spots. The
    // pointer is stale from here until it is set again at the end.
    if (room->spawnPoints) Object::DestroyImmediate(room->spawnPoints->gameObject());
    auto* spots = GameObject::Create("SpawnSpots", room->transform())->AddComponent<SpawnPointsArray>();
    for (const Vector3& p : positions) {
        GameObject* spot = GameObject::Create("Spot", spots->transform());
        // The holder stays at the room's origin, so the positions are effectively in room
        // coordinates.
        spot->transform()->SetLocalPosition(p);
        spots->spawnPoints.push_back(spot->transform());
    }
    room->spawnPoints = spots;
}

// The first story battle: start, one fight room with five spots, end; its guided hints ride along.
GameObject* Level1combatTutor() {
    // Kept in a variable because the spots must replace its spawn area and the tutorial steps need
    // the same room after the map is built.
    GrimwardRoom* fight = GenericHall();
    SpawnSpots(fight, {{-3, 0, 14}, {2.5f, 0, 15}, {0, 0, 18}, {-2, 0, 20.5f}, {3.5f, 0, 19.5f}});
    GameObject* go = CustomMap("Level1combatTutor", {StartRoom("StartRoomElevator", false), fight,
                                                     EndRoom("EndRoomElevator", 10, 14, false, false)});
    BuildTutorialRunSteps(*go->GetComponent<Map>(), *fight, 21.5f);
    return go;
}

// The first campaign levels: one fight room per species entry, in the entry's room kind.
GameObject* Level1() {
    return CustomMap("Level1", {StartRoom("StartRoomElevator", false), GenericHall(),
                                EndRoom("EndRoomElevator", 10, 14, false, false)});
}
GameObject* Level2() {
    return CustomMap("Level2", {StartRoom("StartRoomElevator", false), SmallStore(), GenericCrossing(),
                                EndRoom("EndRoomElevator", 10, 14, false, false)});
}
GameObject* Level4() {
    return CustomMap("Level4", {StartRoom("StartRoomElevator", false), SmallStore(), LongCorridor(),
                                GenericHall(), EndRoom("EndRoomHangar", 16, 20, false, true)});
}

void Register(const char* folder, const std::string& name, std::function<GameObject*()> build) {
    // The key is folder, slash, name, so a name must be unique only within its folder.
    Resources::RegisterPrefab(std::string(folder) + "/" + name, std::move(build));
}

} // namespace

// The lambdas convert a room component to its GameObject; the level functions return one already
// and are passed directly. Names given to the builders repeat the registered ones, so both must
// change together.
void RegisterRoomContent() {
    using Pool = CombatObjectsPool;
    Register(Pool::kStartRoomsFolder, "StartRoomElevator",
             [] { return StartRoom("StartRoomElevator", false)->gameObject(); });
    Register(Pool::kStartRoomsFolder, "StartRoomHive",
             [] { return StartRoom("StartRoomHive", true)->gameObject(); });
    Register(Pool::kEndRoomsFolder, "EndRoomElevator",
             [] { return EndRoom("EndRoomElevator", 10, 14, false, false)->gameObject(); });
    Register(Pool::kEndRoomsFolder, "EndRoomHangar",
             [] { return EndRoom("EndRoomHangar", 16, 20, false, true)->gameObject(); });
    Register(Pool::kEndRoomsFolder, "EndRoomHive",
             [] { return EndRoom("EndRoomHive", 10, 14, true, false)->gameObject(); });
    Register(Pool::kEndRoomsFolder, "EndRoomHiveFinal", [] { return EndRoomHiveFinal()->gameObject(); });
    Register(Pool::kRoomsFolder, "RoomGenericHall", [] { return GenericHall()->gameObject(); });
    Register(Pool::kRoomsFolder, "RoomGenericCrossing", [] { return GenericCrossing()->gameObject(); });
    Register(Pool::kRoomsFolder, "RoomSmallStore", [] { return SmallStore()->gameObject(); });
    Register(Pool::kRoomsFolder, "RoomLongCorridor", [] { return LongCorridor()->gameObject(); });
    Register(Pool::kRoomsFolder, "RoomArenaPit", [] { return ArenaPit()->gameObject(); });
    Register(Pool::kSpecialRoomsFolder, "RoomSpecialLoot", [] { return SpecialLoot()->gameObject(); });
    Register(Pool::kArenaRoomsFolder, "ArenaPit", [] {
        GrimwardRoom* room = ArenaPit();
        // The same arena is registered in two folders under different names, so the object is
        // renamed to match this entry.
        room->gameObject()->name = "ArenaPit";
        return room->gameObject();
    });
    Register(Pool::kCustomMapsFolder, "Level1combatTutor", Level1combatTutor);
    Register(Pool::kCustomMapsFolder, "Level1", Level1);
    Register(Pool::kCustomMapsFolder, "Level2", Level2);
    Register(Pool::kCustomMapsFolder, "Level4", Level4);
}

} // namespace Grimward
