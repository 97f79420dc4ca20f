#pragma once
#include "game/Prelude.h"
#include "game/ui/INotifier.h"
#include "game/ui/ScreenBase.h"
#include "game/ui/ScreenSettings.h"

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace Grimward {

class ItemUI;
class SummonScene;
class UI;
class Weapon;
class ZVTimerUI;

// The settings of one opening of the shipments screen; `weapon` is the one to present.
class SummonScreenSetings : public ScreenSettings {
public:
    bool showTutorial = false;
    int lootboxID = 0; // kept for the caller, not read
};

// The shipments screen: a ring of crates in the crate room; every weapon received is presented in
// the crate and then in the weapon information popup, one after the other.
class SummonScreen : public ScreenBase, public INotifier {
public:
    static constexpr float kMenuSlideSeconds = 1;
    static constexpr float kMenuStartX = -510;
    static constexpr int kShopCrateId = 4;

    Ref<ZVTimerUI> timerUI;
    Ref<Toggle> defaultTrigger;
    Ref<ItemUI> armyChestPrice;
    // The other crates' price views; each shows what the player holds against the price.
    Ref<ItemUI> tenChestPrice, rareChestPrice, epicChestPrice;
    Ref<Button> freeChestButton;
    Ref<GameObject> armyNotification, rareNotification, epicNotification, freeNotification;
    Ref<GameObject> armyButtonNotification, rareButtonNotification, epicButtonNotification,
        freeButtonNotification, premiumButtonNotification;
    Ref<SummonScene> summonScene;
    Ref<GameObject> mainUI;
    Ref<GameObject> tutorialOpenUI, tutorialCloseUI;
    Ref<RectTransform> menu;
    // The buttons of each ring slot, shown while that slot is selected.
    std::array<Ref<GameObject>, 9> slotPanels;
    // The crate room; active while this screen is shown.
    Ref<GameObject> room;
    // Until the weapon information popup exists, the screen shows this card of its own.
    Ref<GameObject> weaponCard;
    Ref<Text> weaponCardName, weaponCardInfo;

    // What the tutorial close overlay's button does; the story sets it, else it returns to the hub.
    std::function<void()> onTutorialClose;

    void Show();
    void Show(int lootboxID, std::shared_ptr<Weapon> weapon);
    void ShowTutorial(std::shared_ptr<Weapon> weapon);

    bool notify() const override;
    // What the badge shows, read from the shipments alone.
    static bool ShipmentWaiting();

    // Scene handlers.
    void AddOne();
    void AddTen();
    void BuyRare();
    void BuyEpic();
    void AddRandom();
    void ShowAlreadyAddedWeapon();
    void SetRing1(bool state);
    void SetRing2(bool state);
    void SetRing4(bool state);
    void SetRing5(bool state);
    void SetRing6(bool state);
    void SetRing8(bool state);
    void OnTutorialCloseTap();
    void OnWeaponCardTap();

    // Hides the screen's interface and the bottom bar and presents the weapons; nothing for none.
    void OpenChest(std::shared_ptr<Weapon> weapon);
    void OpenChest(std::vector<std::shared_ptr<Weapon>> list);

    // Called by the crate room.
    void OnWeaponShowed(const std::shared_ptr<Weapon>& weapon);
    void Next();
    void CloseChest();

    void InitNotifications();
    void InitButtonNotifications();
    void InitOneButton();
    // Every price view, read again from the inventory: after each purchase and on every opening.
    void InitPrices();

    SummonScreenSetings* summonSettings() const;
    bool chestOpen() const { return m_chestOpen; }

protected:
    void Init() override;
    void Dispose() override;

private:
    void SetRing(int slot, bool state);
    void ShowSettings(std::shared_ptr<SummonScreenSetings> settings);
    Routine MenuSlideIn();

    bool m_chestOpen = false;
    std::function<void()> m_cardClose;
};

// The shipments screen with its crate room, registered as the UI's summon screen.
SummonScreen* BuildSummonScreen(Transform* screens, UI& ui);

} // namespace Grimward
