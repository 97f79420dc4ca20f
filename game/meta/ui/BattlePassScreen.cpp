/*
 * Runs the season pass screen: a free and a premium track of reward tiles, the tier's progress and
 * the season's. RecreateContent rebuilds both tracks from the pass, on Init and whenever the pass
 * resets, and queues the claimable tiles of each track in tier order. A tap goes from the tile to
 * Claim, which accepts just the front of that track's queue. The builder at the end creates the
 * widgets and leaves the screen hidden until Show.
 */
#include "game/meta/ui/BattlePassScreen.h"
#include "game/content/PlaceholderSprites.h"
#include "game/foundation/ExtMethods.h"
#include "game/app/GameState.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Profile.h"
#include "game/meta/ui/BattlePassRewardButton.h"
#include "game/meta/BattlepassManager.h"
#include "game/ui/ItemUI.h"
#include "game/ui/ItemsPopup.h"
#include "game/ui/ScreenSettings.h"
#include "game/ui/ShortMessagePopup.h"
#include "game/app/UI.h"
#include "game/ui/ScaleToFitParent.h"
#include "game/ui/UIKit.h"
#include "game/ui/ZVTimerUI.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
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

void BattlePassScreen::Show() {
    m_settings = std::make_shared<ScreenSettings>();
    ShowThisScreen();
}

// Turns season progress into a scroll position, stretching the range by 0.12 at both ends and
// clamping it. The view therefore rests at the start until progress is almost 0.1 and reaches the
// end just above 0.9. In between, 0.25 gives 0.19 and 0.5 stays 0.5.
float BattlePassScreen::ScrollPosition(float overallProgress) {
    return std::clamp(ExtMethods::Map(overallProgress, 0, 1, -0.12f, 1.12f), 0.0f, 1.0f);
}

void BattlePassScreen::Init() {
    pass = GameState::Battlepass;
    if (!pass) return;
    if (timerUI) timerUI->Init(pass->timer);
    RecreateContent();
    // The flag prevents a repeated Init from subscribing again, which would rebuild the tracks
    // twice on one reset.
    if (!m_subscribed) {
        pass->onReset.Add(this, &BattlePassScreen::RecreateContent);
        m_subscribed = true;
    }
}

// The queues hold raw pointers to the tiles destroyed here, so they must be emptied together with
// content.
void BattlePassScreen::Cleanup() {
    for (const auto& tile : content)
        if (tile) Object::Destroy(tile->gameObject());
    content.clear();
    freeRewardQueue.clear();
    premiumRewardQueue.clear();
}

// Builds both tracks from nothing, so it is fine to call at any time. The scroll is placed last,
// because its position depends on the width of the new tiles.
void BattlePassScreen::RecreateContent() {
    Cleanup();
    if (!pass) return;
    if (itemProto) itemProto->gameObject()->SetActive(false);
    BuildTrack(pass->freeRewards, freeRewardsParent.get(), pass->freeRewardClaimedCount, freeRewardQueue,
               &BattlePassScreen::ClaimFreeReward);
    BuildTrack(pass->premiumRewards, premiumRewardsParent.get(), pass->premiumRewardClaimedCount,
               premiumRewardQueue, &BattlePassScreen::ClaimPremiumReward);
    UpdateVisuals();
    PlaceScroll();
}

// Makes one tile per reward and sorts it into claimed, unavailable or claimable. With 6 rewards, 2
// claimed and the pass at tier 4, tiles 1 and 2 are claimed, 3 and 4 are queued and 5 and 6 are
// unavailable. Needs a pass, which RecreateContent has checked.
void BattlePassScreen::BuildTrack(const std::vector<Item>& rewards, Transform* parent, int claimed,
                                  std::deque<BattlePassRewardButton*>& queue,
                                  void (BattlePassScreen::*claim)(BattlePassRewardButton*)) {
    if (!tileFactory || !parent) return;
    // Tiers count from 1 while the rewards are indexed from 0, hence the k - 1 below.
    for (int k = 1; k <= static_cast<int>(rewards.size()); ++k) {
        BattlePassRewardButton* tile = tileFactory(parent);
        content.emplace_back(tile);
        tile->gameObject()->SetActive(true);
        // Init hides the claimed mark and the claim button, so it has to run before the state is
        // chosen.
        tile->Init(rewards[static_cast<size_t>(k - 1)],
                   [this, claim](BattlePassRewardButton* t) { (this->*claim)(t); });
        tile->id = k;
        if (tile->tierLabel) tile->tierLabel->text = std::to_string(k);
        // Tested before the tier, so a reward already claimed shows as claimed whatever the
        // current tier is.
        if (k <= claimed) {
            tile->ToClaimedReward();
        } else if (k > pass->currentTier()) {
            tile->ToUnavailableReward();
        } else {
            // Pushed in rising tier order, which is what makes the front of the queue the next
            // reward to claim.
            queue.push_back(tile);
            tile->EnableReward();
        }
    }
}

void BattlePassScreen::PlaceScroll() {
    if (!scroll || !pass) return;
    // The content's width comes from the layout, which must stand before a normalized place means anything.
    Canvas::ForceUpdateCanvases();
    scroll->SetHorizontalNormalizedPosition(ScrollPosition(pass->overallProgress()));
}

// Refreshes labels, bars and the debug buttons. It does not touch the tiles, whose state comes
// from BuildTrack and Claim.
void BattlePassScreen::UpdateVisuals() {
    if (!pass) return;
    const int perTier = pass->passPointsPerTier;
    if (tierCounter)
        tierCounter->text =
            "TIER " + std::to_string(pass->currentTier()) + "/" + std::to_string(pass->totalTiers);
    if (taskDescription)
        taskDescription->text = "Kill <color=white>" + std::to_string(perTier) + "</color> enemies";
    if (currentTierPointsCounter)
        currentTierPointsCounter->text = "<color=white>" + std::to_string(pass->currentTierPoints()) +
                                         "</color>/" + std::to_string(perTier);
    if (currentTierProgress) currentTierProgress->SetValueWithoutNotify(pass->currentTierProgress());
    // An empty season still shows a sliver.
    if (battlePassProgress) battlePassProgress->SetValueWithoutNotify(pass->overallProgress() + 0.0013f);
    if (AddPointsButton) AddPointsButton->gameObject()->SetActive(GameState::showDebugInfo);
    if (ResetButton) ResetButton->gameObject()->SetActive(GameState::showDebugInfo);
}

// Claims the tile if it is next in its track, and otherwise shows a message and returns false. The
// order matters because the pass records claims as a count per track: BuildTrack treats the first
// so many tiles as claimed, so a skipped reward could not be told apart from a claimed one.
bool BattlePassScreen::Claim(BattlePassRewardButton* tile, std::deque<BattlePassRewardButton*>& queue,
                             bool premium) {
    // The empty test must come first, as front() on an empty deque is undefined.
    if (queue.empty() || queue.front() != tile) {
        if (UI::ShortMessage) UI::ShortMessage->Show(kClaimPreviousMessage, ZVMessageType::Normal);
        return false;
    }
    tile->ToClaimedReward();
    if (premium)
        pass->PremiumRewardClaimed();
    else
        pass->FreeRewardClaimed();
    // Makes the following tile the front, so it can be claimed straight away without a rebuild.
    queue.pop_front();
    if (GameState::profile && GameState::profile->inventory) GameState::profile->inventory->Add(tile->item);
    if (UI::ItemsPopup) UI::ItemsPopup->Show(tile->item);
    return true;
}

// Each track has its own queue, so an unclaimed free reward does not hold back the premium track.
void BattlePassScreen::ClaimFreeReward(BattlePassRewardButton* tile) {
    Claim(tile, freeRewardQueue, false);
}

void BattlePassScreen::ClaimPremiumReward(BattlePassRewardButton* tile) {
    Claim(tile, premiumRewardQueue, true);
}

// Bound to the +5 POINTS button, which UpdateVisuals shows only while debug info is on.
void BattlePassScreen::debug_add_points() {
    if (!pass) return;
    pass->debug_add_points(5);
    UpdateVisuals();
}

void BattlePassScreen::debug_reset() {
    if (!pass) return;
    pass->debug_reset();
    UpdateVisuals();
}

// Reached from Dispose and OnDestroy alike; the flag turns the second call into a no-op.
void BattlePassScreen::Unsubscribe() {
    if (m_subscribed && pass) pass->onReset.Remove(this, &BattlePassScreen::RecreateContent);
    m_subscribed = false;
}

void BattlePassScreen::Dispose() {
    Cleanup();
    Unsubscribe();
}

void BattlePassScreen::OnDestroy() {
    Unsubscribe();
}

// --- Builder -------------------------------------------------------------------------------------

namespace {

using namespace UIKit;

// The height also sizes the rows, the captions and the scroll view below, so changing it moves
// them together.
constexpr float kTileWidth = 170, kTileHeight = 230, kTileSpacing = 16;
const Color kTile(0.08f, 0.1f, 0.13f, 1);
const Color kTileRim(0.20f, 0.55f, 0.65f, 0.55f);
const Color kClaim(0.55f, 0.38f, 0.08f, 1);

// Builds one blank tile with all its marks present. Init and the state methods later hide, show or
// destroy them, so a tile is not ready for use until Init has run.
BattlePassRewardButton* BuildTile(Transform* parent) {
    BuildScope scope;
    Image* plate = Panel("RewardTile", parent, At({0, 0.5f}, {0, 0}, {kTileWidth, kTileHeight}), kTile);
    plate->color = kTileRim;
    auto* tile = plate->gameObject()->AddComponent<BattlePassRewardButton>();
    Transform* t = plate->transform();
    tile->bg = plate; // the rim: claimed tiles wear a green frame
    tile->tierLabel = Label("Tier", t, At({0.5f, 1}, {0, -17}, {150, 26}), "", 22, Palette::Dim,
                            TextAnchor::MiddleCenter, FontStyle::Bold);
    ItemUI* view = BuildItemView(t, "Reward");
    auto* viewRt = dynamic_cast<RectTransform*>(view->transform());
    // Raised by 10 to sit between the tier number at the top and the taller claim button at the
    // bottom.
    viewRt->SetAnchoredPosition({0, 10});
    tile->itemUI = view;
    Image* tick =
        Icon(t, At({1, 1}, {-26, -26}, {36, 36}), Resources::Load<Sprite>(PlaceholderSprites::kCircle));
    tick->color = Color(0.07f, 1, 0.07f, 1);
    tick->raycastTarget = false;
    Label("Check", tick->transform(), Fill(), "OK", 16, Palette::Ink, TextAnchor::MiddleCenter,
          FontStyle::Bold);
    tile->claimedIcon = tick;
    ButtonParts claim = MakeButton("Claim", t, At({0.5f, 0}, {0, 30}, {150, 44}), "CLAIM", kClaim, 22);
    claim.label->color = Palette::Ink;
    // The click goes through OnTap rather than straight to the screen, because the claim handler
    // is not known until Init.
    claim.button->onClick.Add(tile, &BattlePassRewardButton::OnTap);
    tile->claimButton = claim.button->gameObject();
    return tile;
}

// Makes the row for one track. Its width starts at 0 and is set by the size fitter from the tiles,
// which keep their own size: ten tiles need 10 * 170 + 9 * 16 = 1844.
RectTransform* TrackRow(const std::string& name, Transform* parent, float y) {
    RectTransform* row = Rect(name, parent, {{0, 1}, {0, 1}, {0, 1}, {0, y}, {0, kTileHeight}});
    auto* layout = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    layout->spacing = kTileSpacing;
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    layout->childAlignment = TextAnchor::MiddleLeft;
    row->gameObject()->AddComponent<ContentSizeFitter>()->horizontalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    return row;
}

} // namespace

BattlePassScreen* BuildBattlePassScreen(Transform* screens) {
    BuildScope scope;
    RectTransform* rt = Rect("BattlePassScreen", screens, Fill());
    GameObject* go = rt->gameObject();
    auto* shade = go->AddComponent<Image>();
    shade->color = Color(0.01f, 0.015f, 0.025f, 0.85f);
    auto* screen = go->AddComponent<BattlePassScreen>();

    Image* top = Panel("TopBar", rt, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -16}, {-32, 96}}, Palette::Panel);
    top->raycastTarget = false;
    Label("Title", top->transform(), {{0, 0}, {0.6f, 1}, {0, 0.5f}, {32, 0}, {0, 0}}, "SEASON PASS", 40,
          Palette::Accent, TextAnchor::MiddleLeft, FontStyle::Bold);
    ButtonParts back = MakeButton("Back", rt, At({1, 1}, {-130, -64}, {200, 72}), "BACK");
    back.button->onClick.Add(screen, &ScreenBase::Back);
    screen->backButton = back.button;

    // The tier task and the season.
    Image* task = Panel("TaskPanel", rt, At({0.5f, 1}, {0, -230}, {1760, 170}), Palette::Panel);
    // The panel has a fixed width of 1760 and its contents sit at fixed offsets from the left, so
    // on a narrow screen it has to shrink as a whole.
    task->gameObject()->AddComponent<ScaleToFitParent>();
    task->raycastTarget = false;
    Transform* tt = task->transform();
    screen->taskPanel = task->gameObject();
    screen->tierCounter = Label("Tier", tt, At({0, 0.5f}, {190, 24}, {340, 64}), "", 48, Palette::Amber,
                                TextAnchor::MiddleLeft, FontStyle::Bold);
    screen->taskDescription = Label("Task", tt, At({0, 0.5f}, {190, -34}, {340, 40}), "", 28, Palette::Dim);
    Label("TierCaption", tt, At({0, 0.5f}, {640, 40}, {420, 36}), "CURRENT TIER", 22, Palette::Dim);
    screen->currentTierProgress = Bar("TierProgress", tt, At({0, 0.5f}, {640, 0}, {420, 22}), Palette::Amber);
    screen->currentTierPointsCounter = Label("TierPoints", tt, At({0, 0.5f}, {640, -38}, {420, 36}), "", 28,
                                             Palette::Dim, TextAnchor::MiddleRight);
    Label("SeasonCaption", tt, At({0, 0.5f}, {1180, 40}, {520, 36}), "SEASON", 22, Palette::Dim);
    screen->battlePassProgress =
        Bar("SeasonProgress", tt, At({0, 0.5f}, {1180, 0}, {520, 22}), Palette::Accent);
    Text* timerText = Label("Timer", tt, At({0, 0.5f}, {1180, -38}, {520, 36}), "", 28, Palette::Amber,
                            TextAnchor::MiddleRight);
    auto* timer = timerText->gameObject()->AddComponent<ZVTimerUI>();
    timer->text = timerText;
    // Opens the color tag that the suffix closes; neither works without the other.
    timer->prefix = "ENDS IN <color=white>";
    timer->sufix = "</color>";
    screen->timerUI = timer;

    // Track captions at the left, the tiles scrolling beside them.
    const float rowsTop = -360;
    // The captions stand outside the scroll view, so their heights are computed to match the rows
    // inside it. The free row starts 40 below the view's top, the layout's padding, which puts its
    // centre at -360 - 40 - 115 = -515.
    Image* freeCaption =
        Panel("FreeCaption", rt, At({0, 1}, {130, rowsTop - 40 - kTileHeight / 2}, {200, kTileHeight}),
              Palette::PanelLight);
    Label("Text", freeCaption->transform(), Fill(), "FREE", 32, Palette::Text, TextAnchor::MiddleCenter,
          FontStyle::Bold);
    // One tile height and the gap of 32 further down: -360 - 40 - 345 - 32 = -777. Changing the
    // layout's padding or spacing means changing this too.
    Image* premiumCaption =
        Panel("PremiumCaption", rt,
              At({0, 1}, {130, rowsTop - 40 - kTileHeight * 1.5f - kTileSpacing * 2}, {200, kTileHeight}),
              Palette::PanelLight);
    Label("Text", premiumCaption->transform(), Fill(), "PREMIUM", 30, Palette::Amber,
          TextAnchor::MiddleCenter, FontStyle::Bold);

    // Starts at 250, just right of the captions, which end at 230, and stops 50 short of the right
    // edge. The height of 580 holds both rows, the gap and the padding: 40 + 230 + 32 + 230 + 40 =
    // 572.
    Image* view = Panel("Scroll", rt, {{0, 1}, {1, 1}, {0, 1}, {250, rowsTop}, {-300, 2 * kTileHeight + 120}},
                        Color(0.03f, 0.04f, 0.06f, 0.6f), false);
    view->gameObject()->AddComponent<RectMask2D>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    // Stretched to the view's height but anchored to its left edge, with the width left to the
    // size fitter. Both tracks share this content, so they scroll together and their tiers stay
    // lined up.
    RectTransform* tracks = Rect("Content", view->transform(), {{0, 0}, {0, 1}, {0, 1}, {0, 0}, {0, 0}});
    auto* layout = tracks->gameObject()->AddComponent<VerticalLayoutGroup>();
    layout->spacing = 2 * kTileSpacing;
    layout->padding.top = layout->padding.bottom = 40;
    layout->padding.left = layout->padding.right = 24;
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    layout->childAlignment = TextAnchor::UpperLeft;
    tracks->gameObject()->AddComponent<ContentSizeFitter>()->horizontalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = tracks;
    scroll->vertical = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    screen->scroll = scroll;
    RectTransform* freeRow = TrackRow("FreeRewards", tracks, 0);
    RectTransform* premiumRow = TrackRow("PremiumRewards", tracks, 0);
    screen->freeRewardsParent = freeRow;
    screen->premiumRewardsParent = premiumRow;
    // The same builder makes the template and the real tiles. The template is kept inactive and
    // out of content, so Cleanup leaves it alone.
    screen->tileFactory = BuildTile;
    screen->itemProto = BuildTile(freeRow);
    screen->itemProto->gameObject()->SetActive(false);

    ButtonParts add = MakeButton("AddPoints", rt, At({0, 0}, {180, 70}, {300, 64}), "+5 POINTS",
                                 Color(0.3f, 0.1f, 0.1f, 1), 22);
    add.button->onClick.Add(screen, &BattlePassScreen::debug_add_points);
    screen->AddPointsButton = add.button;
    ButtonParts reset = MakeButton("ResetPass", rt, At({0, 0}, {500, 70}, {300, 64}), "RESET SEASON",
                                   Color(0.3f, 0.1f, 0.1f, 1), 22);
    reset.button->onClick.Add(screen, &BattlePassScreen::debug_reset);
    screen->ResetButton = reset.button;

    // Hidden once everything is wired; Show brings the screen up.
    go->SetActive(false);
    return screen;
}

} // namespace Grimward
