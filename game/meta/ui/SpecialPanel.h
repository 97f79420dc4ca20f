#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/TimeSpan.h"

#include <memory>
#include <string>

namespace Grimward {

class Special;

// The panel of one special offer on the specials screen, built each time its tab turns on.
class SpecialPanel : public Behaviour {
public:
    virtual void Init(std::shared_ptr<Special> special) = 0;
    virtual void Init() = 0;
    virtual void Dispose() = 0;

    // Activates and builds, or deactivates and tears down; nothing when already in that state.
    void SetActive(bool state);

    // A day or more: the short time text; less: hours, minutes and seconds as plain numbers (5:3:9).
    static std::string CountdownText(TimeSpan left);
};

} // namespace Grimward
