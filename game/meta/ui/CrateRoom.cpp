/*
 * Builds the crate set under one root and stores its parts in a SummonScene. The turntable comes
 * first, then the crates placed on it by slot angle, then camera poses, cameras, lights and the
 * ring's sound. Positions are relative to the root, so the whole set moves with kRoomOrigin.
 * Nothing here turns the ring or moves the camera; this code only prepares the pieces and their
 * starting state.
 */
#include "game/meta/ui/CrateRoom.h"
#include "game/combat/camera/CameraController.h"
#include "game/content/CrateModels.h"
#include "game/content/CrateSounds.h"
#include "game/content/RoomBuilder.h"
#include "game/content/WeaponContent.h"
#include "game/meta/ui/SummonScene.h"
#include "game/meta/ui/SummonSceneLootbox.h"
#include "game/meta/ui/SummonScreen.h"
#include "game/render/Post.h"
#include "game/render/ResoScaler.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"

#include <cmath>

namespace Grimward {

namespace {

// Far from every other set, so no other camera or light meets it.
const Vector3 kRoomOrigin(0, -60, 400);
// Distance from the ring's axis to a crate. The camera poses and light positions below are written
// for a front crate at z = -1, so a new radius means adjusting them too.
constexpr float kRingRadius = 1.0f;

} // namespace

SummonScene* BuildCrateRoom(SummonScreen& screen) {
    CrateModels::RegisterTemplates();
    GameObject* root = GameObject::Create("CrateRoom");
    root->transform()->SetPosition(kRoomOrigin);
    Transform* room = root->transform();
    auto* scene = root->AddComponent<SummonScene>();
    scene->summonScreen = &screen;

    const auto deck = WeaponContent::Solid(Color(0.07f, 0.08f, 0.1f, 1));
    const auto steel = WeaponContent::Solid(Color(0.16f, 0.19f, 0.23f, 1));
    RoomBuilder::Decor("Floor", room, {0, -0.2f, 0}, {8, 0.1f, 8}, deck);
    // The turntable: a dark disc with a lit rim, the crates on pedestals around it.
    GameObject* ringGo = GameObject::Create("LootboxRing", room);
    // The deck, rim, hub, pedestals and crates are children of this transform and turn with it.
    // The floor, lights and cameras hang from the room and stay still.
    Transform* ring = ringGo->transform();
    scene->lootboxRing = ring;
    RoomBuilder::Decor("Deck", ring, {0, -0.12f, 0}, {2.5f, 0.03f, 2.5f}, steel, true);
    // Slightly wider than the deck, 2.56 against 2.5, so a narrow glowing band shows around its
    // edge.
    RoomBuilder::Decor("Rim", ring, {0, -0.1f, 0}, {2.56f, 0.012f, 2.56f},
                       WeaponContent::Glow(Color(0.1f, 0.35f, 0.42f, 1)), true);
    RoomBuilder::Decor("Hub", ring, {0, 0.1f, 0}, {0.5f, 0.4f, 0.5f}, steel, true);

    // The slot number sets both the crate's angle on the ring and its index in scene->chests; ver2
    // selects the model variant and the way it faces.
    struct Slot {
        int slot;
        CrateModels::Kind kind;
        bool ver2;
    };
    const Slot slots[] = {{1, CrateModels::Kind::Army, true},
                          {2, CrateModels::Kind::Rare, false},
                          {4, CrateModels::Kind::Epic, true},
                          {5, CrateModels::Kind::Shop, false},
                          {8, CrateModels::Kind::Free, true}};
    // Sized for the full set of slots, so entries 0, 3, 6 and 7 stay empty and readers must allow
    // for that. kSlots has to be at least 9 for slot 8 to fit.
    scene->chests.resize(SummonScene::kSlots);
    for (const Slot& s : slots) {
        // Turning the ring to the slot's yaw brings the crate to the front, toward the camera (-z).
        const Quaternion around = Quaternion::Euler(0, -float(SummonScene::RingAngle(s.slot)), 0);
        // Ring angle 0 gives (0, 0, -1), the front. For an angle of 90 the crate sits a quarter
        // turn away, and a ring yaw of 90 cancels the -90 used here and brings it back to the
        // front.
        const Vector3 place = around * Vector3(0, 0, -kRingRadius);
        RoomBuilder::Decor("Pedestal", ring, place + Vector3(0, -0.06f, 0), {0.58f, 0.1f, 0.44f}, steel);
        SummonSceneLootbox* crate = CrateModels::BuildCrate(s.kind, s.ver2, ring);
        // The presented pose: ver2 crates face the camera with +z, the others with -z.
        const Quaternion facing = s.ver2 ? around * Quaternion::Euler(0, 180, 0) : around;
        // The pose is local to the ring. Since the facing includes the slot's own rotation, a
        // crate looks at the camera once the ring has brought it to the front.
        crate->transform()->SetLocalPositionAndRotation(place, facing);
        scene->chests[size_t(s.slot)] = crate;
    }

    // Camera poses, in the room's space: the front crate sits at (0, 0, -1).
    scene->defaultCamera = RoomBuilder::Pose("DefaultCamera", room, {0, 0.6f, -2.1f}, {0, 0.08f, -1.0f});
    // The opening poses move in on the front crate: along z the camera is 1.1 away by default,
    // 0.36 here and 0.5 for the rifle pose, which also sits a little higher.
    scene->openCamera = RoomBuilder::Pose("OpenCamera", room, {0, 0.42f, -1.36f}, {0, 0.13f, -1.08f});
    scene->openCameraRifle = RoomBuilder::Pose("OpenCameraRifle", room, {0, 0.5f, -1.5f}, {0, 0.13f, -1.08f});

    GameObject* clearGo = GameObject::Create("ClearCamera", room);
    auto* clear = clearGo->AddComponent<Camera>();
    clear->clearFlags = CameraClearFlags::SolidColor;
    clear->backgroundColor = Color(0, 0, 0, 1);
    // An empty mask means this camera draws no objects and only clears to black. Its depth of -1
    // puts it before cameras of higher depth, so the black remains wherever they do not draw.
    clear->cullingMask = 0;
    clear->depth = -1;
    // The letterbox backdrop is plain black: a reduced resolution costs nothing to the eye.
    auto* reso = clearGo->AddComponent<ResoScaler>();
    reso->scale = 1.25f;
    reso->filterMode = FilterMode::Bilinear;
    scene->clearCamera = clear;
    clearGo->SetActive(false);

    GameObject* camGo = GameObject::Create("RoomCamera", room);
    // Starts at the default pose, which therefore has to be created before this camera.
    camGo->transform()->SetPositionAndRotation(scene->defaultCamera->position(),
                                               scene->defaultCamera->rotation());
    auto* cam = camGo->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0.015f, 0.02f, 0.03f, 1);
    // Kept small because the opening pose brings the camera very close to the crate, and a larger
    // value could cut into the model.
    cam->nearClipPlane = 0.05f;
    cam->fieldOfView = SummonScene::kFieldOfView;
    cam->farClipPlane = SummonScene::kFarPlane;
    scene->camera = cam;
    auto* ctrl = camGo->AddComponent<CameraController>();
    ctrl->GyroscopeEnabled = false;
    // The lerp speeds of the scene read as 1 / seconds of a smoothed glide.
    ctrl->lerpMode = CameraLerpMode::SmoothStep;
    // The controller's field and its lerp object are given the same mode; change the two together.
    ctrl->cameraLerp()->SetMode(CameraLerpMode::SmoothStep);
    scene->cameraCtrl = ctrl;
    scene->cameraPost = camGo->AddComponent<Post>();

    scene->RoomLight = RoomBuilder::AimedLight("RoomLight", room, LightType::Point, {0.5f, 1.3f, -2.0f},
                                               {0, 0, -1}, Color(0.6f, 0.75f, 0.95f, 1), 3.0f, 5);
    RoomBuilder::AimedLight("FillLight", room, LightType::Point, {-0.9f, 0.4f, -1.2f}, {0, 0, -1},
                            Color(0.3f, 0.45f, 0.6f, 1), 1.0f, 2.5f);
    // Fixed to the room above the front position, so it lights whichever crate the ring has
    // brought there. It starts switched off.
    scene->LootboxLight =
        RoomBuilder::AimedLight("LootboxLight", room, LightType::Spot, {0, 0.9f, -1.3f}, {0, 0.1f, -1.05f},
                                Color(1.0f, 0.85f, 0.6f, 1), 1.6f, 3, 50);
    scene->LootboxLight->SetActive(false);

    // Silent until started by other code. The source holds the looping clip, so the stopping sound
    // is kept separately in loopEnd.
    auto* audio = root->AddComponent<AudioSource>();
    audio->playOnAwake = false;
    audio->loop = true;
    audio->clip = CrateSounds::RingLoop();
    scene->audioSource = audio;
    scene->loopEnd = CrateSounds::RingStop();

    root->SetActive(false);
    return scene;
}

} // namespace Grimward
