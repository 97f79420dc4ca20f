/*
 * Declares a popup that announces the player's level when Show is called.
 */
#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Grimward {

class PlayerLevelUpPopup : public Behaviour {
public:
    Ref<Text> levelLabel;
    void Show();
};

} // namespace Grimward
