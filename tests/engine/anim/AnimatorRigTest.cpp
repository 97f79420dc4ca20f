/*
 * Checks that animator clips pose a small hierarchy of child transforms: by path, axis by axis,
 * blended across transitions and layers. The fixture builds the rig and gives an Animator the
 * controller parsed from kRig; tests then step it with Update and compare local positions,
 * rotations and scales with hand-worked values. The positions set in the fixture serve as the bind
 * pose that clips fall back to, so the expected numbers depend on them. Two of the tests swap in a
 * controller of their own.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/TestEnv.h"

namespace engine {
namespace {

// A body with a head and a gun arm; "Aim" raises the arm and moves the gun, "Die" drops the body.
const char* kRig = R"({
  "parameters": [{"name": "Aim", "type": "Bool"}, {"name": "Die", "type": "Trigger"}],
  "clips": {
    "idle": {"length": 1, "loop": true,
             "transforms": {"Body/Head": {"rotation": {"y": [[0, 0], [0.5, 40], [1, 0]]}}}},
    "aim": {"length": 1, "loop": true,
            "transforms": {"Body/ArmR": {"rotation": {"x": [[0, -90], [1, -90]]}},
                           "Body/ArmR/Gun": {"position": {"z": 0.8}}}},
    "die": {"length": 0.5,
            "transforms": {"Body": {"position": {"y": [[0, 1], [0.5, 0.2]]}, "scale": {"y": 0.5}}}}
  },
  "layers": [{
    "defaultState": "Idle",
    "states": [
      {"name": "Idle", "clip": "idle",
       "transitions": [{"to": "Aim", "duration": 1, "conditions": [{"parameter": "Aim"}]}]},
      {"name": "Aim", "clip": "aim"},
      {"name": "Dead", "clip": "die"}
    ],
    "anyState": [{"to": "Dead", "duration": 0, "conditions": [{"parameter": "Die"}]}]
  }]
})";

struct AnimatorRigTest : EngineTest {
    GameObject* go = nullptr;
    Transform *body = nullptr, *head = nullptr, *arm = nullptr, *gun = nullptr;
    Animator* animator = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        go = GameObject::Create("enemy");
        // Clip paths such as "Body/ArmR/Gun" start below the animated object, so Body hangs
        // directly under it and "enemy" appears in no path.
        body = Part("Body", go->transform(), {0, 1, 0});
        head = Part("Head", body, {0, 0.7f, 0});
        arm = Part("ArmR", body, {0.4f, 0.5f, 0});
        gun = Part("Gun", arm, {0, -0.5f, 0.1f});
        animator = go->AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(AnimatorController::Parse(kRig, "Rig.json"));
    }
    static Transform* Part(const char* name, Transform* parent, Vector3 local) {
        auto* part = GameObject::Create(name)->transform();
        part->SetParent(parent, false);
        // Set after parenting, so the offset is relative to the parent.
        part->SetLocalPosition(local);
        return part;
    }
};

void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

TEST_F(AnimatorRigTest, ClipsMoveChildrenByPathAndLeftOutAxesKeepTheBindPose) {
    animator->Update(0.0f);
    // A quarter second is half way between the keys at 0 and 0.5 s, so the head's yaw is half of
    // 40.
    animator->Update(0.25f);
    EXPECT_NEAR(head->localEulerAngles().y, 20.0f, 1e-2f);
    ExpectNear(head->localPosition(), {0, 0.7f, 0}, "an unanimated channel is left alone");
    ExpectNear(body->localPosition(), {0, 1, 0}, "a child idle leaves out stays bound");

    animator->SetBool("Aim", true);
    animator->Update(0.25f); // the blend to Aim starts
    // The update that starts the blend adds nothing to its progress, so 0.5 s of a 1 s blend gives
    // weight 0.5: the arm goes from 0 to -45 degrees, read back as 315, and the gun's z, between
    // 0.1 and 0.8, is 0.45.
    animator->Update(0.5f);  // half way
    EXPECT_NEAR(arm->localEulerAngles().x, 360.0f - 45.0f, 1e-2f);
    ExpectNear(gun->localPosition(), {0, -0.5f, 0.45f}, "blended by transition weight, x and y bound");
    animator->Update(0.6f);
    // Compared as an angle between rotations, because Euler angles at a pitch of -90 degrees have
    // more than one reading.
    EXPECT_NEAR(Quaternion::Angle(arm->localRotation(), Quaternion::Euler(-90, 0, 0)), 0.0f, 0.05f);
    ExpectNear(gun->localPosition(), {0, -0.5f, 0.8f}, "fully in Aim");
    // Aim leaves the head out: it returns to its bind rotation.
    EXPECT_NEAR(Quaternion::Angle(head->localRotation(), Quaternion::identity), 0.0f, 1e-2f);

    animator->SetTrigger("Die");
    animator->Update(0.1f);
    animator->Update(1.0f); // a one-pass clip holds its last pose
    ExpectNear(body->localPosition(), {0, 0.2f, 0}, "death pose");
    ExpectNear(body->localScale(), {1, 0.5f, 1}, "scale y only");
    ExpectNear(gun->localPosition(), {0, -0.5f, 0.1f}, "back to bind once no state moves it");

    // No Update follows, so Rebind itself has to write the bind pose back.
    animator->Rebind();
    ExpectNear(body->localPosition(), {0, 1, 0}, "rebind restores the bind pose");
    ExpectNear(body->localScale(), {1, 1, 1}, "rebind restores the bind scale");
}

TEST_F(AnimatorRigTest, UpperLayersPullTheBasePoseByTheirWeight) {
    auto controller = AnimatorController::Parse(R"({
      "clips": {"walk": {"length": 1, "loop": true, "transforms": {"Body": {"position": {"x": 2}}}},
                "lean": {"length": 1, "loop": true,
                         "transforms": {"Body": {"position": {"x": 4}}, "Body/Head": {"position": {"y": 1.7}}}}},
      "layers": [{"states": [{"name": "Walk", "clip": "walk"}]},
                 {"name": "Upper", "weight": 0.5, "states": [{"name": "Lean", "clip": "lean"}]}]
    })",
                                                "Layers.json");
    animator->SetRuntimeAnimatorController(controller);
    // Walk gives x 2 and Lean 4, so weight 0.5 yields 2 + (4 - 2) * 0.5 = 3. Walk leaves the head
    // alone, so Lean pulls it from its bind height: 0.7 + (1.7 - 0.7) * 0.5 = 1.2.
    animator->SetLayerWeight(1, 0.5f);
    animator->Update(0.1f);
    EXPECT_NEAR(body->localPosition().x, 3.0f, 1e-3f);
    EXPECT_NEAR(head->localPosition().y, 1.2f, 1e-3f);
}

TEST_F(AnimatorRigTest, MissingChildrenAndBadChannelsAreReported) {
    animator->SetRuntimeAnimatorController(AnimatorController::Parse(
        R"({"layers": [{"states": [{"name": "A", "clip": {"length": 1,
            "transforms": {"Body/Tail": {"rotation": {"z": 10}}}}}]}]})",
        "Tail.json"));
    animator->Update(0.1f);
    // A second update would warn again if the missing path were reported per frame; one warning is
    // expected for both.
    animator->Update(0.1f);
    EXPECT_EQ(log().Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "'Body/Tail'"));

    // An unknown channel name, an array where the axes need an object, and an array where the
    // paths need one. TryParse returns false and hands back a reason that has to mention the
    // transforms block.
    const char* bad[] = {
        R"({"clips": {"c": {"transforms": {"Body": {"rotate": {"x": 1}}}}}, "layers": []})",
        R"({"clips": {"c": {"transforms": {"Body": {"position": [1, 2, 3]}}}}, "layers": []})",
        R"({"clips": {"c": {"transforms": ["Body"]}}, "layers": []})",
    };
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(AnimatorController::TryParse(text, "Bad.json", error)) << text;
        EXPECT_NE(error.find("transforms"), std::string::npos) << error;
    }
}

} // namespace
} // namespace engine
