/*
 * Offers an energy refill for crystals and keeps the offer current while the popup is open. Show
 * activates the popup, draws it and starts Refresh, which redraws once a second; the time, amount
 * and price are read anew from GameState::EnergyRefiller for each drawing. Purchase closes the
 * popup and leaves the payment to the refiller. The builder creates the hidden popup once and
 * registers it with the UI.
 */
#include "game/meta/ui/PurchaseEnergyPopup.h"
#include "game/foundation/EnergyRefiller.h"
#include "game/foundation/ExtMethods.h"
#include "game/app/GameState.h"
#include "game/ui/ItemUI.h"
#include "game/ui/ShortMessagePopup.h"
#include "game/app/UI.h"
#include "game/ui/UIKit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Grimward {

// Without a refiller the text is empty, so the popup can be drawn before one exists. The color
// tags are rich text markup inside the label.
std::string PurchaseEnergyPopup::OfferText() {
    EnergyRefiller* refiller = GameState::EnergyRefiller.get();
    if (!refiller) return "";
    return "Your Energy will refresh by one point in <color=lime>" +
           ExtMethods::ToNiceString(refiller->remainingTime()) +
           "</color>, or you can purchase <color=white>" + std::to_string(refiller->maxEnergy()) +
           " Energy</color> now by paying " + std::to_string(refiller->refillPrice().item().amount) +
           " crystals.\n\nPurchase now?";
}

void PurchaseEnergyPopup::Show(ItemType type) {
    currency = type;
    // The object must be active before the routine starts, as Refresh ends with the popup. The
    // direct UpdateVisuals is needed because Refresh waits a second before its first redraw, which
    // would leave old numbers on screen.
    gameObject()->SetActive(true);
    UpdateVisuals();
    StartCoroutine(Refresh());
}

void PurchaseEnergyPopup::UpdateVisuals() {
    if (description) description->text = OfferText();
    if (purchaseCost && GameState::EnergyRefiller)
        purchaseCost->Init(GameState::EnergyRefiller->refillPrice());
}

Routine PurchaseEnergyPopup::Refresh() {
    // Game time, as the offer has always refreshed; the routine dies with the popup.
    for (;;) {
        co_await Wait::Seconds(1);
        UpdateVisuals();
    }
}

void PurchaseEnergyPopup::Purchase() {
    // Closes before buying, whatever the outcome. The message follows only if PurchaseEnergy
    // returns true, so a refused purchase gets none from here.
    gameObject()->SetActive(false);
    if (GameState::EnergyRefiller && GameState::EnergyRefiller->PurchaseEnergy() && UI::ShortMessage)
        UI::ShortMessage->Show(kRefilled, ZVMessageType::Normal);
}

using namespace UIKit;

void BuildPurchaseEnergyPopup(Transform* parent, UI& ui) {
    GameObject* root = nullptr;
    Image* panel = Modal("PurchaseEnergyPopup", parent, {1000, 520}, root);
    auto* popup = root->AddComponent<PurchaseEnergyPopup>();
    popup->header = Label("Header", panel->transform(), At({0.5f, 1}, {0, -56}, {900, 60}), "OUT OF ENERGY",
                          38, Palette::Amber, TextAnchor::MiddleCenter, FontStyle::Bold);
    popup->description = Label("Text", panel->transform(), At({0.5f, 0.5f}, {0, 40}, {880, 220}), "", 28,
                               Palette::Text, TextAnchor::MiddleCenter);
    popup->description->horizontalOverflow = HorizontalWrapMode::Wrap;
    ButtonParts cancel =
        MakeButton("Cancel", panel->transform(), At({0.5f, 0}, {-220, 70}, {380, 84}), "LATER");
    cancel.button->onClick.Add(popup, &PopupBase::Close);
    ButtonParts buy =
        MakeButton("Buy", panel->transform(), At({0.5f, 0}, {220, 70}, {380, 84}), "REFILL", Palette::CallToAction);
    // The label is aligned left and moved in by 40 to leave the right end of the button to the
    // price view.
    buy.label->alignment = TextAnchor::MiddleLeft;
    dynamic_cast<RectTransform*>(buy.label->transform())->SetAnchoredPosition(Vector2(40, 0));
    buy.button->onClick.Add(popup, &PurchaseEnergyPopup::Purchase);
    popup->purchaseCost = BuildItemView(buy.button->transform(), "Price");
    popup->purchaseCost->isPrice = true;
    auto* prt = dynamic_cast<RectTransform*>(popup->purchaseCost->transform());
    // Both anchors sit at the middle of the button's right edge, so the view stays 80 units in
    // from that edge even if the button's width changes.
    prt->SetAnchors(Vector2(1, 0.5f), Vector2(1, 0.5f));
    prt->SetAnchoredPosition(Vector2(-80, 0));
    prt->SetLocalScale(Vector3(0.75f, 0.75f, 1));
    ui.purchaseEnergyPopup = popup;
    // Hidden until Show is called; the popup has been registered by then, so callers can reach it
    // through the UI.
    root->SetActive(false);
}

} // namespace Grimward
