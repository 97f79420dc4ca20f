/*
 * Checks transform arithmetic against hand-worked values: composing through a parent, changing
 * parents, and moving or turning in world or own space. Expected numbers assume that scale is
 * applied first, then rotation, then translation, and that a yaw of 90 degrees turns +z into +x.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/TestEnv.h"

using namespace engine;

namespace {

using TransformMath = EngineTest;

// Compares each component within 1e-4, since rotations built from quaternions leave small rounding
// errors; what names the failing check.
void ExpectNear(Vector3 a, Vector3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

TEST_F(TransformMath, WorldValuesComposeThroughParents) {
    auto* parent = GameObject::Create("parent")->transform();
    auto* child = GameObject::Create("child", parent)->transform();
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    parent->SetLocalScale({2, 2, 2});
    child->SetLocalPosition({0, 0, 1});

    // The child's (0,0,1) is doubled to (0,0,2), turned to (2,0,0) and shifted by 10.
    ExpectNear(child->position(), {12, 0, 0}, "position"); // +z turned to +x, doubled
    ExpectNear(child->forward(), {1, 0, 0}, "forward");
    ExpectNear(child->lossyScale(), {2, 2, 2}, "lossy scale");
    ExpectNear(child->InverseTransformPoint(child->position()), {0, 0, 0}, "inverse point");
    ExpectNear(parent->TransformPoint({0, 0, 1}), {12, 0, 0}, "transform point");
    ExpectNear(parent->TransformDirection({0, 0, 1}), {1, 0, 0}, "direction ignores scale");
    ExpectNear(parent->TransformVector({0, 0, 1}), {2, 0, 0}, "vector scales");

    child->SetPosition({10, 4, 0});
    // Relative to the parent the point is (0,4,0); the yaw leaves y alone, and the scale of 2
    // halves it to 2.
    ExpectNear(child->localPosition(), {0, 2, 0}, "set world position");
    child->SetRotation(Quaternion::identity);
    // Facing world forward under a parent turned by 90 needs a local yaw of -90, which reads back
    // as 270.
    ExpectNear(child->localEulerAngles(), {0, 270, 0}, "set world rotation");
}

TEST_F(TransformMath, SetParentKeepsWorldOrLocalValues) {
    auto* parent = GameObject::Create("parent")->transform();
    parent->SetLocalPosition({5, 0, 0});
    parent->SetLocalScale({2, 2, 2});
    auto* stays = GameObject::Create("stays")->transform();
    stays->SetLocalPosition({1, 1, 1});
    // Keeping the world position means a local position of ((1-5)/2, 1/2, 1/2) = (-2, 0.5, 0.5),
    // and the halved scale cancels the parent's 2.
    stays->SetParent(parent, true);
    ExpectNear(stays->position(), {1, 1, 1}, "world kept");
    ExpectNear(stays->localScale(), {0.5f, 0.5f, 0.5f}, "scale compensated");

    auto* local = GameObject::Create("local")->transform();
    local->SetLocalPosition({1, 1, 1});
    local->SetParent(parent, false);
    ExpectNear(local->localPosition(), {1, 1, 1}, "local kept");
    // x is 5 + 2*1 = 7; y and z are 2*1 = 2.
    ExpectNear(local->position(), {7, 2, 2}, "moved with parent");
}

TEST_F(TransformMath, TranslateRotateAndLookAt) {
    auto* t = GameObject::Create("t")->transform();
    t->SetRotation(Quaternion::Euler(0, 90, 0));
    t->Translate({0, 0, 1});
    ExpectNear(t->position(), {1, 0, 0}, "self space");
    t->Translate({0, 0, 1}, Space::World);
    ExpectNear(t->position(), {1, 0, 1}, "world space");
    t->RotateAround({0, 0, 0}, {0, 1, 0}, 90);
    // A turn of 90 about y takes (x, z) to (z, -x), so (1,0,1) becomes (1,0,-1).
    ExpectNear(t->position(), {1, 0, -1}, "rotate around");
    t->LookAt(Vector3{1, 0, 5});
    // From z = -1 the target at z = 5 lies straight along +z.
    ExpectNear(t->forward(), {0, 0, 1}, "look at");
    EXPECT_TRUE(t->hasChanged);
}

} // namespace
