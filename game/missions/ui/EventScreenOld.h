#pragma once
#include "game/Prelude.h"
#include "game/ui/ScreenBase.h"

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Text;
class ToggleGroup;
} // namespace engine

namespace Grimward {

class EventTierToggle;
class EventWeaponsList;
class ItemUI;
class ItemsListUI;
class Level;
class LevelCollection;

// Vestigial: kept from the design; nothing in the game reaches it.
// The older collection layer's event screen: one collection whose levels are the tiers. Nothing
// opens it and it has no registry entry.
class EventScreenOld : public ScreenBase {
public:
    Ref<EventTierToggle> tierToggle;
    Ref<Text> eventName;
    Ref<Text> eventTier;
    Ref<Text> description;
    Ref<Text> requirements;
    Color requirementsMet{0, 1, 0, 1};
    Color requirementsNotMet{1, 0, 0, 1};
    Ref<Text> victoryCounts;
    Ref<ItemsListUI> rewardsList;
    Ref<EventWeaponsList> weaponsList;
    Ref<Button> simButton;
    Ref<Button> startButton;
    Ref<Text> startButtonLabel;
    Ref<Button> refreshButton;
    Ref<Text> refreshButtonLabel;
    Ref<ItemUI> refreshPrice;
    Ref<ToggleGroup> toggleGroup;
    // Builds a tier toggle like the template beside it.
    std::function<EventTierToggle*(Transform*)> toggleFactory;

    void Show(std::shared_ptr<LevelCollection> levelCollection);
    void SwitchTier(std::shared_ptr<Level> level);
    void OnTap();
    void OnDayChanged();
    void Refresh();
    void StartLevel();
    void StartLevelSimulation();

    const std::shared_ptr<Level>& currentLevel() const { return m_currentLevel; }
    const std::vector<Ref<EventTierToggle>>& toggles() const { return m_toggles; }

protected:
    void Init() override;
    void Dispose() override;

private:
    void RestartRefresh();
    Routine RefreshRoutine();
    void FirstPass();
    void StatusPass();
    void ShowReason(const std::string& reason);

    std::shared_ptr<LevelCollection> m_currentEvent;
    std::shared_ptr<Level> m_currentLevel;
    std::vector<Ref<EventTierToggle>> m_toggles;
    std::function<void()> buttonAction;
    Coroutine m_refresh;
};

} // namespace Grimward
