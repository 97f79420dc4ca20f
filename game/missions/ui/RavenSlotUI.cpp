/*
 * Keeps one cargo slot's widgets in step with its RavenSlot and turns a tap into the action that
 * fits the slot's status. Bind looks the slot up by id in the raven activity, Redraw paints the
 * current status, and Tick repaints it while the ship is away. Redraw and OnTap do nothing until a
 * slot is bound.
 */
#include "game/missions/ui/RavenSlotUI.h"

#include "game/foundation/ExtMethods.h"
#include "game/app/GameState.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/activities/RavenActivity.h"
#include "game/missions/activities/RavenSlot.h"
#include "game/missions/ui/RavenScreen.h"
#include "game/ui/ShortMessagePopup.h"
#include "game/app/UI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Grimward {

void RavenSlotUI::Awake() {
    Bind();
}

void RavenSlotUI::Bind() {
    // An id outside 0 to shipsCount - 1, or a missing activity, leaves m_raven as it was.
    if (GameState::Activities && GameState::Activities->raven && id >= 0 && id < RavenActivity::shipsCount)
        m_raven = GameState::Activities->raven->ravens[size_t(id)];
}

void RavenSlotUI::OnEnable() {
    // The builder sets the id after the component wakes.
    Bind();
    Redraw();
    // Tick is started only here, after Bind, so the status tested belongs to the final id.
    if (m_raven && m_raven->status() == RavenSlotStatus::InProgress) StartCoroutine(Tick());
}

Routine RavenSlotUI::Tick() {
    for (;;) {
        co_await Wait::Realtime(1.0f);
        // Redraw runs before the test so that the status that ends the loop is painted too.
        Redraw();
        if (!m_raven || m_raven->status() != RavenSlotStatus::InProgress) co_return;
    }
}

void RavenSlotUI::Redraw() {
    if (!m_raven) return;
    switch (m_raven->status()) {
    case RavenSlotStatus::ReadyToLaunch:
        if (completed) completed->SetActive(false);
        if (notification) notification->SetActive(true);
        if (statusLine) statusLine->text = "<color=yellow>Ready to launch</color>";
        if (bg) bg->color = readyColor;
        break;
    case RavenSlotStatus::InProgress:
        if (completed) completed->SetActive(false);
        if (notification) notification->SetActive(false);
        if (statusLine)
            statusLine->text =
                "ETA <color=lime>" + ExtMethods::ToNiceString(m_raven->timeLeft()) + "</color>";
        if (bg) bg->color = inProgressColor;
        break;
    // Only the two markers change here; the status text and background keep what was set last.
    case RavenSlotStatus::Completed:
        if (completed) completed->SetActive(true);
        if (notification) notification->SetActive(false);
        break;
    }
}

void RavenSlotUI::OnTap() {
    if (!m_raven) return;
    switch (m_raven->status()) {
    case RavenSlotStatus::ReadyToLaunch:
        if (ravenScreen) ravenScreen->ShowMissionPopup(m_raven);
        break;
    case RavenSlotStatus::InProgress:
        if (UI::ShortMessage) UI::ShortMessage->Show(kInProgressMessage, ZVMessageType::Normal);
        break;
    case RavenSlotStatus::Completed:
        m_raven->ClaimReward();
        Redraw();
        break;
    }
}

} // namespace Grimward
