// The crate screens through the real root: the hub's slots on the wall clock, the crate popup, the
// opening screen's reveal, the pick-one mode, and the hub's MERGE badge.
#include "tests/arsenal/ui/RootFixture.h"

#include "game/arsenal/Lootbox.h"
#include "game/arsenal/LootboxManager.h"
#include "game/arsenal/ProfileLootboxes.h"
#include "game/arsenal/WeaponProto.h"
#include "game/arsenal/ui/LootboxInfoUI.h"
#include "game/arsenal/ui/LootboxItemUI.h"
#include "game/arsenal/ui/LootboxSlotUI.h"
#include "game/arsenal/ui/LootboxUI.h"
#include "game/arsenal/ui/OpenLootboxScreen.h"
#include "game/arsenal/ui/WeaponCard.h"
#include "game/combat/camera/CameraController.h"
#include "game/foundation/BasicReward.h"
#include "game/foundation/ResolvedReward.h"
#include "game/arsenal/RewardContainer.h"
#include "game/meta/LootboxPackage.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/activities/MainDailyActivity.h"
#include "game/render/VisualEffects.h"
#include "game/ui/FindItemScreen.h"
#include "game/ui/ItemUI.h"
#include "game/ui/ItemsListUI.h"
#include "game/ui/ItemsPopup.h"
#include "game/ui/Notification.h"
#include "game/ui/SpriteManager.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"

#include <vector>

namespace Grimward::Testing {
namespace {

// The helpers look up the profile and the screens at each call, so they still work after a test
// restarts with Reset() and Boot(). Pointers and references kept from before a restart do not;
// fetch them again, as the first test does with SlotViews().
class CrateScreens : public RootTest {
protected:
    void SetUp() override {
        RootTest::SetUp();
        // Stacks are drawn from owned models: one of each common rarity model the crates can name.
        for (ItemType type : {ItemType::w_pistol01, ItemType::w_assault01, ItemType::w_sniper01})
            WeaponManager::AddWeapon(type);
    }

    static std::shared_ptr<const Lootbox> Crate(LootboxType type) {
        return GameState::LootboxManager->GetLootbox(type);
    }
    // The index is not checked: pass 0 to 3.
    static LootboxSlot& Slot(int i) { return *GameState::profile->lootboxes->lootboxSlots[size_t(i)]; }
    // Indexed by slotID rather than by place in the hierarchy, so views[i] belongs to Slot(i). An
    // id without a view stays null, which is why the first test checks the entry before using it.
    static std::vector<LootboxSlotUI*> SlotViews() {
        std::vector<LootboxSlotUI*> views(4, nullptr);
        for (LootboxSlotUI* v : UI::Main->gameObject()->GetComponentsInChildren<LootboxSlotUI>(true))
            views[size_t(v->slotID)] = v;
        return views;
    }
    // Null counts as not shown. EXPECT_FALSE(Shown(x)) therefore also passes when x is missing, so
    // check the pointer itself where its presence matters.
    static bool Shown(const Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    static bool Shown(const GameObject* go) { return go && go->activeInHierarchy(); }
    // The line is built with the crystals owned at the time of the call, so compute it when
    // comparing, not before the balance changes.
    static std::string PriceText(int crystals) {
        return ItemUI::AmountLine(Item(ItemType::crystals, crystals),
                                  Inventory().AmountOf(ItemType::crystals), true, false);
    }
    static OpenLootboxScreen& Opening() { return *UI::OpenLootbox; }
    static LootboxInfoUI& Popup() { return *UI::LootboxInfo; }
    static int Credits() { return Inventory().AmountOf(ItemType::credits); }
    // Adds up amounts, not entries: one weapon entry of x3 counts as 3 cards, and credits or other
    // items count as none.
    static int Cards(const ItemsCollection& roll) {
        int n = 0;
        for (const Item& item : roll.items)
            if (Item::IsWeapon(item.itemType)) n += item.amount;
        return n;
    }
};

// The whole road of one crate: waiting, unlocking on the wall clock across a restart, ready, opened
// from the hub, revealed entry by entry, granted once, and gone after the next restart.
TEST_F(CrateScreens, SlotUnlocksOnTheWallClockOpensRevealsAndPaysOnce) {
    ASSERT_TRUE(GameState::profile->lootboxes->AddLootboxToSlot(Crate(LootboxType::Common)));
    // A little over a second goes by before the slot views are read, here and after later changes,
    // to give them time to refresh.
    StepSeconds(1.1);
    auto views = SlotViews();
    ASSERT_NE(views[0], nullptr);
    ASSERT_TRUE(Shown(views[0]));
    EXPECT_EQ(views[0]->status(), LootboxSlotStatus::LootboxInSlot);
    EXPECT_EQ(views[0]->unlockingDuration->text, "3h");
    EXPECT_TRUE(Shown(views[0]->tapToUnlock));
    EXPECT_EQ(views[1]->status(), LootboxSlotStatus::Empty);
    EXPECT_TRUE(Shown(views[1]->slotEmpty));
    EXPECT_FALSE(Shown(views[1]->lootbox));

    Tap(*views[0]);
    ASSERT_TRUE(Shown(&Popup()));
    EXPECT_EQ(Popup().buttonText->text, LootboxInfoUI::kStartUnlock);
    EXPECT_EQ(Popup().lootboxTitle->text, "COMMON CRATE");
    // Nothing is unlocking yet, so the popup offers to start the timer and shows no price.
    EXPECT_FALSE(Shown(Popup().forceOpenCost));
    Popup().OnTap();
    EXPECT_FALSE(Shown(&Popup()));
    EXPECT_EQ(Slot(0).UpdateStatus(), LootboxSlotStatus::UnlockingInProgress);

    StepSeconds(1.1);
    EXPECT_EQ(views[0]->status(), LootboxSlotStatus::UnlockingInProgress);
    // The prices in these tests fit one crystal per ten minutes, rounded to a whole number: 18 for
    // three hours, 12 for 119 minutes, 72 for twelve hours.
    EXPECT_EQ(views[0]->forceUnlockCost->amount->text, PriceText(18));
    Clock::Advance(TimeSpan::FromMinutes(61));
    StepSeconds(1.1);
    EXPECT_EQ(views[0]->forceUnlockCost->amount->text, PriceText(12)); // 119 minutes left
    // Whatever the restart is to bring back must be stored by the end of these two frames.
    StepFrames(2);

    Reset();
    Boot();
    EXPECT_EQ(Slot(0).UpdateStatus(), LootboxSlotStatus::UnlockingInProgress);
    // The static pointer must lead to the slot of the newly loaded profile, not to the one that
    // existed before the restart.
    EXPECT_EQ(LootboxSlot::unlockingInProgressSlot, &Slot(0));
    // 61 minutes had passed before the restart, so 120 more make 181 and step over the 180 the
    // crate needs.
    Clock::Advance(TimeSpan::FromMinutes(120));
    StepSeconds(1.1);
    // The hub was built again by Boot(), so the earlier view pointers must not be used.
    views = SlotViews();
    EXPECT_EQ(views[0]->status(), LootboxSlotStatus::ReadyToBeOpened);
    EXPECT_TRUE(Shown(views[0]->readyToOpen));

    // Taken before the tap because the roll is paid as the opening screen comes up, ahead of the
    // reveal. The gain is read there once and must be the same after the reveal and after another
    // restart.
    const int before = Credits();
    Tap(*views[0]);
    StepSeconds(0.5);
    ASSERT_TRUE(Opening().isCurrent());
    EXPECT_EQ(Slot(0).UpdateStatus(), LootboxSlotStatus::Empty);
    // A copy, so the reveal is compared with what was rolled at the start, whatever the screen
    // holds later.
    const ItemsCollection roll = Opening().items();
    const int granted = Credits() - before;
    EXPECT_GE(granted, 15);
    EXPECT_LE(granted, 21);
    EXPECT_EQ(Cards(roll), 3); // a Common crate at act 0
    ASSERT_NE(Opening().lootboxModel(), nullptr);
    ASSERT_NE(Opening().lootBoxAnimator(), nullptr);
    Shot("crate_opening_closed");

    Tap(*Opening().openButton->GetComponent<Button>());
    EXPECT_TRUE(Opening().lootBoxAnimator()->GetBool("Open"));
    EXPECT_TRUE(Opening().animator->GetBool("Open"));
    // The crate opens first and the content follows: still hidden after 0.5 s, on show after 1.1
    // s. The first entry comes without a tap, so the count is already 1.
    StepSeconds(0.5);
    EXPECT_FALSE(Shown(Opening().lootboxContent.get()));
    StepSeconds(0.6);
    ASSERT_TRUE(Shown(Opening().lootboxContent.get()));
    EXPECT_EQ(Opening().count(), 1);
    EXPECT_EQ(Opening().lootboxItem->item().itemType, roll.items[0].itemType);
    // Each entry comes in with a pulse that fades within half a second.
    EXPECT_GT(Opening().lootboxItem->flash->cg->alpha, 0.5f);
    StepSeconds(0.6);
    EXPECT_EQ(Opening().lootboxItem->flash->cg->alpha, 0.0f);
    const int entries = int(roll.items.size());
    // Starts at 1 because entry 0 is already on show. Each tap brings in exactly one more: with
    // three entries, two taps take the count to 2 and then 3.
    for (int i = 1; i < entries; ++i) {
        TapAt(Centre(*Opening().lootboxContent->transform()));
        StepSeconds(0.3);
        EXPECT_EQ(Opening().count(), i + 1);
        EXPECT_EQ(Opening().lootboxItem->item().itemType, roll.items[size_t(i)].itemType);
        if (Item::IsWeapon(roll.items[size_t(i)].itemType)) {
            EXPECT_TRUE(Shown(Opening().lootboxItem->weaponCard.get()));
            Shot("crate_opening_reveal");
        }
    }
    // One tap past the last entry swaps the single item for the full list; it takes another tap to
    // leave the screen.
    TapAt(Centre(*Opening().lootboxContent->transform()));
    StepSeconds(0.8);
    EXPECT_TRUE(Opening().completed());
    EXPECT_FALSE(Shown(Opening().lootboxItem.get()));
    EXPECT_EQ(Opening().itemsList->content.size(), roll.items.size());
    Shot("crate_opening_list");
    TapAt(Centre(*Opening().lootboxContent->transform()));
    StepSeconds(0.5);
    EXPECT_TRUE(UI::Main->isCurrent());
    // The reveal and the way out must add nothing to what was paid on opening.
    EXPECT_EQ(Credits() - before, granted);
    EXPECT_EQ(Opening().lootboxModel(), nullptr);
    StepFrames(2);

    Reset();
    Boot();
    // Both halves must survive together: a slot restored with its crate could pay a second time,
    // and a lost balance would take the reward away.
    EXPECT_EQ(Slot(0).UpdateStatus(), LootboxSlotStatus::Empty);
    EXPECT_EQ(Credits() - before, granted);
}

// The hub with all four states, for a look.
TEST_F(CrateScreens, HubShowsItsFourSlots) {
    auto& slots = *GameState::profile->lootboxes;
    // Crates take the first free slots in order, so Free, Rare and Epic land in slots 0, 1 and 2,
    // and slot 3 stays empty.
    slots.AddLootboxToSlot(Crate(LootboxType::Free));
    slots.AddLootboxToSlot(Crate(LootboxType::Rare));
    slots.AddLootboxToSlot(Crate(LootboxType::Epic));
    Slot(0).StartUnlocking(); // no unlock time: ready at the next look
    // A single unlockingInProgressSlot is kept for all slots, so slot 0 is looked at, and turns
    // ready, before slot 1 starts.
    Slot(0).UpdateStatus();
    Slot(1).StartUnlocking();
    StepSeconds(1.1);
    const auto views = SlotViews();
    EXPECT_EQ(views[0]->status(), LootboxSlotStatus::ReadyToBeOpened);
    EXPECT_EQ(views[1]->status(), LootboxSlotStatus::UnlockingInProgress);
    EXPECT_EQ(views[2]->status(), LootboxSlotStatus::LootboxInSlot);
    EXPECT_EQ(views[2]->unlockingDuration->text, "12h");
    EXPECT_EQ(views[3]->status(), LootboxSlotStatus::Empty);
    Shot("crate_hub_slots");

    // A crate waiting while another unlocks: open now, for the price of its full unlock time.
    Tap(*views[2]);
    ASSERT_TRUE(Shown(&Popup()));
    EXPECT_TRUE(Shown(Popup().anotherUnlockPanel.get()));
    EXPECT_FALSE(Shown(Popup().timerPanel.get()));
    EXPECT_EQ(Popup().buttonText->text, LootboxInfoUI::kOpenNow);
    EXPECT_EQ(Popup().forceOpenCost->amount->text, PriceText(72));
    Shot("crate_popup");
    Popup().OnTap(); // no crystals: refused, nothing changes
    EXPECT_EQ(Slot(2).UpdateStatus(), LootboxSlotStatus::LootboxInSlot);
    EXPECT_FALSE(Opening().isCurrent());
    // Exactly the price, so the zero balance below shows that the charge was taken once and in
    // full. The popup stayed open after the refusal and is tapped again.
    Inventory().Add(ItemType::crystals, 72);
    Popup().OnTap();
    StepSeconds(0.5);
    EXPECT_EQ(Inventory().AmountOf(ItemType::crystals), 0);
    EXPECT_TRUE(Opening().isCurrent());
    EXPECT_EQ(Slot(2).UpdateStatus(), LootboxSlotStatus::Empty);
}

TEST_F(CrateScreens, PopupClosesItselfWhenTheCrateTurnsReady) {
    GameState::profile->lootboxes->AddLootboxToSlot(Crate(LootboxType::Common));
    Slot(0).StartUnlocking();
    StepSeconds(1.1);
    Tap(*SlotViews()[0]);
    ASSERT_TRUE(Shown(&Popup()));
    EXPECT_TRUE(Shown(Popup().loadingAnimation.get()));
    EXPECT_EQ(Popup().buttonText->text, LootboxInfoUI::kOpenNow);
    // The whole unlock time passes under the open popup, and nothing is tapped after it: the popup
    // has to notice the change by itself, as its offer to open for crystals no longer applies.
    Clock::Advance(TimeSpan::FromMinutes(180));
    StepSeconds(1.1);
    EXPECT_FALSE(Shown(&Popup()));
}

// Leaving the opening screen and coming back by Back shows the same roll, granted once.
TEST_F(CrateScreens, TheRollIsGrantedOnceAcrossBack) {
    const int before = Credits();
    // Shown with a crate directly, without a slot. This call makes the roll and pays it; the
    // return through Back() further down must do neither.
    Opening().Show(Crate(LootboxType::Rare));
    StepSeconds(0.5);
    const ItemsCollection roll = Opening().items();
    const int afterGrant = Credits();
    EXPECT_GT(afterGrant, before);
    // The camera glides in to its default view, and starts over on every visit.
    Transform* camera = Opening().camController->transform();
    const Vector3 home = Opening().camController->defaultTarget->position();
    // Long enough for the glide to settle, so the distance measured after the return can only come
    // from a fresh start.
    StepSeconds(4);
    EXPECT_LT(Vector3::Distance(camera->position(), home), 0.05f);
    UI::FindItem->Show(ItemType::credits);
    StepSeconds(0.5);
    ASSERT_TRUE(UI::FindItem->isCurrent());
    UI::FindItem->Back();
    // Stop at the first frame the screen is current again. A fixed wait would let the camera glide
    // towards its default view and spoil the distance check below.
    for (int i = 0; i < 30 && !Opening().isCurrent(); ++i) StepFrames(1);
    ASSERT_TRUE(Opening().isCurrent());
    StepFrames(1);
    EXPECT_GT(Vector3::Distance(camera->position(), home), 0.3f);
    EXPECT_EQ(Credits(), afterGrant);
    // Credits alone would not reveal a new roll that was shown but not paid, so the entries are
    // compared one by one; the size is asserted first because the loop indexes both lists.
    ASSERT_EQ(Opening().items().items.size(), roll.items.size());
    for (size_t i = 0; i < roll.items.size(); ++i) {
        EXPECT_EQ(Opening().items().items[i].itemType, roll.items[i].itemType);
        EXPECT_EQ(Opening().items().items[i].amount, roll.items[i].amount);
    }
    EXPECT_NE(Opening().lootboxModel(), nullptr);
    // The roll is kept, but the visit starts over with the crate closed.
    EXPECT_TRUE(Shown(Opening().openButton.get()));
}

// A roll without entries (a crate of nothing that drew no crystals): the empty list, then out.
TEST_F(CrateScreens, AnEmptyRollShowsTheEmptyListAndTheFirstTapLeaves) {
    Lootbox nothing;
    nothing.name = "Test Crate";
    nothing.resourceName = "CrateBasic";
    auto crate = std::make_shared<const Lootbox>(nothing);
    // Crystals come from a weighted pick: open afresh until a roll holds nothing.
    for (int i = 0; i < 30; ++i) {
        Opening().Show(crate);
        StepSeconds(0.3);
        // Leaves the loop with the screen still open on the empty roll, which the rest of the test
        // needs. If thirty tries bring none, the assertions after the loop fail rather than let
        // the test pass on a filled roll.
        if (Opening().items().items.empty()) break;
        Opening().Back();
        StepSeconds(0.3);
    }
    ASSERT_TRUE(Opening().isCurrent());
    ASSERT_TRUE(Opening().items().items.empty());
    Opening().Open();
    // The same wait after which a filled crate shows its first entry. With nothing to reveal the
    // screen is already completed, so a single tap leaves it.
    StepSeconds(1.1);
    EXPECT_TRUE(Opening().completed());
    EXPECT_TRUE(Opening().itemsList->content.empty());
    TapAt(Centre(*Opening().lootboxContent->transform()));
    StepSeconds(0.5);
    EXPECT_TRUE(UI::Main->isCurrent());
}

TEST_F(CrateScreens, PickOneModeGrantsOneWeaponOfTheChosenModel) {
    ItemsCollection choices;
    // Five of each, so granting the whole stack would raise the weapon count by five instead of
    // the one expected below.
    for (ItemType type : {ItemType::w_assault02, ItemType::w_shotgun01, ItemType::w_smg01})
        choices.Add(Item(type, 5));
    Opening().Show(choices);
    StepSeconds(0.5);
    EXPECT_FALSE(Shown(Opening().rewardSelection.get()));
    Opening().Open();
    StepSeconds(1.1);
    EXPECT_TRUE(Shown(Opening().rewardSelection.get()));
    // The panel comes up first and its buttons later: none at 1.1 s, all of them 0.8 s after that.
    EXPECT_FALSE(Shown(Opening().rewardButtons[0].get()));
    StepSeconds(0.8);
    for (const auto& button : Opening().rewardButtons) EXPECT_TRUE(Shown(button.get()));
    EXPECT_FALSE(Shown(Opening().pickButton.get()));

    // Buttons follow the order of the choices, so index 1 is the shotgun. Until a choice is made
    // there is no pick button to confirm with.
    Tap(*Opening().rewardButtons[1]);
    EXPECT_TRUE(Shown(Opening().pickButton.get()));
    const auto proto = WeaponManager::GetWeaponProto(ItemType::w_shotgun01);
    ASSERT_NE(proto, nullptr);
    std::string name = proto->name;
    // The cast matters: std::toupper is undefined for a negative char, which a non-ASCII letter
    // can be.
    for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(Opening().weaponName->text, name);
    EXPECT_EQ(Opening().weaponDescription->text, proto->description);
    Shot("crate_pick_one");

    const int count = WeaponManager::count();
    Tap(*Opening().pickButton->GetComponent<Button>());
    StepSeconds(0.5);
    EXPECT_EQ(WeaponManager::count(), count + 1);
    // SetUp() adds no shotgun, so finding one shows that the chosen model was granted and not just
    // some weapon.
    EXPECT_NE(WeaponManager::GetWeapon(ItemType::w_shotgun01), nullptr);
    EXPECT_FALSE(Opening().isCurrent());
}

// The popup's contents for each crate, in the store form.
TEST_F(CrateScreens, PopupContentsByCrate) {
    struct Case {
        LootboxType type;
        const char* title;
        const char* subtitle;
        const char* values1;
        const char* content2;
        const char* values2;
        const char* credits;
    };
    // Contents and values are two texts set side by side, matched line by line: "Rares\nEpics"
    // with "x6\nx1" means six rares and one epic. Leading line breaks keep the rows level, so they
    // are part of the expected text.
    const Case cases[] = {
        {LootboxType::Common, "COMMON CRATE", "WEAPON CRATE", "\nx3", "", "", "15-21"},
        {LootboxType::Epic, "EPIC CRATE", "WEAPON CRATE", "\nx30", "Rares\nEpics", "x6\nx1", "150-210"},
        {LootboxType::Legendary, "LEGENDARY CRATE", "WEAPON CRATE", "\nx0", "\nLegendary", "\nx1", "0"},
        {LootboxType::Store3, "SPACE FORCE CRATE", "PREMIUM CRATE", "\nx300", "Rares\nEpics\nLegendary",
         "x60\nx20\nx1", "1,100"},
    };
    for (const Case& c : cases) {
        // One popup serves all the cases, so a text that a crate leaves unset would still show the
        // crate before it.
        auto package = std::make_shared<LootboxPackage>(Crate(c.type), ItemType::crystals, 250);
        Popup().Init(package);
        EXPECT_EQ(Popup().lootboxTitle->text, c.title);
        EXPECT_EQ(Popup().lootboxSubtitle->text, c.subtitle);
        EXPECT_EQ(Popup().values1->text, c.values1);
        EXPECT_EQ(Popup().content2->text, c.content2) << c.title;
        EXPECT_EQ(Popup().values2->text, c.values2) << c.title;
        EXPECT_EQ(Popup().creditsValue->amount->text, c.credits) << c.title;
        EXPECT_EQ(Popup().buttonText->text, LootboxInfoUI::kOpenNow);
        EXPECT_FALSE(Shown(Popup().timerPanel.get()));
        Popup().Close();
    }
}

TEST_F(CrateScreens, StorePurchaseChargesThenOpens) {
    auto package = std::make_shared<LootboxPackage>(Crate(LootboxType::Store1), ItemType::crystals, 250);
    Popup().Init(package);
    // The profile starts without crystals, so this tap is refused and the popup stays ready for
    // the paid one.
    Popup().OnTap();
    EXPECT_FALSE(Opening().isCurrent()); // unpaid: nothing happens
    Inventory().Add(ItemType::crystals, 250);
    Popup().OnTap();
    StepSeconds(0.5);
    EXPECT_TRUE(Opening().isCurrent());
    // Charged once: what is left is what the crate itself gave.
    EXPECT_EQ(Inventory().AmountOf(ItemType::crystals), Opening().items().AmountOf(ItemType::crystals));
}

// The hub's MERGE badge follows whether a merge is possible, and stays off before act 1.
TEST_F(CrateScreens, MergeBadgeShowsWhenAMergeIsPossible) {
    Notification* badge = UI::Main->mergeNotification.get();
    ASSERT_NE(badge, nullptr);
    struct Case {
        bool act1;
        bool copies;
        bool shown;
    };
    const Case cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
    for (const Case& c : cases) {
        // The `act1` flag becomes actIndex 2 when true and 1 when false. The third case has a
        // mergeable pair at index 1 and must still show no badge.
        GameState::Activities->campaign->actIndex = c.act1 ? 2 : 1;
        std::vector<std::shared_ptr<Weapon>> added;
        if (c.copies) {
            // Two copies of one model make a merge possible; the three weapons from SetUp() are of
            // different models and do not.
            added.push_back(WeaponManager::AddWeapon(ItemType::w_assault05));
            added.push_back(WeaponManager::AddWeapon(ItemType::w_assault05));
        }
        UI::Main->UpdateVisuals();
        EXPECT_EQ(Shown(badge->notification.get()), c.shown) << c.act1 << c.copies;
        // Taken out again, or the pair from the first case would still allow a merge in the
        // second, which expects none.
        for (const auto& w : added) WeaponManager::RemoveWeapon(w);
    }
}

// A reward list leads with its crate: the next cycle crate while a slot is free, dimmed and marked
// when none is or when the crate was refused.
TEST_F(CrateScreens, RewardListsShowTheirCrate) {
    ItemsListUI& list = *UI::ItemsPopup->itemsList;
    ASSERT_NE(list.lootboxView, nullptr);
    LootboxUI& crate = *list.lootboxView;
    RewardContainer rewards(std::make_shared<BasicReward>(ItemType::credits, 10));
    list.Init(rewards);
    EXPECT_FALSE(crate.gameObject()->activeSelf());

    rewards.cycleLootbox = true;
    list.Init(rewards);
    EXPECT_TRUE(crate.gameObject()->activeSelf());
    EXPECT_EQ(crate.lootboxImage->sprite, SpriteManager::GetLootboxSprite(LootboxType::Common));
    EXPECT_TRUE(crate.available());
    EXPECT_FALSE(crate.slotNotAvailableGO->activeSelf());
    // The empty body is intended: the call itself fills a slot, and it returns false once none is
    // free, which ends the loop.
    while (GameState::profile->lootboxes->AddLootboxToSlot(Crate(LootboxType::Common))) {
    }
    // The same reward as before; only the slots have changed, so a new Init() must turn the crate
    // from available to dimmed.
    list.Init(rewards);
    EXPECT_FALSE(crate.available());
    EXPECT_TRUE(crate.slotNotAvailableGO->activeSelf());
    EXPECT_FLOAT_EQ(crate.lootboxImage->color.a, 0.5f);

    ResolvedReward resolved;
    resolved.cycleLootbox = Crate(LootboxType::Rare);
    resolved.lootboxRefused = true;
    list.Init(resolved);
    EXPECT_TRUE(crate.gameObject()->activeSelf());
    EXPECT_TRUE(crate.slotNotAvailableGO->activeSelf());
    // A result without a crate must hide the view that the previous Init() left on show.
    list.Init(ResolvedReward());
    EXPECT_FALSE(crate.gameObject()->activeSelf());
}

} // namespace
} // namespace Grimward::Testing
