/*
 * Gives an activity its one-way unlock: the constructor subscribes TryUnlock() to the progress
 * event, and a matching value or an unlocked save ends in Unlock(), which runs the subclass's
 * set-up, drops the subscription and saves the profile.
 */
#include "game/missions/activities/MapActivity.h"

#include "game/foundation/EventManager.h"
#include "game/app/GameState.h"

namespace Grimward {

MapActivity::MapActivity(int unlockedLevel) : unlockedLevel(unlockedLevel) {
    EventManager::onGameProgressUpdated.Add(this, &MapActivity::TryUnlock);
    m_listening = true;
}

MapActivity::~MapActivity() {
    StopListening();
}

void MapActivity::TryUnlock(int progress) {
    if (progress == unlockedLevel) Unlock();
}

void MapActivity::Unlock() {
    // Unlocking twice (a load at exactly the threshold) must not set the activity up a second time.
    if (!locked) return;
    locked = false;
    OnUnlock();
    StopListening();
    GameState::SaveProfile();
}

void MapActivity::StopListening() {
    if (!m_listening) return;
    EventManager::onGameProgressUpdated.Remove(this, &MapActivity::TryUnlock);
    m_listening = false;
}

JSONNode MapActivity::GetObjectJSON() const {
    JSONNode node = JSONNode::Object();
    node["locked"] = locked;
    if (!locked) SaveToJSON(node);
    return node;
}

void MapActivity::LoadObjectFromJSON(const JSONNode& node) {
    if (node["locked"].AsBool()) return;
    // Set-up comes first, so the subclass has its default state in place before the saved values
    // overwrite it.
    Unlock();
    LoadFromJSON(node);
}

} // namespace Grimward
