/*
 * Lists the level collections of one id, a panel for each one the player's level shows, and keeps
 * them up to date. Show stores the id and title in the settings, Init creates the panels from
 * them, and a coroutine refreshes the panels until Dispose stops it and destroys them. Each panel
 * works out its own state in UpdateVisuals, and the screen reads its locked flag to order the
 * list.
 */
#include "game/missions/ui/BattleContentScreen.h"
#include "game/app/UI.h"
#include "game/foundation/ExtMethods.h"
#include "game/app/GameState.h"
#include "game/foundation/Profile.h"
#include "game/foundation/Utils.h"
#include "game/missions/activities/LevelManager.h"
#include "game/ui/UIKit.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Grimward {

namespace {
// Without a profile the level is 0, so collections that ask for a higher level are left out or
// locked.
int PlayerLevel() {
    return GameState::profile ? GameState::profile->level() : 0;
}
} // namespace

void LevelCollectionPanel::Init(std::shared_ptr<LevelCollection> collection) {
    m_levelCollection = std::move(collection);
    UpdateVisuals();
}

// The checks run in order of precedence and the first that fits ends the method: finished for
// good, level too low, daily wins used up, wrong day, and last the cooldown. The labels are hidden
// first so that a previous state does not linger.
void LevelCollectionPanel::UpdateVisuals() {
    if (!m_levelCollection) return;
    const LevelCollection& c = *m_levelCollection;
    if (lockedPanel) lockedPanel->SetActive(false);
    if (completedLabel) completedLabel->gameObject()->SetActive(false);
    if (cooldownLabel) cooldownLabel->gameObject()->SetActive(false);
    if (title) title->text = c.name;
    if (c.isAllLevelsCompleted() && !c.replayable) {
        if (completedLabel) completedLabel->gameObject()->SetActive(true);
        return;
    }
    if (PlayerLevel() < c.requiredPlayerLevel) {
        locked = true;
        if (lockedPanel) lockedPanel->SetActive(true);
        if (lockedLabel)
            lockedLabel->text =
                "REACH LEVEL <color=white>" + std::to_string(c.requiredPlayerLevel) + "</color>\nTO UNLOCK";
        return;
    }
    if (enterButton) enterButton->onClick.RemoveAll();
    // The test for more than zero wins matters when the limit is 0: without it, 0 == 0 would show
    // an unplayed collection as completed.
    if (c.dailyWinsCount > 0 && c.dailyWinsCount == c.dailyWinsLimit && !c.containsRefreshableLevels) {
        if (completedLabel) completedLabel->gameObject()->SetActive(true);
        return;
    }
    // With no days listed, the time and cooldown texts below are left alone.
    if (c.daysAvailable.empty()) return;
    const DayOfWeek today = Clock::Now().DayOfWeek();
    if (std::find(c.daysAvailable.begin(), c.daysAvailable.end(), today) == c.daysAvailable.end()) {
        locked = true;
        if (enterButton) enterButton->SetInteractable(false);
        if (timeLabel) timeLabel->text = "Open: " + ExtMethods::Flatten(c.daysAvailable, ", ");
        if (lockedPanel) lockedPanel->SetActive(true);
        if (lockedLabel) lockedLabel->text = "UNAVAILABLE TODAY";
        return;
    }
    if (timeLabel) timeLabel->text = ExtMethods::ToNiceString(Utils::TimeUntilNextDay()) + " Left";
    // A cooldown only shows its label; it does not set locked, so the panel keeps its place in the
    // list.
    if (c.timeToNextAttempt().Ticks() > 0 && cooldownLabel) {
        cooldownLabel->gameObject()->SetActive(true);
        cooldownLabel->text =
            "COOLDOWN <color=white>" + ExtMethods::ToNiceString(c.timeToNextAttempt()) + "</color>";
    }
}

void BattleContentScreen::Show(LevelCollectionId id, const std::string& title) {
    m_settings = std::make_shared<ScreenSettings>();
    m_settings->LevelCollectionId = id;
    m_settings->title = title;
    ShowThisScreen();
}

void BattleContentScreen::Init() {
    if (screenTitle) screenTitle->text = m_settings ? m_settings->title : "";
    const LevelCollectionId id = m_settings ? m_settings->LevelCollectionId : LevelCollectionId::None;
    // New panels become siblings of the panel set in levelCollectionPanel, or children of the
    // screen if there is none.
    Transform* parent = levelCollectionPanel ? levelCollectionPanel->transform()->parent() : transform();
    if (GameState::Activities && makePanel)
        for (const auto& collection : GameState::Activities->levelCollections) {
            if (!collection || collection->Id != id || collection->showAtPlayerLevel > PlayerLevel())
                continue;
            LevelCollectionPanel* panel = makePanel(parent);
            if (!panel) continue;
            panel->gameObject()->SetActive(true);
            panel->Init(collection);
            content.emplace_back(panel);
        }
    if (levelCollectionPanel) levelCollectionPanel->gameObject()->SetActive(false);
    // Has to follow the loop, since each panel's Init is what sets its locked flag.
    LockedToTheEnd();
    m_refresh = StartCoroutine(RefreshRoutine());
}

// Each locked panel is moved to the end in content order, so locked panels keep their order among
// themselves: A locked, B open, C locked becomes B, A, C.
void BattleContentScreen::LockedToTheEnd() {
    for (const auto& panel : content)
        if (panel && panel->locked) panel->transform()->SetAsLastSibling();
}

// Waits before its first refresh because Init has just drawn the panels. The loop has no end of
// its own; StopCoroutine in Dispose ends it.
Routine BattleContentScreen::RefreshRoutine() {
    for (;;) {
        co_await Wait::Seconds(kRefreshSeconds);
        for (const auto& panel : content)
            if (panel) panel->UpdateVisuals();
        LockedToTheEnd();
    }
}

void BattleContentScreen::Dispose() {
    // Stopped first, so that no refresh runs over panels being destroyed. Clearing content
    // afterwards lets the next Init start from an empty list.
    StopCoroutine(m_refresh);
    for (auto& panel : content)
        if (panel) Object::Destroy(panel->gameObject());
    content.clear();
}

BattleContentScreen* BuildBattleContentScreen(Transform* screens, UI& ui) {
    using namespace UIKit;
    RectTransform* content = Rect("BattleContentScreen", screens, Fill());
    auto* list = content->gameObject()->AddComponent<BattleContentScreen>();
    list->screenTitle = Label("Title", content, At({0.5f, 1}, {0, -64}, {900, 56}), "", 40, Palette::Accent,
                              TextAnchor::MiddleCenter, FontStyle::Bold);
    ui.battleContentScreen = list;
    content->gameObject()->SetActive(false);
    return list;
}

} // namespace Grimward
