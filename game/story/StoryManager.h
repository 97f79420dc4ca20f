#pragma once
#include "game/Prelude.h"
#include "game/story/Quest.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/json/JSONNode.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Grimward {

class Level;
class StoryEngine;

// The story's front: owns the quest table around the engine, keeps one queued quest, decides which
// quest starts when the hub or a screen asks, and writes the engine's place into the "story" section.
class StoryManager : public Behaviour {
public:
    Ref<StoryEngine> storyEngine;
    // Builds the quest table for the engine. The quests are played on the screens above the story,
    // so the interface side hands this in (Story::Attach); left empty, the table stays empty.
    std::function<std::vector<std::shared_ptr<Quest>>(StoryEngine&)> questTable;
    // The hub plays "Intro" on a first start; tests of the bare hub of a fresh profile switch it off.
    static inline bool playOpening = true;

    void Init();

    std::shared_ptr<Quest> GetCinematicByName(const std::string& name) const;
    bool PlayCinematic(const std::string& cinematicName, std::function<void()> onQuestEnd);
    void QueueCinematic(const std::string& cinematicName);
    void QueueCinematic(const Level& level);
    bool PlayQueue();
    bool ContinueQuest();
    bool ReadyToPlayCinematic() const;

    const std::vector<std::shared_ptr<Quest>>& story() const { return m_story; }
    const std::shared_ptr<Quest>& queuedQuest() const { return m_queue; }
    std::shared_ptr<Quest> currentQuest() const;

    // {"currentSceneName": name, "cinematic": quest, "shot": step - 1}
    JSONNode GetStoryProgressJSON() const;
    void LoadStoryProgressFromJSON(const JSONNode& storyProgressJSON);

    // A saved scene name is used only when it is a plain relative name under "Cinematics/".
    static bool IsSafeSceneName(const std::string& name);

protected:
    void OnDestroy() override;

private:
    void OnLevelCompleted(std::shared_ptr<Level> level);

    std::vector<std::shared_ptr<Quest>> m_story;
    std::shared_ptr<Quest> m_queue;
    // The quest and step the save held, written back as read until the engine moves: a restored
    // step waits to be replayed, and a quest the table lacks is kept for when it is back.
    JSONNode m_restored;
    int m_restoredAt = 0;
    bool m_subscribed = false;
};

} // namespace Grimward
