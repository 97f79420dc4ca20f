#pragma once
#include "game/Prelude.h"
#include "game/story/Quest.h"

#include "engine/core/Behaviour.h"
#include "engine/json/JSONNode.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Grimward {

class Level;

// The story's front: the quest table, the one queued quest, and which quest runs when the hub asks.
class StoryManager : public Behaviour {
public:
    void Init();
    // Adds a quest to the table (the quest tables register theirs here).
    void AddQuest(std::shared_ptr<Quest> quest);

    std::shared_ptr<Quest> GetCinematicByName(const std::string& name) const;
    bool PlayCinematic(const std::string& cinematicName, std::function<void()> onQuestEnd);
    void QueueCinematic(const std::string& cinematicName);
    void QueueCinematic(const Level& level);
    bool PlayQueue();
    bool ContinueQuest();
    bool ReadyToPlayCinematic() const { return m_queue || m_current; }

    const std::shared_ptr<Quest>& currentQuest() const { return m_current; }
    const std::shared_ptr<Quest>& queuedQuest() const { return m_queue; }

    JSONNode GetStoryProgressJSON() const;
    void LoadStoryProgressFromJSON(const JSONNode& storyProgressJSON);

protected:
    void OnDestroy() override;

private:
    void StartQuest(std::shared_ptr<Quest> quest, std::function<void()> onQuestEnd);
    void EndQuest();
    void OnLevelCompleted(std::shared_ptr<Level> level);

    std::vector<std::shared_ptr<Quest>> m_story;
    std::shared_ptr<Quest> m_queue;
    std::shared_ptr<Quest> m_current;
    std::function<void()> m_onQuestEnd;
    int m_step = 0; // steps of the current quest already run
    bool m_subscribed = false;
};

} // namespace Grimward
