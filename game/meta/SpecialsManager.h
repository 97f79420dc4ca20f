#pragma once
#include "game/Prelude.h"

#include "engine/core/Event.h"
#include "engine/json/JSONNode.h"

#include <memory>
#include <vector>

namespace Grimward {

class Special;
class ZVTimer;

// The three special offers in their fixed order, driven by the game's start, a daily timer and every
// save; saved in the section "specials".
class SpecialsManager {
public:
    std::shared_ptr<ZVTimer> timer;
    std::vector<std::shared_ptr<Special>> specials;

    SpecialsManager();
    ~SpecialsManager();
    SpecialsManager(const SpecialsManager&) = delete;
    SpecialsManager& operator=(const SpecialsManager&) = delete;

    bool notify() const;
    void UpdateSpecials(bool forceNotify);
    void OnGameStarted();
    bool firstSession() const { return m_firstSession; }

    // Runs an unforced update first, so offers may start or end inside a save.
    JSONNode GetObjectJSON();
    void LoadObjectFromJSON(const JSONNode& node);

    template <class T> std::shared_ptr<T> Get() const {
        for (const auto& special : specials)
            if (auto kind = std::dynamic_pointer_cast<T>(special)) return kind;
        return nullptr;
    }

private:
    bool m_firstSession = true;
    EventToken m_startListener = 0;
};

} // namespace Grimward
