/*
 * Feeds hand-built situations to AutoRunner::Decide and compares the run, melee, reload, shoot and
 * label values it returns. The helpers build a baseline situation, and a row changes just the
 * fields it is about, so the row's text names the rule that broke. Decide is called statically on
 * plain values, which is why no scene or engine set-up is needed here. The second test looks at
 * the aiming angle alone.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/combat/hero/AutoRunner.h"

using namespace Grimward;

namespace {

using Press = AutoRunner::Press;
// Distance used when there is no enemy: it is larger than any finite weapon or melee range.
constexpr float kInf = std::numeric_limits<float>::infinity();

// A live, standing enemy straight ahead, a weapon of range 10 and melee reach 1.51.
AutoRunner::Situation Enemy(float distance) {
    AutoRunner::Situation s;
    // Fields not set here keep the defaults of Situation, and the rows lean on them: Enemy(8) sets
    // no angle and still expects a shot, so the default angle has to count as on sight.
    s.targetIsEnemy = true;
    s.distance = distance;
    s.weaponRange = 10;
    s.minRange = 0;
    // Distances in the rows are picked around this reach: 1.2 is inside it, 2 and 5 are outside.
    s.meleeRange = 1.51f;
    return s;
}

AutoRunner::Situation PathPoint() {
    AutoRunner::Situation s = Enemy(kInf);
    s.targetIsEnemy = false;
    return s;
}

} // namespace

TEST(AutoRunnerDecision, PerSituation) {
    struct Case {
        const char* what;
        AutoRunner::Situation s;
        bool run, melee, reload;
        Press shoot;
        const char* label;
    };
    // Takes the situation by value, so a row edits its own copy and cannot affect another row.
    auto with = [](AutoRunner::Situation s, auto&& change) {
        change(s);
        return s;
    };
    // With a range of 10, the distance rows go 8 (stand and shoot), 12 (run and shoot) and 14 (run
    // only), so shooting on the move stops somewhere between 12 and 14. At 12, wasRunning alone
    // turns Press into Release.
    const Case cases[] = {
        {"no target: run", PathPoint(), true, false, false, Press::Release, "RUN"},
        {"no target, reloadable: run and reload", with(PathPoint(), [](auto& s) { s.canBeReloaded = true; }),
         true, false, true, Press::Release, "RUN"},
        {"reload only once", with(PathPoint(), [](auto& s) { s.canBeReloaded = s.reloading = true; }), true,
         false, false, Press::Release, "RUN"},
        {"target in range and on sight: shoot", Enemy(8), false, false, false, Press::Press, nullptr},
        {"in range, never reload at an enemy", with(Enemy(8), [](auto& s) { s.canBeReloaded = true; }), false,
         false, false, Press::Press, nullptr},
        {"in range, off sight: unchanged", with(Enemy(8), [](auto& s) { s.angle = 30; }), false, false, false,
         Press::Keep, nullptr},
        {"beyond range: run toward it", Enemy(12), true, false, false, Press::Press, "RUN"},
        {"beyond range, was running: stop shooting", with(Enemy(12), [](auto& s) { s.wasRunning = true; }),
         true, false, false, Press::Release, "RUN"},
        {"far beyond range: no shooting", Enemy(14), true, false, false, Press::Release, "RUN"},
        {"beyond range, stand-still enemy: stay", with(Enemy(12), [](auto& s) { s.enemyStandStill = true; }),
         false, false, false, Press::Release, "NO TARGET"},
        {"closer than minrange, standing, in melee reach: melee",
         with(Enemy(1.2f), [](auto& s) { s.minRange = 3; }), false, true, false, Press::Keep, "MELEE"},
        {"closer than minrange, out of melee reach: close in",
         with(Enemy(2), [](auto& s) { s.minRange = 3; }), true, false, false, Press::Release, "RUN"},
        {"closer than minrange, knocked down: shoot",
         with(Enemy(2), [](auto& s) { s.minRange = 3, s.enemyKnockedDown = true; }), false, false, false,
         Press::Press, nullptr},
        {"empty weapon, enemy out of melee reach: run",
         with(Enemy(5), [](auto& s) { s.completelyOutOfAmmo = true; }), true, false, false, Press::Release,
         "RUN"},
        {"empty weapon, enemy in melee reach: strike",
         with(Enemy(1.2f), [](auto& s) { s.completelyOutOfAmmo = true; }), false, true, false, Press::Keep,
         "MELEE"},
        {"empty weapon at a stand-still enemy still runs",
         with(Enemy(5), [](auto& s) { s.completelyOutOfAmmo = s.enemyStandStill = true; }), true, false,
         false, Press::Release, "RUN"},
    };
    for (const auto& c : cases) {
        const AutoRunner::Decision d = AutoRunner::Decide(c.s);
        EXPECT_EQ(d.run, c.run) << c.what;
        EXPECT_EQ(d.melee, c.melee) << c.what;
        EXPECT_EQ(d.reload, c.reload) << c.what;
        EXPECT_EQ(d.shoot, c.shoot) << c.what;
        // A null label means none. EXPECT_STREQ tells null from an empty string, so both sides map
        // null to "" first.
        EXPECT_STREQ(d.label ? d.label : "", c.label ? c.label : "") << c.what;
    }
}

TEST(AutoRunnerDecision, OnSightNarrowsWithDistance) {
    struct Case {
        float distance, angle;
        bool shoots;
    };
    // The allowed angle lies between 3.4 and 3.6 at distance 10, and between 0.9 and 1.1 at
    // distance 35.
    const Case cases[] = {{10, 3.4f, true}, {10, 3.6f, false}, {35, 0.9f, true}, {35, 1.1f, false}};
    for (const auto& c : cases) {
        AutoRunner::Situation s = Enemy(c.distance);
        // Keeps distance 35 within range. With the baseline range of 10 the shot would be refused
        // for distance and the angle would decide nothing.
        s.weaponRange = 40;
        s.angle = c.angle;
        EXPECT_EQ(AutoRunner::Decide(s).shoot == Press::Press, c.shoots) << c.distance << " " << c.angle;
    }
}
