#include "game/meta/ui/SummonScreen.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponStats.h"
#include "game/arsenal/ui/WeaponInfoPopup.h"
#include "game/foundation/EnumNames.h"
#include "game/app/GameState.h"
#include "game/meta/ShipmentsManager.h"
#include "game/meta/ui/SummonScene.h"
#include "game/ui/ItemUI.h"
#include "game/ui/MainMenu.h"
#include "game/app/UI.h"
#include "game/ui/ZVTimerUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <cstdio>

namespace Grimward {

namespace {

ShipmentsManager* Shipments() {
    return GameState::Shipments.get();
}

void SetShown(const Ref<GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

} // namespace

void SummonScreen::ShowSettings(std::shared_ptr<SummonScreenSetings> settings) {
    m_settings = std::move(settings);
    ShowThisScreen();
}

void SummonScreen::Show() {
    ShowSettings(std::make_shared<SummonScreenSetings>());
}

void SummonScreen::Show(int lootboxID, std::shared_ptr<Weapon> weapon) {
    auto settings = std::make_shared<SummonScreenSetings>();
    settings->lootboxID = lootboxID;
    settings->weapon = std::move(weapon);
    ShowSettings(std::move(settings));
}

void SummonScreen::ShowTutorial(std::shared_ptr<Weapon> weapon) {
    auto settings = std::make_shared<SummonScreenSetings>();
    settings->showTutorial = true;
    settings->weapon = std::move(weapon);
    ShowSettings(std::move(settings));
}

SummonScreenSetings* SummonScreen::summonSettings() const {
    return dynamic_cast<SummonScreenSetings*>(m_settings.get());
}

bool SummonScreen::notify() const {
    return Shipments() && Shipments()->shipmentAvailable();
}

void SummonScreen::Init() {
    SetShown(room, true);
    SetShown(weaponCard, false);
    m_chestOpen = false;
    if (timerUI && Shipments()) timerUI->Init(Shipments()->freeChestTimer);
    if (summonScene) summonScene->Init(1);
    InitNotifications();
    SummonScreenSetings* settings = summonSettings();
    if (settings && settings->weapon) {
        SetShown(mainUI, false);
        SetShown(tutorialCloseUI, false);
        if (settings->showTutorial) {
            SetShown(tutorialOpenUI, true);
        } else {
            SetShown(tutorialOpenUI, false);
            SetRing5(true);
            ShowAlreadyAddedWeapon();
        }
    } else {
        SetShown(mainUI, true);
        SetShown(tutorialOpenUI, false);
        SetShown(tutorialCloseUI, false);
        StartCoroutine(MenuSlideIn());
        if (defaultTrigger) defaultTrigger->SetIsOn(true);
        SetRing1(true);
    }
    if (freeChestButton)
        freeChestButton->gameObject()->SetActive(Shipments() && Shipments()->freeAvailable());
    InitPrices();
}

void SummonScreen::Dispose() {
    m_chestOpen = false;
    SetShown(weaponCard, false);
    SetShown(room, false);
}

Routine SummonScreen::MenuSlideIn() {
    if (!menu) co_return;
    Ref<RectTransform> panel = menu;
    panel->SetPosition(Vector3(kMenuStartX, 0, 0));
    for (float t = 0; t < 1; t += Time::deltaTime / kMenuSlideSeconds) {
        if (!panel) co_return;
        panel->SetPosition(Vector3::Lerp(panel->position(), Vector3::zero, t));
        co_await Wait::Frame();
    }
}

void SummonScreen::InitNotifications() {
    ShipmentsManager* s = Shipments();
    SetShown(armyNotification, s && s->armyAvailable());
    SetShown(rareNotification, s && s->rareAvailable());
    SetShown(epicNotification, s && s->epicAvailable());
    SetShown(freeNotification, s && s->freeAvailable());
    InitButtonNotifications();
}

void SummonScreen::InitButtonNotifications() {
    ShipmentsManager* s = Shipments();
    SetShown(armyButtonNotification, s && s->armyAvailable());
    SetShown(rareButtonNotification, s && s->rareAvailable());
    SetShown(epicButtonNotification, s && s->epicAvailable());
    SetShown(freeButtonNotification, s && s->freeAvailable());
    SetShown(premiumButtonNotification, s && s->premiumTenAvailable());
}

void SummonScreen::InitOneButton() {
    ShipmentsManager* s = Shipments();
    if (!s) return;
    const bool army = s->armyAvailable();
    if (armyChestPrice) armyChestPrice->Init(army ? s->armyPrice : s->onePrice);
    SetShown(armyButtonNotification, army);
}

void SummonScreen::InitPrices() {
    ShipmentsManager* s = Shipments();
    if (!s) return;
    InitOneButton();
    if (tenChestPrice) tenChestPrice->Init(s->tenPrice);
    if (rareChestPrice) rareChestPrice->Init(s->rarePrice);
    if (epicChestPrice) epicChestPrice->Init(s->epicPrice);
}

void SummonScreen::AddOne() {
    if (!Shipments()) return;
    auto weapon = Shipments()->AddOne();
    InitPrices();
    if (weapon) OpenChest(std::move(weapon));
}

void SummonScreen::AddTen() {
    if (!Shipments()) return;
    auto weapons = Shipments()->AddTen();
    InitPrices();
    OpenChest(std::move(weapons));
}

void SummonScreen::BuyRare() {
    if (!Shipments()) return;
    auto weapon = Shipments()->BuyRare();
    InitPrices();
    OpenChest(std::move(weapon));
    InitButtonNotifications();
}

void SummonScreen::BuyEpic() {
    if (!Shipments()) return;
    auto weapon = Shipments()->BuyEpic();
    InitPrices();
    OpenChest(std::move(weapon));
    InitButtonNotifications();
}

void SummonScreen::AddRandom() {
    if (!Shipments()) return;
    auto weapon = Shipments()->GetFree();
    if (freeChestButton) freeChestButton->gameObject()->SetActive(false);
    OpenChest(std::move(weapon));
}

void SummonScreen::ShowAlreadyAddedWeapon() {
    SetShown(tutorialOpenUI, false);
    if (SummonScreenSetings* settings = summonSettings()) OpenChest(settings->weapon);
}

void SummonScreen::OpenChest(std::shared_ptr<Weapon> weapon) {
    if (!weapon) return;
    OpenChest(std::vector<std::shared_ptr<Weapon>>{std::move(weapon)});
}

void SummonScreen::OpenChest(std::vector<std::shared_ptr<Weapon>> list) {
    if (list.empty() || !summonScene) return;
    SetShown(mainUI, false);
    if (UI::MainMenu) UI::MainMenu->Hide(false);
    m_chestOpen = true;
    summonScene->weapons = std::move(list);
    summonScene->StartOpening();
}

void SummonScreen::SetRing(int slot, bool state) {
    if (!state) return;
    if (summonScene) summonScene->ShowLootbox(slot, false);
    for (size_t i = 0; i < slotPanels.size(); ++i) SetShown(slotPanels[i], int(i) == slot);
    InitNotifications();
    switch (slot) {
    case 1:
        SetShown(armyNotification, false);
        break;
    case 2:
        SetShown(rareNotification, false);
        break;
    case 4:
    case 5:
        SetShown(epicNotification, false);
        break;
    case 8:
        SetShown(freeNotification, false);
        break;
    default:
        break;
    }
}

void SummonScreen::SetRing1(bool state) {
    SetRing(1, state);
}
void SummonScreen::SetRing2(bool state) {
    SetRing(2, state);
}
void SummonScreen::SetRing4(bool state) {
    SetRing(4, state);
}
void SummonScreen::SetRing5(bool state) {
    SetRing(5, state);
}
void SummonScreen::SetRing6(bool) {}
void SummonScreen::SetRing8(bool state) {
    SetRing(8, state);
}

void SummonScreen::OnWeaponShowed(const std::shared_ptr<Weapon>& weapon) {
    if (!weapon) return;
    if (UI::WeaponInfo) {
        Ref<SummonScreen> self(this);
        UI::WeaponInfo->Show(weapon, [self] {
            if (self) self->Next();
        });
        return;
    }
    // Without the weapon information popup the screen shows its own card; a tap moves on.
    if (weaponCardName) weaponCardName->text = weapon->name;
    if (weaponCardInfo) {
        char power[32];
        std::snprintf(power, sizeof power, "%.0f", static_cast<double>(weapon->stats.power()));
        weaponCardInfo->text = std::string(EnumName(weapon->rarity)) + "  //  " +
                               std::string(EnumName(weapon->weaponType)) + "  //  " +
                               std::to_string(weapon->stars.level()) + "\u2605\nPOWER <color=white>" + power +
                               "</color>";
    }
    SetShown(weaponCard, true);
}

void SummonScreen::OnWeaponCardTap() {
    SetShown(weaponCard, false);
    Next();
}

void SummonScreen::Next() {
    if (!summonScene || !summonScene->Next()) CloseChest();
}

void SummonScreen::CloseChest() {
    m_chestOpen = false;
    SummonScreenSetings* settings = summonSettings();
    const bool weaponMode = settings && settings->weapon;
    if (!weaponMode) {
        SetShown(mainUI, true);
        if (UI::MainMenu) UI::MainMenu->Show();
        InitNotifications();
        InitPrices();
        if (summonScene) summonScene->CloseChest();
    } else if (!settings->showTutorial) {
        if (summonScene) summonScene->CloseChest();
        if (UI::MainMenu) UI::MainMenu->Show();
        Back();
    } else {
        SetShown(tutorialCloseUI, true);
        if (summonScene) summonScene->CloseChest();
    }
}

void SummonScreen::OnTutorialCloseTap() {
    SetShown(tutorialCloseUI, false);
    if (onTutorialClose) {
        auto action = onTutorialClose;
        action();
        return;
    }
    Home();
}

} // namespace Grimward
