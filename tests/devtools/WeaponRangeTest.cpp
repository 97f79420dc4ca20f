// The range weapon: magazine and reserve, its ammunition text, and the two presentations.
#include "game/devtools/WeaponController.h"

#include "tests/support/TestEnv.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

#include <gtest/gtest.h>

using namespace Grimward;

class WeaponRangeTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::UnloadAll();
        SceneManager::CreateScene("Range");
        GameObject* go = GameObject::Create("Weapon");
        m_rifle = go->AddComponent<AutomaticRifle>();
        m_weapon = go->AddComponent<WeaponController>();
        m_weapon->weaponVisual = m_rifle;
        m_weapon->aoe = true; // no ray: nothing to hit here
        m_weapon->onAmmoChange.Add([this] { ++m_changes; });
        StepFrames(1);
    }
    WeaponController* m_weapon = nullptr;
    AutomaticRifle* m_rifle = nullptr;
    int m_changes = 0;
};

TEST_F(WeaponRangeTest, MagazineReserveAndReload) {
    struct Case {
        const char* name;
        bool needAmmo, autoreload;
        int magazine, reserve;
        bool fires;
        int magazineAfter, reserveAfter, changes;
    };
    const Case cases[] = {
        {"empty magazine", true, false, 0, 30, false, 0, 30, 0},
        {"one shot", true, false, 7, 30, true, 6, 30, 1},
        {"no ammo needed", false, false, 7, 30, true, 7, 30, 0},
        {"no ammo needed, autoreload fills", false, true, 7, 30, true, 10, 27, 1},
        {"autoreload", true, true, 10, 30, true, 10, 29, 2},
    };
    for (const auto& c : cases) {
        m_weapon->needAmmo = c.needAmmo;
        m_weapon->autoreload = c.autoreload;
        m_weapon->magazineSize = 10;
        m_weapon->magazineAmmo = c.magazine;
        m_weapon->ammo = c.reserve;
        m_rifle->OnAnimationEnd();
        m_changes = 0;
        m_weapon->Attack();
        EXPECT_EQ(!m_rifle->ready(), c.fires) << c.name;
        EXPECT_EQ(m_weapon->magazineAmmo, c.magazineAfter) << c.name;
        EXPECT_EQ(m_weapon->ammo, c.reserveAfter) << c.name;
        EXPECT_EQ(m_changes, c.changes) << c.name;
    }

    m_weapon->magazineAmmo = 3;
    m_weapon->ammo = 0;
    m_changes = 0;
    m_weapon->Reload();
    EXPECT_EQ(m_weapon->magazineAmmo, 3);
    EXPECT_EQ(m_changes, 1) << "raised with nothing moved";

    m_weapon->magazineAmmo = 5;
    m_weapon->ammo = 20;
    m_weapon->autoreload = true;
    EXPECT_EQ(m_weapon->GetAmmoString(), "25");
    m_weapon->autoreload = false;
    m_weapon->magazineAmmo = 7;
    m_weapon->ammo = 30;
    EXPECT_EQ(m_weapon->GetAmmoString(), "7/30");
}

TEST_F(WeaponRangeTest, TheRifleFiresAtMostFiveTimesASecond) {
    m_weapon->needAmmo = false;
    int shots = 0;
    for (int frame = 0; frame < 30; ++frame) {
        if (m_rifle->ready()) ++shots;
        m_weapon->Attack();
        StepFrames(1);
    }
    EXPECT_LE(shots, 5);
    EXPECT_GE(shots, 4);
}

TEST_F(WeaponRangeTest, APresentationWithoutAFireClipFiresOnceThenNever) {
    auto* visual = GameObject::Create("Model")->AddComponent<WeaponVisualBehaviour>();
    StepFrames(1);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "Cant find Fire animation clip!"));
    EXPECT_TRUE(visual->ready());
    visual->Attack();
    StepSeconds(2);
    EXPECT_FALSE(visual->ready());
}
