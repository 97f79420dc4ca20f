#pragma once
#include "game/Prelude.h"

#include "engine/json/JSONNode.h"

#include <string>

namespace Grimward {

// Base of the activities that unlock with campaign progress. Locked activities listen to the
// game-progress event; once unlocked they never lock again.
class MapActivity {
public:
    explicit MapActivity(int unlockedLevel);
    virtual ~MapActivity();
    MapActivity(const MapActivity&) = delete;
    MapActivity& operator=(const MapActivity&) = delete;

    bool locked = true;
    int unlockedLevel;

    virtual std::string mapDescription() const = 0;

    void TryUnlock(int progress);
    void Unlock();

    JSONNode GetObjectJSON() const; // {"locked": bool, ...the subclass's keys when unlocked}
    void LoadObjectFromJSON(const JSONNode& node);

protected:
    virtual void OnUnlock() = 0;
    virtual void LoadFromJSON(const JSONNode& node) = 0;
    virtual void SaveToJSON(JSONNode& node) const = 0;

private:
    void StopListening();

    bool m_listening = false;
};

} // namespace Grimward
