#pragma once
#include "FoundationFixture.h"
#include "tests/support/TestEnv.h"

#include "game/foundation/EventManager.h"
#include "game/foundation/TimerUpdater.h"

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace Grimward {

// The shared engine fixture plus a scene carrying the event bus and the timer updater, the wall clock
// at a known UTC instant with local time two hours ahead, and a fresh profile.
class SceneFixture : public EngineTest {
protected:
    static inline const DateTime kStart = DateTime(2026, 3, 10, 12, 0, 0, DateTimeKind::Utc);

    void SetUp() override {
        EngineTest::SetUp();
        Clock::SetFixed(kStart);
        Clock::SetLocalOffset(TimeSpan::FromHours(2));
        SceneManager::CreateScene("FoundationTest");
        services = GameObject::Create("Services");
        bus = services->AddComponent<EventManager>();
        updater = services->AddComponent<TimerUpdater>();
        GameState::profile = std::make_shared<Profile>();
        GameState::profileSaveOnLateUpdateRequired = false;
    }

    void TearDown() override {
        GameState::profile.reset();
        EngineTest::TearDown();
    }

    ItemManager& inventory() { return *GameState::profile->inventory; }

    GameObject* services = nullptr;
    EventManager* bus = nullptr;
    TimerUpdater* updater = nullptr;
};

} // namespace Grimward
