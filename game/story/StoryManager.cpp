/*
 * Links finished levels, screens and the save to the story engine. Init builds the quest table,
 * which is searched by name, and a level's uid doubles as the name of the quest it queues. A
 * queued quest waits in a single slot until PlayQueue hands it over, while PlayCinematic goes
 * straight to the engine. A save reports the engine's place, or the place as it was loaded while
 * the engine's move count still matches.
 */
#include "game/story/StoryManager.h"
#include "game/foundation/EventManager.h"
#include "game/missions/Level.h"
#include "game/story/StoryEngine.h"
#include "game/story/StoryScenesManager.h"

#include "engine/core/Debug.h"

#include <algorithm>
#include <cctype>

namespace Grimward {

// Calling it again rebuilds the table but does not subscribe twice, so one completed level is
// handled once.
void StoryManager::Init() {
    if (storyEngine && questTable) m_story = questTable(*storyEngine);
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

std::shared_ptr<Quest> StoryManager::GetCinematicByName(const std::string& name) const {
    auto it = std::find_if(m_story.begin(), m_story.end(), [&](const auto& q) { return q->name == name; });
    return it == m_story.end() ? nullptr : *it;
}

std::shared_ptr<Quest> StoryManager::currentQuest() const {
    return storyEngine ? storyEngine->currentQuest() : nullptr;
}

// With an unknown name or no engine, onQuestEnd runs at once, so a caller waiting on it still goes
// on. True means the quest was handed to the engine.
bool StoryManager::PlayCinematic(const std::string& cinematicName, std::function<void()> onQuestEnd) {
    auto quest = GetCinematicByName(cinematicName);
    if (!quest || !storyEngine) {
        if (onQuestEnd) onQuestEnd();
        return false;
    }
    storyEngine->StartQuest(std::move(quest), std::move(onQuestEnd));
    return true;
}

// There is one slot: a later quest replaces the queued one, and a name the table lacks leaves it
// as it was.
void StoryManager::QueueCinematic(const std::string& cinematicName) {
    if (auto quest = GetCinematicByName(cinematicName)) m_queue = std::move(quest);
}

void StoryManager::QueueCinematic(const Level& level) {
    QueueCinematic(level.uid);
}

bool StoryManager::PlayQueue() {
    if (!m_queue || !storyEngine) return false;
    // Taken off the queue before it starts, so what its own steps queue stays queued.
    auto quest = std::move(m_queue);
    m_queue = nullptr;
    storyEngine->StartQuest(quest, nullptr);
    return true;
}

bool StoryManager::ContinueQuest() {
    return storyEngine && storyEngine->ContinueQuest();
}

bool StoryManager::ReadyToPlayCinematic() const {
    return m_queue || (storyEngine && storyEngine->IsCinematicPlaying());
}

// "Act2/Hangar" passes as two segments. "Act2/" fails: after the slash start is 5, equal to the
// size, and the <= grants one more turn, which finds the empty segment.
bool StoryManager::IsSafeSceneName(const std::string& name) {
    if (name.empty()) return true; // the fallback set
    size_t start = 0;
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        if (slash == std::string::npos) slash = name.size();
        const std::string segment = name.substr(start, slash - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        // Unsigned, because isalnum is undefined for negative char values. Dots, colons and
        // backslashes fail here.
        for (unsigned char c : segment)
            if (!(std::isalnum(c) || c == '_' || c == '-' || c == ' ')) return false;
        start = slash + 1;
    }
    return true;
}

JSONNode StoryManager::GetStoryProgressJSON() const {
    JSONNode node = JSONNode::Object();
    StoryScenesManager* scenes = storyEngine ? storyEngine->storyScenes.get() : nullptr;
    if (scenes && scenes->currentSceneName) node["currentSceneName"] = *scenes->currentSceneName;
    // The restored shot is already in its saved form, so it must bypass the subtraction below.
    if (storyEngine && !m_restored.IsNull() && storyEngine->moves() == m_restoredAt) {
        node["cinematic"] = m_restored["cinematic"].Clone();
        if (m_restored.HasKey("shot")) node["shot"] = m_restored["shot"].Clone();
        return node;
    }
    std::shared_ptr<Quest> quest;
    int shot = 0;
    if (storyEngine && storyEngine->GetState(quest, shot) && quest) {
        node["cinematic"] = quest->name;
        // Step 3 is saved as 2, so a continued quest that moves on by one plays step 3 again.
        node["shot"] = shot - 1;
    }
    return node;
}

void StoryManager::LoadStoryProgressFromJSON(const JSONNode& storyProgressJSON) {
    std::string sceneName;
    const JSONNode& scene = storyProgressJSON["currentSceneName"];
    if (!scene.IsNull()) sceneName = scene.Value();
    if (!IsSafeSceneName(sceneName)) {
        Debug::LogWarning("Story: the saved scene name \"" + sceneName + "\" is not a plain name; ignored");
        sceneName.clear();
    }
    if (storyEngine && storyEngine->storyScenes) storyEngine->storyScenes->SetScene(sceneName);
    // Cleared before the early return, or a save without a quest would leave an earlier load's
    // place to be written back.
    m_restored = JSONNode();
    const JSONNode& cinematic = storyProgressJSON["cinematic"];
    if (cinematic.IsNull() || !storyEngine) return;
    // Nothing runs now: the hub's next showing continues the quest with the step that was waiting.
    auto quest = GetCinematicByName(cinematic.Value());
    storyEngine->RestoreState(quest, storyProgressJSON["shot"].AsInt());
    m_restored = JSONNode::Object();
    m_restored["cinematic"] = cinematic.Clone();
    if (quest) {
        m_restored["shot"] = storyEngine->currentShotIndex();
    } else {
        Debug::LogError("Story: quest \"" + cinematic.Value() +
                        "\" is not in the quest table; it is kept in the save as it was");
        if (storyProgressJSON.HasKey("shot")) m_restored["shot"] = storyProgressJSON["shot"].Clone();
    }
    // Read after RestoreState, so a move counted by the restore itself does not make the place
    // look outdated.
    m_restoredAt = storyEngine->moves();
}

} // namespace Grimward
