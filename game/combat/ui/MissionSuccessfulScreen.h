#pragma once
#include "game/Prelude.h"

#include "game/missions/MissionResults.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Grimward {

class ItemsListUI;

// The victory panel of the battle screen.
class MissionSuccessfulScreen : public Behaviour {
public:
    Ref<Text> levelName;
    Ref<Text> killsCounter; // optional
    Ref<ItemsListUI> itemsList;
    Ref<Text> progress; // optional

    void Init(const MissionResults& results);
    void Dispose();
};

} // namespace Grimward
