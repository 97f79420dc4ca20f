#include "game/story/StoryManager.h"
#include "game/foundation/EventManager.h"
#include "game/missions/Level.h"

#include <algorithm>

namespace Grimward {

void StoryManager::Init() {
    if (m_subscribed) return;
    EventManager::onLevelCompleted.Add(this, &StoryManager::OnLevelCompleted);
    m_subscribed = true;
}

void StoryManager::OnDestroy() {
    if (m_subscribed) EventManager::onLevelCompleted.Remove(this, &StoryManager::OnLevelCompleted);
}

void StoryManager::OnLevelCompleted(std::shared_ptr<Level> level) {
    if (level) QueueCinematic(*level);
}

void StoryManager::AddQuest(std::shared_ptr<Quest> quest) {
    if (quest) m_story.push_back(std::move(quest));
}

std::shared_ptr<Quest> StoryManager::GetCinematicByName(const std::string& name) const {
    auto it = std::find_if(m_story.begin(), m_story.end(), [&](const auto& q) { return q->name == name; });
    return it == m_story.end() ? nullptr : *it;
}

bool StoryManager::PlayCinematic(const std::string& cinematicName, std::function<void()> onQuestEnd) {
    auto quest = GetCinematicByName(cinematicName);
    if (!quest) {
        if (onQuestEnd) onQuestEnd();
        return false;
    }
    StartQuest(std::move(quest), std::move(onQuestEnd));
    return true;
}

void StoryManager::QueueCinematic(const std::string& cinematicName) {
    if (auto quest = GetCinematicByName(cinematicName)) m_queue = std::move(quest);
}

void StoryManager::QueueCinematic(const Level& level) {
    QueueCinematic(level.uid);
}

bool StoryManager::PlayQueue() {
    if (!m_queue) return false;
    auto quest = m_queue;
    StartQuest(quest, nullptr);
    // Cleared after the start: what the quest's first step queued is lost, as the story expects.
    m_queue = nullptr;
    return true;
}

void StoryManager::StartQuest(std::shared_ptr<Quest> quest, std::function<void()> onQuestEnd) {
    m_current = std::move(quest);
    m_onQuestEnd = std::move(onQuestEnd);
    m_step = 0;
    ContinueQuest();
}

bool StoryManager::ContinueQuest() {
    if (!m_current) return false;
    if (m_step >= static_cast<int>(m_current->steps.size())) {
        EndQuest();
        return false;
    }
    auto quest = m_current;
    const auto& step = quest->steps[static_cast<size_t>(m_step++)];
    if (step) step();
    return true;
}

void StoryManager::EndQuest() {
    m_current = nullptr;
    m_step = 0;
    auto callback = std::move(m_onQuestEnd);
    m_onQuestEnd = nullptr;
    if (callback) callback();
}

JSONNode StoryManager::GetStoryProgressJSON() const {
    JSONNode node = JSONNode::Object();
    if (m_current && m_current->restoreOnGameRestart) {
        node["cinematic"] = m_current->name;
        node["shot"] = m_step - 1;
    }
    return node;
}

void StoryManager::LoadStoryProgressFromJSON(const JSONNode& storyProgressJSON) {
    const JSONNode& cinematic = storyProgressJSON["cinematic"];
    if (cinematic.IsNull()) return;
    m_current = GetCinematicByName(cinematic.Value());
    // The hub's next showing continues the quest with the step that was waiting.
    m_step = m_current ? std::max(0, storyProgressJSON["shot"].AsInt()) : 0;
}

} // namespace Grimward
