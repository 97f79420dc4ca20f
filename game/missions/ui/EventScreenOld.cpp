/*
 * Shows a level collection as a set of tier toggles with the chosen tier's rewards, weapons,
 * victory count and status. Show puts the collection into fresh settings, Init builds a toggle for
 * each level and picks a starting tier, and every tier change goes through RestartRefresh. The
 * coroutine started there draws the parts that stay fixed for a tier once, then rereads the level
 * status every second. The status pass also chooses buttonAction, which OnTap runs, so what a tap
 * does follows the last status drawn.
 */
#include "game/missions/ui/EventScreenOld.h"

#include "game/foundation/ExtMethods.h"
#include "game/app/GameState.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Price.h"
#include "game/foundation/Profile.h"
#include "game/arsenal/RewardContainer.h"
#include "game/missions/Level.h"
#include "game/missions/LevelCollection.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/LevelStatusInfo.h"
#include "game/missions/ui/EventTierToggle.h"
#include "game/missions/ui/EventWeaponsList.h"
#include "game/missions/ui/LevelRefreshPopup.h"
#include "game/ui/DialogBoxPopup.h"
#include "game/ui/ItemUI.h"
#include "game/ui/ItemsListUI.h"
#include "game/app/UI.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cctype>

namespace Grimward {

namespace {
std::string Upper(std::string text) {
    // std::toupper is undefined for negative values other than EOF, so a char goes through
    // unsigned char first; a signed char above 127 would otherwise break the call.
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}
void Dialog(const std::string& header, const std::string& message) {
    if (UI::DialogBox) UI::DialogBox->Show(header, message);
}
void SetActive(Component* c, bool state) {
    if (c) c->gameObject()->SetActive(state);
}
} // namespace

void EventScreenOld::Show(std::shared_ptr<LevelCollection> levelCollection) {
    // Init takes the collection from these settings, so they must be filled before the screen is
    // shown.
    m_settings = std::make_shared<ScreenSettings>();
    m_settings->levelCollection = std::move(levelCollection);
    ShowThisScreen();
}

void EventScreenOld::Init() {
    m_currentEvent = m_settings ? m_settings->levelCollection : nullptr;
    if (!m_currentEvent) return;
    // A fully completed collection that cannot be replayed leaves the screen before a toggle is
    // built or the coroutine starts.
    if (m_currentEvent->isAllLevelsCompleted() && !m_currentEvent->replayable) {
        Back();
        return;
    }
    for (const auto& level : *m_currentEvent) {
        // Copies go under the template's own parent, beside it. Without a factory or a template
        // the result is null and the level gets no toggle.
        EventTierToggle* toggle =
            toggleFactory && tierToggle ? toggleFactory(tierToggle->transform()->parent()) : nullptr;
        if (!toggle) continue;
        toggle->gameObject()->SetActive(true);
        m_toggles.emplace_back(toggle);
        // Init and SetIsOn both redraw the toggle, and a redraw as available writes
        // EventTierToggle::lastAvailable. Since the loop follows collection order, the furthest
        // available tier wins: with tiers 1 and 2 open and tier 3 locked behind an unfinished tier
        // 2, tier 2 is left there.
        toggle->Init(level, [this](std::shared_ptr<Level> l) { SwitchTier(std::move(l)); });
        toggle->SetIsOn(false);
    }
    if (tierToggle) tierToggle->gameObject()->SetActive(false);
    if (toggleGroup) toggleGroup->SetAllTogglesOff(false);
    if (EventTierToggle* available = EventTierToggle::lastAvailable.get()) {
        available->SetIsOn(true);
        // Set directly as well, because the toggle reports a change through its callback only once
        // its Start has subscribed to it.
        m_currentLevel = available->level();
    }
    // The cards have to exist before the refresh starts, as FirstPass filters and sorts them
    // through UpdateList.
    if (weaponsList) weaponsList->Init();
    RestartRefresh();
}

// Restarting the routine, rather than waiting for its next tick, is what redraws the rewards,
// weapons and texts, since only FirstPass draws those.
void EventScreenOld::SwitchTier(std::shared_ptr<Level> level) {
    m_currentLevel = std::move(level);
    RestartRefresh();
}

void EventScreenOld::OnTap() {
    if (buttonAction) buttonAction();
}

void EventScreenOld::OnDayChanged() {
    // An empty daysAvailable means no limit on days. Otherwise the screen closes once today is not
    // in the list.
    if (m_currentEvent && !m_currentEvent->daysAvailable.empty()) {
        const DayOfWeek today = Clock::Now().DayOfWeek();
        const auto& days = m_currentEvent->daysAvailable;
        if (std::find(days.begin(), days.end(), today) == days.end()) {
            Back();
            return;
        }
    }
    RestartRefresh();
}

void EventScreenOld::Refresh() {
    // The popup gets RestartRefresh as its callback, so the tier is drawn again from the start,
    // with the start button visible and the refresh button hidden until the status says otherwise.
    if (UI::LevelRefresh && m_currentLevel)
        UI::LevelRefresh->Show(m_currentLevel, [this] { RestartRefresh(); });
}

void EventScreenOld::StartLevel() {
    if (!m_currentLevel || !m_currentLevel->requiredEnergy) return;
    if (!m_currentLevel->requiredEnergy->chargeAvailable())
        UI::IncufficientCurrency(m_currentLevel->requiredEnergy->item().itemType);
}

void EventScreenOld::StartLevelSimulation() {
    if (!m_currentLevel) return;
    const auto& energy = m_currentLevel->requiredEnergy;
    // One ticket is needed besides the energy. A level with no energy price needs just the ticket,
    // and the shortage message then names tickets.
    const bool ticket = GameState::profile && GameState::profile->inventory->Contains(ItemType::tickets, 1);
    if ((energy && !energy->chargeAvailable()) || !ticket) {
        UI::IncufficientCurrency(energy ? energy->item().itemType : ItemType::tickets);
        return;
    }
    // The simulation is retired: the hub logs so and returns nothing, and nothing more is shown.
    if (GameState::Activities) GameState::Activities->SimulateBattle(m_currentLevel);
}

void EventScreenOld::Dispose() {
    // Stopped before the lists and toggles are torn down, so that no later pass draws into them.
    if (m_refresh) StopCoroutine(m_refresh);
    m_refresh = Coroutine();
    if (rewardsList) rewardsList->Dispose();
    if (weaponsList) weaponsList->Dispose();
    for (auto& toggle : m_toggles)
        if (toggle) Object::Destroy(toggle->gameObject());
    m_toggles.clear();
}

void EventScreenOld::RestartRefresh() {
    // Stopping the old coroutine keeps a single loop running; otherwise each tier change would add
    // another one drawing every second.
    if (m_refresh) StopCoroutine(m_refresh);
    m_refresh = StartCoroutine(RefreshRoutine());
}

Routine EventScreenOld::RefreshRoutine() {
    FirstPass();
    for (;;) {
        // Repeated because the status can change while the screen is open, for instance when a
        // cooldown runs down.
        StatusPass();
        co_await Wait::Seconds(1.0f);
    }
}

void EventScreenOld::FirstPass() {
    if (rewardsList) rewardsList->Dispose();
    // Both buttons go back to their default here, before the null check, because StatusPass swaps
    // them for a refreshable level and has no case that swaps them back.
    SetActive(startButton.get(), true);
    SetActive(refreshButton.get(), false);
    if (victoryCounts && victoryCounts->transform()->parent())
        victoryCounts->transform()->parent()->gameObject()->SetActive(false);
    if (!m_currentEvent || !m_currentLevel) return;
    if (eventName) eventName->text = Upper(m_currentEvent->name);
    if (eventTier) eventTier->text = Upper(m_currentLevel->name);
    if (description) description->text = m_currentLevel->description;
    if (rewardsList && m_currentLevel->reward) rewardsList->Init(*m_currentLevel->reward);
    if (weaponsList)
        weaponsList->UpdateList(m_currentLevel->requiredWeaponsTags, m_currentLevel->requiredWeaponsStars);
    if (m_currentLevel->limitedVictoryCount() && victoryCounts) {
        if (victoryCounts->transform()->parent())
            victoryCounts->transform()->parent()->gameObject()->SetActive(true);
        const int left = m_currentLevel->attemptsLeft();
        std::string text = m_currentEvent->sharedVictoryCount ? "Victory Counts: <color=white> Shared, "
                                                              : "Victory Counts: <color=white> Not Shared, ";
        // At zero the white tag is closed and a red one opened. A shared count of 2 ends in
        // "Shared, 2 left</color>", while 0 ends in "Shared, </color><color=red>0 left</color>".
        text += left > 0 ? std::to_string(left) + " left</color>"
                         : "</color><color=red>" + std::to_string(left) + " left</color>";
        victoryCounts->text = text;
    }
}

void EventScreenOld::ShowReason(const std::string& reason) {
    if (!requirements) return;
    requirements->text = reason;
    requirements->color = requirementsNotMet;
}

void EventScreenOld::StatusPass() {
    if (!m_currentLevel) return;
    const LevelStatusInfo status = LevelManager::GetLevelStatusInfo(*m_currentLevel);
    // Cases that leave buttonAction alone hide the start button or make it non-interactable
    // instead. The reason line is red in every case but Unlocked.
    switch (status.status) {
    case LevelStatus::OutOfReplays:
        ShowReason(status.description);
        if (startButtonLabel) startButtonLabel->text = "COMPLETED";
        buttonAction = [] { Dialog("Refresh Replays", "You have used all replays for this mission."); };
        break;
    case LevelStatus::OutOfReplaysRefreshable:
        ShowReason(status.description);
        SetActive(startButton.get(), false);
        SetActive(refreshButton.get(), true);
        if (refreshButtonLabel) refreshButtonLabel->text = "0h 0s";
        if (refreshPrice && m_currentLevel->refreshPrice) refreshPrice->Init(*m_currentLevel->refreshPrice);
        break;
    case LevelStatus::CooldownLocked: {
        ShowReason(status.description);
        const std::string wait =
            m_currentEvent ? ExtMethods::ToNiceString(m_currentEvent->timeToNextAttempt()) : std::string();
        if (startButtonLabel) startButtonLabel->text = wait;
        // The text is captured by value since the local is gone by the time of the tap. The dialog
        // therefore repeats the wait drawn by the latest pass, the same as on the button.
        buttonAction = [wait] {
            Dialog("Cooldown Active", "You must wait for " + wait + " before attempting to battle again.");
        };
        break;
    }
    case LevelStatus::WeaponsRequired:
        ShowReason(status.description);
        buttonAction = [] {
            Dialog("Rarity Requirement", "Collect and Upgrade valid Weapons in order to proceed.");
        };
        break;
    case LevelStatus::Unlocked:
        if (requirements) {
            requirements->text = "Requirements Met";
            requirements->color = requirementsMet;
        }
        if (startButtonLabel) startButtonLabel->text = "BATTLE";
        if (startButton) startButton->SetInteractable(true);
        buttonAction = [this] { StartLevel(); };
        break;
    case LevelStatus::Locked:
    case LevelStatus::CompletedAndLocked:
        ShowReason(status.description);
        if (startButton) startButton->SetInteractable(false);
        break;
    }
}

} // namespace Grimward
