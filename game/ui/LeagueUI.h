#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <string>

namespace Grimward {

// Vestigial: kept from the design; nothing in the game reaches it.
// "You beat n% of players!", from the campaign progress, each time it is shown.
class LeagueUI : public Behaviour {
public:
    Ref<Text> playersBeated;

    // The percentile in the form 00.0 (at least two integer digits and one decimal).
    static std::string PercentileText(float userProgress);

protected:
    void OnEnable() override;
};

} // namespace Grimward
