/*
 * Runs the tasks screen and builds it, together with the hub widgets that lead to it and its
 * sibling screens. Selecting a tab passes one of the task manager's lists to BuildRows, which
 * makes a sorted row for each task the player has reached. A claim in a row calls back into
 * UpdatePanels, which reorders and redraws the existing rows. The builders at the end create the
 * widgets in code, connect the tabs to their handlers and leave the screen hidden until Show.
 */
#include "game/meta/ui/AchievementsScreen.h"
#include "game/content/PlaceholderSprites.h"
#include "game/app/GameState.h"
#include "game/foundation/Profile.h"
#include "game/meta/Achievement.h"
#include "game/meta/ui/AchievementPanel.h"
#include "game/meta/AchievementsManager.h"
#include "game/ui/ItemUI.h"
#include "game/ui/ScreenSettings.h"
#include "game/app/UI.h"
#include "game/ui/UIKit.h"
#include "game/ui/ZVTimerUI.h"
#include "game/content/SpecialContent.h"
#include "game/meta/ui/BattlePassButton.h"
#include "game/meta/ui/BattlePassScreen.h"
#include "game/meta/ui/MailPopup.h"
#include "game/meta/ui/SpecialsScreen.h"
#include "game/ui/MainScreen.h"
#include "game/ui/Notification.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Grimward {

namespace {

// Looked up on each call instead of being kept, and null when there is no manager, so callers test
// it first.
AchievementsManager* Tasks() {
    return GameState::Achievements.get();
}

void SetShown(const Ref<GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

// Without a profile the progress counts as 0, which leaves just the tasks that unlock at level 0
// or below.
int CampaignProgress() {
    return GameState::profile ? GameState::profile->gameProgress() : 0;
}

} // namespace

void AchievementsScreen::Show() {
    m_settings = std::make_shared<ScreenSettings>();
    ShowThisScreen();
}

// Lets a hub badge ask whether anything can be claimed, whichever tab it is on.
bool AchievementsScreen::notify() const {
    return Tasks() && Tasks()->rewardAvailable();
}

// Sorts in place, comparing one criterion at a time and moving on only when two tasks tie. Given a
// finished task A, B at progress 0.9, a claimable C and D at 0.2, the result is C, B, D, A. The
// sort is stable, so full ties don't swap places between redraws.
void AchievementsScreen::SortTasks(std::vector<std::shared_ptr<Achievement>>& tasks) {
    std::stable_sort(tasks.begin(), tasks.end(), [](const auto& a, const auto& b) {
        if (a->finished != b->finished) return !a->finished;
        const bool ca = a->achievementUnlocked(), cb = b->achievementUnlocked();
        if (ca != cb) return ca;
        return a->progress() > b->progress();
    });
}

// Prepares the screen with the daily tab open. Without a task manager it leaves everything
// untouched, and the tab handlers then do nothing either.
void AchievementsScreen::Init() {
    AchievementsManager* tasks = Tasks();
    if (!tasks) return;
    if (dailyAchievemntPanelProto) dailyAchievemntPanelProto->gameObject()->SetActive(false);
    // The flag keeps a repeated Init from subscribing twice, which would run UpdatePanels twice
    // for each refresh.
    if (!m_subscribed) {
        tasks->onDailyRefresh.Add(this, &AchievementsScreen::UpdatePanels);
        m_subscribed = true;
    }
    UpdateDots();
    // A toggle that is already on has no change to report, so its handler is called directly.
    // Otherwise switching it on reaches DailiesSelected through onValueChanged, and calling it
    // here as well would build the rows twice. With no toggle at all the list is still filled.
    if (dailiesToggle && dailiesToggle->isOn())
        DailiesSelected(true);
    else if (dailiesToggle)
        dailiesToggle->SetIsOn(true);
    else
        DailiesSelected(true);
    if (RefreshButton) RefreshButton->gameObject()->SetActive(GameState::showDebugInfo);
}

// Sets all four dots from the manager, including the one of the open tab; the tab handlers hide
// that one again afterwards.
void AchievementsScreen::UpdateDots() {
    AchievementsManager* tasks = Tasks();
    if (!tasks) return;
    SetShown(dailyNotification, tasks->dailyRewardAvailable());
    SetShown(weeklyNotification, tasks->weeklyRewardAvailable());
    SetShown(weaponNotification, tasks->weaponRewardAvailable());
    SetShown(achievementsNotification, tasks->achievementRewardAvailable());
}

// The toggle reports both switching on and switching off. The off call is ignored, because the tab
// being switched on replaces the rows. The other three handlers follow the same pattern.
void AchievementsScreen::DailiesSelected(bool on) {
    if (!on || !Tasks()) return;
    if (timerUI) {
        timerUI->gameObject()->SetActive(true);
        timerUI->Init(Tasks()->dailytimer);
    }
    BuildRows(Tasks()->dailyAchievements);
    UpdateDots();
    // Has to come after UpdateDots, which may just have shown this dot. The open tab needs none,
    // as its claimable rows are in view.
    SetShown(dailyNotification, false);
}

void AchievementsScreen::WeekliesSelected(bool on) {
    if (!on || !Tasks()) return;
    if (timerUI) {
        timerUI->gameObject()->SetActive(true);
        // Daily and weekly tabs share one countdown, so each selection points it at its own timer.
        timerUI->Init(Tasks()->weeklytimer);
    }
    BuildRows(Tasks()->weeklyAchievements);
    UpdateDots();
    SetShown(weeklyNotification, false);
}

void AchievementsScreen::WeaponSelected(bool on) {
    if (!on || !Tasks()) return;
    // This list is shown without a countdown, so the label left by a daily or weekly tab is
    // hidden.
    if (timerUI) timerUI->gameObject()->SetActive(false);
    BuildRows(Tasks()->weaponAchievements);
    UpdateDots();
    SetShown(weaponNotification, false);
}

void AchievementsScreen::AchievementsSelected(bool on) {
    if (!on || !Tasks()) return;
    if (timerUI) timerUI->gameObject()->SetActive(false);
    BuildRows(Tasks()->achievements);
    UpdateDots();
    SetShown(achievementsNotification, false);
}

// Destroys the rows listed in content and nothing else, so the inactive template under the same
// parent survives for the next build.
void AchievementsScreen::ClearRows() {
    for (const auto& row : content)
        if (row) Object::Destroy(row->gameObject());
    content.clear();
}

// Replaces the rows with those of the given list. The old rows go first, so if the factory or the
// template is missing the list ends up empty.
void AchievementsScreen::BuildRows(const std::vector<std::shared_ptr<Achievement>>& list) {
    ClearRows();
    if (!panelFactory || !dailyAchievemntPanelProto) return;
    // A copy, because SortTasks works in place and the manager's own list must keep its order.
    std::vector<std::shared_ptr<Achievement>> sorted = list;
    SortTasks(sorted);
    // The template sits in the scrolling list, so its parent is where new rows belong.
    Transform* parent = dailyAchievemntPanelProto->transform()->parent();
    const int progress = CampaignProgress();
    for (const auto& task : sorted) {
        // Tasks beyond the player's campaign progress are left out: with progress 4, a task
        // unlocked at 4 gets a row and one unlocked at 5 does not.
        if (task->unlockedAtLevel > progress) continue;
        AchievementPanel* row = panelFactory(parent);
        // A claim can change the order of the whole list, so the row reports back to the screen
        // instead of just redrawing itself.
        row->Init(task, [this] { UpdatePanels(); });
        content.emplace_back(row);
        row->gameObject()->SetActive(true);
    }
    // Back to the top, so that a new tab does not open at the previous one's scroll position.
    if (scrollRect) scrollRect->SetVerticalNormalizedPosition(1);
}

// Re-sorts and redraws the rows that already exist. It also runs from inside a row's Claim, which
// goes on using that row afterwards, so no row may be destroyed here.
void AchievementsScreen::UpdatePanels() {
    std::vector<std::shared_ptr<Achievement>> tasks;
    for (const auto& row : content)
        if (row) tasks.push_back(row->achievement());
    SortTasks(tasks);
    std::vector<Ref<AchievementPanel>> ordered;
    // Finds each sorted task's row by comparing pointers, which relies on a task having a single
    // row. A task on two rows would appear twice in the sorted list and match both rows each time,
    // giving four entries. Null rows drop out.
    for (const auto& task : tasks)
        for (const auto& row : content)
            if (row && row->achievement() == task) ordered.push_back(row);
    content = std::move(ordered);
    for (const auto& row : content) {
        // Moving each row to the end in turn leaves them in sorted order, with the inactive
        // template ahead of them.
        row->transform()->SetAsLastSibling();
        row->UpdateVisuals();
    }
}

// Bound to the RESET TASKS button, which Init shows only while debug info is on.
void AchievementsScreen::debug_refresh_achievements() {
    if (!Tasks()) return;
    Tasks()->RefreshWeekly();
    Tasks()->RefreshDaily();
}

// Called from both Dispose and OnDestroy. The flag makes the second call harmless, and it is
// cleared even if the manager is already gone, so a later Init can subscribe again.
void AchievementsScreen::Unsubscribe() {
    if (m_subscribed && Tasks()) Tasks()->onDailyRefresh.Remove(this, &AchievementsScreen::UpdatePanels);
    m_subscribed = false;
}

void AchievementsScreen::Dispose() {
    ClearRows();
    Unsubscribe();
}

void AchievementsScreen::OnDestroy() {
    Unsubscribe();
}

// --- Builder -------------------------------------------------------------------------------------

namespace {

using namespace UIKit;

const Color kClaim(0.55f, 0.38f, 0.08f, 1);
const Color kRowColor(0.07f, 0.09f, 0.12f, 0.95f);
const Color kTabOn(0.30f, 0.85f, 0.95f, 0.30f);

// The dot sits over a tab's corner and ignores raycasts, so a tap on it still reaches the tab.
GameObject* Dot(Transform* parent, const Place& p) {
    Image* dot = Icon(parent, p, Resources::Load<Sprite>(PlaceholderSprites::kCircle));
    dot->color = Color(1, 0.3f, 0.25f, 1);
    dot->raycastTarget = false;
    return dot->gameObject();
}

// Builds one empty row; AchievementPanel::Init fills in the texts, reward and buttons later. The
// same function makes the hidden template and each visible row, so the two cannot differ.
AchievementPanel* BuildRow(Transform* parent) {
    BuildScope scope;
    Image* plate = Panel("AchievementPanel", parent, At({0.5f, 1}, {0, 0}, {1560, 156}), kRowColor);
    auto* row = plate->gameObject()->AddComponent<AchievementPanel>();
    Transform* t = plate->transform();
    row->bg = plate;
    row->description = Label("Description", t, At({0, 0.5f}, {440, 22}, {820, 52}), "", 32, Palette::Text,
                             TextAnchor::MiddleLeft, FontStyle::Bold);
    row->progressSlider = Bar("Progress", t, At({0, 0.5f}, {340, -28}, {620, 20}), Palette::Accent);
    row->progress = Label("Counter", t, At({0, 0.5f}, {800, -28}, {260, 40}), "", 28, Palette::Dim,
                          TextAnchor::MiddleLeft);
    ItemUI* reward = BuildItemView(t, "Reward");
    // BuildItemView takes no position, so the view is placed here. Anchored to the right edge like
    // the buttons, it keeps its distance from them when the row gets narrower.
    auto* rewardRt = dynamic_cast<RectTransform*>(reward->transform());
    rewardRt->SetAnchorMin({1, 0.5f});
    rewardRt->SetAnchorMax({1, 0.5f});
    rewardRt->SetAnchoredPosition({-420, 0});
    row->reward = reward;
    // Advance and Claim have the same position and size. Both start hidden, and UpdateVisuals
    // shows at most one of them once a task is bound.
    ButtonParts go = MakeButton("Advance", t, At({1, 0.5f}, {-160, 0}, {240, 84}), "GO", Palette::Button, 30);
    row->advanceButton = go.button;
    go.button->gameObject()->SetActive(false);
    ButtonParts claim = MakeButton("Claim", t, At({1, 0.5f}, {-160, 0}, {240, 84}), "CLAIM", kClaim, 30);
    claim.label->color = Palette::Ink;
    row->claimButton = claim.button;
    claim.button->gameObject()->SetActive(false);
    return row;
}

} // namespace

AchievementsScreen* BuildAchievementsScreen(Transform* screens, UI& ui) {
    BuildScope scope;
    RectTransform* rt = Rect("AchievementsScreen", screens, Fill());
    GameObject* go = rt->gameObject();
    auto* shade = go->AddComponent<Image>();
    shade->color = Color(0.01f, 0.015f, 0.025f, 0.82f);
    auto* screen = go->AddComponent<AchievementsScreen>();

    Image* top = Panel("TopBar", rt, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -16}, {-32, 96}}, Palette::Panel);
    top->raycastTarget = false;
    Label("Title", top->transform(), {{0, 0}, {0.6f, 1}, {0, 0.5f}, {32, 0}, {0, 0}}, "TASKS", 40,
          Palette::Accent, TextAnchor::MiddleLeft, FontStyle::Bold);
    ButtonParts back = MakeButton("Back", rt, At({1, 1}, {-130, -64}, {200, 72}), "BACK");
    back.button->onClick.Add(screen, &ScreenBase::Back);
    screen->backButton = back.button;

    // Tabs, one on at a time.
    RectTransform* tabs = Rect("Tabs", rt, At({0, 1}, {760, -176}, {1360, 84}));
    // The group is what keeps a single tab on; every toggle joins it in the loop below.
    auto* group = tabs->gameObject()->AddComponent<ToggleGroup>();
    struct Tab {
        const char* label;
        Ref<Toggle>* toggle;
        Ref<GameObject>* dot;
        void (AchievementsScreen::*handler)(bool);
    };
    // One entry per tab: its label, the screen fields that receive its toggle and dot, and its
    // handler. Storing the addresses of the fields lets a single loop fill in all four tabs.
    const Tab tabList[] = {
        {"DAILY", &screen->dailiesToggle, &screen->dailyNotification, &AchievementsScreen::DailiesSelected},
        {"WEEKLY", &screen->weekliesToggle, &screen->weeklyNotification,
         &AchievementsScreen::WeekliesSelected},
        {"WEAPONS", &screen->weaponToggle, &screen->weaponNotification, &AchievementsScreen::WeaponSelected},
        {"ACHIEVEMENTS", &screen->achievementsToggle, &screen->achievementsNotification,
         &AchievementsScreen::AchievementsSelected},
    };
    // Tabs are 320 wide with their centres 340 apart, leaving gaps of 20. The first centre is at
    // 170 and the last at 170 + 3 * 340 = 1190, so the last ends at 1350, inside the 1360 of the
    // tab row. A fifth tab would not fit.
    for (int i = 0; i < 4; ++i) {
        Image* plate = Panel(std::string("Tab_") + tabList[i].label, tabs,
                             At({0, 0.5f}, {170 + 340 * float(i), 0}, {320, 76}), Palette::Button);
        auto* toggle = plate->gameObject()->AddComponent<Toggle>();
        toggle->targetGraphic = Body(plate);
        Image* on = Panel("On", plate->transform(), Fill(3), kTabOn, false);
        on->raycastTarget = false;
        // As the toggle's graphic, this overlay marks the tab that is on; it ignores raycasts so
        // as not to cover the tab.
        toggle->graphic = on;
        Label("Label", plate->transform(), Fill(), tabList[i].label, 28, Palette::Text,
              TextAnchor::MiddleCenter, FontStyle::Bold);
        toggle->SetGroup(group);
        toggle->onValueChanged.Add(screen, tabList[i].handler);
        *tabList[i].toggle = toggle;
        GameObject* dot = Dot(plate->transform(), At({1, 1}, {-14, -12}, {24, 24}));
        dot->SetActive(false);
        *tabList[i].dot = dot;
    }

    // Countdown to the list's next reset.
    // In the top bar, left of BACK: the tab row takes the whole width of a 4:3 screen.
    Text* timerText = Label("Timer", rt, At({1, 1}, {-510, -64}, {520, 60}), "", 30, Palette::Amber,
                            TextAnchor::MiddleRight, FontStyle::Bold);
    auto* timer = timerText->gameObject()->AddComponent<ZVTimerUI>();
    timer->text = timerText;
    // The prefix opens a color tag that the suffix closes, so the two have to be changed together.
    timer->prefix = "RESETS IN <color=white>";
    timer->sufix = "</color>";
    screen->timerUI = timer;

    // The rows' scrolling list.
    Image* view = Panel("Scroll", rt, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -110}, {-200, -300}},
                        Color(0.03f, 0.04f, 0.06f, 0.6f), false);
    const UIKit::ScrollList rows = UIKit::VerticalScrollList(view, 14, 20);
    auto* scroll = rows.scroll;
    RectTransform* list = rows.list;
    // Rows as wide as the list: a narrower screen narrows them instead of cutting their ends.
    auto* column = list->GetComponent<VerticalLayoutGroup>();
    column->childControlWidth = column->childForceExpandWidth = true;
    column->padding.left = column->padding.right = 20;
    screen->scrollRect = scroll;

    screen->panelFactory = BuildRow;
    // Parented to the list because BuildRows takes the parent of new rows from this template. It
    // stays out of content, so ClearRows never destroys it.
    screen->dailyAchievemntPanelProto = BuildRow(list);
    screen->dailyAchievemntPanelProto->gameObject()->SetActive(false);

    ButtonParts refresh = MakeButton("RefreshButton", rt, At({0, 0}, {180, 60}, {300, 64}), "RESET TASKS",
                                     Color(0.3f, 0.1f, 0.1f, 1), 22);
    refresh.button->onClick.Add(screen, &AchievementsScreen::debug_refresh_achievements);
    screen->RefreshButton = refresh.button;

    ui.achievementsScreen = screen;
    go->SetActive(false);
    return screen;
}

namespace {

using namespace UIKit;

// Puts a dot on the button's top right corner and ties it to a notifier through a Notification
// component. As a child of the button the dot moves with it, and taps pass through to the button.
Notification* Badge(Component& button, INotifier* notifier) {
    Image* dot = Icon(button.transform(), At({1, 1}, {-8, -8}, {24, 24}),
                      Resources::Load<Sprite>(PlaceholderSprites::kCircle));
    dot->color = Color(1, 0.3f, 0.25f, 1);
    dot->raycastTarget = false;
    auto* badge = button.gameObject()->AddComponent<Notification>();
    badge->notification = dot->gameObject();
    badge->notifier = notifier;
    return badge;
}

} // namespace

// Builds the screens first, since the hub's widgets need pointers to them. Without a hub the
// screens still exist, but the mail popup, which lives under the hub, is not made.
void BuildTaskScreens(Transform* screens, UI& ui, MainScreen* hub) {
    BuildScope scope;
    AchievementsScreen* tasks = BuildAchievementsScreen(screens, ui);
    BattlePassScreen* pass = BuildBattlePassScreen(screens);
    SpecialContent::Register();
    SpecialsScreen* specials = BuildSpecialsScreen(screens, ui);
    if (!hub) return;

    // Hub widgets go under the main menu part when there is one, so that they show and hide with
    // it, and otherwise directly under the hub.
    Transform* body = hub->MainMenuUI ? hub->MainMenuUI->transform() : hub->transform();
    hub->battlePassPanel = BuildPassPanel(body, pass)->gameObject();
    if (hub->TasksButton) hub->tasksNotification = Badge(*hub->TasksButton, tasks);

    // Mail: a hub button opening the popup, badged while a mail is unread.
    MailPopup* mail = BuildMailPopup(hub->transform());
    ButtonParts open = MakeButton("Hub_MAIL", body, At({1, 1}, {-220, -746}, {380, 80}), "MAIL");
    Notification* badge = Badge(*open.button, mail);
    // Kept as a Ref so that the close handler can test it before use.
    Ref<Notification> mailBadge = badge;
    open.button->onClick.Add([mail, mailBadge] {
        mail->Open();
        mail->onPopupClose.Add([mailBadge] {
            if (mailBadge) mailBadge->Enable();
        });
    });
    hub->mailButton = open.button;
    hub->mailNotification = badge;
    hub->mailPopup = mail;

    // Specials: the running offers, badged while one asks for attention.
    ButtonParts offers = MakeButton("Hub_SPECIALS", body, At({1, 1}, {-220, -842}, {380, 80}), "SPECIALS",
                                    Color(0.45f, 0.30f, 0.07f, 1));
    offers.button->onClick.Add(specials, &SpecialsScreen::Show);
    hub->specialsButton = offers.button;
    hub->specialsNotification = Badge(*offers.button, specials);
}

} // namespace Grimward
