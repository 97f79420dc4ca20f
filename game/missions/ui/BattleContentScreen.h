#pragma once
#include "game/Prelude.h"
#include "game/missions/LevelCollection.h"
#include "game/ui/ScreenBase.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class Text;
class Transform;
} // namespace engine

namespace Grimward {

class UI;

// One collection of the older layer in the collection list: open, locked by level or day, completed,
// or cooling down.
class LevelCollectionPanel : public Behaviour {
public:
    Ref<Text> title, description, timeLabel;
    Ref<Button> enterButton;
    Ref<GameObject> lockedPanel;
    Ref<Text> lockedLabel, cooldownLabel, completedLabel;
    bool locked = false;

    void Init(std::shared_ptr<LevelCollection> collection);
    void UpdateVisuals();
    const std::shared_ptr<LevelCollection>& levelCollection() const { return m_levelCollection; }

private:
    std::shared_ptr<LevelCollection> m_levelCollection;
};

// The list of the collections of one id that the player's level shows; registered as UI.BattleContent.
class BattleContentScreen : public ScreenBase {
public:
    static constexpr float kRefreshSeconds = 1;

    Ref<Text> screenTitle;
    Ref<LevelCollectionPanel> levelCollectionPanel;
    std::function<LevelCollectionPanel*(Transform* parent)> makePanel;
    std::vector<Ref<LevelCollectionPanel>> content;

    void Show(LevelCollectionId id, const std::string& title);

protected:
    void Init() override;
    void Dispose() override;

private:
    Routine RefreshRoutine();
    void LockedToTheEnd();

    Coroutine m_refresh;
};

// Builds the older collection list screen and registers it with the UI.
BattleContentScreen* BuildBattleContentScreen(Transform* screens, UI& ui);

} // namespace Grimward
