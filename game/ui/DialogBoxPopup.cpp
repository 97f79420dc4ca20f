/*
 * Fills and runs a reusable two-button dialog. Show resets everything to defaults and activates
 * the object; the setters then replace button texts, actions and the price, so they must come
 * after Show. A tap goes through Tap, which runs the stored action and closes the dialog if asked.
 * While enabled, the dialog also listens for a screen closing.
 */
#include "game/ui/DialogBoxPopup.h"
#include "game/foundation/Item.h"
#include "game/foundation/Price.h"
#include "game/ui/InventoryItemUI.h"
#include "game/ui/ItemUI.h"
#include "game/ui/ScreenBase.h"
#include "game/ui/UIText.h"

#include "engine/core/GameObject.h"

namespace Grimward {

DialogBoxPopup* DialogBoxPopup::Show(const std::string& header, const std::string& message) {
    if (headerLabel) headerLabel->text = ToUpper(header);
    if (messageLabel) messageLabel->text = message;
    if (buttonCancelLabel) buttonCancelLabel->text = "CANCEL";
    if (buttonOkLabel) buttonOkLabel->text = "OK";
    if (price) price->gameObject()->SetActive(false);
    if (resource) resource->gameObject()->SetActive(false);
    // Clears what the previous caller stored, so a button that is not set again simply closes the
    // dialog.
    m_onLeftPressed = nullptr;
    m_onRightPressed = nullptr;
    m_closeOnLeftPressed = false;
    m_closeOnRightPressed = false;
    gameObject()->SetActive(true);
    return this;
}

DialogBoxPopup* DialogBoxPopup::SetLeftButton(const std::string& text, std::function<void()> onButtonPressed,
                                              bool closeOnButtonPressed) {
    if (buttonCancelLabel) buttonCancelLabel->text = text;
    m_onLeftPressed = std::move(onButtonPressed);
    m_closeOnLeftPressed = closeOnButtonPressed;
    return this;
}

DialogBoxPopup* DialogBoxPopup::SetRightButton(const std::string& text, std::function<void()> onButtonPressed,
                                               bool closeOnButtonPressed) {
    if (buttonOkLabel) buttonOkLabel->text = text;
    m_onRightPressed = std::move(onButtonPressed);
    m_closeOnRightPressed = closeOnButtonPressed;
    return this;
}

DialogBoxPopup* DialogBoxPopup::SetPrice(const Item& item) {
    // Show hid both of these, so each is switched back on before it is filled.
    if (price) {
        price->gameObject()->SetActive(true);
        price->Init(item, nullptr);
    }
    if (resource) {
        resource->gameObject()->SetActive(true);
        resource->Init(item.itemType);
    }
    return this;
}

DialogBoxPopup* DialogBoxPopup::SetPrice(const Price& priceToShow) {
    return SetPrice(priceToShow.item());
}

void DialogBoxPopup::Tap(const std::function<void()>& action, bool close) {
    // A button without an action closes the dialog whatever its close flag says.
    if (!action) {
        Close();
        return;
    }
    // The action may reopen the dialog with new buttons: keep its own copy while it runs.
    const std::function<void()> run = action;
    run();
    // The flag was copied before the action ran, so an action that reopens this dialog needs
    // closeOnButtonPressed false, or the new dialog is hidden here.
    if (close) Close();
}

void DialogBoxPopup::OnLeftButtonTap() {
    Tap(m_onLeftPressed, m_closeOnLeftPressed);
}
void DialogBoxPopup::OnRightButtonTap() {
    Tap(m_onRightPressed, m_closeOnRightPressed);
}

void DialogBoxPopup::Close() {
    gameObject()->SetActive(false);
}

void DialogBoxPopup::OnEnable() {
    // Removing first keeps a single subscription even if one is already present.
    ScreenBase::onScreenClose().Remove(this, &DialogBoxPopup::Close);
    ScreenBase::onScreenClose().Add(this, &DialogBoxPopup::Close);
}

void DialogBoxPopup::OnDisable() {
    ScreenBase::onScreenClose().Remove(this, &DialogBoxPopup::Close);
}

} // namespace Grimward
