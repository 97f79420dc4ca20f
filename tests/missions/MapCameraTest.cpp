// The world-map cameras driven by injected fingers over stepped frames.
#include "tests/missions/MissionsFixture.h"

#include "game/missions/ui/CameraMap.h"
#include "game/missions/ui/CameraMapScreenSpace.h"
#include "game/missions/ui/HKCameraFollow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Terrain.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Bounds.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

namespace Grimward {
namespace {

// Tests build a camera, feed it fingers through Input and step frames, then compare positions or
// offsets. ScreenSpace and DragBy serve the drag tests; the terrain and follow tests set up their
// own objects.
class MapCameraTest : public MissionsFixture {
protected:
    // A screen-space drag camera at the origin with limits of ±5 on both axes.
    CameraMapScreenSpace* ScreenSpace() {
        BuildScope scope;
        GameObject* go = GameObject::Create("Drag");
        auto* cam = go->AddComponent<CameraMapScreenSpace>();
        cam->speed = Vector2(20, 20);
        cam->rangeX = Vector2(-5, 5);
        cam->rangeZ = Vector2(-5, 5);
        return cam;
    }
    // A finger dragged from one point by a step per frame, then lifted.
    static void DragBy(Vector2 from, Vector2 step, int frames) {
        // A frame is stepped after each input, so the camera sees the finger go down, every move
        // and the lift separately. The finger lifts at its last position, which adds no extra
        // travel.
        Input::TouchDown(0, from);
        StepFrames(1);
        Vector2 at = from;
        for (int i = 0; i < frames; ++i) {
            at += step;
            Input::TouchMove(0, at);
            StepFrames(1);
        }
        Input::TouchUp(0, at);
        StepFrames(1);
    }
};

TEST_F(MapCameraTest, ATapInPlaceMovesNothingAndALockedCameraStays) {
    // The unlocked camera gets a finger that does not move; the locked one gets a real drag of 300
    // px, about 3 map units, which would show clearly if the lock failed.
    for (bool locked : {false, true}) {
        CameraMapScreenSpace* cam = ScreenSpace();
        cam->locked = locked;
        const Vector3 at = cam->transform()->position();
        if (locked)
            DragBy(Vector2(900, 500), Vector2(-60, 0), 5);
        else
            DragBy(Vector2(900, 500), Vector2(0, 0), 3);
        StepSeconds(1);
        EXPECT_NEAR((cam->transform()->position() - at).magnitude(), 0, 1e-4) << locked;
        // Switched off so it does not answer the fingers meant for the next camera.
        cam->gameObject()->SetActive(false);
    }
}

TEST_F(MapCameraTest, PastALimitDragsAreDampedAndSpringBack) {
    CameraMapScreenSpace* cam = ScreenSpace();
    // 96 px a frame is 1 map unit: ten frames would reach 10 without the rubber band.
    DragBy(Vector2(1500, 500), Vector2(-96, 0), 10);
    // Dragging toward -x moves the camera toward +x. The finger asks for 10 units, and the result
    // must lie beyond the limit of 5 yet clearly short of 10.
    const float stretched = cam->camLocalOffset.x;
    EXPECT_GT(stretched, 5.0f);
    EXPECT_LT(stretched, 9.0f);
    StepSeconds(1.5);
    EXPECT_NEAR(cam->camLocalOffset.x, 5.0f, 0.05f);
}

TEST_F(MapCameraTest, InsideTheLimitsItCoastsAndStops) {
    CameraMapScreenSpace* cam = ScreenSpace();
    // 80 px is about 0.83 units, far from the limit of 5, so the rubber band does not take part in
    // the drag.
    DragBy(Vector2(900, 500), Vector2(-20, 0), 4);
    const float released = cam->camLocalOffset.x;
    StepFrames(3);
    EXPECT_GT(cam->camLocalOffset.x, released); // coasting on
    StepSeconds(4);
    const float rest = cam->camLocalOffset.x;
    StepSeconds(1);
    EXPECT_NEAR(cam->camLocalOffset.x, rest, 0.005f);
    // Resting short of the limit shows that the camera slowed down by itself and was not held by
    // the edge.
    EXPECT_LT(rest, 5.0f);
}

TEST_F(MapCameraTest, BoundsAndOffsetAtTheCentre) {
    CameraMapScreenSpace* cam = ScreenSpace();
    // The box is 8 wide and 6 deep, so the filters run from -4 to 4 and from -3 to 3. They are
    // relative to the centre: x starts at -4, not at 6.
    const Bounds box(Vector3(10, 3, 20), Vector3(8, 2, 6));
    cam->SetBoundsAndOffset(box, box.center);
    EXPECT_NEAR((cam->transform()->localPosition() - box.center).magnitude(), 0, 1e-4);
    EXPECT_NEAR(cam->camLocalOffset.magnitude(), 0, 1e-6);
    EXPECT_FLOAT_EQ(cam->xCoordFilter.minValue, -4);
    EXPECT_FLOAT_EQ(cam->xCoordFilter.maxValue, 4);
    EXPECT_FLOAT_EQ(cam->zCoordFilter.minValue, -3);
    EXPECT_FLOAT_EQ(cam->zCoordFilter.maxValue, 3);
}

TEST_F(MapCameraTest, GroundDragCoastsButNeverLeavesItsRectangle) {
    GameObject* go = GameObject::Create("MapCamera");
    go->tag = "MainCamera";
    go->AddComponent<Camera>()->fieldOfView = 60;
    go->transform()->SetPositionAndRotation(Vector3(90, 30, 150), Quaternion::Euler(60, 0, 0));
    auto* map = go->AddComponent<CameraMap>();
    StepFrames(1);
    // A fast fling toward -x: the ground under the finger pulls the camera to +x past the edge.
    DragBy(Vector2(1500, 500), Vector2(-150, 0), 6);
    for (int i = 0; i < 20; ++i) {
        StepFrames(1);
        const Vector3 p = map->transform()->position();
        ASSERT_GE(p.x, CameraMap::kMinX);
        ASSERT_LE(p.x, CameraMap::kMaxX);
        ASSERT_GE(p.z, CameraMap::kMinZ);
        ASSERT_LE(p.z, CameraMap::kMaxZ);
    }
    // The position sits exactly on the edge while the velocity is still positive, so clamping the
    // position must not be taken for a stop.
    EXPECT_FLOAT_EQ(map->transform()->position().x, CameraMap::kMaxX);
    EXPECT_GT(map->inertialX.velocity(), 0); // still pushing into the clamp
}

TEST_F(MapCameraTest, SafeAreaAndClosestTerrain) {
    Touch low, high;
    // The safe area ends at 0.8 of the 1080 px height: 853.2 is inside, and 864, exactly on the
    // limit, is outside.
    low.position = Vector2(100, 0.79f * 1080);
    high.position = Vector2(100, 0.8f * 1080);
    EXPECT_TRUE(CameraMap::TouchInsideSafeArea(low));
    EXPECT_FALSE(CameraMap::TouchInsideSafeArea(high));

    EXPECT_EQ(CameraMap::GetClosestCurrentTerrain(Vector3(0, 0, 0)), nullptr);
    auto terrain = [](Vector3 p) {
        GameObject* go = GameObject::Create("Terrain");
        go->transform()->SetPosition(p);
        return go->AddComponent<Terrain>();
    };
    Terrain* a = terrain(Vector3(0, 0, 10));
    // A single terrain is returned however far away it is.
    EXPECT_EQ(CameraMap::GetClosestCurrentTerrain(Vector3(100, 0, 100)), a);
    Terrain* b = terrain(Vector3(0, 0, -10));
    EXPECT_EQ(CameraMap::GetClosestCurrentTerrain(Vector3(0, 0, 0)), a); // the first of equals
    // From z = -4, b is 6 away and a is 14.
    EXPECT_EQ(CameraMap::GetClosestCurrentTerrain(Vector3(0, 0, -4)), b);
    // Inactive terrains do not count: a is 1 away from z = 9 and b is 19, yet b is returned.
    a->gameObject()->SetActive(false);
    EXPECT_EQ(CameraMap::GetClosestCurrentTerrain(Vector3(0, 0, 9)), b);
    b->gameObject()->SetActive(false);
}

TEST_F(MapCameraTest, FollowGlidesTowardItsTarget) {
    GameObject* target = GameObject::Create("Target");
    target->transform()->SetPositionAndRotation(Vector3(10, 0, 0), Quaternion::Euler(0, 90, 0));
    auto* follow = GameObject::Create("Follow")->AddComponent<HKCameraFollow>();
    follow->speed = 3;
    follow->SetTarget(target->transform());
    StepFrames(1);
    const float first = follow->transform()->position().x;
    // One frame covers between 5% and 20% of the way, which rules out both a snap to the target
    // and a standstill.
    EXPECT_GT(first, 0.5f);
    EXPECT_LT(first, 2.0f);
    StepSeconds(3);
    EXPECT_NEAR(follow->transform()->position().x, 10, 0.05f);
    target->transform()->SetPosition(Vector3(-5, 0, 0));
    // The position is checked without stepping a frame, so the jump has to take effect inside the
    // call.
    follow->JumpToTarget(target->transform());
    EXPECT_FLOAT_EQ(follow->transform()->position().x, -5);
}

} // namespace
} // namespace Grimward
