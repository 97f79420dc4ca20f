// The workshop and the dismantle screen through the real root, and the weapon page's whole road
// from the bottom menu to a restart.
#include "tests/arsenal/ui/RootFixture.h"

#include "game/arsenal/ui/ArmoryScreen.h"
#include "game/arsenal/ui/DismantleScreen.h"
#include "game/arsenal/ui/MergeConfirmPopup.h"
#include "game/arsenal/ui/MergeScreen.h"
#include "game/arsenal/ui/WeaponCard.h"
#include "game/arsenal/ui/WeaponInArmory.h"
#include "game/arsenal/ui/WeaponLevelManagerUI.h"
#include "game/arsenal/ui/WeaponPartButtonUI.h"
#include "game/arsenal/ui/WeaponPartManagerUI.h"
#include "game/arsenal/ui/WeaponStatsPanelUI.h"
#include "game/arsenal/ui/WeaponUpgradeButton.h"
#include "game/arsenal/ui/WeaponUpgradeCompletePopup.h"
#include "game/arsenal/ui/WeaponUpgradeScreen.h"
#include "game/arsenal/ui/WeaponsList.h"
#include "game/hive/TheHiveCombatManager.h"
#include "game/hive/TheHiveGrid.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/activities/MainDailyActivity.h"
#include "game/ui/BigMessagePopup.h"
#include "game/ui/ItemUI.h"
#include "game/ui/ItemsListUI.h"
#include "game/ui/ItemsPopup.h"
#include "game/ui/MainMenuButton.h"
#include "game/ui/ShortMessagePopup.h"
#include "game/ui/ZVCanvasScaler.h"

#include "engine/math/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Grimward::Testing {
namespace {

// The tests add weapons first, open the screen, and only then look up cards, through static
// helpers that read the global UI objects. Most choices call OnWeaponSlotSelected directly, so a
// card needs no place in view; Tap is kept for the checks where the control itself must answer.
// Merge() dereferences UI::Merge, so it can be used only once the root exists.
class Workshop : public RootTest {
protected:
    static MergeScreen& Merge() { return *UI::Merge; }
    static std::string Message() { return UI::ShortMessage->label->text; }
    // The label keeps its last text, so a check after an action could pass on an older message.
    // Clear it first wherever the same text might already be there, or where silence is what is
    // expected.
    static void ClearMessage() { UI::ShortMessage->label->text.clear(); }
    // Returns null when the list holds no card for the weapon, which is how the tests prove that a
    // merged weapon has gone. The lookup goes by address, so the caller's shared pointer must
    // still hold the weapon.
    static WeaponCard* CardOf(WeaponsList& list, const std::shared_ptr<Weapon>& weapon) {
        return list.CardOf(weapon.get());
    }
    // ASSERT_TRUE needs a void function and, when it fails, leaves only this helper: the calling
    // test goes on with its next line.
    static void OpenWorkshop() {
        Merge().Show();
        StepSeconds(0.5);
        ASSERT_TRUE(Merge().isCurrent());
    }
    // Collects weapons rather than cards, in the order the list displays them. The result shares
    // ownership, so it stays usable after a merge has taken cards away.
    static std::vector<std::shared_ptr<Weapon>> Order() {
        std::vector<std::shared_ptr<Weapon>> order;
        for (WeaponCard* card : Merge().weaponList->displayed()) order.push_back(card->weapon());
        return order;
    }
    // Looks at the whole chain of parents: an object that is active itself but sits under a hidden
    // panel is not shown. The checks on activeSelf() elsewhere ask only about the object's own
    // switch. Null counts as not shown.
    static bool Shown(Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    // An unfinished campaign run that carries the weapon.
    static void Carry(const std::shared_ptr<Weapon>& weapon) {
        // The steps depend on each other: the level is set before the grid is made, and the combat
        // manager is reached through the new grid. The assignment replaces the whole equipped
        // list, so this weapon is the only one carried.
        MainDailyActivity& campaign = *GameState::Activities->campaign;
        campaign.levelIndex = 4;
        campaign.CreateNewGrid();
        campaign.grid()->combatManager->equippedWeapons = std::vector<std::shared_ptr<Weapon>>{weapon};
    }
};

TEST_F(Workshop, AnEmptyWorkshopSaysSo) {
    WeaponManager::AddWeapon(ItemType::w_assault01); // one star: not listed
    OpenWorkshop();
    EXPECT_TRUE(Merge().weaponList->displayed().empty());
    EXPECT_TRUE(Shown(Merge().noCraftable.get()));
    // With nothing to rank up, the mark draws the player to dismantling instead.
    // OrderMaxLastAndTapRules checks the opposite: four weapons listed and the mark off.
    EXPECT_TRUE(Merge().dismantleNotification->activeSelf());
    EXPECT_FALSE(Merge().notify());
}

// The RANK UP control answers every tap: guidance until the weapon and its materials are chosen.
TEST_F(Workshop, RankUpTapsGuideThenConfirm) {
    const auto target = WeaponManager::AddWeapon(ItemType::w_assault05);
    const auto material = WeaponManager::AddWeapon(ItemType::w_assault05);
    OpenWorkshop();
    // Found by its path in the hierarchy, so renaming or moving one of these objects stops the
    // test at the next assertion. The control is tapped rather than calling
    // ShowCraftConfirmationPopup, because the tap's own wiring is what is tested.
    Transform* rankUp = Merge().transform()->Find("Top/Materials/Merge");
    ASSERT_NE(rankUp, nullptr);
    ClearMessage();
    Tap(*rankUp);
    EXPECT_EQ(Message(), "Select a weapon you'd like to rank up");
    EXPECT_TRUE(Shown(UI::ShortMessage.get()));
    Shot("workshop_rank_up_guidance");

    Merge().OnWeaponSlotSelected(CardOf(*Merge().weaponList, target));
    ClearMessage();
    Tap(*rankUp);
    EXPECT_EQ(Message(), "Select a second weapon as material for the rank up");

    // One material is enough for this pair (requirements().count is 1 for a w_assault05 as added),
    // so the third tap opens the confirmation instead of asking for more.
    Merge().OnWeaponSlotSelected(CardOf(*Merge().weaponList, material));
    Tap(*rankUp);
    EXPECT_TRUE(Shown(Merge().mergeConfirmPopup.get()));
}

// A plain plate in white: what an image shows with no picture of its own and no colour given.
bool WhitePlate(const Image& image) {
    const Color& c = image.color;
    // A sliced sprite counts as a plate because it is only a stretched background, while a white
    // image with any other kind of sprite is showing its own picture. White at alpha 0.4 is too
    // faint to count, and so is a colour with one channel at 0.9 or less.
    return image.isActiveAndEnabled() && (!image.sprite || image.type == Image::Type::Sliced) && c.a > 0.5f &&
           c.r > 0.9f && c.g > 0.9f && c.b > 0.9f;
}
// Some pixel of the sprite is drawn.
bool HasInk(const Sprite& sprite) {
    // Only a Texture2D can be read pixel by pixel here. Any other texture, or none, gives false,
    // so a badge that cannot be examined fails the test instead of passing unseen.
    const auto* texture = dynamic_cast<const Texture2D*>(sprite.texture.get());
    if (!texture) return false;
    // Only the sprite's own rectangle is searched, since a texture may hold other pictures beside
    // it. A rect at x 64 with width 32 reads columns 64 to 95; the end is exclusive.
    for (int y = int(sprite.rect.y); y < int(sprite.rect.y + sprite.rect.height); ++y)
        for (int x = int(sprite.rect.x); x < int(sprite.rect.x + sprite.rect.width); ++x)
            if (texture->GetPixel(x, y).a > 0.5f) return true;
    return false;
}

// Before a pick the material slots show the dark empty look, and the confirmation shows both badges
// of the rank the weapon goes to: its stars and its parts tier (tier 0 too).
TEST_F(Workshop, EmptyMaterialSlotsAndTheConfirmationsBadges) {
    const auto target = WeaponManager::AddWeapon(ItemType::w_sniper01, 2);
    const auto first = WeaponManager::AddWeapon(ItemType::w_sniper01, 2);
    // A spare copy that needs no name: it is picked further down only if the rank up asks for two
    // materials.
    WeaponManager::AddWeapon(ItemType::w_sniper01, 2);
    OpenWorkshop();
    Merge().OnWeaponSlotSelected(CardOf(*Merge().weaponList, target));
    StepFrames(1);
    // The long rifle's model keeps between the chosen weapon's card and the material cards, also
    // when the window changes shape while the workshop is open.
    ASSERT_TRUE(Merge().weaponScene() && Merge().weaponScene()->camera);
    auto* scaler = UI::MainMenu && UI::MainMenu->zvCanvasScaler ? UI::MainMenu->zvCanvasScaler.get() : nullptr;
    // Wide, then narrow (about 1.78 to 1.33 in aspect), then wide again: the last round shows that
    // the layout also recovers from the narrow shape.
    for (const auto& [w, h] : {std::pair(1920, 1080), std::pair(1440, 1080), std::pair(1920, 1080)}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        // Order matters: the new size, the scaler, a frame for the screen to react, then the
        // canvas rebuild. Measuring earlier could read rectangles that still belong to the
        // previous size.
        Screen::SetResolution(w, h);
        if (scaler) scaler->ForceUpdate();
        StepFrames(1);
        Canvas::ForceUpdateCanvases();
        // The free room runs from the right edge of the chosen weapon's card to the left edge of
        // the first material card. The comparison below is strict, so a corner exactly on either
        // edge fails too.
        const float from = static_cast<RectTransform*>(Merge().mainSelectedWeapon->transform())->worldRect().xMax();
        const float to = static_cast<RectTransform*>(Merge().secondWeaponCard->transform())->worldRect().x;
        const auto corners = ModelCornersOnScreen(*Merge().weaponScene());
        ASSERT_FALSE(corners.empty());
        for (const auto& [part, at] : corners)
            EXPECT_TRUE(at.x > from && at.x < to) << part << " at " << at.x << ", room " << from << " to " << to;
    }
    // The third card is skipped when the rank up needs just one material and the card is hidden.
    // The weapon must be null before the colours are looked at, because a filled slot has a
    // different look and would make the check meaningless.
    for (WeaponCard* slot : {Merge().secondWeaponCard.get(), Merge().thirdWeaponCard.get()}) {
        if (!Shown(slot)) continue;
        ASSERT_EQ(slot->weapon(), nullptr);
        for (Image* image : slot->GetComponentsInChildren<Image>())
            EXPECT_FALSE(WhitePlate(*image)) << slot->gameObject()->name << "/" << image->gameObject()->name;
    }
    Merge().OnWeaponSlotSelected(CardOf(*Merge().weaponList, first));
    // Whether one or two materials are needed is read from the screen, so the test holds for
    // either. The card that is neither the target nor the first material is the spare copy.
    if (Merge().requirements().count == 2)
        for (WeaponCard* card : Merge().weaponList->displayed())
            if (card->weapon() != target && card->weapon() != first) Merge().OnWeaponSlotSelected(card);
    // A picked material takes its weapon's look back.
    ASSERT_EQ(Merge().secondWeaponCard->weapon(), first);
    EXPECT_TRUE(Merge().secondWeaponCard->rangeIcon->isActiveAndEnabled());
    Merge().ShowCraftConfirmationPopup();
    MergeConfirmPopup& popup = *Merge().mergeConfirmPopup;
    ASSERT_TRUE(Shown(&popup));
    ASSERT_EQ(target->weaponPartsTier.level(), 0);
    // Each check catches what the one before lets through: a badge may be enabled without a
    // sprite, or have a sprite that is fully transparent. Tier 0 is asserted above because the
    // lowest tier is the one most easily treated as no tier.
    for (const Image* badge : {popup.starsRank.get(), popup.tierRank.get()}) {
        ASSERT_NE(badge, nullptr);
        EXPECT_TRUE(badge->isActiveAndEnabled()) << badge->gameObject()->name;
        ASSERT_TRUE(badge->sprite) << badge->gameObject()->name;
        EXPECT_TRUE(HasInk(*badge->sprite)) << badge->gameObject()->name;
    }
}

TEST_F(Workshop, OrderMaxLastAndTapRules) {
    // A rare pistol at its own limit of 7, two matching four-star epics, a lone three-star rare.
    const auto maxed = WeaponManager::AddWeapon(ItemType::w_pistol02, 7);
    // No star count is passed, so the weapon gets the default of its type: four here, as the rise
    // to five after the merge confirms.
    const auto epicA = WeaponManager::AddWeapon(ItemType::w_assault05);
    const auto epicB = WeaponManager::AddWeapon(ItemType::w_assault05);
    const auto lone = WeaponManager::AddWeapon(ItemType::w_sniper02, 3);
    OpenWorkshop();
    EXPECT_FALSE(Shown(Merge().noCraftable.get()));
    EXPECT_FALSE(Merge().dismantleNotification->activeSelf());
    const auto order = Order();
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order.back(), maxed);
    // Only the type is compared, because the two epics are equal in rank and either may come
    // first. The lone rare and the maxed pistol have fixed places after them.
    EXPECT_EQ(order[0]->shardsType, ItemType::w_assault05); // craftable first
    EXPECT_EQ(order[2], lone);
    WeaponCard* maxCard = CardOf(*Merge().weaponList, maxed);
    EXPECT_TRUE(maxCard->cardDisabled);
    EXPECT_EQ(maxCard->disabledText->text, "MAX");
    EXPECT_TRUE(CardOf(*Merge().weaponList, epicA)->notification->activeSelf());
    EXPECT_FALSE(CardOf(*Merge().weaponList, lone)->notification->activeSelf());
    // The craft badge never points at a weapon at its own limit.
    EXPECT_FALSE(WeaponManager::IsCraftAvailable(*maxed));

    // A tap on the MAX card with nothing chosen does nothing.
    Merge().OnWeaponSlotSelected(maxCard);
    EXPECT_EQ(Merge().mainCard(), nullptr);

    WeaponCard* a = CardOf(*Merge().weaponList, epicA);
    WeaponCard* b = CardOf(*Merge().weaponList, epicB);
    Merge().OnWeaponSlotSelected(a);
    ASSERT_EQ(Merge().mainCard(), a);
    EXPECT_EQ(Merge().requirements().count, 1);
    ASSERT_NE(Merge().weaponScene(), nullptr);
    // The rectangle is in fractions of the screen: full width, and 0.7 of the height starting at
    // 0.3, which leaves the remaining 0.3 to the interface.
    EXPECT_EQ(Merge().weaponScene()->camera->rect, Rect(0, 0.3f, 1, 0.7f));
    EXPECT_FALSE(Merge().noSelectionScene->activeSelf());
    // Choosing the main weapon is what disables the unsuitable cards. A disabled card still takes
    // the tap and answers with the reason.
    EXPECT_TRUE(CardOf(*Merge().weaponList, lone)->cardDisabled);
    ClearMessage();
    Merge().OnWeaponSlotSelected(CardOf(*Merge().weaponList, lone));
    EXPECT_EQ(Message(), "Can't use this weapon as upgrade material.");
    // The refused weapon must not have filled the slot, so the confirmation still asks for a
    // second one. No clearing is needed in between, since the two messages differ.
    Merge().ShowCraftConfirmationPopup();
    EXPECT_EQ(Message(), "Select a second weapon as material for the rank up");
    Merge().OnWeaponSlotSelected(b);
    EXPECT_EQ(Merge().firstMaterialCard(), b);
    EXPECT_EQ(Merge().secondWeaponCard->weapon(), epicB);
    Shot("workshop_chosen");

    // The confirmation: a four-star weapon goes from 100 and x1.2 to 120 and x1.3.
    Merge().ShowCraftConfirmationPopup();
    MergeConfirmPopup& popup = *Merge().mergeConfirmPopup;
    ASSERT_TRUE(Shown(&popup));
    // Only the last two lines are compared, so whatever stands above them may change without
    // breaking the test.
    EXPECT_TRUE(popup.statsFrom->text.ends_with("\n100\nx1.2")) << popup.statsFrom->text;
    EXPECT_TRUE(popup.statsTo->text.ends_with("\n120\nx1.3")) << popup.statsTo->text;
    EXPECT_FALSE(Shown(popup.thirdWeaponCardPop.get()));
    Shot("workshop_confirm");
    popup.OnTap();
    EXPECT_EQ(epicA->stars.level(), 5);
    // Four weapons less the one material leave three. The empty tag span sets no filter, so the
    // maxed and the lone weapon are counted too.
    EXPECT_EQ(WeaponManager::GetWeapons(std::span<const WeaponTag>{}).size(), 3u);
    EXPECT_EQ(CardOf(*Merge().weaponList, epicB), nullptr);
    EXPECT_EQ(Merge().mainCard(), nullptr);
    EXPECT_EQ(Merge().weaponScene(), nullptr);
    EXPECT_TRUE(Merge().noSelectionScene->activeSelf());
    EXPECT_EQ(UI::BigMessage->text1->text, "CRAFT COMPLETE");
    EXPECT_EQ(Order().back(), maxed);
}

// More weapons than the grid shows: cards far along the row get their elements only in view, with
// the marks and the merge that happened before, and answer taps as any other.
TEST_F(Workshop, CardsBuiltLateKeepTheirMarksThroughAMerge) {
    // The copies can be ranked up and so come first, at indexes 0 to 23; the two maxed pistols
    // close the row at 24 and 25. The index arithmetic below relies on this order.
    constexpr int kCopies = 24, kMaxed = 2;
    for (int i = 0; i < kCopies; ++i) WeaponManager::AddWeapon(ItemType::w_smg01, 3);
    for (int i = 0; i < kMaxed; ++i) WeaponManager::AddWeapon(ItemType::w_pistol02, 7);
    WeaponsList& list = *Merge().weaponList;
    OpenWorkshop();
    // Taken before the merge, so its size still gives the old count when the shorter list is
    // compared with it.
    const auto cards = list.displayed();
    ASSERT_EQ(cards.size(), size_t(kCopies + kMaxed));
    // These two assertions guard the point of the test: if all 26 cards were built at once,
    // nothing below would exercise late building.
    ASSERT_TRUE(cards.front()->elementsBuilt());
    ASSERT_FALSE(cards.back()->elementsBuilt());

    // Materials far along the row, chosen and merged away before their cards were ever built.
    WeaponCard* target = cards.front();
    Merge().OnWeaponSlotSelected(target);
    std::vector<std::shared_ptr<Weapon>> materials;
    for (int i = 0; i < Merge().requirements().count; ++i) {
        // Counts back from the last copy: index 23, then 22 if a second material is needed, just
        // short of the maxed pistols.
        WeaponCard* material = cards[size_t(kCopies - 1 - i)];
        ASSERT_FALSE(material->elementsBuilt());
        // Keeping the shared pointer holds the weapon's address in use after the merge. The later
        // CardOf lookup then cannot match a different weapon placed at a reused address.
        materials.push_back(material->weapon());
        Merge().OnWeaponSlotSelected(material);
        EXPECT_TRUE(material->selected());
    }
    Merge().ShowCraftConfirmationPopup();
    ASSERT_TRUE(Merge().mergeConfirmPopup->gameObject()->activeSelf());
    Merge().mergeConfirmPopup->OnTap();
    EXPECT_EQ(target->weapon()->stars.level(), 4);
    EXPECT_EQ(list.displayed().size(), cards.size() - materials.size());
    for (const auto& gone : materials) EXPECT_EQ(list.CardOf(gone.get()), nullptr);

    // Scrolled to the end: the weapons at their limit show MAX, the craftable ones their marker.
    std::vector<WeaponCard*> unbuilt;
    // Recorded before scrolling, so a card picked from this list and found built later must have
    // been built by the scroll.
    for (WeaponCard* card : list.displayed())
        if (!card->elementsBuilt()) unbuilt.push_back(card);
    ScrollRect& scroll = *Merge().weaponList->GetComponent<ScrollRect>();
    scroll.SetHorizontalNormalizedPosition(1);
    StepFrames(1);
    const auto after = list.displayed();
    for (size_t i = after.size() - kMaxed; i < after.size(); ++i) {
        WeaponCard* card = after[i];
        ASSERT_TRUE(card->elementsBuilt());
        EXPECT_EQ(card->weapon()->shardsType, ItemType::w_pistol02);
        EXPECT_TRUE(Shown(card->disabled.get()));
        EXPECT_EQ(card->disabledText->text, "MAX");
        EXPECT_FALSE(card->notification->activeSelf());
    }
    Shot("workshop_scrolled_to_end");

    // A tap on a craftable card in view that was built on the way chooses it.
    const Rect view = dynamic_cast<RectTransform*>(scroll.transform())->worldRect();
    WeaponCard* tapped = nullptr;
    // Three stars rules out both the merged target, now at four, and the maxed pistols. The centre
    // must lie in the view, as a clipped card could miss the tap. The loop keeps the last match,
    // the one farthest along the row.
    for (WeaponCard* card : unbuilt)
        if (card->weapon()->stars.level() == 3 && view.Contains(Centre(*card))) tapped = card;
    ASSERT_NE(tapped, nullptr);
    ASSERT_TRUE(tapped->elementsBuilt());
    EXPECT_TRUE(tapped->notification->activeSelf());
    Tap(*tapped);
    EXPECT_EQ(Merge().mainCard(), tapped);
}

TEST_F(Workshop, RemovingTheFirstOfTwoMaterialsMovesTheSecondUp) {
    const auto target = WeaponManager::AddWeapon(ItemType::w_pistol02, 3);
    // The three possible materials differ in type from the target and share only its three stars:
    // at this rank, a material need not be another copy of the same weapon.
    const auto first = WeaponManager::AddWeapon(ItemType::w_smg01, 3);
    const auto second = WeaponManager::AddWeapon(ItemType::w_heavy02, 3);
    const auto third = WeaponManager::AddWeapon(ItemType::w_sniper01, 3);
    OpenWorkshop();
    WeaponsList& list = *Merge().weaponList;
    Merge().OnWeaponSlotSelected(CardOf(list, target));
    ASSERT_EQ(Merge().requirements().count, 2);
    Merge().OnWeaponSlotSelected(CardOf(list, first));
    Merge().OnWeaponSlotSelected(CardOf(list, second));
    ClearMessage();
    Merge().OnWeaponSlotSelected(CardOf(list, third)); // both slots taken: ignored
    EXPECT_EQ(Merge().secondMaterialCard(), CardOf(list, second));
    // The empty message tells a full set of slots from an unsuitable weapon: the first is ignored
    // in silence, the second is explained.
    EXPECT_EQ(Message(), "");
    // Choosing a material again takes it out, and the slots close up from (first, second) to
    // (second, empty). The third card stays visible because two materials are still required.
    Merge().OnWeaponSlotSelected(CardOf(list, first));
    EXPECT_EQ(Merge().firstMaterialCard(), CardOf(list, second));
    EXPECT_EQ(Merge().secondMaterialCard(), nullptr);
    EXPECT_EQ(Merge().secondWeaponCard->weapon(), second);
    EXPECT_TRUE(Shown(Merge().thirdWeaponCard.get()));

    ClearMessage();
    Merge().ShowCraftConfirmationPopup();
    EXPECT_EQ(Message(), "Select a third weapon as material for the rank up");
    // Choosing the chosen weapon again deselects everything.
    Merge().OnWeaponSlotSelected(CardOf(list, target));
    EXPECT_EQ(Merge().mainCard(), nullptr);
    EXPECT_FALSE(CardOf(list, third)->cardDisabled);
}

TEST_F(Workshop, DismantleReturnsAndRefusesWeaponsInUse) {
    const auto a = WeaponManager::AddWeapon(ItemType::w_assault01);
    const auto b = WeaponManager::AddWeapon(ItemType::w_assault02);
    const auto carried = WeaponManager::AddWeapon(ItemType::w_smg02);
    Carry(carried);
    OpenWorkshop();
    EXPECT_TRUE(Merge().dismantleNotification->activeSelf());
    Merge().Dismantle();
    StepSeconds(0.5);
    DismantleScreen& dismantle = *Merge().dismantleScreen;
    ASSERT_TRUE(dismantle.isCurrent());
    WeaponsList& list = *dismantle.weaponList;
    ASSERT_EQ(list.displayed().size(), 3u);
    // A carried weapon is listed but disabled, so the player sees why it cannot go. It still
    // counts among the three cards above.
    WeaponCard* inUse = list.CardOf(carried.get());
    EXPECT_TRUE(inUse->cardDisabled);
    EXPECT_EQ(inUse->disabledText->text, "In use");
    ClearMessage();
    dismantle.OnWeaponSlotSelected(inUse);
    EXPECT_EQ(Message(), "Weapon is currently deployed in combat. Can not dismantle.");
    EXPECT_TRUE(dismantle.selectedSlots().empty());
    dismantle.Dismantle();
    EXPECT_EQ(Message(), "Select weapons to dismantle");

    dismantle.OnWeaponSlotSelected(list.CardOf(a.get()));
    dismantle.OnWeaponSlotSelected(list.CardOf(b.get()));
    // Returns() is only the preview for the two selected weapons together; the inventory changes
    // when Dismantle() runs. That is why the scrap held is read just before it and the check below
    // looks at the difference.
    const ItemsCollection returns = dismantle.Returns();
    EXPECT_EQ(returns.AmountOf(ItemType::weaponScrap), 320);
    EXPECT_EQ(returns.AmountOf(ItemType::metal), 10);
    Shot("dismantle_chosen");
    const int scrap = Inventory().AmountOf(ItemType::weaponScrap);
    dismantle.Dismantle();
    EXPECT_EQ(Inventory().AmountOf(ItemType::weaponScrap), scrap + 320);
    EXPECT_EQ(WeaponManager::count(), 1);
    EXPECT_EQ(list.displayed().size(), 1u);
    EXPECT_TRUE(UI::ItemsPopup->gameObject()->activeSelf());
    EXPECT_EQ(UI::ItemsPopup->itemsList->content.size(), 2u);
    EXPECT_EQ(Message(), "Dismantle complete");
    // Two of the three weapons are gone, but the carried one still fills the list, so the label
    // for an empty list stays off.
    EXPECT_FALSE(dismantle.noWeaponLabel->activeSelf());
}

TEST_F(Workshop, CarriedWeaponsAreRefusedAsMaterials) {
    const auto target = WeaponManager::AddWeapon(ItemType::w_assault05);
    // The same pair that RankUpTapsGuideThenConfirm accepts. Being carried is the only difference,
    // so the refusal can have no other cause.
    const auto carried = WeaponManager::AddWeapon(ItemType::w_assault05);
    Carry(carried);
    OpenWorkshop();
    Merge().OnWeaponSlotSelected(CardOf(*Merge().weaponList, target));
    ClearMessage();
    Merge().OnWeaponSlotSelected(CardOf(*Merge().weaponList, carried));
    EXPECT_EQ(Merge().firstMaterialCard(), nullptr);
    EXPECT_EQ(Message(), "Weapon is currently deployed in combat. Can not dismantle.");
}

// The whole road: armory card, level and part upgrades, the workshop's merge, and a restart.
TEST_F(Workshop, EndToEndFromTheBottomMenuThroughARestart) {
    for (ItemType type : {ItemType::w_pistol01, ItemType::w_assault01, ItemType::w_sniper01})
        WeaponManager::AddWeapon(type);
    const auto epic = WeaponManager::AddWeapon(ItemType::w_assault05);
    const auto copy = WeaponManager::AddWeapon(ItemType::w_assault05);
    Inventory().Add(ItemType::credits, 1000000);
    Inventory().Add(ItemType::weaponXP, 100000);
    Inventory().Add(ItemType::argent1, 1000);
    // Set before the hub's MERGE is tapped further down: until act one is completed that button
    // only answers with the locked message.
    GameState::Activities->campaign->actIndex = 2;
    ASSERT_TRUE(GameState::Activities->act1completed());

    MainMenuButton* armoryEntry = nullptr;
    // The entry is found by the text on its label, so changing that text fails the assertion
    // below. Null buttons and buttons without a label are passed over.
    for (auto& button : UI::MainMenu->buttons)
        if (button && button->label && button->label->text == "ARMORY") armoryEntry = button.get();
    ASSERT_NE(armoryEntry, nullptr);
    Tap(*armoryEntry);
    StepSeconds(0.5);
    auto* armory = dynamic_cast<ArmoryScreen*>(UI::Armory.get());
    ASSERT_TRUE(armory && armory->isCurrent());
    WeaponCard* epicCard = armory->allList->CardOf(epic.get());
    ASSERT_NE(epicCard, nullptr);
    Tap(*epicCard);
    StepSeconds(0.5);
    WeaponUpgradeScreen& page = *UI::WeaponUpgrade;
    ASSERT_TRUE(page.isCurrent());
    EXPECT_EQ(page.currentWeapon(), epic);
    EXPECT_TRUE(page.levelToggle->isOn());

    // Kept from before the upgrade and compared only as smaller, so new balance numbers do not
    // break the test. std::stoi reads the leading digits and throws if there are none, so the
    // label must begin with the number.
    const int power = std::stoi(page.statsInfoPanel->PowerValue->text);

    Tap(*page.weaponLevelManager->upgradeButton);
    EXPECT_EQ(UI::ShortMessage->label->text, "Weapon Upgraded");
    EXPECT_EQ(page.weaponInfo->level->text, "LV 2");
    EXPECT_GT(std::stoi(page.statsInfoPanel->PowerValue->text), power);

    Tap(*page.tabToggles[1]);
    WeaponPartManagerUI& parts = *page.weaponPartsManager;
    // There is one button for each part, in the same order: tapping content[0] must select
    // weaponParts[0]. The order is checked through the selection, not just the count.
    ASSERT_EQ(parts.content.size(), epic->weaponParts.size());
    Tap(*parts.content[0]);
    ASSERT_EQ(parts.selectedPart(), epic->weaponParts[0]);
    Tap(*parts.upgradeButton);
    EXPECT_EQ(epic->weaponParts[0]->level(), 1);
    EXPECT_EQ(parts.content[0]->upgradeLevelImgs[0]->color, parts.content[0]->completeColor);
    ASSERT_TRUE(page.upgradeComplete->gameObject()->activeSelf());
    page.upgradeComplete->Close();

    // Home, then the hub's MERGE.
    page.Home();
    StepSeconds(0.5);
    ASSERT_TRUE(UI::Main->isCurrent());
    Tap(*UI::Main->mergeButton);
    StepSeconds(0.5);
    ASSERT_TRUE(Merge().isCurrent());
    Tap(*CardOf(*Merge().weaponList, epic));
    Tap(*CardOf(*Merge().weaponList, copy));
    Merge().ShowCraftConfirmationPopup();
    ASSERT_TRUE(Merge().mergeConfirmPopup->gameObject()->activeSelf());
    Merge().mergeConfirmPopup->OnTap();
    EXPECT_EQ(UI::BigMessage->text1->text, "CRAFT COMPLETE");
    EXPECT_EQ(epic->stars.level(), 5);
    // Three plain weapons and two epics make five; the merge uses up the copy and leaves four. The
    // same count is expected after the restart.
    EXPECT_EQ(WeaponManager::count(), 4);
    // Must run before Reset: without these frames the restart could read a state from before the
    // merge.
    StepFrames(2); // the save of that frame

    // A restart reads the weapons section back.
    Reset();
    Boot();
    // Looked up anew, as the earlier pointers belong to the session that was reset. The type is
    // enough to find it, because the merge left just one w_assault05. Stars, level and part level
    // are checked apart, since each was raised by a different screen.
    const auto reloaded = WeaponManager::GetWeapon(ItemType::w_assault05);
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->stars.level(), 5);
    EXPECT_EQ(reloaded->level.level(), 2);
    EXPECT_EQ(reloaded->weaponParts[0]->level(), 1);
    EXPECT_EQ(WeaponManager::count(), 4);
}

// The counterpart of the road above: actIndex is left as the fixture sets it. The tap must both
// leave the hub current and show the message, so a button that does nothing at all would fail too.
TEST_F(Workshop, TheHubsMergeIsLockedBeforeActOne) {
    ASSERT_FALSE(GameState::Activities->act1completed());
    Tap(*UI::Main->mergeButton);
    StepSeconds(0.5);
    EXPECT_TRUE(UI::Main->isCurrent());
    EXPECT_EQ(UI::ShortMessage->label->text, MainScreen::kLockedMessage);
}

} // namespace
} // namespace Grimward::Testing
