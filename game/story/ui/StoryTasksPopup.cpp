/*
 * Fills a list with one entry per offered quest and empties it again. Init switches the popup on
 * and has entryFactory build the entries beside the hidden template, recording them in content;
 * Dispose destroys what content holds. Init only adds, so Dispose has to come between two Inits,
 * or the old entries stay in the list.
 */
#include "game/story/ui/StoryTasksPopup.h"
#include "game/missions/ui/GlobalMapScreen.h"
#include "game/story/ui/StoryFragmentUI.h"
#include "game/ui/ScreenBase.h"
#include "game/app/UI.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Grimward {

void StoryTasksPopup::Start() {
    if (!OpenMissions) return;
    OpenMissions->onClick.Add([] {
        // The cast gives null for a null UI::Map too, so a missing map and one of another type
        // both end in the warning.
        if (auto* map = dynamic_cast<GlobalMapScreen*>(UI::Map.get()))
            map->Show();
        else
            Debug::LogWarning("Story tasks: the world map UI.Map is not in the game");
    });
}

void StoryTasksPopup::Init(const std::vector<std::shared_ptr<Quest>>& availableQuests) {
    gameObject()->SetActive(true);
    if (taskProto) taskProto->gameObject()->SetActive(false);
    for (const auto& quest : availableQuests) {
        if (!taskProto || !entryFactory) break;
        StoryFragmentUI* entry = entryFactory(taskProto->transform()->parent());
        if (!entry) continue;
        entry->gameObject()->SetActive(true);
        // The handler keeps this, so the popup must outlive its entries.
        entry->Init(quest, [this](std::shared_ptr<Quest> q) { OnStoryQuestSelected(std::move(q)); });
        content.push_back(entry);
    }
    // Goes by the entries built, not the quests offered: a missing template or factory also brings
    // up the notice.
    if (noQuests) noQuests->gameObject()->SetActive(content.empty());
    if (DailyTasksLabel) DailyTasksLabel->SetActive(false);
    for (const auto& placeholder : DailyTasksPlaceholders)
        if (placeholder) placeholder->SetActive(false);
    if (scrollRect) scrollRect->SetVerticalNormalizedPosition(1);
}

void StoryTasksPopup::OnStoryQuestSelected(std::shared_ptr<Quest> /*quest*/) {}

void StoryTasksPopup::Dispose() {
    if (dogTagsRequired) dogTagsRequired->SetActive(false);
    gameObject()->SetActive(false);
    for (const auto& entry : content)
        if (entry) Object::Destroy(entry->gameObject());
    content.clear();
}

} // namespace Grimward
