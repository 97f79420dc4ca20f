/*
 * Prepares the static game state that the meta tests share, with SetUp building on EngineTest and
 * TearDown clearing the mailbox and profile before handing back to it. A derived fixture calls
 * this SetUp first and this TearDown last, since its own managers may use the profile.
 */
#pragma once
#include "tests/support/TestEnv.h"

#include "game/foundation/EventManager.h"
#include "game/app/GameState.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Profile.h"
#include "game/foundation/Statistic.h"
#include "game/foundation/TimerUpdater.h"
#include "game/meta/Mail.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace Grimward::Testing {

// A scene with the event bus, the statistics and the timer updater, the wall clock at a known UTC
// instant, a fresh profile and an empty mailbox.
class MetaTest : public EngineTest {
protected:
    static inline const DateTime kStart = DateTime(2026, 3, 10, 12, 0, 0, DateTimeKind::Utc);

    void SetUp() override {
        EngineTest::SetUp();
        Clock::SetFixed(kStart);
        Mail::ResetStatics();
        SceneManager::CreateScene("MetaTest");
        services = GameObject::Create("Services");
        bus = services->AddComponent<EventManager>();
        updater = services->AddComponent<TimerUpdater>();
        services->AddComponent<Statistic>();
        Statistic::instance();
        GameState::profile = std::make_shared<Profile>();
        // Cleared last, so a save request seen in a test comes from the test's own steps.
        GameState::profileSaveOnLateUpdateRequired = false;
    }

    void TearDown() override {
        Mail::ResetStatics();
        GameState::profile.reset();
        EngineTest::TearDown();
    }

    // Days count within the month of kStart, so At(10, 12) is the starting instant.
    static DateTime At(int day, int hour, int minute = 0) {
        return DateTime(2026, 3, day, hour, minute, 0, DateTimeKind::Utc);
    }
    // Looks the profile up on each call, so it is valid only between SetUp and TearDown.
    ItemManager& inventory() { return *GameState::profile->inventory; }
    void Fire(ZVEvent key, int times = 1) {
        for (int i = 0; i < times; ++i) EventManager::TriggerEvent(key);
    }

    GameObject* services = nullptr;
    EventManager* bus = nullptr;
    TimerUpdater* updater = nullptr;
};

} // namespace Grimward::Testing
