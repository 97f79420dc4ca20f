#pragma once
#include "game/Prelude.h"

#include <string>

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

    // The panel's title: a hive room is named after the run it belongs to (a tower floor, an event
    // tier, a campaign level), any other battle by its level's name; upper-cased.
    static std::string Title(const std::string& levelUid, const std::string& levelName,
                             const std::string& runName);
};

} // namespace Grimward
