/*
 * Builds the daily challenges screen and keeps its cards in step with the challenges activity.
 * BuildChallengesScreen lays everything out once and leaves it hidden; Show opens it, and Init
 * subscribes to the activity's reset, fills the cards and starts the timer. While subscribed, a
 * reset calls UpdateContent again, so tier and levels change in place, until Dispose ends the
 * subscription. The activity is looked up on each use and may be null, in which case there is
 * nothing to fill or unsubscribe.
 */
#include "game/missions/ui/ChallengesScreen.h"

#include "game/app/GameState.h"
#include "game/app/UI.h"
#include "game/foundation/EventManager.h"
#include "game/missions/activities/ChallengesDailyActivity.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/ui/ActivityScreenFrame.h"
#include "game/missions/ui/ChallengeScreenLevelSlot.h"
#include "game/ui/ItemUI.h"
#include "game/ui/ScreenHistory.h"
#include "game/ui/ScreenSettings.h"
#include "game/ui/UIKit.h"
#include "game/ui/ZVTimerUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Grimward {

namespace {
ChallengesDailyActivity* Activity() {
    return GameState::Activities ? GameState::Activities->challenges.get() : nullptr;
}
} // namespace

void ChallengesScreen::Show() {
    // Fresh settings for each opening, set before ShowThisScreen runs.
    m_settings = std::make_shared<ScreenSettings>();
    ShowThisScreen();
}

void ChallengesScreen::Init() {
    ChallengesDailyActivity* activity = Activity();
    if (!activity) return;
    // Subscribed once per opening; Dispose takes it off again.
    if (!m_subscribed) {
        activity->onReset.Add(this, &ChallengesScreen::UpdateContent);
        m_subscribed = true;
    }
    UpdateContent();
    // The countdown takes its timer from the same activity whose onReset refills the cards.
    if (timer) timer->Init(activity->timer);
}

void ChallengesScreen::UpdateContent() {
    ChallengesDailyActivity* activity = Activity();
    if (!activity) return;
    // Here k is both the card's place and the level id that the card's StartMission later sends
    // back.
    for (int k = 0; k < ChallengesDailyActivity::kChallenges; ++k)
        if (slots[k]) slots[k]->Init(activity->tier, k, activity->levels[k]);
}

void ChallengesScreen::Dispose() {
    if (m_subscribed) {
        if (ChallengesDailyActivity* activity = Activity())
            activity->onReset.Remove(this, &ChallengesScreen::UpdateContent);
        // Cleared even when the activity is gone, so the next Init subscribes to whichever
        // activity is there then.
        m_subscribed = false;
    }
}

ChallengesScreen* BuildChallengesScreen(Transform* screens, UI& ui) {
    using namespace UIKit;
    RectTransform* rt = nullptr;
    auto* screen =
        ActivityScreenFrame::Build<ChallengesScreen>("ChallengesScreen", screens, "CHALLENGES", rt);
    // The timer's box holds its longest text ("23h 59min") with a gap before BACK.
    Label("ResetCaption", rt, At({1, 1}, {-660, -64}, {280, 40}), "NEW CHALLENGES IN", 24, Palette::Dim,
          TextAnchor::MiddleRight);
    Text* timerText = Label("Timer", rt, At({1, 1}, {-380, -64}, {240, 50}), "", 34, Palette::Text,
                            TextAnchor::MiddleLeft, FontStyle::Bold);
    auto* countdown = timerText->gameObject()->AddComponent<ZVTimerUI>();
    countdown->text = timerText;
    screen->timer = countdown;

    struct Look {
        const char* name;
        Color tint;
    };
    // Matched to the activity's levels by index alone: entry k names and tints the card that
    // UpdateContent fills with level k, so both orders have to agree.
    const Look looks[ChallengesDailyActivity::kChallenges] = {
        {"IMPACT", Color(1.0f, 0.6f, 0.25f, 1)},
        {"PUNCTURE", Color(0.35f, 0.8f, 1.0f, 1)},
        {"SLASH", Color(0.9f, 0.35f, 0.45f, 1)},
    };
    for (int k = 0; k < ChallengesDailyActivity::kChallenges; ++k) {
        // Cards are 520 wide and 560 apart, which leaves 40 between them; k 0, 1 and 2 land at x
        // -560, 0 and 560, centred on the screen.
        Image* card = Panel("Challenge" + std::to_string(k), rt,
                            At({0.5f, 0.5f}, {float(k - 1) * 560, -40}, {520, 760}), Palette::Panel);
        auto* slot = card->gameObject()->AddComponent<ChallengeScreenLevelSlot>();
        Transform* t = card->transform();
        Image* band =
            Panel("Band", t, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -8}, {-16, 110}}, looks[k].tint * 0.45f, false);
        band->raycastTarget = false;
        Label("Kind", band->transform(), Fill(), looks[k].name, 48, looks[k].tint, TextAnchor::MiddleCenter,
              FontStyle::Bold);
        Label("TierCaption", t, At({0.5f, 1}, {-70, -170}, {200, 40}), "TIER", 28, Palette::Dim,
              TextAnchor::MiddleRight);
        slot->tierLabel = Label("Tier", t, At({0.5f, 1}, {150, -170}, {200, 56}), "1", 48, Palette::Amber,
                                TextAnchor::MiddleLeft, FontStyle::Bold);
        Text* req = Label("Requirements", t, At({0.5f, 1}, {0, -270}, {460, 100}), "", 28, Palette::Text,
                          TextAnchor::MiddleCenter);
        req->horizontalOverflow = HorizontalWrapMode::Wrap;
        slot->requirements = req;
        Label("RewardCaption", t, At({0.5f, 0.5f}, {0, -20}, {400, 40}), "REWARD", 26, Palette::Dim,
              TextAnchor::MiddleCenter);
        ItemUI* reward = BuildItemView(t, "Reward");
        auto* rewardRt = static_cast<RectTransform*>(reward->transform());
        rewardRt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rewardRt->SetAnchoredPosition({0, -120});
        slot->reward = reward;
        // The whole card is the slot's button; the amber plate says START until the challenge is won.
        auto* cardButton = card->gameObject()->AddComponent<Button>();
        cardButton->targetGraphic = Body(card);
        cardButton->onClick.Add(slot, &ChallengeScreenLevelSlot::StartMission);
        Image* startPlate = Panel("Start", t, At({0.5f, 0}, {0, 80}, {400, 90}), Palette::Amber, false);
        // Lets a tap on the plate through to the card, which carries the button.
        startPlate->raycastTarget = false;
        Label("Text", startPlate->transform(), Fill(), "START", 36, Palette::Ink, TextAnchor::MiddleCenter,
              FontStyle::Bold)
            ->raycastTarget = false;
        slot->startLabel = startPlate->gameObject();
        // Takes the same place as the START plate; the slot's Init shows just one of the two.
        Text* done = Label("Completed", t, At({0.5f, 0}, {0, 80}, {400, 90}), "COMPLETED", 38,
                           Color(0.45f, 1, 0.5f, 1), TextAnchor::MiddleCenter, FontStyle::Bold);
        done->raycastTarget = false;
        slot->completedLabel = done->gameObject();
        // The screen has room for three slots, so kChallenges must not go above that.
        screen->slots[k] = slot;
    }
    ui.challengesScreen = screen;
    // A won challenge is done for the day: the battle's CONTINUE leads past the planning screen, whose
    // START would fight it again and pay its reward again, straight back to the challenges.
    Ref<ChallengesScreen> self = screen;
    // Not come from the challenges, Back stays as it is.
    EventManager::StartListening(ZVEvent::ChallengeLevelCompleted, [self] {
        // Registered at build and kept between openings, so the lambda checks its Ref before using
        // the screen.
        if (self) PassOverScreensAbove(self.get());
    });
    // Hidden until Show; the slots have no levels yet and get them in Init.
    rt->gameObject()->SetActive(false);
    return screen;
}

} // namespace Grimward
