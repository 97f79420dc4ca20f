// The crate room: ring turns, the smoothing, crate poses, the opening and its camera, the close.
#include "tests/meta/ShipmentsFixture.h"

#include "game/combat/camera/CameraController.h"
#include "game/render/Post.h"

#include "engine/audio/AudioClip.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"

#include <cmath>

namespace Grimward::Testing {
namespace {

// Drives the crate room directly through Scene(), with the shipments screen already open on it.
// The tests give an order such as ShowLootbox, OpenChest or CloseChest, step a known time and
// compare the ring, crate, camera and lights with the values due at that moment. The stepped times
// are part of the expectations, so a change to the scene's timings has to be carried over here.
class SummonSceneTest : public ShipmentsTest {
protected:
    void SetUp() override {
        ShipmentsTest::SetUp();
        CompleteAct1();
        Summon().Show();
        StepSeconds(1.5);
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // against a room that did not open.
        ASSERT_TRUE(Summon().isCurrent());
    }
    // ASSERT needs a void function, so a failed add is only recorded here and the null pointer
    // still goes back to the caller.
    static std::shared_ptr<Weapon> Owned(ItemType type) {
        auto weapon = WeaponManager::AddWeapon(type);
        EXPECT_NE(weapon, nullptr) << EnumName(type);
        return weapon;
    }
    static float RingYaw() {
        const Quaternion q = Scene().lootboxRing->localRotation();
        // The angle alone has no sign, so the sign comes from y * w, which is the same for q and
        // -q. At a yaw of -20, y is sin(-10) and w is cos(-10), the product is negative and the
        // result is -20. This holds only for turns about the vertical axis.
        return Quaternion::Angle(q, Quaternion::identity) * (q.y * q.w >= 0 ? 1.0f : -1.0f);
    }
    // Steps until `done` or the limit; the seconds it took.
    static double StepUntil(const std::function<bool()>& done, double limit = 20) {
        double waited = 0;
        // The condition is tested before the first step, so one that already holds costs no time.
        // Running into the limit is not a failure in itself, which is why callers check the
        // condition again afterwards.
        while (!done() && waited < limit) {
            StepFrames(1);
            waited += kFrameDelta;
        }
        return waited;
    }
};

TEST_F(SummonSceneTest, RingAnglesAndTheSlotTurns) {
    // Slot s sits at -50 + 30 * s degrees, so slot 1 is at -20 and slot 8 at 190.
    const int expected[] = {-50, -20, 10, 40, 70, 100, 130, 160, 190};
    for (int s = 0; s < SummonScene::kSlots; ++s)
        EXPECT_EQ(Scene().m_ringAngles[size_t(s)], expected[s]) << s;
    EXPECT_EQ(Scene().m_currentSlot, 1);
    EXPECT_NEAR(RingYaw(), -20, 0.01f);

    Scene().ShowLootbox(1, false);
    EXPECT_FALSE(Scene().m_rotating) << "the current slot does not turn the ring";

    struct Case {
        int slot;
        float yaw;
    };
    // The order gives turns of different lengths: 30 degrees from -20 to 10, a half turn from 10
    // to 190, then 120 degrees back to 70.
    for (const Case& c : {Case{2, 10}, Case{8, 190}, Case{4, 70}}) {
        Scene().ShowLootbox(c.slot, false);
        EXPECT_TRUE(Scene().m_rotating);
        StepUntil([] { return !Scene().m_rotating; });
        EXPECT_FALSE(Scene().m_rotating);
        EXPECT_TRUE(Scene().chestSelected);
        // Whole rotations are compared here and not yaw numbers, because 190 and -170 degrees are
        // the same orientation.
        EXPECT_NEAR(Quaternion::Angle(Scene().lootboxRing->localRotation(), Quaternion::Euler(0, c.yaw, 0)),
                    0, 0.011f)
            << c.slot;
        // The crate gets a further 0.6 s after the ring has stopped before its position is
        // compared with the presented one.
        StepSeconds(0.6);
        SummonSceneLootbox* crate = Scene().chest(c.slot);
        EXPECT_TRUE(Vector3::Distance(crate->transform()->localPosition(), crate->selectedPosition()) <
                    1e-4f);
    }
}

// Runs a reference next to the scene's own smoothing. Each frame the four components are damped
// one by one with the scalar function, normalised, and compared with what SummonScene::SmoothDamp
// returns for the same input.
TEST_F(SummonSceneTest, SmoothingIsPerComponentSmoothDampAndReachesItsTarget) {
    Quaternion r = Quaternion::Euler(0, -20, 0);
    const Quaternion g = Quaternion::Euler(0, 190, 0); // the short way round negates the target
    Quaternion d = Quaternion::identity;
    // From -20 to 190 is 210 degrees one way and 150 the other. Angle gives the shorter, so the
    // smoothing time comes out as one second.
    const float smoothTime = Quaternion::Angle(r, g) / 150;
    const float dt = 1.0f / 30;
    int frames = 0;
    // 600 frames of 1/30 s are 20 seconds, a bound that turns a smoothing that never arrives into
    // a failed check and not an endless loop.
    while (Quaternion::Angle(r, g) > SummonScene::kStopAngle && frames < 600) {
        // The velocity is copied before the scene's call, because that call updates d in place and
        // the reference has to start from the same value.
        Quaternion expectedVelocity = d;
        // A quaternion and its negative are the same rotation, but damping by component would take
        // the long way if the signs disagree. Here the half angles are -10 and 95 degrees, the dot
        // product is cos(105), below zero, so the target is negated.
        const Quaternion target = Quaternion::Dot(r, g) > 0 ? g : Quaternion(-g.x, -g.y, -g.z, -g.w);
        float c[4] = {r.x, r.y, r.z, r.w};
        const float t[4] = {target.x, target.y, target.z, target.w};
        float* v[4] = {&expectedVelocity.x, &expectedVelocity.y, &expectedVelocity.z, &expectedVelocity.w};
        for (int i = 0; i < 4; ++i)
            c[i] = Mathf::SmoothDamp(c[i], t[i], *v[i], smoothTime, Mathf::Infinity, dt);
        const float length = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2] + c[3] * c[3]);
        const Quaternion next = SummonScene::SmoothDamp(r, g, d, smoothTime, Mathf::Infinity, dt);
        EXPECT_NEAR(next.x, c[0] / length, 1e-6f);
        EXPECT_NEAR(next.y, c[1] / length, 1e-6f);
        EXPECT_NEAR(next.w, c[3] / length, 1e-6f);
        // The velocity handed back is the change of the normalised rotation over the frame, not
        // the raw one the scalar damping leaves, so the next frame starts from the movement that
        // really took place.
        EXPECT_NEAR(d.y, (next.y - r.y) / dt, 1e-3f);
        r = next;
        ++frames;
    }
    EXPECT_LT(frames, 600);
    EXPECT_LE(Quaternion::Angle(r, g), SummonScene::kStopAngle);
    // No time passing leaves the rotation and its velocity alone.
    const Quaternion still = SummonScene::SmoothDamp(r, g, d, smoothTime, Mathf::Infinity, 0);
    EXPECT_EQ(still.y, r.y);
}

TEST_F(SummonSceneTest, CratePosesOfBothKinds) {
    for (int slot : {1, 2, 4, 5, 8}) {
        SummonSceneLootbox* crate = Scene().chest(slot);
        ASSERT_NE(crate, nullptr) << slot;
        ASSERT_TRUE(crate->initialized());
        const Quaternion p = crate->selectedRotation();
        const float tilt = crate->ver2 ? 17.0f : -17.0f;
        // p.y and p.z are raw quaternion components used as degrees, each at most 1 in size. They
        // barely turn the crate, which leaves a tilt of about 17 degrees and explains the wider
        // one-degree tolerance below.
        const Quaternion rest = p * Quaternion::Euler(tilt, p.y, p.z);
        EXPECT_NEAR(Quaternion::Angle(crate->defaultRotation(), rest), 0, 0.01f) << slot;
        EXPECT_NEAR(Quaternion::Angle(crate->defaultRotation(), p), 17, 1.0f) << slot;
        // Resting crates stand higher than the presented one: 0.2 for ver2 crates, 0.1 for the others.
        EXPECT_NEAR(crate->defaultPosition().y - crate->selectedPosition().y, crate->ver2 ? 0.2f : 0.1f,
                    1e-4f);
    }
    // These two pin down that the slots above include both kinds, so neither branch of the tilt
    // and height goes untested.
    EXPECT_TRUE(Scene().chest(1)->ver2);
    EXPECT_FALSE(Scene().chest(2)->ver2);
}

TEST_F(SummonSceneTest, OpeningWaitsForTheRingAndZoomsToItsExactEnd) {
    Scene().ShowLootbox(2, false);
    // The order to open comes while the ring is still turning. The scene has to keep it and act on
    // it once the turn is over.
    Scene().OpenChest({Owned(ItemType::w_pistol01)});
    StepFrames(2);
    ASSERT_TRUE(Scene().m_rotating);
    EXPECT_EQ(Scene().chest(2)->currentWeapon(), nullptr) << "nothing opens while the ring turns";
    StepUntil([] { return !Scene().m_rotating; });
    // The held opening starts on the frame after the ring stops, so one more step is needed before
    // the crate has its weapon.
    StepFrames(1);
    EXPECT_NE(Scene().chest(2)->currentWeapon(), nullptr);

    Camera& cam = *Scene().camera;
    // The zoom has not begun yet, so the camera must still have its resting values.
    EXPECT_FLOAT_EQ(cam.fieldOfView, SummonScene::kFieldOfView);
    EXPECT_FLOAT_EQ(cam.farClipPlane, SummonScene::kFarPlane);
    StepSeconds(0.5 + 2.5); // the zoom waits 0.5 s, then is half way through its five seconds
    EXPECT_TRUE(Scene().clearCamera->gameObject()->activeSelf());
    EXPECT_TRUE(Scene().cameraPost->dofEnabled);
    EXPECT_NEAR(cam.rect.height, 0.9f, 0.01f);
    EXPECT_NEAR(cam.rect.y, 0.05f, 0.005f);
    // Half way, each value is the mean of its two ends: the field of view is (37.8 + 22) / 2 =
    // 29.9, and the picture's height, going from 1 to 0.8, is 0.9. The zoom is therefore linear in
    // time.
    EXPECT_NEAR(cam.fieldOfView, (37.8f + 22) / 2, 0.3f);
    EXPECT_NEAR(cam.farClipPlane, (2.3f + 0.6f) / 2, 0.03f);
    EXPECT_NEAR(Scene().cameraPost->dof, 15, 0.3f);
    // The zoom ends 5.5 s after the opening starts and this step goes to about 5.7 s. The end
    // values are compared without the wide tolerance used half way, since the last frame has to
    // land on them and not just close by.
    StepSeconds(2.7);
    EXPECT_FLOAT_EQ(cam.rect.y, 0.1f);
    EXPECT_FLOAT_EQ(cam.rect.height, 0.8f);
    EXPECT_FLOAT_EQ(cam.fieldOfView, 22);
    EXPECT_FLOAT_EQ(cam.farClipPlane, 0.6f);
    EXPECT_FLOAT_EQ(Scene().cameraPost->dof, 30);
    // Lights changed 4.6 s into the opening.
    EXPECT_FALSE(Scene().RoomLight->activeSelf());
    EXPECT_TRUE(Scene().LootboxLight->activeSelf());
    StepSeconds(0.5); // the lid's last move
    EXPECT_NEAR(
        Quaternion::Angle(Scene().chest(2)->lootboxCap->localRotation(), Quaternion::Euler(0, 0, 100)), 0,
        0.01f);
}

TEST_F(SummonSceneTest, RiflesAreFramedByTheRifleCamera) {
    struct Case {
        ItemType type;
        bool rifle;
    };
    for (const Case& c : {Case{ItemType::w_assault01, true}, Case{ItemType::w_sniper01, true},
                          Case{ItemType::w_pistol01, false}, Case{ItemType::w_shotgun02, false}}) {
        // Init puts the scene back on slot 1 for each weapon, so an opening still running from the
        // previous case cannot decide the camera.
        Scene().Init(1);
        Scene().OpenChest({Owned(c.type)});
        StepFrames(1);
        Transform* target = Scene().cameraCtrl->cameraLerp()->target();
        EXPECT_EQ(target, c.rifle ? Scene().openCameraRifle.get() : Scene().openCamera.get())
            << EnumName(c.type);
    }
}

TEST_F(SummonSceneTest, EpicCuePlaysDuringTheOpeningAndOnNextButNotForRare) {
    SummonSceneLootbox& crate = *Scene().chest(1);
    auto cue = AudioClip::Tone("TestEpicCue", 440, 2, 0.1f);
    crate.epicWeapon = cue;
    // A voice is recognised by the extra owner it adds to the shared clip. Another copy of `cue`
    // kept in this test would look like a playing sound, so the threshold has to follow the number
    // of holders.
    auto playing = [&] { return cue.use_count() > 2; }; // the crate, this test, and any voice
    const auto epic = WeaponManager::AddWeapon(WeaponTag::Epic);
    const auto rare = WeaponManager::AddWeapon(WeaponTag::Rare);
    ASSERT_TRUE(epic && rare);
    ASSERT_EQ(epic->rarity, WeaponTag::Epic);

    struct Case {
        std::shared_ptr<Weapon> weapon;
        bool cue;
    };
    for (const Case& c : {Case{rare, false}, Case{epic, true}}) {
        Scene().Init(1);
        // The same weapon is passed twice so that Next has a second one to present, with the
        // rarity unchanged.
        Summon().OpenChest(std::vector<std::shared_ptr<Weapon>>{c.weapon, c.weapon});
        bool heard = false;
        double heardAt = 0, waited = 0;
        while (!PopupShown() && waited < 10) {
            StepFrames(1);
            waited += kFrameDelta;
            // The time is stored before `heard` is set, so it keeps the first frame on which the
            // cue played and later frames do not move it.
            if (!heard && playing()) heardAt = waited;
            heard = heard || playing();
        }
        EXPECT_EQ(heard, c.cue) << EnumName(c.weapon->rarity);
        if (c.cue) {
            EXPECT_GT(heardAt, 3.5) << "the cue comes as the lid flies open";
        }
        StepSeconds(2.5); // the cue has ended
        // The first cue has to be over here, otherwise the check after Next could be met by the
        // old voice.
        ASSERT_FALSE(playing());
        ClosePopup(); // Next: the second weapon of the same rarity
        StepFrames(1);
        EXPECT_EQ(playing(), c.cue);
        StepSeconds(1.1);
        EXPECT_TRUE(PopupShown()) << "the popup follows one second after Next";
        ClosePopup();
        StepSeconds(2);
    }
}

TEST_F(SummonSceneTest, ClosingEndsOnTheResetValuesAndADisabledCrateResets) {
    Scene().OpenChest({Owned(ItemType::w_pistol01)});
    // Six seconds is past the end of the zoom at 5.5 s, so the close starts from the fully opened
    // state.
    StepSeconds(6);
    SummonSceneLootbox& crate = *Scene().chest(1);
    ASSERT_NE(crate.capInside(), nullptr);
    Scene().CloseChest();
    // The weapon goes at once with CloseChest, while the camera, lights and inner parts are
    // checked only after the 1.5 s the close is given.
    EXPECT_EQ(crate.weaponModel(), nullptr);
    StepSeconds(1.5);
    Camera& cam = *Scene().camera;
    EXPECT_FLOAT_EQ(cam.rect.y, 0);
    EXPECT_FLOAT_EQ(cam.rect.height, 1);
    EXPECT_FLOAT_EQ(cam.fieldOfView, SummonScene::kFieldOfView);
    EXPECT_FLOAT_EQ(cam.farClipPlane, SummonScene::kFarPlane);
    EXPECT_FALSE(Scene().cameraPost->dofEnabled);
    EXPECT_FALSE(Scene().clearCamera->gameObject()->activeSelf());
    EXPECT_TRUE(Scene().RoomLight->activeSelf());
    EXPECT_FALSE(Scene().LootboxLight->activeSelf());
    EXPECT_EQ(crate.capInside(), nullptr);
    EXPECT_NEAR(Quaternion::Angle(crate.lootboxCap->localRotation(), Quaternion::identity), 0, 0.01f);
    EXPECT_TRUE(Vector3::Distance(crate.transform()->localPosition(), crate.selectedPosition()) < 1e-4f);

    // A crate switched off mid-opening drops its weapon and inner parts and stands presented, lid shut.
    Scene().OpenChest({Owned(ItemType::w_pistol01)});
    // At 4.5 s the opening is still under way: the lights change at 4.6 s and the zoom ends later
    // still.
    StepSeconds(4.5);
    ASSERT_NE(crate.capInside(), nullptr);
    // No frame is stepped between this and the checks, so the crate has to reset itself during the
    // deactivation and cannot leave it to a later update.
    crate.gameObject()->SetActive(false);
    EXPECT_EQ(crate.weaponModel(), nullptr);
    EXPECT_EQ(crate.capInside(), nullptr);
    EXPECT_EQ(crate.baseInside(), nullptr);
    EXPECT_NEAR(Quaternion::Angle(crate.lootboxCap->localRotation(), Quaternion::identity), 0, 0.01f);
    EXPECT_NEAR(Quaternion::Angle(crate.hand->localRotation(), Quaternion::identity), 0, 0.01f);
    EXPECT_TRUE(Vector3::Distance(crate.transform()->localPosition(), crate.selectedPosition()) < 1e-4f);
    crate.gameObject()->SetActive(true);
}

TEST_F(SummonSceneTest, AWeaponWithoutABattleModelLeavesTheAnchorEmptyAndGoesOn) {
    auto weapon = Owned(ItemType::w_pistol01);
    // The battle model is looked up through the weapon's shardsType, so changing that field is
    // enough to make the lookup find nothing while the weapon stays valid.
    weapon->shardsType = ItemType::credits; // no "Weapon/credits" template
    Scene().OpenChest({weapon});
    StepSeconds(6);
    EXPECT_EQ(Scene().chest(1)->weaponModel(), nullptr);
    EXPECT_EQ(Scene().chest(1)->weaponAnchor->childCount(), 0);
    EXPECT_TRUE(PopupShown()) << "the sequence went on to the weapon's popup";
}

} // namespace
} // namespace Grimward::Testing
