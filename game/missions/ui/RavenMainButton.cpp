/*
 * Builds the hub's cargo ship card and keeps its text and red dot current. OnEnable draws once and
 * starts Tick, which redraws each second until all ships are free or the activity is gone. A
 * missing activity leaves the card unchanged. InfoText turns the ship count and the next arrival
 * into rich text, and a tap on the card shows RavenScreen.
 */
#include "game/missions/ui/RavenMainButton.h"

#include "game/content/PlaceholderSprites.h"
#include "game/foundation/ExtMethods.h"
#include "game/app/GameState.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/activities/RavenActivity.h"
#include "game/missions/ui/RavenScreen.h"
#include "game/app/UI.h"
#include "game/ui/UIKit.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Grimward {

namespace {
RavenActivity* Activity() {
    return GameState::Activities ? GameState::Activities->raven.get() : nullptr;
}
} // namespace

std::string RavenMainButton::InfoText(const RavenActivity& activity) {
    const int available = activity.ravensAvailable();
    std::string text;
    if (available == 0)
        text = "No ships available\n";
    else if (available == 1)
        text = "<color=white>1</color> ship available\n";
    else
        text = "<color=white>" + std::to_string(available) + "</color> ships available\n";
    // Arrived cargo takes precedence over the countdown. With two ships free the next arrival is
    // shown; with three the text ends after the count and nextETA is not asked.
    if (activity.cargoArrived())
        text += "<color=yellow>CARGO ARRIVED</color>";
    else if (available <= 2)
        text += "<color=yellow>Vessel arrives in</color> <color=lime>" +
                ExtMethods::ToNiceString(activity.nextETA()) + "</color>";
    return text;
}

void RavenMainButton::OnEnable() {
    Redraw();
    // Tick ends by itself once all ships are free, so each enable has to start it again.
    StartCoroutine(Tick());
}

Routine RavenMainButton::Tick() {
    for (;;) {
        RavenActivity* activity = Activity();
        // Tested before the wait, so the redraw that shows the last ship free has already run when
        // the loop ends.
        if (!activity || activity->ravensAvailable() >= RavenActivity::shipsCount) co_return;
        // Real time, so a paused or slowed game clock does not hold up the countdown.
        co_await Wait::Realtime(1.0f);
        Redraw();
    }
}

void RavenMainButton::Redraw() {
    RavenActivity* activity = Activity();
    if (!activity) return;
    // The dot follows the free ships alone; arrived cargo shows only in the text.
    if (notification) notification->SetActive(activity->ravensAvailable() > 0);
    if (info) info->text = InfoText(*activity);
}

RavenMainButton* BuildRavenMainButton(Transform* parent) {
    using namespace UIKit;
    // Between the crate slots and the campaign panel, clear of both side columns.
    Image* card = Panel("RavenMainButton", parent, At({0.5f, 1}, {0, -545}, {420, 160}), Palette::Panel);
    auto* summary = card->gameObject()->AddComponent<RavenMainButton>();
    auto* button = card->gameObject()->AddComponent<Button>();
    button->targetGraphic = Body(card);
    button->onClick.Add([] {
        // Looked up at the tap, so the card can be built before the screen. The cast gives null
        // for a missing or different screen, and the tap then does nothing.
        if (auto* screen = dynamic_cast<RavenScreen*>(UI::Raven.get())) screen->Show();
    });
    Label("Caption", card->transform(), At({0, 1}, {210, -30}, {380, 36}), "CARGO SHIPS", 22, Palette::Dim)
        ->raycastTarget = false;
    Text* info = Label("Info", card->transform(), At({0, 1}, {210, -100}, {380, 90}), "", 26, Palette::Text,
                       TextAnchor::UpperLeft);
    info->raycastTarget = false;
    summary->info = info;
    Image* dot = Icon(card->transform(), At({1, 1}, {-20, -20}, {22, 22}),
                      Resources::Load<Sprite>(PlaceholderSprites::kCircle));
    dot->color = Color(1, 0.3f, 0.25f, 1);
    summary->notification = dot->gameObject();
    return summary;
}

} // namespace Grimward
