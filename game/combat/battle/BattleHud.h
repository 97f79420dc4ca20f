#pragma once
#include "game/Prelude.h"

#include <string>

namespace Grimward {

class Hero;
class Map;

// What a battle shows on its heads-up display while it runs. The HUD (combat/ui/Hud) implements it,
// so the battle drives its display without knowing the widgets.
class BattleHud {
public:
    virtual ~BattleHud() = default;

    // Brackets one battle: bound to the hero and the map, shown; then hidden and unbound.
    virtual void Init(Hero* hero, Map* map, bool showControlsTutorial) = 0;
    virtual void Dispose() = 0;
    virtual void ShowControls() = 0;
    virtual void ShowCombatMessage(const std::string& message) = 0;

    // The countdown of a time-limited battle: shown with its limit, then fed the time left.
    virtual void ShowTimeLimit(float limit) = 0;
    virtual void HideTimeLimit() = 0;
    virtual void ShowTimeLeft(float seconds) = 0;
};

} // namespace Grimward
