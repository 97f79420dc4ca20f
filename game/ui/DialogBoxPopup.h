/*
 * Declares a dialog that is set up by chained calls: Show first, then the button and price
 * setters, each returning the same dialog.
 */
#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>

namespace Grimward {

class InventoryItemUI;
class ItemUI;
class Price;
struct Item;

// The two-button dialog with an optional price; closes with the screen under it.
class DialogBoxPopup : public Behaviour {
public:
    Ref<Text> headerLabel;
    Ref<Text> messageLabel;
    // The cancel label belongs to the left button and the OK label to the right one.
    Ref<Text> buttonCancelLabel;
    Ref<Text> buttonOkLabel;
    // Both stay hidden unless SetPrice is called after Show.
    Ref<ItemUI> price;
    Ref<InventoryItemUI> resource;

    DialogBoxPopup* Show(const std::string& header, const std::string& message);
    // An empty function makes the button only close the dialog.
    DialogBoxPopup* SetLeftButton(const std::string& text, std::function<void()> onButtonPressed,
                                  bool closeOnButtonPressed);
    DialogBoxPopup* SetRightButton(const std::string& text, std::function<void()> onButtonPressed,
                                   bool closeOnButtonPressed);
    DialogBoxPopup* SetPrice(const Item& item);
    DialogBoxPopup* SetPrice(const Price& priceToShow);
    void OnLeftButtonTap();
    void OnRightButtonTap();
    void Close();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Tap(const std::function<void()>& action, bool close);

    // Replaced by the setters and emptied by Show, so captured objects are held until then.
    std::function<void()> m_onLeftPressed;
    std::function<void()> m_onRightPressed;
    bool m_closeOnLeftPressed = false;
    bool m_closeOnRightPressed = false;
};

} // namespace Grimward
