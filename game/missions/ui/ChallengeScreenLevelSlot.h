/*
 * Pairs one challenge's level with the labels and reward view that present it, sharing ownership
 * of the level so it stays alive while the card refers to it.
 */
#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>

namespace engine {
class Text;
}

namespace Grimward {

class ItemUI;
class Level;

// One challenge on the challenges screen: tier, weapon requirement, reward, start or completed.
class ChallengeScreenLevelSlot : public Behaviour {
public:
    static constexpr const char* kCompletedMessage = "Level already completed";

    Ref<Text> tierLabel;
    Ref<Text> requirements;
    Ref<ItemUI> reward;
    Ref<GameObject> startLabel;
    Ref<GameObject> completedLabel;

    // The levelId is the number StartMission hands to the activity, while tier is only displayed.
    // A null level is allowed.
    void Init(int tier, int levelId, std::shared_ptr<Level> level);
    void StartMission();

    int levelId() const { return m_levelId; }
    const std::shared_ptr<Level>& level() const { return m_level; }

private:
    int m_levelId = 0;
    std::shared_ptr<Level> m_level;
};

} // namespace Grimward
