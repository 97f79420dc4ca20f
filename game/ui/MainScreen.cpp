/*
 * Runs the hub: it decides between a story cinematic and the interface, fills the labels and
 * badges from the game state, and opens the other screens, the campaign battle and the idle income
 * popup. BuildMainScreen creates the object tree and stores the widgets in the hub's fields, and
 * Start attaches handlers to most of the buttons. StartCinematicOrShowUI then leads either to a
 * running quest or to ShowUI, which subscribes to inventory and daily changes and refreshes
 * everything; HideUI undoes those subscriptions. The lock until act 1 is completed is shared by
 * the merge, summon and map buttons.
 */
#include "game/ui/MainScreen.h"
#include "game/app/GameState.h"
#include "game/app/UI.h"
#include "game/arsenal/EquippedWeapons.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/WeaponSet.h"
#include "game/arsenal/ui/ArmoryScreen.h"
#include "game/arsenal/ui/EquippedWeaponsScreen.h"
#include "game/arsenal/ui/MergeScreen.h"
#include "game/combat/ui/CSRBattleScreen.h"
#include "game/content/PlaceholderSprites.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/ItemType.h"
#include "game/foundation/Profile.h"
#include "game/meta/AchievementsManager.h"
#include "game/meta/ui/AchievementsScreen.h"
#include "game/meta/ui/SummonScreen.h"
#include "game/missions/SpeciesDB.h"
#include "game/missions/activities/IdleActivity.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/activities/MainDailyActivity.h"
#include "game/missions/ui/CampaignProgressSlider.h"
#include "game/missions/ui/GlobalMapScreen.h"
#include "game/missions/ui/RavenMainButton.h"
#include "game/story/StoryManager.h"
#include "game/story/StoryScenesManager.h"
#include "game/ui/ItemsListUI.h"
#include "game/ui/MainMenu.h"
#include "game/ui/Notification.h"
#include "game/ui/RankUI.h"
#include "game/ui/ShortMessagePopup.h"
#include "game/ui/TutorialPopup.h"
#include "game/ui/UIKit.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstdio>

namespace Grimward {

namespace {

// The equipped sidearm, primary and special, in loadout order.
WeaponSet EquippedLoadout() {
    // Without a profile or equipped weapons the set goes back as constructed; StartCampaignMission
    // refuses a loadout that holds no weapon.
    WeaponSet set;
    const auto& equipped = GameState::profile ? GameState::profile->equippedWeapons : nullptr;
    if (!equipped) return set;
    for (int i = 0; i < WeaponSet::kSlots; ++i)
        set.weaponSet[static_cast<size_t>(i)] = equipped->GetEquippedWeapon(i);
    return set;
}

MainDailyActivity* Campaign() {
    return GameState::Activities ? GameState::Activities->campaign.get() : nullptr;
}

IdleActivity* Idle() {
    return GameState::Activities ? GameState::Activities->idle.get() : nullptr;
}

ItemManager* Inventory() {
    return GameState::profile ? GameState::profile->inventory.get() : nullptr;
}

// One decimal place: 12.34 becomes "+12.3/m". snprintf cuts the text at the buffer size instead of
// writing past it.
std::string Rate(float perMinute) {
    char text[32];
    std::snprintf(text, sizeof text, "+%.1f/m", static_cast<double>(perMinute));
    return text;
}

void SetShown(const Ref<GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

} // namespace

void MainScreen::Show() {
    // New settings for each showing, so nothing carries over from the previous one.
    m_settings = std::make_shared<ScreenSettings>();
    ShowThisScreen();
}

void MainScreen::Start() {
    // Targets that do not exist yet leave their buttons visibly disabled.
    auto wire = [this](const Ref<Button>& button, void (MainScreen::*handler)(), bool available) {
        if (!button) return;
        // A null handler means the listener is added separately below, as for the armory and the
        // loadout.
        if (handler) button->onClick.Add(this, handler);
        button->SetInteractable(available);
    };
    wire(TasksButton, &MainScreen::OpenTasks, UI::Achievements != nullptr);
    wire(armoryButton, nullptr, UI::Armory != nullptr);
    wire(characterButton, nullptr, UI::EquippedWeapons != nullptr);
    if (armoryButton)
        armoryButton->onClick.Add([] {
            // The screen is looked up at the moment of the tap, not captured here; a null
            // reference or another screen type makes the cast null and the tap does nothing.
            if (auto* armory = dynamic_cast<ArmoryScreen*>(UI::Armory.get())) armory->Show();
        });
    if (characterButton)
        characterButton->onClick.Add([] {
            if (UI::EquippedWeapons) UI::EquippedWeapons->Show();
        });
    // For merge, summon and map this is a first value, since UpdateVisuals works it out again on
    // each refresh. The other buttons wired here keep the state they get now as far as this class
    // is concerned.
    wire(mergeButton, &MainScreen::OpenMerge, Reachable(UI::Merge != nullptr));
    wire(summonButton, &MainScreen::OpenSummon, Reachable(UI::Summon != nullptr));
    wire(mapButton, &MainScreen::OpenMap, Reachable(UI::Map != nullptr));
    wire(NextActButton, &MainScreen::StartNextAct, true);
    wire(NextMissionButton, &MainScreen::StartCampaignMission, UI::CSRBattle != nullptr);
}

void MainScreen::OnDestroy() {
    // The inventory outlives the scene: a hub torn down while shown must not stay subscribed.
    if (ItemManager* inventory = Inventory())
        inventory->onInventoryChange.Remove(this, &MainScreen::UpdateVisuals);
    if (GameState::Achievements)
        GameState::Achievements->onDailyRefresh.Remove(this, &MainScreen::RefreshBadges);
}

// Entry point once the hub is up. It queues the intro for a fresh start, plays whatever story is
// waiting, and falls through to the interface when no story holds the screen.
void MainScreen::StartCinematicOrShowUI() {
    StoryManager* story = storyManager.get();
    MainDailyActivity* campaign = Campaign();
    // The intro needs all of these: the opening enabled, a campaign with no completed level, and
    // no weapons at all. A player who has any of that progress does not get it queued again.
    if (story && StoryManager::playOpening && campaign && campaign->totalCompletedLevels() == 0 &&
        WeaponManager::ALL.empty())
        story->QueueCinematic(kIntroQuest);
    if (story && story->ReadyToPlayCinematic()) {
        // Hidden before the cinematic starts, and the bar goes at once rather than sliding, so
        // neither is seen over the first picture.
        HideUI();
        if (UI::MainMenu) UI::MainMenu->Hide(true);
    }
    // The queue is tried only when there was no quest to continue, because the second call is
    // skipped once the first returns true.
    if (story && (story->ContinueQuest() || story->PlayQueue())) {
        // A continuation that ended the quest leaves the hub bare unless a step opened another screen.
        const bool switching = ScreenBase::currentScreen() != this ||
                               (ScreenBase::nextScreen() && ScreenBase::nextScreen() != this);
        // With a quest still running or another screen taking over, the interface stays hidden.
        // Otherwise control goes on to ShowUI, so the player is not left with an empty hub.
        if (story->currentQuest() || switching) return;
    }
    if (storyScenes) storyScenes->Init();
    ShowUI();
}

// Safe to call while already shown, since each subscription is removed before it is added. The
// refresh comes after the panel is activated and the bar is asked to show.
void MainScreen::ShowUI() {
    if (ItemManager* inventory = Inventory()) {
        // Showing twice must not double the refresh.
        inventory->onInventoryChange.Remove(this, &MainScreen::UpdateVisuals);
        inventory->onInventoryChange.Add(this, &MainScreen::UpdateVisuals);
    }
    if (GameState::Achievements) {
        GameState::Achievements->onDailyRefresh.Remove(this, &MainScreen::RefreshBadges);
        GameState::Achievements->onDailyRefresh.Add(this, &MainScreen::RefreshBadges);
    }
    SetShown(MainMenuUI, true);
    m_interfaceShown = true;
    if (UI::MainMenu) UI::MainMenu->Show();
    UpdateVisuals();
    if (GameState::ME) GameState::ME->TellPlayerIfSavingIsBlocked();
}

// Mirror of ShowUI: a hidden hub must not redraw on inventory or daily changes. The bottom bar is
// left as it is, so callers that want it gone hide it themselves.
void MainScreen::HideUI() {
    if (GameState::Achievements)
        GameState::Achievements->onDailyRefresh.Remove(this, &MainScreen::RefreshBadges);
    SetShown(MainMenuUI, false);
    m_interfaceShown = false;
    if (ItemManager* inventory = Inventory())
        inventory->onInventoryChange.Remove(this, &MainScreen::UpdateVisuals);
}

// Missing activities count as locked, so a hub without loaded progress opens none of the gated
// screens.
bool MainScreen::LockedByAct1() const {
    return !(GameState::Activities && GameState::Activities->act1completed());
}

bool MainScreen::Reachable(bool targetExists) const {
    // While locked a tap answers with the lock message; once unlocked it needs a screen to open.
    return LockedByAct1() || targetExists;
}

// Full refresh from the game state, run by ShowUI, on inventory changes and when a new act starts
// without a cinematic. Each widget and each data source is tested for null, so a partly built hub
// or a missing profile skips its own part and no more.
void MainScreen::UpdateVisuals() {
    if (unlockedSpecies && GameState::Species)
        unlockedSpecies->text =
            "<color=white>" + std::to_string(GameState::Species->UnlockedCount()) + "</color>/42";
    SetShown(ResetLevel, GameState::showDebugInfo);
    const bool locked = LockedByAct1();
    SetShown(mergeLockedIcon, locked);
    SetShown(summonLockedIcon, locked);
    SetShown(mapLockedIcon, locked);
    // Recomputed here because both inputs can change after Start: the act gets completed, or the
    // target screen is built later.
    if (mergeButton) mergeButton->SetInteractable(Reachable(UI::Merge != nullptr));
    if (summonButton) summonButton->SetInteractable(Reachable(UI::Summon != nullptr));
    if (mapButton) mapButton->SetInteractable(Reachable(UI::Map != nullptr));
    RefreshBadges();
    if (mergeNotification) {
        // Read from the model: the badge needs no merge screen built.
        if (UI::Merge && !mergeNotification->notifier)
            mergeNotification->condition = &MergeScreen::HasCraftable;
        // The lock wins over the condition: a locked feature shows no badge even when something
        // could be crafted.
        if (locked)
            mergeNotification->Disable();
        else
            mergeNotification->Enable();
    }
    if (summonNotification) {
        // A badge that already has a notifier keeps it; the condition is set just for one without.
        if (UI::Summon && !summonNotification->notifier)
            summonNotification->condition = &SummonScreen::ShipmentWaiting;
        if (locked)
            summonNotification->Disable();
        else
            summonNotification->Enable();
    }
    if (MainDailyActivity* campaign = Campaign()) {
        const int actLength = campaign->currentActLevelsCount();
        // The index passes the act's length once its last level is done. In an act of 10 levels,
        // index 10 still shows "10/10", and 11 swaps the mission button for the next act button.
        // StartNextAct swaps them back.
        if (campaign->levelIndex > actLength) {
            if (NextActButton) NextActButton->gameObject()->SetActive(true);
            if (NextMissionButton) NextMissionButton->gameObject()->SetActive(false);
        } else {
            if (campaignLevel)
                campaignLevel->text = std::to_string(campaign->levelIndex) + "/" + std::to_string(actLength);
            SetShown(campaignLevelHard, campaign->isHard());
        }
        // Segments before the current level are done, the current one is highlighted.
        if (actProgressSlider) actProgressSlider->Init(actLength, campaign->levelIndex);
    }
    if (const auto& profile = GameState::profile) {
        if (levelLabel)
            levelLabel->text = "LEVEL <color=white>" + std::to_string(profile->level()) + "</color>";
        if (xpSlider && profile->inventory) {
            // The bar shows the share of XP towards the next level: 150 of 600 gives 0.25. When
            // there is no positive target the bar is full, which also avoids a division by zero.
            const int next = profile->nextLevelXP();
            xpSlider->SetValue(next > 0 ? float(profile->inventory->AmountOf(ItemType::xp)) / float(next)
                                        : 1.0f);
        }
    }
    if (weaponsCountLabel)
        weaponsCountLabel->text = "UNLOCKED <color=white>" + std::to_string(WeaponManager::unlockedCount()) +
                                  "</color>/" + std::to_string(WeaponManager::count());
    if (idleProgress)
        if (IdleActivity* idle = Idle()) idleProgress->SetValue(idle->progress());
}

void MainScreen::ShowTutor(const std::string& message) {
    if (tutorialPopup) tutorialPopup->Show(message, nullptr);
}

// Goes over pointers to the fields, so no reference is copied. Unset buttons are skipped, which
// matters for questButton: BuildMainScreen leaves it null.
void MainScreen::SetBottomPanelActive(bool state) {
    for (const Ref<Button>* button : {&questButton, &characterButton, &armoryButton, &mapButton})
        if (*button) (*button)->gameObject()->SetActive(state);
}

// Answers a tap on a locked feature with the message and does nothing else. It returns no result,
// so each caller has to test the lock again before opening its screen.
void MainScreen::OpenLocked(ScreenBase* target) {
    if (LockedByAct1()) {
        if (UI::ShortMessage) UI::ShortMessage->Show(kLockedMessage, ZVMessageType::Normal);
        return;
    }
    (void)target; // opened through its own Show once the screen exists
}

// The event goes out after the map was asked to show, and not at all while the lock holds or the
// map is missing, so listeners do not take a refused tap for an opened map.
void MainScreen::OpenMap() {
    OpenLocked(UI::Map);
    if (LockedByAct1() || !UI::Map) return;
    if (auto* map = dynamic_cast<GlobalMapScreen*>(UI::Map.get())) map->Show();
    EventManager::TriggerEvent(ZVEvent::MapOpened);
}

void MainScreen::OpenMerge() {
    OpenLocked(UI::Merge.get());
    if (UI::Merge && !LockedByAct1()) UI::Merge->Show();
}

// Separate from UpdateVisuals because the daily refresh needs just these badges, not the whole hub
// redrawn.
void MainScreen::RefreshBadges() {
    for (const Ref<Notification>* badge : {&tasksNotification, &mailNotification, &specialsNotification})
        if (*badge) (*badge)->Enable();
}

void MainScreen::OpenTasks() {
    if (UI::Achievements) UI::Achievements->Show();
}

void MainScreen::OpenSummon() {
    OpenLocked(UI::Summon);
    // The cast gives null for a missing screen as well as for one of another type, so no separate
    // null test is needed.
    if (auto* summon = dynamic_cast<SummonScreen*>(UI::Summon.get()); summon && !LockedByAct1())
        summon->Show();
}

// Lets the campaign start its mission first and opens a battle directly only if that did not bring
// up another screen. Without a campaign, a current level, a battle screen or a weapon it ends
// quietly.
void MainScreen::StartCampaignMission() {
    SetShown(tutorialPopup ? Ref<GameObject>(tutorialPopup->gameObject()) : Ref<GameObject>(), false);
    MainDailyActivity* campaign = Campaign();
    if (!campaign) return;
    campaign->StartMission();
    // The run screen plays the campaign's runs; until it opens one, the current level is fought
    // directly.
    const bool switching =
        ScreenBase::currentScreen() != this || (ScreenBase::nextScreen() && ScreenBase::nextScreen() != this);
    if (switching || !UI::CSRBattle || !campaign->level()) return;
    // One filled slot is enough to fight; a loadout with all slots empty does not open the battle.
    const WeaponSet loadout = EquippedLoadout();
    if (std::none_of(loadout.begin(), loadout.end(), [](const auto& w) { return w != nullptr; })) return;
    UI::CSRBattle->Show(campaign->level(), loadout, campaign);
}

// Restores the mission button before moving the campaign on. If the act's intro plays, the hub and
// the bar go away; if not, the hub stays and is redrawn for the new act.
void MainScreen::StartNextAct() {
    if (tutorialPopup) tutorialPopup->gameObject()->SetActive(false);
    if (NextActButton) NextActButton->gameObject()->SetActive(false);
    if (NextMissionButton) NextMissionButton->gameObject()->SetActive(true);
    MainDailyActivity* campaign = Campaign();
    if (!campaign) return;
    campaign->StartNextAct();
    // actIndex is read after StartNextAct, so the name follows the state the campaign is in now:
    // index 2 asks for "Act2intro".
    if (storyManager &&
        storyManager->PlayCinematic("Act" + std::to_string(campaign->actIndex) + "intro", nullptr)) {
        if (UI::MainMenu) UI::MainMenu->Hide(false);
        HideUI();
    } else {
        UpdateVisuals();
    }
}

// Returns before hiding anything when there is no idle activity, so the hub is not left blank. The
// reward list and the rates are read once at opening; while the popup is up, the routine updates
// just the timer.
void MainScreen::ShowIdleRewardPopup() {
    IdleActivity* idle = Idle();
    if (!idle) return;
    HideUI();
    SetShown(idlePopup, true);
    if (itemsList) {
        itemsList->gameObject()->SetActive(true);
        itemsList->Init(idle->GetIdleReward());
    }
    if (creditsPerMinute) creditsPerMinute->text = Rate(idle->creditsRate());
    if (weaponXPPerMinute) weaponXPPerMinute->text = Rate(idle->weaponXPRate());
    if (metalPerMinute) metalPerMinute->text = Rate(idle->metalRate());
    // Opening the popup again replaces the old timer routine, so no two of them write the same
    // label.
    if (m_updateRoutine) StopCoroutine(m_updateRoutine);
    m_updateRoutine = StartCoroutine(IdleTimeRoutine());
}

// Hours 1, minutes 5 and seconds 9 read "01:05:09" in lime. Once the limit is reached, the word
// MAX takes the place of the time.
std::string MainScreen::IdleTimeText(TimeSpan since, bool limitReached) {
    std::string value = "MAX";
    if (!limitReached) {
        char text[16];
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", since.Hours(), since.Minutes(), since.Seconds());
        value = text;
    }
    return "IDLE TIME <color=lime>" + value + "</color>";
}

// Endless by design: CollectRewardAndClose stops it. The text is written before the first wait, so
// the label is filled as soon as the routine runs, and the activity is looked up on each pass in
// case it is gone.
Routine MainScreen::IdleTimeRoutine() {
    for (;;) {
        if (IdleActivity* idle = Idle(); idle && idleTimer)
            idleTimer->text = IdleTimeText(idle->timeSinceLastClaim(), idle->timeLimitReached());
        co_await Wait::Realtime(1.0);
    }
}

// Collects while the hub is still unsubscribed from the inventory, so the reward causes no redraws
// of hidden widgets; ShowUI at the end subscribes again and refreshes once.
void MainScreen::CollectRewardAndClose() {
    if (IdleActivity* idle = Idle()) idle->Collect();
    if (m_updateRoutine) StopCoroutine(m_updateRoutine);
    // Emptied so the next opening does not try to stop a routine that has already been stopped.
    m_updateRoutine = {};
    if (itemsList) {
        itemsList->Dispose();
        itemsList->gameObject()->SetActive(false);
    }
    SetShown(idlePopup, false);
    ShowUI();
}

void MainScreen::debug_reset_level() {
    if (MainDailyActivity* campaign = Campaign()) {
        campaign->UpdateLevel();
        campaign->CreateNewGrid();
    }
}

// HideUI also drops the subscriptions, so a disposed hub no longer reacts to the profile.
void MainScreen::Dispose() {
    if (storyScenes) storyScenes->Dispose();
    SetShown(idlePopup, false);
    HideUI();
}

namespace {

using namespace UIKit;

// The campaign card sits bottom centre above the menu; the hub's tutorial bubble stands just above it.
// The middle of the hub lies between the left cards (right edge 490 from the left) and the button
// column (left edge 410 from the right): the cards in the middle keep to that gap, which a 4:3
// screen narrows to about 760.
constexpr float kLeftColumnRight = 490, kRightColumnLeft = 410;
// The middle of the gap as an offset from the screen's centre: (490 - 410) / 2 = 40 to the right,
// whatever the width, because the left cards reach further in than the buttons do.
constexpr float kMiddleX = (kLeftColumnRight - kRightColumnLeft) / 2;
constexpr float kCampaignY = 300;
constexpr Vector2 kCampaignSize{740, 250};
constexpr Vector2 kTutorSize{740, 220};
constexpr float kTutorGap = 28;

} // namespace

// Builds the hub under `screens`, fills its widget fields, registers it with `ui` and returns it
// inactive. Handlers for the idle, reset and collect buttons are added here; those of the hub and
// campaign buttons are added in Start, so the fields must be filled before it runs.
MainScreen* BuildMainScreen(Transform* screens, UI& ui) {
    RectTransform* rt = Rect("MainScreen", screens, Fill());
    GameObject* go = rt->gameObject();
    auto* hub = go->AddComponent<MainScreen>();
    // HideUI switches off this container alone. The popups are placed beside it under the root, so
    // the idle popup can stay up while the hub's cards are hidden.
    RectTransform* body = Rect("MainMenuUI", rt, Fill());
    hub->MainMenuUI = body->gameObject();

    // Top bar: title at the left, live currency counters at the right.
    Image* top = Panel("TopBar", body, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -16}, {-32, 96}}, Palette::Panel);
    top->raycastTarget = false;
    Label("Title", top->transform(), {{0, 0}, {0.4f, 1}, {0, 0.5f}, {32, 0}, {0, 0}},
          "GRIMWARD  //  VEYRAL BASE", 34, Palette::Accent, TextAnchor::MiddleLeft, FontStyle::Bold);
    const ItemType counters[] = {ItemType::credits, ItemType::crystals, ItemType::yellowEnergy,
                                 ItemType::redEnergy};
    // Laid out from the right edge in steps of 250: the first counter is centred at -900 and the
    // last at -150. With a width of 230 this leaves 20 between them.
    for (int i = 0; i < 4; ++i)
        Counter(top->transform(), At({1, 0.5f}, {-150 - 250 * float(3 - i), 0}, {230, 72}), counters[i]);

    // Player card.
    Image* card = Panel("PlayerPanel", body, At({0, 1}, {260, -300}, {460, 320}), Palette::Panel);
    card->raycastTarget = false;
    Label("Caption", card->transform(), At({0, 1}, {230, -34}, {420, 40}), "OPERATIVE", 22, Palette::Dim);
    // Labels with colour tags keep a white base: the tags tint it.
    hub->levelLabel = Label("Level", card->transform(), At({0, 1}, {230, -76}, {420, 48}), "LEVEL", 36,
                            Palette::Text, TextAnchor::MiddleLeft, FontStyle::Bold);
    hub->xpSlider = Bar("XP", card->transform(), At({0, 1}, {230, -118}, {420, 16}), Palette::Accent);
    // The rank widgets belong to this component and not to the hub, so the hub's UpdateVisuals
    // does not touch them.
    auto* rank = card->gameObject()->AddComponent<RankUI>();
    rank->image = Icon(card->transform(), At({0, 1}, {62, -186}, {84, 84}), nullptr);
    rank->rank = Label("Rank", card->transform(), At({0, 1}, {286, -168}, {310, 40}), "", 28, Palette::Text);
    rank->progress =
        Bar("RankProgress", card->transform(), At({0, 1}, {286, -204}, {310, 12}), Palette::Amber);
    hub->weaponsCountLabel =
        Label("Weapons", card->transform(), At({0, 1}, {230, -254}, {420, 36}), "", 26, Palette::Text);
    Label("SpeciesCaption", card->transform(), At({0, 1}, {230, -292}, {420, 32}), "SPECIES", 24,
          Palette::Dim);
    hub->unlockedSpecies =
        Label("Species", card->transform(), At({0, 1}, {360, -292}, {160, 32}), "", 24, Palette::Text);

    // Idle income card with its collect popup.
    Image* idle = Panel("IdlePanel", body, At({0, 1}, {260, -580}, {460, 190}), Palette::Panel);
    idle->raycastTarget = false;
    Label("Caption", idle->transform(), At({0, 1}, {230, -34}, {420, 40}), "IDLE INCOME", 22, Palette::Dim);
    hub->idleProgress =
        Bar("IdleProgress", idle->transform(), At({0, 1}, {230, -78}, {420, 18}), Palette::Amber);
    ButtonParts collect =
        MakeButton("IdleButton", idle->transform(), At({0, 1}, {230, -140}, {420, 70}), "VIEW INCOME");
    collect.button->onClick.Add(hub, &MainScreen::ShowIdleRewardPopup);

    // Campaign card, bottom centre above the menu.
    Image* campaign =
        Panel("CampaignPanel", body, At({0.5f, 0}, {kMiddleX, kCampaignY}, kCampaignSize), Palette::Panel);
    campaign->raycastTarget = false;
    Label("Caption", campaign->transform(), At({0.5f, 1}, {-150, -36}, {420, 40}), "CAMPAIGN", 24,
          Palette::Dim, TextAnchor::MiddleLeft, FontStyle::Bold);
    hub->campaignLevel = Label("Level", campaign->transform(), At({0.5f, 1}, {260, -36}, {180, 44}), "", 34,
                               Palette::Text, TextAnchor::MiddleRight, FontStyle::Bold);
    Image* hard = Panel("Hard", campaign->transform(), At({0.5f, 1}, {60, -36}, {110, 36}),
                        Color(0.6f, 0.1f, 0.1f, 1), false);
    Label("Text", hard->transform(), Fill(), "HARD", 20, Palette::Text, TextAnchor::MiddleCenter,
          FontStyle::Bold);
    hub->campaignLevelHard = hard->gameObject();
    // Off until UpdateVisuals asks the campaign whether the level is hard.
    hard->gameObject()->SetActive(false);
    RectTransform* progress = Rect("ActProgress", campaign->transform(), At({0.5f, 1}, {0, -96}, {680, 36}));
    hub->actProgressSlider = progress->gameObject()->AddComponent<CampaignProgressSlider>();
    // The segment template: bottom-left anchored, full bar height.
    Image* segment = Icon(progress, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 36}}, nullptr);
    segment->raycastTarget = false;
    hub->actProgressSlider->level = segment;
    ButtonParts next = MakeButton("NextMission", campaign->transform(), At({0.5f, 0}, {0, 62}, {460, 84}),
                                  "NEXT MISSION", Color(0.55f, 0.38f, 0.08f, 1), 34);
    hub->NextMissionButton = next.button;
    // Same place and size as the mission button: the two take turns, and this one starts hidden.
    ButtonParts act = MakeButton("NextAct", campaign->transform(), At({0.5f, 0}, {0, 62}, {460, 84}),
                                 "NEXT ACT", Color(0.55f, 0.38f, 0.08f, 1), 34);
    hub->NextActButton = act.button;
    act.button->gameObject()->SetActive(false);

    // Hub buttons, right column.
    struct Entry {
        // Points at the hub's fields so one loop can create the buttons and store them. A null
        // lockIcon marks an entry that gets no lock badge.
        const char* label;
        Ref<Button>* button;
        Ref<GameObject>* lockIcon;
    };
    const Entry entries[] = {
        {"TASKS", &hub->TasksButton, nullptr},
        {"LOADOUT", &hub->characterButton, nullptr},
        {"ARMORY", &hub->armoryButton, nullptr},
        {"MERGE", &hub->mergeButton, &hub->mergeLockedIcon},
        {"SHIPMENTS", &hub->summonButton, &hub->summonLockedIcon},
        {"WORLD MAP", &hub->mapButton, &hub->mapLockedIcon},
    };
    // Rows are 96 apart and 80 high, which leaves 16 between them; centres run from -170 to -650.
    // Centre -220 and width 380 put the left edge 410 from the right, the value of
    // kRightColumnLeft.
    for (int i = 0; i < 6; ++i) {
        ButtonParts b = MakeButton(std::string("Hub_") + entries[i].label, body,
                                   At({1, 1}, {-220, -170 - 96 * float(i)}, {380, 80}), entries[i].label);
        *entries[i].button = b.button;
        if (entries[i].lockIcon)
            *entries[i].lockIcon = LockIcon(b.image->transform(), At({1, 1}, {-54, -2}, {96, 26}));
    }
    hub->questButton = nullptr;
    // The cargo ships summary, beside the button column.
    BuildRavenMainButton(body);
    // Has to come after the loop above, which fills summonButton. The dot hangs on that button's
    // corner and serves as its badge's indicator.
    GameObject* dot = Icon(hub->summonButton->transform(), At({1, 1}, {-8, -8}, {22, 22}),
                           Resources::Load<Sprite>(PlaceholderSprites::kCircle))
                          ->gameObject();
    dot->GetComponent<Image>()->color = Color(1, 0.3f, 0.25f, 1);
    auto* badge = hub->summonButton->gameObject()->AddComponent<Notification>();
    badge->notification = dot;
    hub->summonNotification = badge;

    // Developer reset, shown only with the debug flag.
    ButtonParts reset = MakeButton("ResetLevel", body, At({1, 0}, {-160, 300}, {260, 60}), "RESET LEVEL",
                                   Color(0.3f, 0.1f, 0.1f, 1), 22);
    reset.button->onClick.Add(hub, &MainScreen::debug_reset_level);
    hub->ResetLevel = reset.button->gameObject();

    // Idle popup.
    GameObject* idleRoot = nullptr;
    // Modal hands back the panel for the content and, through idleRoot, the object around it. That
    // outer object is the one to switch on and off.
    Image* idlePanel = Modal("IdlePopup", rt, {980, 560}, idleRoot);
    Label("Title", idlePanel->transform(), At({0.5f, 1}, {0, -50}, {900, 56}), "IDLE INCOME", 40,
          Palette::Accent, TextAnchor::MiddleCenter, FontStyle::Bold);
    hub->idleTimer = Label("Timer", idlePanel->transform(), At({0.5f, 1}, {0, -110}, {900, 44}), "", 30,
                           Palette::Text, TextAnchor::MiddleCenter);
    hub->itemsList = BuildItemsList(idlePanel->transform(), At({0.5f, 0.5f}, {0, 10}, {900, 150}));
    // Each rate stands under its tile: the three tiles (credits, weapon XP, metal) keep the rates' step.
    constexpr float kRateStep = 280, kTileWidth = 120;
    // Spacing is the gap between tiles, not their step: 280 - 120 = 160. Tile centres then stand
    // 280 apart, in line with the rate labels at -280, 0 and 280.
    if (auto* row = hub->itemsList->GetComponent<HorizontalLayoutGroup>())
        row->spacing = kRateStep - kTileWidth;
    hub->creditsPerMinute =
        Label("Credits", idlePanel->transform(), At({0.5f, 0}, {-kRateStep, 150}, {260, 40}), "", 28,
              Palette::Amber, TextAnchor::MiddleCenter);
    hub->weaponXPPerMinute = Label("WeaponXP", idlePanel->transform(), At({0.5f, 0}, {0, 150}, {260, 40}), "",
                                   28, Palette::Amber, TextAnchor::MiddleCenter);
    hub->metalPerMinute = Label("Metal", idlePanel->transform(), At({0.5f, 0}, {kRateStep, 150}, {260, 40}),
                                "", 28, Palette::Amber, TextAnchor::MiddleCenter);
    ButtonParts take = MakeButton("Collect", idlePanel->transform(), At({0.5f, 0}, {0, 70}, {400, 84}),
                                  "COLLECT", Color(0.55f, 0.38f, 0.08f, 1), 34);
    take.button->onClick.Add(hub, &MainScreen::CollectRewardAndClose);
    hub->idlePopup = idleRoot;
    idleRoot->SetActive(false);

    // The hub's own tutorial bubble.
    GameObject* tutorRoot = nullptr;
    Image* tutor = Modal("HubTutorial", rt, kTutorSize, tutorRoot);
    // A hint, not a lock: neither the clear shade nor the bubble takes a tap from the hub under it.
    tutorRoot->GetComponent<Image>()->color = Color(0, 0, 0, 0);
    tutorRoot->GetComponent<Image>()->raycastTarget = false;
    tutor->raycastTarget = false;
    // Opaque: the hub's cards behind it would ghost through the words.
    if (Transform* body = tutor->transform()->Find("Body")) body->GetComponent<Image>()->color.a = 1;
    // Bottom-anchored like the campaign card it talks about, so a wide screen never slides it onto the card.
    auto* tutorRt = dynamic_cast<RectTransform*>(tutor->transform());
    // The anchors are set before the position, because the anchored position is measured from
    // them.
    tutorRt->SetAnchorMin({0.5f, 0});
    tutorRt->SetAnchorMax({0.5f, 0});
    // Card centre 300, half its height 125, the gap 28 and half the bubble 110 add up to 563. The
    // bubble's lower edge is then at 453, 28 above the card's top at 425.
    tutorRt->SetAnchoredPosition({kMiddleX, kCampaignY + kCampaignSize.y / 2 + kTutorGap + kTutorSize.y / 2});
    auto* tutorial = tutorRoot->AddComponent<TutorialPopup>();
    tutorial->label =
        Label("Text", tutor->transform(), Fill(24), "", 30, Palette::Text, TextAnchor::MiddleCenter);
    tutorial->label->horizontalOverflow = HorizontalWrapMode::Wrap;
    hub->tutorialPopup = tutorial;
    // A hint about the hub lies under the hub's own popups: the idle income opened during a lesson
    // covers the bubble instead of wearing it over its list.
    tutorRoot->transform()->SetSiblingIndex(idleRoot->transform()->GetSiblingIndex());
    tutorRoot->SetActive(false);

    ui.mainScreen = hub;
    // Switched off last, with the tree complete and the hub registered; it stays hidden until it
    // is shown as a screen.
    go->SetActive(false);
    return hub;
}

} // namespace Grimward
