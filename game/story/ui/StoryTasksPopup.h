#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <functional>
#include <memory>
#include <vector>

namespace Grimward {

class Quest;
class StoryFragmentUI;

// A list of the story quests on offer, one entry per quest, with a way out to the world map.
class StoryTasksPopup : public Behaviour {
public:
    Ref<StoryFragmentUI> taskProto;
    Ref<Text> noQuests;
    Ref<ScrollRect> scrollRect;
    Ref<GameObject> DailyTasksLabel;
    std::vector<Ref<GameObject>> DailyTasksPlaceholders;
    Ref<GameObject> dogTagsRequired;
    Ref<Button> OpenMissions;
    std::vector<Ref<StoryFragmentUI>> content;
    // Builds one entry like the template under the given parent (the engine copies no live objects).
    std::function<StoryFragmentUI*(Transform* parent)> entryFactory;

    void Init(const std::vector<std::shared_ptr<Quest>>& availableQuests);
    void OnStoryQuestSelected(std::shared_ptr<Quest> quest);
    void Dispose();

protected:
    void Start() override;
};

} // namespace Grimward
