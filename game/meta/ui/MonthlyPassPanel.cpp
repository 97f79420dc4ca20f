/*
 * Shows two passes side by side and starts one when its take button is tapped. Init(special)
 * stores the pass object, the argument-free Init clears its notification and draws, and
 * UpdateVisuals reads the running state of both passes from it. A take goes through EnableSpecial,
 * whose callback brings the drawing up to date.
 */
#include "game/meta/ui/MonthlyPassPanel.h"
#include "game/meta/SpecialMonthlyPass.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace Grimward {

// Rounds up, so a pass with one hour left still reads 1, while exactly 29 days reads 29.
std::string MonthlyPassPanel::RemainingDaysText(TimeSpan left) {
    return "Remaining Days <color=white>" + std::to_string(static_cast<int>(std::ceil(left.TotalDays()))) +
           "</color>";
}

void MonthlyPassPanel::Init(std::shared_ptr<Special> special) {
    // A special of another type fails the cast and leaves m_special as it was; while that is null,
    // the other methods do nothing.
    if (auto pass = std::dynamic_pointer_cast<SpecialMonthlyPass>(special)) m_special = std::move(pass);
}

void MonthlyPassPanel::Init() {
    if (!m_special) return;
    m_special->TurnOffNotification();
    UpdateVisuals();
}

void MonthlyPassPanel::UpdateVisuals() {
    if (!m_special) return;
    using Pass = SpecialMonthlyPass::Pass;
    struct Row {
        Pass pass;
        Button* take;
        GameObject* marker;
        Text* label;
    };
    const Row rows[] = {{Pass::Monthly, monthlyTakeButton.get(), monthlyRunning.get(), monthlyTimer.get()},
                        {Pass::Deluxe, deluxeTakeButton.get(), deluxeRunning.get(), deluxeTimer.get()}};
    for (const Row& row : rows) {
        const bool running = m_special->running(row.pass);
        if (row.take) row.take->gameObject()->SetActive(!running);
        if (row.marker) row.marker->SetActive(running);
        if (row.label) {
            row.label->gameObject()->SetActive(running);
            if (running) row.label->text = RemainingDaysText(m_special->timeRemaining(row.pass));
        }
    }
}

void MonthlyPassPanel::Take(int pass) {
    // m_taking blocks both passes from a second request until the callback of the first clears it.
    if (!m_special || m_taking) return;
    const auto kind = pass == 0 ? SpecialMonthlyPass::Pass::Monthly : SpecialMonthlyPass::Pass::Deluxe;
    if (m_special->running(kind)) return;
    m_taking = true;
    m_special->EnableSpecial(kind, [this](bool) {
        m_taking = false;
        // A hidden panel is not redrawn here, because SpecialPanel::SetActive calls Init again
        // when it is next shown.
        if (gameObject()->activeInHierarchy()) UpdateVisuals();
    });
}

void MonthlyPassPanel::TakeMonthly() {
    Take(0);
}

void MonthlyPassPanel::TakeDeluxe() {
    Take(1);
}

} // namespace Grimward
