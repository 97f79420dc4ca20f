#pragma once
#include "game/Prelude.h"
#include "game/meta/ui/SpecialPanel.h"

#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

namespace Grimward {

class SpecialMonthlyPass;

// The passes' panel: per pass a take button while it does not run, a running marker and its days while
// it does.
class MonthlyPassPanel : public SpecialPanel {
public:
    Ref<Text> monthlyTimer, deluxeTimer;
    Ref<Button> monthlyTakeButton, deluxeTakeButton;
    Ref<GameObject> monthlyRunning, deluxeRunning;

    void Init(std::shared_ptr<Special> special) override;
    void Init() override;
    void Dispose() override {}
    void UpdateVisuals();
    void TakeMonthly();
    void TakeDeluxe();

    // "Remaining Days <color=white>30</color>" for 29 days and an hour.
    static std::string RemainingDaysText(TimeSpan left);

private:
    void Take(int pass);

    std::shared_ptr<SpecialMonthlyPass> m_special;
    bool m_taking = false;
};

} // namespace Grimward
