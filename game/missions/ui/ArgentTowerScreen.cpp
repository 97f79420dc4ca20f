/*
 * Presents the current tower floor with its reward and starts a run on it. Init copies the
 * activity's tier and level into the labels and the reward list, while StartMission hands over to
 * the activity, which owns the run. The builder creates the floor plates and text fields that Init
 * later fills, so it has to run first.
 */
#include "game/missions/ui/ArgentTowerScreen.h"

#include "game/app/GameState.h"
#include "game/missions/Level.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/activities/TowerDailyActivity.h"
#include "game/missions/ui/ActivityScreenFrame.h"
#include "game/ui/ItemsListUI.h"
#include "game/app/UI.h"
#include "game/ui/UIKit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Grimward {

namespace {
// Looked up on each use, so the screen holds no pointer to the activity. The result is null while
// there are no activities, and both callers then do nothing.
TowerDailyActivity* Activity() {
    return GameState::Activities ? GameState::Activities->tower.get() : nullptr;
}
} // namespace

void ArgentTowerScreen::Show() {
    m_settings = std::make_shared<ScreenSettings>();
    ShowThisScreen();
}

void ArgentTowerScreen::Init() {
    TowerDailyActivity* activity = Activity();
    if (!activity) return;
    // The screen shares ownership of the level it displays, so that level stays alive even if the
    // activity moves on to another.
    m_level = activity->level;
    if (title) title->text = "FLOOR " + std::to_string(activity->tier);
    // If the level or its reward is missing, the list is left as it was.
    if (rewardList && m_level && m_level->reward) rewardList->Init(*m_level->reward);
    // The floors drawn beside the title count up from the current one.
    for (size_t i = 0; i < floorLabels.size(); ++i)
        if (floorLabels[i]) floorLabels[i]->text = std::to_string(activity->tier + static_cast<int>(i));
}

void ArgentTowerScreen::StartMission() {
    if (TowerDailyActivity* activity = Activity()) activity->StartMission();
}

ArgentTowerScreen* BuildArgentTowerScreen(Transform* screens, UI& ui) {
    using namespace UIKit;
    RectTransform* rt = nullptr;
    auto* screen =
        ActivityScreenFrame::Build<ArgentTowerScreen>("ArgentTowerScreen", screens, "ARGENT TOWER", rt);

    // The tower: the current floor lit at the bottom, the next ones dimmer above it.
    RectTransform* tower = Rect("Tower", rt, {{0, 0}, {0, 1}, {0, 0.5f}, {80, -40}, {420, -220}});
    constexpr int kFloorsShown = 6;
    for (int i = 0; i < kFloorsShown; ++i) {
        // Each plate up fades by 0.14, so the sixth has a fade of 1 - 0.7 = 0.3 and a plate alpha
        // of 0.27.
        const float fade = 1.0f - 0.14f * float(i);
        const Color plate =
            i == 0 ? Color(0.16f, 0.3f, 0.36f, 0.95f) : Color(0.08f, 0.1f, 0.13f, 0.9f * fade);
        // Plates are 110 high and placed 128 apart, which leaves a gap of 18. Each is 24 narrower
        // than the one below, from 380 at the bottom to 260 at the top, so the tower tapers.
        Image* floor =
            Panel("Floor" + std::to_string(i), tower,
                  At({0.5f, 0}, {0, 70 + 128 * float(i)}, {380 - 24 * float(i), 110}), plate, i == 0);
        floor->raycastTarget = false;
        Text* number =
            Label("Number", floor->transform(), Fill(), "", i == 0 ? 46 : 32,
                  i == 0 ? Palette::Amber : Palette::Dim * fade, TextAnchor::MiddleCenter, FontStyle::Bold);
        // The order matters: Init derives each floor number from the label's index, so the lowest
        // plate must be pushed first.
        screen->floorLabels.push_back(number);
    }

    Image* info = Panel("Info", rt, At({0.5f, 0.5f}, {60, -30}, {820, 860}), Palette::Panel);
    info->raycastTarget = false;
    Transform* t = info->transform();
    Label("Caption", t, At({0.5f, 1}, {0, -60}, {700, 40}), "CURRENT FLOOR", 30, Palette::Dim,
          TextAnchor::MiddleCenter);
    // The text here is a placeholder that Init overwrites with the activity's tier.
    screen->title = Label("FloorTitle", t, At({0.5f, 1}, {0, -130}, {700, 90}), "FLOOR 1", 72,
                          Palette::Accent, TextAnchor::MiddleCenter, FontStyle::Bold);
    Text* body = Label("Description", t, At({0.5f, 1}, {0, -270}, {700, 170}),
                       "Climb the endless tower. Every floor is a run through a tree of rooms that gets "
                       "tougher with each level; every fifth floor is longer and pays double crystals.",
                       26, Palette::Text, TextAnchor::UpperCenter);
    // Wrapping is turned on because the description is far longer than one line of its 700-unit
    // box.
    body->horizontalOverflow = HorizontalWrapMode::Wrap;
    Label("RewardCaption", t, At({0.5f, 0}, {0, 400}, {500, 40}), "FLOOR REWARD", 28, Palette::Dim,
          TextAnchor::MiddleCenter);
    screen->rewardList = BuildItemsList(t, At({0.5f, 0}, {0, 300}, {700, 150}));

    ButtonParts start =
        MakeButton("Start", rt, At({0.5f, 0}, {60, 190}, {420, 100}), "START FLOOR", Palette::Amber, 38);
    start.label->color = Palette::Ink;
    // The button goes through the screen's own StartMission, so the activity is looked up at the
    // click and not bound while building.
    start.button->onClick.Add(screen, &ArgentTowerScreen::StartMission);
    screen->startButton = start.button;

    ui.towerScreen = screen;
    // Hidden only once every reference is set; Show brings it up later.
    rt->gameObject()->SetActive(false);
    return screen;
}

} // namespace Grimward
