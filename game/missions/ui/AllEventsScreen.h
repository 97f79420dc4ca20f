#pragma once
#include "game/Prelude.h"
#include "game/ui/INotifier.h"
#include "game/ui/ScreenBase.h"

#include "engine/core/Ref.h"

#include <memory>
#include <vector>

namespace engine {
class RectTransform;
class Transform;
} // namespace engine

namespace Grimward {

class CombatEvent;
class CombatEventCoverUI;
class EventRewardPopup;
class UI;

// The covers of the active events and of those starting within two days (UI.AllEvents).
class AllEventsScreen : public ScreenBase, public INotifier {
public:
    static constexpr int upcomingDays = 2;

    Ref<RectTransform> mainContent;
    Ref<RectTransform> eventsLayout;
    Ref<EventRewardPopup> eventReward;

    void Show();
    void ShowReward(std::shared_ptr<CombatEvent> combatEvent);
    bool notify() const override { return false; }

    const std::vector<Ref<CombatEventCoverUI>>& covers() const { return m_content; }

protected:
    void Init() override;
    void Dispose() override;

private:
    void ShowMainContent();

    std::vector<Ref<CombatEventCoverUI>> m_content;
};

// Builds the all-events screen with its reward popup and registers it as UI.AllEvents.
AllEventsScreen* BuildAllEventsScreen(Transform* screens, UI& ui);

} // namespace Grimward
