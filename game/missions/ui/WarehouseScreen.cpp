/*
 * Assembles the supply raid screen in code and passes its start tap on to the warehouse activity.
 * BuildWarehouseScreen lays out the frame, energy counter, info panel and button, wires the button
 * to StartMission, then stores the screen in the UI and leaves it inactive. Show supplies fresh
 * settings before ShowThisScreen.
 */
#include "game/missions/ui/WarehouseScreen.h"

#include "game/app/GameState.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/activities/WarehouseDailyActivity.h"
#include "game/missions/ui/ActivityScreenFrame.h"
#include "game/ui/InventoryItemUI.h"
#include "game/ui/ItemUI.h"
#include "game/ui/SpriteManager.h"
#include "game/app/UI.h"
#include "game/ui/UIKit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Grimward {

void WarehouseScreen::Show() {
    m_settings = std::make_shared<ScreenSettings>();
    ShowThisScreen();
}

// The cost is not checked here; the tap goes straight to the activity, and without an activity it
// does nothing.
void WarehouseScreen::StartMission() {
    if (GameState::Activities && GameState::Activities->warehouse)
        GameState::Activities->warehouse->StartMission();
}

WarehouseScreen* BuildWarehouseScreen(Transform* screens, UI& ui) {
    using namespace UIKit;
    // The frame builder sets rt to the screen's root, which the counter, panel and button are then
    // parented to.
    RectTransform* rt = nullptr;
    auto* screen = ActivityScreenFrame::Build<WarehouseScreen>("WarehouseScreen", screens, "WAREHOUSE", rt);
    Counter(rt, At({1, 1}, {-420, -64}, {240, 72}), ItemType::yellowEnergy);
    Image* panel = Panel("Info", rt, At({0.5f, 0.5f}, {0, 20}, {1100, 620}), Palette::Panel);
    panel->raycastTarget = false;
    Transform* t = panel->transform();
    Label("Caption", t, At({0.5f, 1}, {0, -70}, {900, 60}), "SUPPLY RAID", 52, Palette::Accent,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    Text* body =
        Label("Description", t, At({0.5f, 1}, {0, -180}, {900, 120}),
              "Clear the overrun supply warehouse of Base Virav. Three rooms, 25 seconds, as often as "
              "your energy allows. A lost raid keeps the same rooms for the next try.",
              28, Palette::Text, TextAnchor::UpperCenter);
    // The description is one string without line breaks, so it has to wrap inside its 900-wide
    // box.
    body->horizontalOverflow = HorizontalWrapMode::Wrap;
    struct Entry {
        const char* caption;
        ItemType type;
        const char* amount;
        float x;
    };
    // The amounts are literals, not read from the activity. x is the middle of a column: COST at
    // -200 puts its icon at -250 and its amount at -150, and REWARD at 200 gives 150 and 250.
    for (const Entry& e :
         {Entry{"COST", ItemType::yellowEnergy, "1", -200}, Entry{"REWARD", ItemType::credits, "20", 200}}) {
        Label("Caption", t, At({0.5f, 0.5f}, {e.x, -20}, {300, 40}), e.caption, 28, Palette::Dim,
              TextAnchor::MiddleCenter);
        Icon(t, At({0.5f, 0.5f}, {e.x - 50, -90}, {80, 80}), SpriteManager::GetSprite(e.type));
        Label("Amount", t, At({0.5f, 0.5f}, {e.x + 50, -90}, {120, 70}), e.amount, 52, Palette::Amber,
              TextAnchor::MiddleLeft, FontStyle::Bold);
    }
    ButtonParts start =
        MakeButton("Start", rt, At({0.5f, 0}, {0, 320}, {420, 100}), "START RAID", Palette::Amber, 38);
    start.label->color = Palette::Ink;
    start.button->onClick.Add(screen, &WarehouseScreen::StartMission);
    screen->startButton = start.button;
    ui.warehouseScreen = screen;
    rt->gameObject()->SetActive(false);
    return screen;
}

} // namespace Grimward
