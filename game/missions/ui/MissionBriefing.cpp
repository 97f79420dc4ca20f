/*
 * Fills two kinds of briefing popup from a level collection, with LevelManager supplying the
 * status that decides how a level is drawn. The main briefing walks the collection once, reusing
 * one button for the reachable level and making copies for locked and completed ones. The
 * replayable briefing makes toggle rows whose callbacks lead to SwitchTier, which redraws the
 * details. Both append to their lists in Init and empty them in Dispose, so Dispose must run
 * before a popup is filled again.
 */
#include "game/missions/ui/MissionBriefing.h"
#include "game/app/GameState.h"
#include "game/foundation/Price.h"
#include "game/missions/Level.h"
#include "game/missions/LevelCollection.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/ui/CampaignLevelButton.h"
#include "game/missions/ui/GlobalMapScreen.h"
#include "game/ui/DialogBoxPopup.h"
#include "game/ui/ItemUI.h"
#include "game/ui/ItemsListUI.h"
#include "game/ui/ShortMessagePopup.h"
#include "game/ui/SpriteManager.h"
#include "game/app/UI.h"
#include "game/ui/UIText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Grimward {

namespace {
// OutOfReplays through Unlocked: the level can be reached now or after a wait or a refresh.
bool Reachable(LevelStatus status) {
    // This depends on the declaration order of LevelStatus: a value inserted or moved across
    // OutOfReplays changes which levels count as reachable in both popups.
    return int(status) >= int(LevelStatus::OutOfReplays);
}
} // namespace

void MissionBriefingMain::Init(std::shared_ptr<LevelCollection> collection, bool /*hideCompletedLevels*/) {
    // Activation comes before the null check, so a null collection still switches the popup on,
    // with its earlier content.
    gameObject()->SetActive(true);
    if (!collection) return;
    int number = 1;
    for (const auto& level : *collection) {
        const LevelStatus status = LevelManager::GetLevelStatusInfo(*level).status;
        if (Reachable(status)) {
            if (currentLevel) {
                currentLevel->gameObject()->SetActive(true);
                // Moving the button behind its siblings as its level comes up keeps the row in
                // collection order, since copies are placed the same way.
                currentLevel->transform()->SetSiblingIndex(
                    currentLevel->transform()->parent() ? currentLevel->transform()->parent()->childCount()
                                                        : 0);
                currentLevel->Init(number);
            }
            // There is one current button, so the last reachable level wins: if levels 2 and 3 are
            // both reachable, the button shows 3 and m_level is the third level.
            m_level = level;
        } else if (makeButton &&
                   (status == LevelStatus::Locked || status == LevelStatus::CompletedAndLocked)) {
            const bool locked = status == LevelStatus::Locked;
            CampaignLevelButton* proto = locked ? lockedLevel.get() : completedLevel.get();
            // Without a template the copy goes under content, which may itself be null; the
            // sibling index below allows for that.
            Transform* parent = proto ? proto->transform()->parent() : content.get();
            if (CampaignLevelButton* copy =
                    makeButton(parent, locked ? ButtonKind::Locked : ButtonKind::Completed)) {
                // Init switches the templates off when it ends, so a copy is switched on
                // explicitly.
                copy->gameObject()->SetActive(true);
                copy->transform()->SetSiblingIndex(parent ? parent->childCount() : 0);
                copy->Init(number);
                m_copies.emplace_back(copy);
            }
        }
        // The number advances even for a level that got no button, so the third level is still 3
        // when the second is not drawn.
        ++number;
    }
    if (completedLevel) completedLevel->gameObject()->SetActive(false);
    if (lockedLevel) lockedLevel->gameObject()->SetActive(false);
    // This runs after the loop, so it overrides the activation done there for a reachable level.
    if (currentLevel && collection->isAllLevelsCompleted()) currentLevel->gameObject()->SetActive(false);
}

void MissionBriefingMain::Dispose() {
    for (auto& copy : m_copies)
        if (copy) Object::Destroy(copy->gameObject());
    m_copies.clear();
}

void MissionBriefingLevelToggle::Init(std::shared_ptr<Level> level,
                                      std::function<void(std::shared_ptr<Level>)> callback) {
    // Init may run again on the same row; the flag keeps the listener from being added twice,
    // which would report one tap twice.
    if (toggle && !m_listening) {
        toggle->onValueChanged.Add(this, &MissionBriefingLevelToggle::OnValueChanged);
        m_listening = true;
    }
    m_level = std::move(level);
    m_onTapCallback = std::move(callback);
    if (!m_level) return;
    if (nameLabel) nameLabel->text = m_level->name;
    const LevelStatus status = LevelManager::GetLevelStatusInfo(*m_level).status;
    // The flag is kept for OnValueChanged, so that locked and completed rows hold their status
    // colour when toggled.
    m_colorOnSelectionChange = Reachable(status);
    if (m_colorOnSelectionChange) {
        if (nameLabel) nameLabel->color = normalColor;
    } else if (status == LevelStatus::CompletedAndLocked) {
        if (completedIcon) completedIcon->SetActive(true);
        if (nameLabel) nameLabel->color = completedColor;
    } else {
        if (lockedIcon) lockedIcon->SetActive(true);
        if (nameLabel) nameLabel->color = lockedColor;
    }
}

// The listener is bound to this row, so it is removed before the row goes away; the toggle would
// otherwise call a destroyed object.
void MissionBriefingLevelToggle::OnDestroy() {
    if (toggle && m_listening)
        toggle->onValueChanged.Remove(this, &MissionBriefingLevelToggle::OnValueChanged);
}

void MissionBriefingLevelToggle::OnValueChanged(bool value) {
    if (m_colorOnSelectionChange && nameLabel) nameLabel->color = value ? selectedColor : normalColor;
    // Switching between rows turns one off and another on; only the one turned on reports its
    // level.
    if (value && m_onTapCallback) m_onTapCallback(m_level);
}

void MissionBriefingReplayable::Init(std::shared_ptr<LevelCollection> collection, bool hideCompletedLevels) {
    if (!collection) return;
    if (ActivityName) ActivityName->text = ToUpper(collection->name);
    if (ActivityDescription) ActivityDescription->text = collection->description;
    ToggleGroup* group = nullptr;
    if (levelToggleProto && levelToggleProto->toggle) group = levelToggleProto->toggle->group();
    // The group is allowed to have no row on while the rows are being made; the strict rule
    // returns once one has been chosen.
    if (group) group->allowSwitchOff = true;
    Transform* parent = levelToggleProto ? levelToggleProto->transform()->parent() : transform();
    for (const auto& level : *collection) {
        if (hideCompletedLevels && level->isCompleted()) continue;
        // Without a factory no row can be made, so the loop ends; a factory that returns null
        // skips just that level.
        if (!makeToggle) break;
        MissionBriefingLevelToggle* row = makeToggle(parent);
        if (!row) continue;
        row->gameObject()->SetActive(true);
        // The callback captures this popup by raw pointer, so a row must not report after the
        // popup is gone.
        row->Init(level, [this](std::shared_ptr<Level> l) { SwitchTier(std::move(l)); });
        m_allToggles.emplace_back(row);
    }
    if (levelToggleProto) levelToggleProto->gameObject()->SetActive(false);
    const auto first = collection->GetFirstPotentialyAvailableLevel();
    MissionBriefingLevelToggle* on = nullptr;
    for (const auto& row : m_allToggles)
        if (row && first && row->level() == first) on = row.get();
    // The preferred level may have no row, for instance when its factory call returned null; the
    // first row is taken instead.
    if (!on && !m_allToggles.empty()) on = m_allToggles.front().get();
    // The row's listener was added in its Init, so a value change here runs through OnValueChanged
    // into SwitchTier and fills the details.
    if (on && on->toggle) on->toggle->SetIsOn(true);
    if (group) group->allowSwitchOff = false;
    if (mapScreen) mapScreen->SetMainContentActive(false);
    gameObject()->SetActive(true);
}

void MissionBriefingReplayable::SwitchTier(std::shared_ptr<Level> level) {
    m_selectedLevel = std::move(level);
    // A null level clears the selection, which makes StartMission do nothing, but leaves the
    // details as drawn.
    if (!m_selectedLevel) return;
    const Level& l = *m_selectedLevel;
    if (debugInfoPanel) debugInfoPanel->SetActive(GameState::showDebugInfo);
    if (debugText && GameState::showDebugInfo) debugText->text = "method deprecated";
    if (itemList) {
        // The list is emptied even when the level has no reward, so the previous level's items do
        // not remain.
        itemList->Dispose();
        if (l.reward) itemList->Init(*l.reward);
    }
    if (energyCost && l.requiredEnergy) energyCost->Init(*l.requiredEnergy);
    const LevelStatusInfo info = LevelManager::GetLevelStatusInfo(l);
    const bool reachable = Reachable(info.status);
    if (battleButton) battleButton->SetActive(reachable);
    if (lockedButton) lockedButton->gameObject()->SetActive(!reachable);
    if (difficultyImage) difficultyImage->gameObject()->SetActive(reachable);
    if (difficultyText) difficultyText->gameObject()->SetActive(reachable);
    // The warning is hidden up front because the locked path never sets it; the reachable path may
    // show it again.
    if (difficultyWarning) difficultyWarning->SetActive(false);
    if (reachable) {
        const Difficulty difficulty = l.GetDifficulty();
        if (difficultyImage) difficultyImage->sprite = SpriteManager::GetDifficultySprite(difficulty);
        const Color colors[] = {easyColor, challengingColor, hardColor, impossibleColor};
        if (difficultyText) {
            difficultyText->text = ToUpper(ToString(difficulty));
            // The table has four colours, so the index is held to 0 through 3: a value of 5 would
            // use impossibleColor.
            difficultyText->color = colors[std::clamp(int(difficulty), 0, 3)];
        }
        if (difficultyWarning) difficultyWarning->SetActive(difficulty == Difficulty::Impossible);
        return;
    }
    const bool completed = info.status == LevelStatus::CompletedAndLocked;
    if (lockedButton) lockedButton->color = completed ? completedColor : lockedColor;
    if (lockedLabel) lockedLabel->text = completed ? "COMPLETE" : "LOCKED";
    // A completed level needs no explanation, so its lock text is hidden; a locked one shows the
    // reason that came with its status.
    if (lockInfo) {
        lockInfo->gameObject()->SetActive(!completed);
        lockInfo->text = completed ? "" : info.description;
    }
}

void MissionBriefingReplayable::StartMission() {
    // No battle follows from this popup, so nothing is charged; the shortage dialog still answers.
    if (!m_selectedLevel || !m_selectedLevel->requiredEnergy) return;
    if (!m_selectedLevel->requiredEnergy->chargeAvailable())
        UI::IncufficientCurrency(m_selectedLevel->requiredEnergy->item().itemType);
}

void MissionBriefingReplayable::MissionLockedButton() {
    if (UI::ShortMessage) UI::ShortMessage->Show(kMissionNotAvailable, ZVMessageType::Warning);
}

void MissionBriefingReplayable::DifficultyButton() {
    if (UI::DialogBox) UI::DialogBox->Show(kDifficultyHeader, kDifficultyText);
}

void MissionBriefingReplayable::Dispose() {
    if (itemList) itemList->Dispose();
    for (auto& row : m_allToggles)
        if (row) Object::Destroy(row->gameObject());
    m_allToggles.clear();
    // This undoes the hiding of the map's main content in Init; without it the map would stay
    // hidden after the popup is disposed.
    if (mapScreen) mapScreen->SetMainContentActive(true);
}

} // namespace Grimward
