/*
 * Gives tests a player profile held in static GameState without launching a scene, and a recorder
 * for currency events. The profile and the save flag are renewed for each test, so amounts and
 * save requests do not leak between them.
 */
#pragma once
#include "game/foundation/EventManager.h"
#include "game/app/GameState.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Profile.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace Grimward {

// A fresh player profile published where prices and ranks look for it.
class ProfileFixture : public ::testing::Test {
protected:
    void SetUp() override {
        GameState::profile = std::make_shared<Profile>();
        GameState::profileSaveOnLateUpdateRequired = false;
    }
    void TearDown() override { GameState::profile.reset(); }

    ItemManager& inventory() { return *GameState::profile->inventory; }
};

// Records the typed currency events while alive.
struct CurrencyEvents {
    std::vector<std::pair<ItemType, int>> added, removed;
    EventToken addedToken, removedToken;

    // The handlers capture this, so the recorder must stay at the address where it was built and
    // must not be copied.
    CurrencyEvents() {
        addedToken =
            EventManager::onCurrencyAdded.Add([this](ItemType t, int a) { added.emplace_back(t, a); });
        removedToken =
            EventManager::onCurrencyRemoved.Add([this](ItemType t, int a) { removed.emplace_back(t, a); });
    }
    // The events are static and outlive the recorder, so both handlers have to go with it.
    ~CurrencyEvents() {
        EventManager::onCurrencyAdded.Remove(addedToken);
        EventManager::onCurrencyRemoved.Remove(removedToken);
    }
};

} // namespace Grimward
