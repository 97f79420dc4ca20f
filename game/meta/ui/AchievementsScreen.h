#pragma once
#include "game/Prelude.h"
#include "game/ui/INotifier.h"
#include "game/ui/ScreenBase.h"

#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Button;
class GameObject;
class ScrollRect;
class Toggle;
class Transform;
} // namespace engine

namespace Grimward {

class Achievement;
class AchievementPanel;
class MainScreen;
class UI;
class ZVTimerUI;

// The tasks screen: daily, weekly, weapon and achievement tabs of the task manager's lists, a
// countdown to the next reset and a dot on each tab with something to claim.
class AchievementsScreen : public ScreenBase, public INotifier {
public:
    Ref<ZVTimerUI> timerUI;
    Ref<AchievementPanel> dailyAchievemntPanelProto;
    Ref<Toggle> dailiesToggle, weekliesToggle, weaponToggle, achievementsToggle;
    Ref<GameObject> dailyNotification, weeklyNotification, weaponNotification, achievementsNotification;
    Ref<ScrollRect> scrollRect;
    Ref<Button> RefreshButton;

    // Builds one row under the list: the copy of the inactive row template.
    std::function<AchievementPanel*(Transform*)> panelFactory;
    std::vector<Ref<AchievementPanel>> content;

    void Show();
    void DailiesSelected(bool on);
    void WeekliesSelected(bool on);
    void WeaponSelected(bool on);
    void AchievementsSelected(bool on);
    void UpdatePanels();
    void debug_refresh_achievements();
    bool notify() const override;

    // Unfinished first, then claimable, then progress highest first; otherwise list order.
    static void SortTasks(std::vector<std::shared_ptr<Achievement>>& tasks);

protected:
    void Init() override;
    void Dispose() override;
    void OnDestroy() override;

private:
    void ClearRows();
    void BuildRows(const std::vector<std::shared_ptr<Achievement>>& list);
    void UpdateDots();
    void Unsubscribe();

    bool m_subscribed = false;
};

// Builds the tasks screen under `screens` and registers it in the scene's registry.
AchievementsScreen* BuildAchievementsScreen(Transform* screens, UI& ui);

// The tasks screen, the season pass screen and the mail popup, with their places on the hub: the
// tasks badge, the pass panel and the mail button.
void BuildTaskScreens(Transform* screens, UI& ui, MainScreen* hub);

} // namespace Grimward
