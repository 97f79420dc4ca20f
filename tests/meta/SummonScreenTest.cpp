// The shipments screen through the real root: its three modes, the ten-crate sequence, the dots,
// and the ways in from the hub and the bottom menu.
#include "tests/meta/ShipmentsFixture.h"

#include "game/meta/ui/FreeShopCratePopup.h"
#include "game/ui/ItemUI.h"
#include "game/ui/Notification.h"
#include "game/ui/ShortMessagePopup.h"

#include "engine/core/Clock.h"
#include "engine/render/Camera.h"

namespace Grimward::Testing {
namespace {

// Works on the shipments screen as a player meets it, through taps on the hub, menu and price
// buttons or the handlers behind them. A test sets balances and campaign progress, opens the
// screen, waits with StepUntil for the weapon popup and closes it to move the sequence on. The
// checks then follow three things: what was paid or granted, which panels show, and where closing
// leads.
class SummonScreenTest : public ShipmentsTest {
protected:
    static bool MenuShown() { return UI::MainMenu->gameObject()->activeSelf(); }
    static bool CardShown() { return PopupShown(); }
    // An unset reference counts as hidden, and only the object's own switch is read, not those of
    // its parents.
    static bool Shown(const Ref<GameObject>& go) { return go && go->activeSelf(); }
    // Returns without failing when the limit is reached, so a test that needs the condition
    // asserts it on the next line.
    static double StepUntil(const std::function<bool()>& done, double limit = 20) {
        double waited = 0;
        while (!done() && waited < limit) {
            StepFrames(1);
            waited += kFrameDelta;
        }
        return waited;
    }
    static Button* HubButton() { return UI::Main->summonButton.get(); }
};

// Kept apart so that only the test that takes pictures asks the fixture for one.
class SummonPictureTest : public SummonScreenTest {
protected:
    bool wantsPicture() const override { return true; }
};

TEST_F(SummonScreenTest, HubButtonIsLockedBeforeActOneAndOpensTheScreenAfter) {
    Tap(*HubButton());
    StepSeconds(0.5);
    EXPECT_TRUE(UI::Main->isCurrent());
    ASSERT_TRUE(UI::ShortMessage->gameObject()->activeSelf());
    EXPECT_EQ(UI::ShortMessage->label->text, MainScreen::kLockedMessage);

    CompleteAct1();
    // Progress was changed behind the hub's back, so the hub is refreshed before its button is
    // tapped again.
    UI::Main->UpdateVisuals();
    Tap(*HubButton());
    StepSeconds(1.5);
    ASSERT_TRUE(Summon().isCurrent());
    EXPECT_TRUE(Shown(Summon().mainUI));
    EXPECT_TRUE(Shown(Summon().room));
    EXPECT_TRUE(MenuShown());
    EXPECT_EQ(Scene().m_currentSlot, 1);
    EXPECT_NEAR(Summon().menu->position().x, 0, 1.0f) << "the panel slid in";
    // Leaving switches the crate room off.
    ScreenBase::OpenHomeScreen();
    // The room is checked a second after leaving, which gives the change of screen time to finish.
    StepSeconds(1);
    EXPECT_FALSE(Shown(Summon().room));
}

TEST_F(SummonScreenTest, BottomMenuEntryOpensTheScreenAndShowsItsBadge) {
    // Progress is written straight into the campaign here and the hub is left out, since this test
    // enters through the bottom menu.
    GameState::Activities->campaign->actIndex = 2;
    GameState::Activities->campaign->levelIndex = 5; // eight levels done
    SetAmount(ItemType::rareShards, 60);
    // The amounts were set directly, so the buttons are told to update themselves before the badge
    // is read.
    MainMenuButton::updateAllButtons().Invoke();
    MainMenuButton* entry = nullptr;
    // The entry is found by the screen it opens and not by its place, so reordering the menu does
    // not break the test.
    for (auto& b : UI::MainMenu->buttons)
        if (b && b->screen.get() == UI::Summon.get()) entry = b.get();
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->notification->notification->activeSelf()) << "rare shards make a shipment available";
    Tap(*entry);
    StepSeconds(1.5);
    EXPECT_TRUE(Summon().isCurrent());
}

TEST_F(SummonPictureTest, OneCrateBoughtWithCrystalsOpensPresentsAndReturns) {
    CompleteAct1();
    // Exactly the price of one crate, with no army token that could pay in its place, so the
    // balance must end at zero.
    SetAmount(ItemType::crystals, 300);
    SetAmount(ItemType::armyShards, 0);
    Summon().Show();
    StepSeconds(1.5);
    Shot("summon_plain");
    Summon().AddOne();
    StepSeconds(4.8);
    Shot("summon_mid_opening");
    // The crystals are gone while the crate is still opening: the purchase is settled first and
    // the animation only presents it.
    EXPECT_EQ(Inventory().AmountOf(ItemType::crystals), 0);
    EXPECT_FALSE(Shown(Summon().mainUI));
    StepSeconds(0.5);
    EXPECT_FALSE(MenuShown());
    StepUntil(CardShown);
    ASSERT_TRUE(CardShown());
    // New weapons are added at the end of the list, so the last entry is the one just bought.
    EXPECT_EQ(PopupName(), WeaponManager::ALL.back()->name);
    Shot("summon_opened");
    ClosePopup();
    // The panel is back as soon as the popup closes, while the bottom menu is given another 1.5 s.
    EXPECT_TRUE(Shown(Summon().mainUI));
    StepSeconds(1.5);
    EXPECT_TRUE(MenuShown());
    EXPECT_TRUE(Summon().isCurrent());
    EXPECT_FLOAT_EQ(Scene().camera->fieldOfView, SummonScene::kFieldOfView);
}

TEST_F(SummonScreenTest, TenCratesArePresentedInOrderOneSecondApart) {
    CompleteAct1();
    SetAmount(ItemType::crystals, 2700);
    Summon().Show();
    StepSeconds(1.5);
    const size_t owned = WeaponManager::ALL.size();
    Summon().AddTen();
    // All ten weapons are owned as soon as the crates are bought. The sequence only walks through
    // them, so weapon i of the presentation is entry owned + i of the list.
    ASSERT_EQ(WeaponManager::ALL.size(), owned + 10);
    StepUntil(CardShown);
    for (size_t i = 0; i < 10; ++i) {
        ASSERT_TRUE(CardShown()) << i;
        EXPECT_EQ(Scene().currentWeapon, int(i));
        EXPECT_EQ(PopupName(), WeaponManager::ALL[owned + i]->name);
        EXPECT_FALSE(MenuShown());
        ClosePopup();
        // After the tenth popup nothing is left to present, so the waits for a next one are
        // skipped.
        if (i == 9) break;
        // The two waits, 0.9 s and 0.2 s, lie on either side of the one-second gap: no popup at
        // 0.9 s, a popup by 1.1 s.
        StepSeconds(0.9);
        EXPECT_FALSE(CardShown()) << "not before a second";
        // The next weapon is already on the crate during the gap, so only its popup is being held
        // back.
        EXPECT_NE(Scene().chest(1)->currentWeapon(), nullptr);
        StepSeconds(0.2);
    }
    EXPECT_TRUE(Shown(Summon().mainUI));
    StepSeconds(1.5);
    EXPECT_TRUE(MenuShown());
}

// Each price reads what the player holds against it, on opening and after a purchase pays from it.
TEST_F(SummonScreenTest, PriceViewsShowTheBalanceBeforeAndAfterATenOpen) {
    CompleteAct1();
    SetAmount(ItemType::crystals, 3000);
    SetAmount(ItemType::armyShards, 0);
    UI::Main->UpdateVisuals();
    Tap(*HubButton());
    StepSeconds(1.5);
    ASSERT_TRUE(Summon().isCurrent());
    // A missing view gives a readable text and not a null pointer, so a renamed object shows up as
    // a failed comparison that says what is wrong.
    auto price = [](const char* button) {
        Transform* view = Summon().mainUI->transform()->Find(std::string("Menu/Plate/Slot1/") + button + "/Price");
        ItemUI* item = view ? view->GetComponent<ItemUI>() : nullptr;
        return item && item->amount ? item->amount->text : std::string("(no price view)");
    };
    EXPECT_EQ(price("OpenOne"), "3,000/300");
    EXPECT_EQ(price("OpenTen"), "3,000/2,700");

    Transform* ten = Summon().mainUI->transform()->Find("Menu/Plate/Slot1/OpenTen");
    ASSERT_NE(ten, nullptr);
    Tap(*ten);
    // 3,000 less the price of 2,700 leaves 300, which is just enough for one more single crate.
    ASSERT_EQ(Inventory().AmountOf(ItemType::crystals), 300);
    for (int i = 0; i < 10; ++i) {
        StepUntil(CardShown);
        ASSERT_TRUE(CardShown()) << i;
        ClosePopup();
    }
    StepSeconds(1.5);
    ASSERT_TRUE(Shown(Summon().mainUI));
    EXPECT_EQ(price("OpenOne"), "300/300");
    // The balance no longer covers ten crates, so the line is matched in parts and may hold other
    // text around the numbers. Neither "3,000" nor "2,700" contains "300", so a match can only
    // come from the new balance.
    const std::string tenLine = price("OpenTen");
    EXPECT_NE(tenLine.find("300"), std::string::npos) << tenLine;
    EXPECT_NE(tenLine.find("/2,700"), std::string::npos) << tenLine;
    EXPECT_EQ(tenLine.find("3,000"), std::string::npos) << tenLine;
}

TEST_F(SummonScreenTest, TheStoresFreeCrateIsPresentedOnSlotFiveAndClosingGoesBack) {
    FreeShopCratePopup* offer = GameObject::Create("Offer")->AddComponent<FreeShopCratePopup>();
    offer->OnTap();
    // Before the first act is done, the tap only shows the message; the same offer object is
    // tapped again afterwards.
    EXPECT_EQ(UI::ShortMessage->label->text, FreeShopCratePopup::kNotAvailable);
    CompleteAct1();
    const size_t owned = WeaponManager::ALL.size();
    offer->OnTap();
    // The weapon is granted by the tap itself, before the shipments screen has come up to present
    // it.
    ASSERT_EQ(WeaponManager::ALL.size(), owned + 1);
    EXPECT_FALSE(Shipments().freeShopChestAvailable());
    StepUntil([] { return Summon().isCurrent(); });
    ASSERT_TRUE(Summon().isCurrent());
    EXPECT_EQ(Summon().summonSettings()->lootboxID, SummonScreen::kShopCrateId);
    EXPECT_EQ(Scene().m_currentSlot, 5);
    EXPECT_TRUE(Scene().m_rotating) << "the ring turns from slot 1 to 5 first";
    EXPECT_EQ(Scene().chest(5)->currentWeapon(), nullptr);
    StepUntil(CardShown);
    EXPECT_EQ(Scene().chest(5)->currentWeapon(), WeaponManager::ALL.back());
    ClosePopup();
    StepSeconds(1.5);
    EXPECT_TRUE(UI::Main->isCurrent()) << "back to where the crate was taken";
}

TEST_F(SummonScreenTest, TutorialModeWaitsForItsOverlayAndEndsOnTheCloseOverlay) {
    CompleteAct1();
    // The tutorial presents a weapon the player already owns, so it is added here first and the
    // screen is only handed the result.
    auto pistol = WeaponManager::AddWeapon(ItemType::w_pistol01);
    UI::MainMenu->Hide(true);
    Summon().ShowTutorial(pistol);
    StepSeconds(3);
    ASSERT_TRUE(Summon().isCurrent());
    EXPECT_EQ(Scene().m_currentSlot, 1);
    // Slot 1 is where the ring already stands, so nothing turns; only the overlay holds the
    // opening back.
    EXPECT_FALSE(Scene().m_rotating);
    EXPECT_TRUE(Shown(Summon().tutorialOpenUI));
    EXPECT_FALSE(Shown(Summon().mainUI));
    EXPECT_EQ(Scene().chest(1)->currentWeapon(), nullptr) << "nothing opens before the overlay's button";

    Summon().ShowAlreadyAddedWeapon();
    EXPECT_FALSE(Shown(Summon().tutorialOpenUI));
    StepUntil(CardShown);
    EXPECT_EQ(Scene().chest(1)->currentWeapon(), pistol);
    ClosePopup();
    EXPECT_TRUE(Shown(Summon().tutorialCloseUI));
    StepSeconds(1);
    // The menu was hidden before the tutorial began, and closing the popup must not bring it back
    // while the close overlay is up.
    EXPECT_FALSE(MenuShown());

    // With no action from the story the close overlay returns to the hub; with one it runs it.
    int ran = 0;
    Summon().onTutorialClose = [&ran] { ++ran; };
    Summon().OnTutorialCloseTap();
    EXPECT_EQ(ran, 1);
    // Clearing the action makes the second tap take the route to the hub, and drops the lambda
    // that refers to the local counter.
    Summon().onTutorialClose = nullptr;
    Summon().OnTutorialCloseTap();
    StepSeconds(1.5);
    EXPECT_TRUE(UI::Main->isCurrent());
}

TEST_F(SummonScreenTest, RingSlotsHideTheirOwnDots) {
    CompleteAct1();
    // One army token and 60 shards of each other kind give every shipment something to offer, so a
    // dot that is off in the table is off because of the selected slot.
    SetAmount(ItemType::armyShards, 1);
    SetAmount(ItemType::rareShards, 60);
    SetAmount(ItemType::eliteShards, 60);
    Summon().Show();
    StepSeconds(1.5);
    struct Case {
        int slot;
        bool army, rare, epic, free;
    };
    // Slot 1 hides the army dot, slot 2 the rare one, slots 4 and 5 both hide the epic one, and
    // slot 8 the free one.
    const Case cases[] = {{1, false, true, true, true},
                          {2, true, false, true, true},
                          {4, true, true, false, true},
                          {5, true, true, false, true},
                          {8, true, true, true, false}};
    SummonScreen& s = Summon();
    for (const Case& c : cases) {
        switch (c.slot) {
        case 1:
            s.SetRing1(true);
            break;
        case 2:
            s.SetRing2(true);
            break;
        case 4:
            s.SetRing4(true);
            break;
        case 5:
            s.SetRing5(true);
            break;
        default:
            s.SetRing8(true);
            break;
        }
        EXPECT_EQ(Shown(s.armyNotification), c.army) << c.slot;
        EXPECT_EQ(Shown(s.rareNotification), c.rare) << c.slot;
        EXPECT_EQ(Shown(s.epicNotification), c.epic) << c.slot;
        EXPECT_EQ(Shown(s.freeNotification), c.free) << c.slot;
        EXPECT_TRUE(Shown(s.slotPanels[size_t(c.slot)])) << c.slot;
        EXPECT_FALSE(Shown(s.premiumButtonNotification));
    }
    s.SetRing2(false);
    // The ring was left on slot 8 by the last case, so that is where it must still be.
    EXPECT_EQ(Scene().m_currentSlot, 8) << "a toggle turned off selects nothing";
    // The one-crate button shows the army token while one is held, else 300 crystals.
    EXPECT_TRUE(Shown(s.armyButtonNotification));
    SetAmount(ItemType::armyShards, 0);
    // The token was removed directly, so the button is set up again before its dot is read.
    s.InitOneButton();
    EXPECT_FALSE(Shown(s.armyButtonNotification));
}

TEST_F(SummonScreenTest, FreeCrateIsTakenAndOfferedAgainAfterTheNextBoundary) {
    CompleteAct1();
    // Half an hour before the boundary used below, so the crate is taken in one period and asked
    // for in the next.
    Clock::SetFixed(DateTime(2025, 3, 15, 17, 30, 0, DateTimeKind::Utc));
    StepSeconds(1.1);
    Summon().Show();
    StepSeconds(1.5);
    Summon().SetRing8(true);
    // The ring has to finish its turn to slot 8 before the free crate's button is looked at and
    // tapped.
    StepUntil([] { return !Scene().m_rotating; });
    ASSERT_TRUE(Shown(Ref<GameObject>(Summon().freeChestButton->gameObject())));
    Tap(*Summon().freeChestButton);
    EXPECT_FALSE(Summon().freeChestButton->gameObject()->activeSelf());
    StepUntil(CardShown);
    ClosePopup();
    StepSeconds(1.5);
    EXPECT_FALSE(Shipments().freeAvailable());
    // The clock is set to 18:00:00 exactly, so the boundary itself already belongs to the new
    // period.
    Clock::SetFixed(DateTime(2025, 3, 15, 18, 0, 0, DateTimeKind::Utc));
    StepSeconds(1.1);
    EXPECT_TRUE(Shipments().freeAvailable());
    // The screen is left and opened again, so the button is judged as a fresh visit would show it.
    ScreenBase::OpenHomeScreen();
    StepSeconds(1);
    Summon().Show();
    StepSeconds(1.5);
    EXPECT_TRUE(Summon().freeChestButton->gameObject()->activeSelf());
}

} // namespace
} // namespace Grimward::Testing
