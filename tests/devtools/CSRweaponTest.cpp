// The kit's weapon half: magazine and fire rate, the active reload, the reload bar, the ammunition
// label and the grenade button.
#include "game/devtools/CSRweapon.h"
#include "game/combat/battle/Damageable.h"
#include "game/devtools/CSRReloadSliderUI.h"
#include "game/devtools/CSRcurrentWeaponUI.h"
#include "game/devtools/CSRgrenadeButton.h"
#include "game/devtools/CSRweaponAmmo.h"
#include "game/devtools/CSRweaponDamager.h"
#include "game/devtools/CSRweaponReloader.h"

#include "tests/support/TestEnv.h"

#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

using namespace Grimward;

namespace {

// Drives CSRweapon together with its magazine, reloader, sight, label, reload bar and grenade
// button in a small scene built by hand. Attack spends a round and deals the damage, and the shot
// that empties the magazine starts a reload, timed by the reloader or instant without one. A
// second Reload call while the reloader runs is the player's extra press, judged by
// reloadProgress. The screen elements follow the weapon through events, so the tests can read them
// right after a call. Frames have to be stepped between shots, because a weapon fires at most once
// a frame.
class Recorder : public Damageable {
public:
    int hits = 0;
    void TakeDamage(Damage) override { ++hits; }
};

// Counts how often an event fired. The handlers hold it by reference, so it has to stay alive as
// long as the event can still be raised.
struct Counter {
    int count = 0;
    void Hit() { ++count; }
};

// Plain pointers to components that the scene owns. They are no longer usable after UnloadAll, so
// the looping tests build a new Kit for each case. ammo and reloader stay null when the weapon was
// made without that part.
struct Kit {
    CSRweapon* weapon = nullptr;
    CSRweaponAmmo* ammo = nullptr;
    CSRweaponReloader* reloader = nullptr;
};

} // namespace

class CSRweaponTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::UnloadAll();
        SceneManager::CreateScene("Kit");
    }

    // A weapon built as a scene would build it: values set before the components wake.
    // magazine 0: no ammunition; reloadTime 0: no reloader.
    static Kit MakeWeapon(int magazine, int maximum, float reloadTime, float rateOfFire = 0) {
        Kit kit;
        {
            // The inner block closes the scope before Init is called. Moving Init inside would run
            // it on components that have not woken yet.
            BuildScope scope;
            GameObject* go = GameObject::Create("Weapon");
            kit.weapon = go->AddComponent<CSRweapon>();
            // Despite its name this is the pause between shots in seconds: 0.5 gives a shot every
            // half second, and 0 leaves just the limit of one shot a frame.
            kit.weapon->rateOfFire = rateOfFire;
            auto* damager = go->AddComponent<CSRweaponDamager>();
            damager->damage = Damage(10);
            if (magazine > 0) {
                kit.ammo = go->AddComponent<CSRweaponAmmo>();
                kit.ammo->magazineSize = magazine;
                // The maximum includes the magazine: 10 and 40 leave 30 rounds in reserve.
                kit.ammo->maximumAmmo = maximum;
            }
            if (reloadTime > 0) {
                kit.reloader = go->AddComponent<CSRweaponReloader>();
                kit.reloader->reloadTime = reloadTime;
            }
        }
        kit.weapon->Init();
        StepFrames(1);
        return kit;
    }

    // Stands on the z axis, straight in the line of fire of a weapon left at the origin without
    // rotation.
    static Recorder* TargetAhead(float z = 10) {
        GameObject* go = GameObject::Create("Target");
        go->transform()->SetPosition(Vector3(0, 0, z));
        go->AddComponent<BoxCollider>();
        return go->AddComponent<Recorder>();
    }

    // Frames until the running reload has reached this share (the press lands between frames).
    static void StepToProgress(const CSRweaponReloader* r, float progress) {
        // Also stops when the reload ends first, and after 300 frames at the latest, so a stuck
        // reload cannot hang the test.
        for (int i = 0; i < 300 && r->reloading() && r->reloadProgress < progress; ++i) StepFrames(1);
    }
};

TEST_F(CSRweaponTest, MagazineReserveAndFireRate) {
    Kit kit = MakeWeapon(10, 40, 2);
    EXPECT_EQ(kit.weapon->ammo(), 10);
    EXPECT_EQ(kit.ammo->inventoryAmmo(), 30);
    EXPECT_EQ(kit.weapon->overallAmmo(), 40);
    EXPECT_TRUE(kit.weapon->reloadable());

    auto* ui = GameObject::Create("Label")->AddComponent<CSRcurrentWeaponUI>();
    ui->ammoCount = ui->gameObject()->AddComponent<Text>();
    ui->SetWeapon(kit.weapon);
    Recorder* target = TargetAhead();
    StepFrames(1);

    kit.weapon->Attack();
    // The label shows magazine and reserve together: 9 + 30.
    EXPECT_EQ(ui->ammoCount->text, "39");
    EXPECT_EQ(target->hits, 1);
    kit.weapon->Attack();
    EXPECT_EQ(kit.weapon->ammo(), 9) << "one shot a frame at most, even with no cooldown";
    // One shot has counted so far. Eight more take the magazine from 9 to 1, which must not start
    // a reload yet.
    for (int i = 0; i < 8; ++i) {
        StepFrames(1);
        kit.weapon->Attack();
    }
    EXPECT_EQ(kit.weapon->ammo(), 1);
    EXPECT_FALSE(kit.ammo->reloading);
    StepFrames(1);
    kit.weapon->Attack();
    EXPECT_EQ(kit.weapon->ammo(), 0);
    EXPECT_TRUE(kit.ammo->reloading) << "the tenth shot starts the reload";
    EXPECT_TRUE(kit.reloader->reloading());
    StepFrames(1);
    kit.weapon->Attack();
    EXPECT_EQ(target->hits, 10) << "no shot while reloading";
    // Two seconds of reload with a tenth to spare. Ten rounds move from the reserve, 30 to 20, so
    // the total on the label is still 30.
    StepSeconds(2.1);
    EXPECT_FALSE(kit.ammo->reloading);
    EXPECT_EQ(kit.weapon->ammo(), 10);
    EXPECT_EQ(kit.ammo->inventoryAmmo(), 20);
    EXPECT_EQ(ui->ammoCount->text, "30");

    // A full magazine reloads nothing.
    kit.weapon->Reload();
    EXPECT_FALSE(kit.ammo->reloading);
    EXPECT_FALSE(kit.reloader->reloading());
}

TEST_F(CSRweaponTest, TheCooldownPacesTheShots) {
    struct Case {
        int magazine;
        const char* what;
    };
    for (const Case c : {Case{0, "no ammunition"}, Case{100, "magazine"}}) {
        SceneManager::UnloadAll();
        SceneManager::CreateScene("Kit");
        // A magazine of 0 leaves out the ammunition part, so the 200 goes unused and the weapon
        // fires without limit, reporting 0 for both counts. The magazine of 100 is large enough
        // that no reload gets in the way of the pacing.
        Kit kit = MakeWeapon(c.magazine, 200, 0, 0.5f);
        Recorder* target = TargetAhead();
        StepFrames(1);
        // Held for three seconds: a shot every half second.
        for (int f = 0; f < 90; ++f) {
            kit.weapon->Attack();
            StepFrames(1);
        }
        // The shots fall on frames 0, 15, 30, 45, 60 and 75. A seventh would need frame 90, which
        // the loop does not reach.
        EXPECT_EQ(target->hits, 6) << c.what;
        if (c.magazine == 0) {
            EXPECT_EQ(kit.weapon->ammo(), 0);
            EXPECT_EQ(kit.weapon->overallAmmo(), 0);
        } else {
            EXPECT_EQ(kit.weapon->overallAmmo(), 194);
        }
    }
}

TEST_F(CSRweaponTest, ReloadWithoutReloaderIsInstantAndAnEmptyReserveRefillsNothing) {
    // Three rounds in the magazine, two in reserve and no reloader.
    Kit kit = MakeWeapon(3, 5, 0);
    int updates = 0;
    kit.weapon->onAmmoUpdate.Add([&](int, int) { ++updates; });
    for (int i = 0; i < 3; ++i) {
        kit.weapon->Attack();
        StepFrames(1);
    }
    // The magazine has room for three but the reserve holds two, so the refill stops at 2 and
    // leaves the reserve at 0.
    EXPECT_EQ(kit.weapon->ammo(), 2) << "the third shot refilled from the reserve at once";
    EXPECT_EQ(kit.ammo->inventoryAmmo(), 0);
    EXPECT_FALSE(kit.ammo->reloading);
    kit.weapon->Attack();
    StepFrames(1);
    kit.weapon->Attack();
    EXPECT_EQ(kit.weapon->ammo(), 0);
    // Read after the last shot, which can raise updates of its own, so the difference below
    // belongs to the Reload call alone.
    const int before = updates;
    kit.weapon->Reload();
    EXPECT_FALSE(kit.ammo->reloading);
    EXPECT_EQ(updates, before + 1) << "the unchanged counts are reported";
    StepFrames(1);
    // With magazine and reserve both empty a further shot must not take the count below 0.
    kit.weapon->Attack();
    EXPECT_EQ(kit.weapon->ammo(), 0);
}

TEST_F(CSRweaponTest, TheSecondPressIsJudgedByTheProgress) {
    struct Case {
        float progress;
        enum { Failed, Perfect, Fast } outcome;
    };
    // The rows sit on the edges of the bands: 0.4 itself still fails while 0.41 is perfect, 0.5 is
    // already fast, and 0.65 fails again. A press can therefore be too late as well as too early.
    const Case cases[] = {
        {0.25f, Case::Failed},  {0.4f, Case::Failed},  {0.41f, Case::Perfect},
        {0.45f, Case::Perfect}, {0.5f, Case::Fast},    {0.55f, Case::Fast},
        {0.649f, Case::Fast},   {0.65f, Case::Failed}, {0.9f, Case::Failed},
    };
    for (const Case& c : cases) {
        SceneManager::UnloadAll();
        SceneManager::CreateScene("Kit");
        Kit kit = MakeWeapon(10, 40, 2);
        Counter perfect, failed, ended;
        kit.reloader->onPerfectReload.Add([&] { perfect.Hit(); });
        kit.reloader->onReloadFailed.Add([&] { failed.Hit(); });
        kit.reloader->onReloadingEnd.Add([&] { ended.Hit(); });
        // A full magazine would refuse the reload, so one round has to go first.
        kit.weapon->Attack();
        kit.weapon->Reload();
        ASSERT_TRUE(kit.reloader->reloading());
        StepFrames(3);
        // Kept from before the press, because a fast press moves the end time and a failed one
        // must leave it alone.
        const float end = kit.reloader->reloadEndTime;
        // No frame runs between this write and the press. A step would work the progress out again
        // from the clock and the case would test another value.
        kit.reloader->reloadProgress = c.progress; // as the last frame left it
        kit.weapon->Reload();
        // The flag marks the extra press as used. A perfect press finishes the reload inside the
        // same call, which clears the flag again, so that case is let through here and checked
        // below.
        EXPECT_TRUE(kit.reloader->secondReload || c.outcome == Case::Perfect) << c.progress;
        switch (c.outcome) {
        case Case::Perfect:
            EXPECT_EQ(perfect.count, 1) << c.progress;
            EXPECT_EQ(ended.count, 1) << c.progress << ": done in the same frame";
            EXPECT_FALSE(kit.reloader->reloading()) << c.progress;
            EXPECT_FALSE(kit.reloader->secondReload) << c.progress;
            EXPECT_FALSE(kit.ammo->reloading) << c.progress;
            EXPECT_EQ(kit.weapon->ammo(), 10) << c.progress;
            break;
        case Case::Fast:
            // A fast press raises no event. It brings the end of this two-second reload half a
            // second nearer, and the reload goes on running.
            EXPECT_FLOAT_EQ(kit.reloader->reloadEndTime, end - 0.5f) << c.progress;
            EXPECT_EQ(perfect.count + failed.count + ended.count, 0) << c.progress;
            break;
        case Case::Failed:
            // A failed press costs no time: the reload keeps its end time and runs to it as if
            // untouched.
            EXPECT_FLOAT_EQ(kit.reloader->reloadEndTime, end) << c.progress;
            EXPECT_EQ(failed.count, 1) << c.progress;
            EXPECT_EQ(perfect.count + ended.count, 0) << c.progress;
            EXPECT_TRUE(kit.reloader->reloading()) << c.progress;
            break;
        }
        // One extra press per reload: a further one changes nothing.
        kit.reloader->reloadProgress = 0.45f;
        kit.weapon->Reload();
        EXPECT_EQ(perfect.count, c.outcome == Case::Perfect ? 1 : 0) << c.progress;
        EXPECT_EQ(failed.count, c.outcome == Case::Failed ? 1 : 0) << c.progress;
    }
}

TEST_F(CSRweaponTest, ActiveReloadTimings) {
    struct Case {
        float press; // progress at the press; 0 for none
        float ends;  // seconds after the reload began
        bool perfect;
    };
    // A two-second reload: untouched, pressed at 0.9 s, pressed at 1.1 s, pressed too early at 0.5 s.
    const Case cases[] = {{0, 2, false}, {0.45f, 0.9f, true}, {0.55f, 1.5f, false}, {0.25f, 2, false}};
    for (const Case& c : cases) {
        SceneManager::UnloadAll();
        SceneManager::CreateScene("Kit");
        Kit kit = MakeWeapon(10, 40, 2);
        int perfect = 0;
        kit.reloader->onPerfectReload.Add([&] { ++perfect; });
        kit.weapon->Attack();
        // Taken in the same frame as the Reload call, so the measured time starts with the reload.
        const float start = Time::time;
        kit.weapon->Reload();
        if (c.press > 0) {
            // Stepping can overshoot by up to one frame, about 0.017 of a two-second reload. From
            // 0.45 that is at most 0.467, still perfect, and from 0.55 at most 0.567, still fast.
            StepToProgress(kit.reloader, c.press);
            kit.weapon->Reload();
            if (c.press < 0.4f) {
                // The failed press has used up the extra one, so waiting for the perfect band and
                // pressing there must not shorten the two seconds.
                StepToProgress(kit.reloader, 0.45f);
                kit.weapon->Reload(); // the third press is ignored
            }
        }
        // The frame's clock is the time the reload is seen done.
        float done = Time::time;
        for (int i = 0; i < 120 && kit.reloader->reloading(); ++i) {
            StepFrames(1);
            done = Time::time;
        }
        EXPECT_FALSE(kit.reloader->reloading()) << c.press;
        // Presses and endings fall on whole frames, so a frame and a half of slack is allowed.
        EXPECT_NEAR(done - start, c.ends, 1.5 * kFrameDelta) << c.press;
        EXPECT_EQ(perfect, c.perfect ? 1 : 0) << c.press;
        EXPECT_EQ(kit.weapon->ammo(), 10) << c.press;
    }
}

TEST_F(CSRweaponTest, PuttingTheWeaponDownCancelsTheReloadAndItFiresAgainWhenDrawn) {
    Kit kit = MakeWeapon(10, 40, 2);
    int cancels = 0;
    kit.reloader->onReloadingCancel.Add([&] { ++cancels; });
    for (int i = 0; i < 4; ++i) {
        kit.weapon->Attack();
        StepFrames(1);
    }
    kit.weapon->Reload();
    StepFrames(5);
    ASSERT_TRUE(kit.ammo->reloading);
    // Putting the weapon down has to reach both parts: the reloader stops and the magazine drops
    // its reloading flag. No rounds move, so the count stays at the 6 left by four shots.
    kit.weapon->PutDown();
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(kit.reloader->reloading());
    EXPECT_FALSE(kit.ammo->reloading) << "a cancelled reload no longer blocks the magazine";
    EXPECT_EQ(kit.weapon->ammo(), 6);

    StepFrames(2);
    kit.weapon->Draw();
    StepFrames(1);
    kit.weapon->Attack();
    EXPECT_EQ(kit.weapon->ammo(), 5) << "fires with the rounds it kept";
    kit.weapon->Reload();
    EXPECT_TRUE(kit.reloader->reloading()) << "and reloads again";
    StepSeconds(2.1);
    EXPECT_EQ(kit.weapon->ammo(), 10);
    // The five missing rounds came from the 30 in reserve. The cancelled reload took none.
    EXPECT_EQ(kit.ammo->inventoryAmmo(), 25);

    // Put down with an empty magazine: drawing it again starts a fresh reload.
    for (int i = 0; i < 10; ++i) {
        // The tenth shot starts a reload by itself, so the weapon is put down in the middle of it.
        kit.weapon->Attack();
        StepFrames(1);
    }
    ASSERT_TRUE(kit.reloader->reloading());
    kit.weapon->PutDown();
    EXPECT_EQ(cancels, 2);
    // Nothing calls Reload here: Draw starts it because the magazine is empty. With rounds left,
    // as in the first half of this test, a drawn weapon is ready to fire.
    kit.weapon->Draw();
    EXPECT_TRUE(kit.reloader->reloading());
    EXPECT_TRUE(kit.ammo->reloading);
    StepSeconds(2.1);
    EXPECT_EQ(kit.weapon->ammo(), 10);
    // One full magazine out of the reserve, 25 - 10. Neither cancelled reload was charged.
    EXPECT_EQ(kit.ammo->inventoryAmmo(), 15);
}

TEST_F(CSRweaponTest, ShotsSpreadTheSightAndItCloses) {
    // No ammunition, reloader or cooldown, so shots can follow frame by frame without anything
    // interrupting them.
    Kit kit = MakeWeapon(0, 0, 0);
    GameObject* sightGo = GameObject::Create("Sight");
    auto* sight = sightGo->AddComponent<CSRweaponCrosshairUI>();
    sight->rt = sightGo->AddComponent<RectTransform>();
    // The sight and its size are set before Draw, which puts the size on the sight.
    kit.weapon->crosshair = sight;
    kit.weapon->crosshairSize = 1.2f;
    kit.weapon->Draw();
    EXPECT_FLOAT_EQ(sight->scale, 1.2f);

    kit.weapon->Attack();
    // One shot takes 0.1 from the full accuracy of 1.
    EXPECT_FLOAT_EQ(kit.weapon->accuracy, 0.9f);
    StepFrames(1);
    // The sight's scale is its resting size divided by the accuracy; 1.2 / 0.9 would be about
    // 1.33. Both values are read after the same frame, because accuracy recovers with time.
    EXPECT_NEAR(sight->scale, 1.2f / kit.weapon->accuracy, 1e-5f);
    EXPECT_GT(sight->scale, 1.2f);
    StepSeconds(0.25);
    EXPECT_FLOAT_EQ(kit.weapon->accuracy, 1);
    EXPECT_FLOAT_EQ(sight->scale, 1.2f);

    // Shots in consecutive frames cost more accuracy than the time between them gives back, so it
    // sinks towards its floor of 0.5. There the sight would stand at 1.2 / 0.5 = 2.4.
    for (int i = 0; i < 20; ++i) {
        kit.weapon->Attack();
        StepFrames(1);
        EXPECT_GE(kit.weapon->accuracy, 0.5f);
    }
    EXPECT_LT(kit.weapon->accuracy, 0.6f);
}

TEST_F(CSRweaponTest, TheLabelFollowsOnlyTheWeaponInHand) {
    Kit rifle = MakeWeapon(30, 90, 2);
    Kit pistol = MakeWeapon(12, 36, 1);
    auto* ui = GameObject::Create("Label")->AddComponent<CSRcurrentWeaponUI>();
    ui->ammoCount = ui->gameObject()->AddComponent<Text>();

    ui->SetWeapon(rifle.weapon);
    ui->SetWeapon(rifle.weapon);
    EXPECT_EQ(rifle.weapon->onAmmoUpdate.Count(), 1u) << "never subscribed twice";
    rifle.weapon->Attack();
    EXPECT_EQ(ui->ammoCount->text, "89");

    ui->SetWeapon(pistol.weapon);
    EXPECT_EQ(ui->weapon.get(), pistol.weapon);
    // The switch must take the handler off the rifle, or two weapons would write to the same
    // label.
    EXPECT_EQ(rifle.weapon->onAmmoUpdate.Count(), 0u);
    StepFrames(1);
    rifle.weapon->Attack();
    // The switch does not rewrite the text either: it stays at 89, though the pistol holds 36
    // rounds, until the pistol reports a shot.
    EXPECT_EQ(ui->ammoCount->text, "89") << "the rifle no longer writes the label";
    pistol.weapon->Attack();
    EXPECT_EQ(ui->ammoCount->text, "35");

    ui->SetWeapon(nullptr);
    EXPECT_EQ(ui->weapon.get(), pistol.weapon) << "no weapon keeps the one in hand";
    ui->SetWeapon(rifle.weapon);
    StepFrames(1);
    rifle.weapon->Attack();
    // The rifle's 90 less three shots, counting the one fired while the label followed the pistol.
    EXPECT_EQ(ui->ammoCount->text, "87");
}

TEST_F(CSRweaponTest, TheReloadBarShowsTheReloadAndItsPresses) {
    Kit rifle = MakeWeapon(10, 40, 2);
    Kit knife = MakeWeapon(0, 0, 0);
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* barGo = GameObject::Create("ReloadBar", canvas->transform());
    barGo->AddComponent<RectTransform>();
    auto* bar = barGo->AddComponent<CSRReloadSliderUI>();
    bar->slider = barGo->AddComponent<Slider>();
    bar->fastReload = GameObject::Create("Perfect", barGo->transform())->AddComponent<Image>();
    bar->reloadFailed = GameObject::Create("Failed", barGo->transform())->AddComponent<Image>();
    // The list holds a weapon without a reloader and a null entry, and Init has to pass over both.
    bar->Init({rifle.weapon, knife.weapon, nullptr});
    // The bar is inactive from here on, yet the start of a reload has to bring it up, so the event
    // must reach it while it is hidden.
    barGo->SetActive(false);
    // Looks at the marker's own flag and not at its parent's. After a perfect reload the marker
    // therefore still counts as shown although the bar around it is already hidden.
    auto shown = [](const Ref<Image>& i) { return i->gameObject()->activeSelf(); };

    rifle.weapon->Attack();
    rifle.weapon->Reload();
    EXPECT_TRUE(barGo->activeSelf());
    EXPECT_NEAR(bar->slider->value(), 0, 1e-6f);
    EXPECT_FALSE(shown(bar->fastReload));
    EXPECT_FALSE(shown(bar->reloadFailed));
    // Six frames are 0.2 s, a tenth of the two-second reload, so the press below comes well before
    // the perfect band opens after 0.4.
    StepFrames(6);
    EXPECT_NEAR(bar->slider->value(), rifle.reloader->reloadProgress, 1e-6f);
    EXPECT_GT(bar->slider->value(), 0);
    rifle.weapon->Reload(); // too early
    EXPECT_TRUE(shown(bar->reloadFailed));
    EXPECT_FALSE(shown(bar->fastReload));
    StepSeconds(2.1);
    EXPECT_FALSE(barGo->activeSelf()) << "hidden when the reload ends";

    rifle.weapon->Attack();
    rifle.weapon->Reload();
    EXPECT_FALSE(shown(bar->reloadFailed)) << "each reload starts clean";
    // Just inside the perfect band, and one frame of overshoot still leaves the press below 0.5.
    StepToProgress(rifle.reloader, 0.42f);
    rifle.weapon->Reload();
    EXPECT_TRUE(shown(bar->fastReload));
    EXPECT_FALSE(barGo->activeSelf()) << "a perfect reload ends at once";

    StepFrames(1);
    rifle.weapon->Attack();
    rifle.weapon->Reload();
    EXPECT_TRUE(barGo->activeSelf());
    rifle.weapon->PutDown();
    EXPECT_FALSE(barGo->activeSelf()) << "hidden when the reload is cancelled";

    rifle.weapon->Draw();
    StepFrames(1);
    // Dispose takes off the bar's handlers and no others. The one left on the cancel event belongs
    // to the magazine, which needs it to clear its reloading flag when the weapon is put down.
    bar->Dispose();
    EXPECT_EQ(rifle.reloader->onReloadingStart.Count(), 0u);
    EXPECT_EQ(rifle.reloader->onReloadingCancel.Count(), 1u) << "the magazine's own stays";
    rifle.weapon->Attack();
    rifle.weapon->Reload();
    EXPECT_FALSE(barGo->activeSelf()) << "no longer follows the weapon";
}

TEST_F(CSRweaponTest, TheGrenadeButtonThrowsOnItsCooldownAndCountsTheGrenades) {
    auto grenade = std::make_shared<Prefab>("Test/KitGrenade", [] {
        GameObject* go = GameObject::Create("Grenade");
        // Half a second of life is shorter than the one-second cooldown, so a grenade is gone
        // before the next throw is allowed.
        go->AddComponent<CSRprojectile>()->lifeSpan = 0.5f;
        return go;
    });
    Kit kit;
    {
        // Built in the same order as in MakeWeapon, with the values set inside the scope and Init
        // after it, but with a launcher beside the damager so that a shot sends out a projectile.
        BuildScope scope;
        GameObject* go = GameObject::Create("Grenades");
        kit.weapon = go->AddComponent<CSRweapon>();
        kit.weapon->rateOfFire = 1;
        auto* damager = go->AddComponent<CSRweaponDamager>();
        damager->damageType = CSRweaponDamager::DamageType::Area;
        damager->range = 3;
        damager->damage = Damage(50);
        go->AddComponent<CSRprojectileLauncher>()->projectile = grenade;
        kit.ammo = go->AddComponent<CSRweaponAmmo>();
        // Three grenades in the magazine and one in reserve. There is no reloader, so the refill
        // comes at once.
        kit.ammo->magazineSize = 3;
        kit.ammo->maximumAmmo = 4;
    }
    kit.weapon->Init();

    GameObject* buttonGo = GameObject::Create("GrenadeButton");
    buttonGo->AddComponent<RectTransform>();
    buttonGo->AddComponent<Image>();
    auto* button = buttonGo->AddComponent<Button>();
    auto* grenades = buttonGo->AddComponent<CSRgrenadeButton>();
    // The slots get their objects before Init, which shows as many of them as there are grenades
    // in the magazine.
    for (auto& s : grenades->slots) s = GameObject::Create("Slot", buttonGo->transform());
    grenades->Init(kit.weapon);
    StepFrames(1);
    // Counts the slots that are shown. They stand for the magazine and not for the total: after
    // the first throw two are shown while three grenades are left.
    auto markers = [&] {
        int n = 0;
        for (const auto& s : grenades->slots) n += s->activeSelf() ? 1 : 0;
        return n;
    };
    auto flying = [] { return Object::FindObjectsOfType<CSRprojectile>().size(); };
    EXPECT_EQ(markers(), 3);

    button->onClick.Invoke();
    EXPECT_EQ(markers(), 2);
    EXPECT_EQ(flying(), 1u);
    StepFrames(1);
    button->onClick.Invoke();
    EXPECT_EQ(markers(), 2) << "cooling down";
    EXPECT_EQ(flying(), 1u);
    // With the frame stepped above this makes about 0.93 s, just short of the one-second cooldown.
    // The 0.15 s further down brings it to about 1.08 s.
    StepSeconds(0.9);
    button->onClick.Invoke();
    EXPECT_EQ(markers(), 2) << "still cooling down";
    StepSeconds(0.15);
    button->onClick.Invoke();
    EXPECT_EQ(markers(), 1);
    StepSeconds(1.05);
    // This throw empties the magazine and the one grenade in reserve moves up at once, so the
    // count is 1 before and after it.
    button->onClick.Invoke();
    EXPECT_EQ(markers(), 1) << "the last one refilled the magazine from the reserve";
    StepSeconds(1.05);
    button->onClick.Invoke();
    EXPECT_EQ(markers(), 0);
    StepSeconds(1.05);
    // The cooldown is over, but magazine and reserve are both empty, so the press changes nothing.
    button->onClick.Invoke();
    EXPECT_EQ(markers(), 0) << "none left";

    grenades->Init(nullptr);
    EXPECT_FALSE(buttonGo->activeSelf()) << "no grenade weapon, no button";
}
