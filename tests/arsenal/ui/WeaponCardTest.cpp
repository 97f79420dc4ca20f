/*
 * Builds single cards on a test canvas, feeds them weapons, requirements or placeholders, and
 * reads back the texts, colours and active flags they end up with. A card is filled by one of the
 * Init calls and redrawn by UpdateVisuals after its weapon changes, while UpdateSlider drives only
 * the shard bar and its wording. Disabling, selecting and notifying are marks laid over that
 * content, and they must survive elements that are built later. The fixture makes a fresh card for
 * each test, and optional labels are wired in by the tests that need them.
 */
#include "tests/arsenal/ui/ArsenalUiFixture.h"

#include "game/arsenal/WeaponRequirement.h"
#include "game/arsenal/ui/WeaponCard.h"
#include "game/arsenal/ui/WeaponProtoCard.h"
#include "game/ui/SpriteManager.h"
#include "game/ui/UIText.h"

#include "tests/support/LayoutCheck.h"

#include "engine/ui/Slider.h"

#include <functional>

namespace Grimward::Testing {
namespace {

class WeaponCardTest : public ArsenalUiTest {
protected:
    // The base SetUp has to run first because the card is parented to the canvas it provides. One
    // frame then passes before a test touches the card.
    void SetUp() override {
        ArsenalUiTest::SetUp();
        card = BuildWeaponCard(canvas->transform());
        StepFrames(1);
    }
    // Makes a label under the card for the optional fields a test assigns by hand, such as range,
    // shards and notificationText. Creating it does not connect it: without the assignment the
    // card has no way to write to it.
    Text* AddText(const char* name) {
        GameObject* go = GameObject::Create(name, card->transform());
        go->AddComponent<RectTransform>();
        return go->AddComponent<Text>();
    }
    // Null until SetUp runs; the test framework constructs a new fixture object for each test, so
    // no card state carries over.
    WeaponCard* card = nullptr;
};

// A name as long as the limit stays whole, and a longer one keeps limit minus one characters
// before the dots. With limit 5, "Viper" stays "VIPER", but "Vipers" keeps four letters and
// becomes "VIPE...". With limit 1 nothing is kept, so "ab" becomes "..." alone, and the result can
// therefore be longer than the limit.
TEST(WeaponCardText, NamesAreCutPastTheLimitAndUpperCased) {
    struct Case {
        const char* name;
        int limit;
        const char* shown;
    };
    const Case cases[] = {
        {"Viper", 5, "VIPER"}, {"Vipers", 5, "VIPE..."}, {"m4 carbine", 999, "M4 CARBINE"},
        {"", 5, ""},           {"ab", 1, "..."},
    };
    for (const auto& c : cases) EXPECT_EQ(WeaponCard::CutName(c.name, c.limit), c.shown) << c.name;
}

// A tag that is not a range, such as Impact, gives an empty string and not an error.
// RangeLabelKeepsItsTextForANonRangeTag covers what a card does with such a tag.
TEST(WeaponCardText, RangeWording) {
    EXPECT_EQ(WeaponCard::RangeText(WeaponTag::Long_Range), "MID-TO-LONG");
    EXPECT_EQ(WeaponCard::RangeText(WeaponTag::Medium_Range), "ALL RANGES");
    EXPECT_EQ(WeaponCard::RangeText(WeaponTag::Short_Range), "CLOSE-TO-MID");
    EXPECT_EQ(WeaponCard::RangeText(WeaponTag::Impact), "");
}

// One card takes all three weapons in turn, so each Init must overwrite what the previous weapon
// left behind, including texts, colours and sprites.
TEST_F(WeaponCardTest, DrawsTheWeaponsFigures) {
    struct Case {
        ItemType type;
        const char* rarity;
        const char* weaponClass;
    };
    const Case cases[] = {{ItemType::w_pistol01, "COMMON", "PISTOL"},
                          {ItemType::w_assault01, "RARE", "ASSAULT RIFLE"},
                          {ItemType::w_sniper01, "EPIC", "SNIPER RIFLE"}};
    for (const auto& c : cases) {
        auto weapon = Add(c.type);
        card->Init(weapon, nullptr);
        EXPECT_EQ(card->rarity->text, c.rarity);
        EXPECT_EQ(card->weaponType->text, c.weaponClass);
        EXPECT_EQ(card->weaponName->text, ToUpper(weapon->name));
        EXPECT_EQ(card->level->text, "LV 1");
        // Power is rounded to the nearest whole number and not cut off: 99.6 would read 100.
        EXPECT_EQ(card->power->text, std::to_string(std::lround(weapon->stats.power())));
        EXPECT_EQ(card->rarity->color, palette->RarityColor(weapon->rarity));
        EXPECT_EQ(card->starsRank->sprite, SpriteManager::GetStarsRank(weapon->stars.level()));
        EXPECT_FALSE(card->lockedIcon->gameObject()->activeSelf());
        // Stars light from index 0 upwards: at star level 2, stars 0 and 1 take starColor and the
        // rest starColorDisabled.
        for (size_t i = 0; i < card->stars.size(); ++i)
            EXPECT_EQ(card->stars[i]->color,
                      int(i) < weapon->stars.level() ? card->starColor : card->starColorDisabled);
    }
}

// Follows one weapon through three looks: locked, locked with enough shards counted on the bar,
// and unlocked. The card is filled once with Init; later changes arrive through UpdateSlider and
// UpdateVisuals.
TEST_F(WeaponCardTest, LockedWeaponShowsTheLockedLookUntilUnlocked) {
    Text* wording = AddText("Notification");
    card->notificationText = wording;
    // While forceHideShards is set the bar is hidden, so it is cleared here for the shard bar to
    // take part.
    card->forceHideShards = false;
    GameObject* unlockLabel = GameObject::Create("UnlockAvailable", card->transform());
    card->unlockAvailableLabel = unlockLabel;
    auto weapon = Add(ItemType::w_sniper01);
    weapon->Lock();
    const int need = weapon->shardsNeeded();
    // A need of zero would give a full bar for any count, and the later check at the unlock price
    // would then prove nothing.
    ASSERT_GT(need, 0);
    // Emptied after Add and Lock, so the error found below can only come from Init.
    log().Clear();
    card->Init(weapon, nullptr);

    EXPECT_FALSE(card->unlocked());
    EXPECT_TRUE(log().Contains(LogLevel::Error, WeaponCard::kLockedError));
    EXPECT_FALSE(card->power->gameObject()->activeSelf());
    EXPECT_FALSE(card->level->gameObject()->activeSelf());
    EXPECT_FALSE(card->starsRank->gameObject()->activeSelf());
    EXPECT_TRUE(card->lockedIcon->gameObject()->activeSelf());
    EXPECT_EQ(card->image->color, card->lockedColor);
    for (const auto& star : card->stars) EXPECT_EQ(star->color, card->starColorDisabled);
    // Before the bar has counted up to the price, a locked weapon shows neither the wording nor
    // the unlock label.
    EXPECT_FALSE(wording->gameObject()->activeSelf());
    EXPECT_FALSE(unlockLabel->activeSelf());
    // A counting bar (the crate reveal) that reaches the unlock price offers the unlock.
    card->UpdateSlider(need);
    EXPECT_TRUE(wording->gameObject()->activeSelf());
    EXPECT_EQ(wording->text, "Unlock Available!");
    // The bar shows the counted shards divided by the need, so a count equal to the need gives
    // exactly 1.
    EXPECT_FLOAT_EQ(card->shardsSlider->value(), 1);

    // Shards are weapons in this game's inventory, so the unlock price is never payable: the way
    // back is the construction's own unlock.
    weapon->debug_force_unlock();
    // The unlock happens on the weapon; UpdateVisuals reads it again and brings back the figures,
    // picture colour and stars without a second Init.
    card->UpdateVisuals();
    EXPECT_TRUE(card->power->gameObject()->activeSelf());
    EXPECT_TRUE(card->level->gameObject()->activeSelf());
    EXPECT_TRUE(card->starsRank->gameObject()->activeSelf());
    EXPECT_FALSE(card->lockedIcon->gameObject()->activeSelf());
    EXPECT_FALSE(unlockLabel->activeSelf());
    EXPECT_EQ(card->image->color, card->normalColor);
    EXPECT_EQ(card->stars[0]->color, card->starColor);
}

// RangeText is empty for Impact, and the card then leaves the label as it was instead of blanking
// it. The second half proves the label is still live: a real range tag replaces "previous".
TEST_F(WeaponCardTest, RangeLabelKeepsItsTextForANonRangeTag) {
    Text* range = AddText("Range");
    card->range = range;
    range->text = "previous";
    auto weapon = Add(ItemType::w_sniper01);
    weapon->range = WeaponTag::Impact;
    card->Init(weapon, nullptr);
    EXPECT_EQ(range->text, "previous");
    weapon->range = WeaponTag::Long_Range;
    card->UpdateVisuals();
    EXPECT_EQ(range->text, "MID-TO-LONG");
}

// Takes the bar through a partial count, the exact price, the star cap and the forced hiding, in
// that order on one card, because each stage checks what the next call changes or leaves alone.
TEST_F(WeaponCardTest, ShardBarAtTheCapAndWithoutANeed) {
    Text* counter = AddText("Shards");
    Text* wording = AddText("Notification");
    card->shards = counter;
    card->notificationText = wording;
    card->forceHideShards = false;
    auto weapon = Add(ItemType::w_sniper01);
    card->Init(weapon, nullptr);
    const int need = weapon->shardsNeeded();
    // With a need above 1, need / 2 is at least 1 and below the need, so the bar is truly partial.
    // For example, a need of 5 counts 2 shards and expects 0.4, and a need of 10 counts 5 and
    // expects 0.5.
    ASSERT_GT(need, 1);
    card->UpdateSlider(need / 2);
    EXPECT_FLOAT_EQ(card->shardsSlider->value(), float(need / 2) / float(need));
    // The fill image is optional: when it is null the expression compares sliderColor with itself
    // and the check passes.
    EXPECT_EQ(card->shardsSliderFill ? card->shardsSliderFill->color : card->sliderColor, card->sliderColor);
    EXPECT_EQ(counter->text, "<color=white>" + std::to_string(need / 2) + "</color>/" + std::to_string(need));
    EXPECT_FALSE(wording->gameObject()->activeSelf());
    card->UpdateSlider(need);
    EXPECT_FLOAT_EQ(card->shardsSlider->value(), 1);
    EXPECT_TRUE(wording->gameObject()->activeSelf());
    // The wording depends on the weapon's state: an unlocked weapon at the price is offered an
    // upgrade, a locked one an unlock.
    EXPECT_EQ(wording->text, "Upgrade Available!");
    EXPECT_TRUE(card->shardsSlider->gameObject()->activeSelf());

    // The count of 20 bounds the loop, so a weapon that never reaches its cap fails the assertion
    // below instead of hanging the test.
    for (int i = 0; i < 20 && !weapon->starsCapReached(); ++i)
        weapon->debug_force_set_stars(weapon->stars.level() + 1);
    ASSERT_TRUE(weapon->starsCapReached());
    // A marker text: at the cap UpdateSlider must not write the notification, so "kept" has to
    // survive. The bar is full whatever the count, and MAX replaces the need.
    wording->text = "kept";
    card->UpdateSlider(7);
    EXPECT_EQ(counter->text, "<color=white>7</color>/MAX");
    EXPECT_FLOAT_EQ(card->shardsSlider->value(), 1);
    EXPECT_EQ(wording->text, "kept");

    // The flag takes effect at the next UpdateSlider call, which hides the whole slider object.
    card->forceHideShards = true;
    card->UpdateSlider(0);
    EXPECT_FALSE(card->shardsSlider->gameObject()->activeSelf());
}

// The weapon is built by hand because the test needs a star price with no shards in it, which
// makes shardsNeeded zero while the weapon can still gain stars.
TEST_F(WeaponCardTest, AStarPriceWithoutShardsGivesAFullBar) {
    // A row of a test catalogue whose star prices ask credits only: nothing to collect, no division.
    // Epic, so the stars are below their cap and a next star has a price.
    const std::vector<WeaponTag> tags{WeaponTag::Pistol, WeaponTag::Sidearm, WeaponTag::Epic};
    const std::vector<ItemsCollection> starPrices(7, ItemsCollection{Item(ItemType::credits, 500)});
    // The pistol's own row lends its level costs, star damage and base stats, so the hand-made
    // weapon differs from it mainly in rarity and star prices.
    const auto row = WeaponManager::GetWeaponProto(ItemType::w_pistol01);
    ASSERT_NE(row, nullptr);
    auto weapon = std::make_shared<Weapon>(
        "Free Pistol", WeaponTag::Pistol, WeaponTag::Sidearm, WeaponTag::Epic, WeaponTag::Impact,
        WeaponTag::Short_Range, tags, "desc", ItemType::w_pistol01, starPrices, row->levelUpgradeCost, 1,
        ItemsCollection{}, std::vector<float>(row->starsDamage.begin(), row->starsDamage.end()),
        row->baseStats, Weapon::PartList{});
    // Both preconditions matter: at the star cap the counter would read MAX, and with a need above
    // zero the division would be an ordinary one. Neither would reach the case under test.
    ASSERT_FALSE(weapon->starsCapReached());
    ASSERT_EQ(weapon->shardsNeeded(), 0);
    Text* counter = AddText("Shards");
    card->shards = counter;
    card->forceHideShards = false;
    card->Init(weapon, nullptr);
    // Zero owned would be 0/0 and three owned 3/0; both must give a full bar, while the counter
    // still prints the real numbers, "0" or "3" over "/0".
    for (int owned : {0, 3}) {
        card->UpdateSlider(owned);
        EXPECT_FLOAT_EQ(card->shardsSlider->value(), 1) << owned;
        EXPECT_EQ(counter->text, "<color=white>" + std::to_string(owned) + "</color>/0");
    }
}

// A requirement card describes a wanted weapon and not an owned one, so it has no power figure.
// Its background tells whether the player owns a match: the added pistol gives reqColorA, and the
// absent sniper gives reqColorB.
TEST_F(WeaponCardTest, RequirementCards) {
    Add(ItemType::w_pistol01);
    card->Init(WeaponRequirement(WeaponTag::Pistol), [](WeaponCard*) {});
    EXPECT_FALSE(card->level->gameObject()->activeSelf()); // minLevel 0
    EXPECT_FALSE(card->power->gameObject()->activeSelf());
    EXPECT_FALSE(card->image->gameObject()->activeSelf());
    EXPECT_FALSE(card->damageType->gameObject()->activeSelf()); // no exact damage type
    // This Image sits on the card's own object and is the background; card->image is the separate
    // weapon picture, hidden above.
    EXPECT_EQ(card->GetComponent<Image>()->color, card->reqColorA);

    // The first Init hid this icon. It is switched on again and its sprite remembered, so that a
    // change made by the next Init would show.
    card->damageType->gameObject()->SetActive(true);
    const auto before = card->damageType->sprite;
    // Naming a model brings back the picture in the locked colour, and the 2 and 5 come out below
    // as the star rank and the level text.
    WeaponRequirement exact(ItemType::w_sniper01, 2, 5);
    card->Init(exact, nullptr);
    EXPECT_TRUE(card->image->gameObject()->activeSelf());
    EXPECT_EQ(card->image->color, card->lockedColor);
    EXPECT_EQ(card->damageType->sprite, before); // an exact model leaves the damage icon alone
    EXPECT_TRUE(card->level->gameObject()->activeSelf());
    EXPECT_EQ(card->level->text, "LV 5");
    EXPECT_EQ(card->starsRank->sprite, SpriteManager::GetStarsRank(2));
    EXPECT_EQ(card->GetComponent<Image>()->color, card->reqColorB); // no sniper owned
    EXPECT_FALSE(card->GetComponent<Button>()->interactable());
}

// Goes through placeholder, disabled and selected states on one card. Filling it with a real
// weapon after two placeholder calls also shows that the card can be reused.
TEST_F(WeaponCardTest, PlaceholdersAndStates) {
    card->InitAsPlaceholder(3, WeaponTag::Slash, nullptr);
    EXPECT_FALSE(card->image->gameObject()->activeSelf());
    EXPECT_FALSE(card->level->gameObject()->activeSelf());
    EXPECT_EQ(card->damageType->sprite, SpriteManager::GetSprite(WeaponTag::Slash));
    // This overload also takes a model, so the picture is shown; the one above knows only the
    // damage type and hides it.
    card->InitAsPlaceholder(3, WeaponTag::Slash, ItemType::w_sniper01, nullptr);
    EXPECT_TRUE(card->image->gameObject()->activeSelf());
    EXPECT_EQ(card->image->sprite, SpriteManager::GetSprite(ItemType::w_sniper01));

    card->Init(Add(ItemType::w_pistol01), nullptr);
    card->DisableCard("ALREADY USED");
    EXPECT_TRUE(card->cardDisabled);
    EXPECT_EQ(card->disabledText->text, "ALREADY USED");
    card->DisableCard(""); // an empty reason leaves the shown one
    EXPECT_TRUE(card->disabledText->gameObject()->activeSelf());
    EXPECT_EQ(card->disabledText->text, "ALREADY USED");
    card->EnableCard();
    EXPECT_FALSE(card->cardDisabled);
    EXPECT_FALSE(card->disabled->gameObject()->activeSelf());
    EXPECT_EQ(card->image->color, card->normalColor);

    card->SelectSlot(Color(1, 0, 0, 1));
    EXPECT_TRUE(card->selected());
    card->DeselectSlot();
    EXPECT_FALSE(card->selected());
    // Deselecting returns to the default colour, not to the red that was passed in, so a custom
    // colour lasts for one selection only.
    EXPECT_EQ(card->selection->color, card->defaultSelectionColor);
}

// A bare card (as long lists make them) that gets its elements after the screen marked it must look
// exactly like a card built at once and marked the same way.
TEST_F(WeaponCardTest, ACardBuiltLateShowsTheMarksSetBefore) {
    const Color red(1, 0, 0, 1);
    struct Case {
        const char* name;
        // The marks are a function taking the card, so the very same calls run on the eager card
        // and on the late one.
        std::function<void(WeaponCard&)> marks;
    };
    const std::vector<Case> cases = {
        {"unmarked", [](WeaponCard&) {}},
        {"selected", [](WeaponCard& c) { c.SelectSlot(); }},
        {"selected in a colour", [&](WeaponCard& c) { c.SelectSlot(red); }},
        {"selected then deselected", [&](WeaponCard& c) { c.SelectSlot(red), c.DeselectSlot(); }},
        {"disabled with a reason", [](WeaponCard& c) { c.DisableCard("MAX"); }},
        {"disabled without a reason", [](WeaponCard& c) { c.DisableCard(""); }},
        {"a blank reason keeps the earlier one",
         [](WeaponCard& c) { c.DisableCard("In use"), c.DisableCard(""); }},
        {"disabled then enabled", [](WeaponCard& c) { c.DisableCard("MAX"), c.EnableCard(); }},
        {"notified", [](WeaponCard& c) { c.SetNotification(true); }},
        {"notified then cleared", [](WeaponCard& c) { c.SetNotification(true), c.SetNotification(false); }},
        {"everything",
         [&](WeaponCard& c) { c.SetNotification(true), c.DisableCard("UNSUITABLE"), c.SelectSlot(red); }},
    };
    // Both cards show one weapon, so any difference between them can come only from when their
    // elements were built.
    const auto weapon = Add(ItemType::w_assault01);
    auto shown = [](const auto& element) { return element->gameObject()->activeSelf(); };
    for (const auto& c : cases) {
        WeaponCard* eager = BuildWeaponCard(canvas->transform());
        eager->Init(weapon, nullptr);
        c.marks(*eager);
        // The shell accepts Init and marks while it has no elements. The card has to remember them
        // and apply them in BuildElements.
        WeaponCard* late = BuildWeaponCardShell(canvas->transform());
        late->Init(weapon, nullptr);
        c.marks(*late);
        // If the elements existed already, the late card would be a second eager one and the
        // comparison would prove nothing.
        ASSERT_FALSE(late->elementsBuilt()) << c.name;
        // Selection and disabled state are answered by the card itself, so they must agree even
        // before there is anything to draw.
        EXPECT_EQ(late->selected(), eager->selected()) << c.name;
        EXPECT_EQ(late->cardDisabled, eager->cardDisabled) << c.name;
        late->BuildElements();
        ASSERT_TRUE(late->elementsBuilt()) << c.name;
        EXPECT_EQ(shown(late->selection), shown(eager->selection)) << c.name;
        EXPECT_EQ(late->selection->color, eager->selection->color) << c.name;
        EXPECT_EQ(late->defaultSelectionColor, eager->defaultSelectionColor) << c.name;
        EXPECT_EQ(shown(late->disabled), shown(eager->disabled)) << c.name;
        EXPECT_EQ(shown(late->disabledText), shown(eager->disabledText)) << c.name;
        // The text is compared only while it is shown, since the content of a hidden label has no
        // effect on the screen.
        if (shown(eager->disabledText)) {
            EXPECT_EQ(late->disabledText->text, eager->disabledText->text) << c.name;
        }
        EXPECT_EQ(late->notification->activeSelf(), eager->notification->activeSelf()) << c.name;
        EXPECT_EQ(late->image->color, eager->image->color) << c.name;
        EXPECT_EQ(late->weaponName->text, eager->weaponName->text) << c.name;
        EXPECT_EQ(late->level->text, eager->level->text) << c.name;
        EXPECT_EQ(late->power->text, eager->power->text) << c.name;
        // Deselecting after building goes back to the template's colour, as on the eager card.
        late->DeselectSlot();
        eager->DeselectSlot();
        EXPECT_EQ(late->selection->color, eager->selection->color) << c.name;
    }
}

// Filling a card by shard type needs an owned weapon of that type. Without one the card hides
// itself and logs a single error.
TEST_F(WeaponCardTest, ShardTypeWithoutAnOwnedWeaponHidesTheCard) {
    card->Init(ItemType::w_sniper01, nullptr);
    EXPECT_FALSE(card->gameObject()->activeSelf());
    EXPECT_EQ(log().Count(LogLevel::Error), 1u);
}

// A card the dismantle screen disables for a run that carries its weapon: the reason is read
// clear of the weapon's name and figures, on the dimmed picture.
TEST_F(WeaponCardTest, ADisabledCardsReasonLeavesTheNameReadable) {
    card->Init(Add(ItemType::w_assault01), nullptr);
    card->DisableCard("In use");
    StepFrames(1);
    LayoutCheckOptions options;
    options.within = card->gameObject();
    // Findings are gathered into one string, so a failure prints all of them together.
    std::string found;
    for (const LayoutFinding& f : CheckLayout(options)) found += "\n  " + f.Describe();
    EXPECT_TRUE(found.empty()) << found;
}

TEST_F(WeaponCardTest, TapReachesTheCallbackOnce) {
    int taps = 0;
    // The counter rises only if the pointer handed over is this card, so a total of 1 proves both
    // a single call and the right argument.
    card->Init(Add(ItemType::w_pistol01), [&](WeaponCard* tapped) { taps += tapped == card; });
    card->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(taps, 1);
}

// The catalogue entry depends on whether the model was ever acquired, not on whether it is owned
// now. The three stages are never acquired, acquired, and acquired then removed.
TEST_F(WeaponCardTest, ProtoCardDimsModelsNeverAcquired) {
    GameObject* go = GameObject::Create("Proto", canvas->transform());
    go->AddComponent<RectTransform>();
    auto* proto = go->AddComponent<WeaponProtoCard>();
    // The button sits on the same object as the entry and is assigned to no field, yet Init has to
    // switch its interactable state.
    auto* button = go->AddComponent<Button>();
    GameObject* imageGo = GameObject::Create("Image", go->transform());
    imageGo->AddComponent<RectTransform>();
    proto->image = imageGo->AddComponent<Image>();
    proto->notAcquredColor = Color(0, 0, 0, 1);
    GameObject* label = GameObject::Create("Label", go->transform());
    proto->notAcquireLabel = label;
    auto pistolRow = WeaponManager::GetWeaponProto(ItemType::w_pistol01);
    proto->Init(pistolRow, nullptr);
    EXPECT_TRUE(label->activeSelf());
    EXPECT_FALSE(button->interactable());
    // Once acquired, always acquired: the entry stays lit after the weapon is gone.
    auto pistol = Add(ItemType::w_pistol01);
    WeaponManager::RemoveWeapon(pistol);
    proto->Init(pistolRow, nullptr);
    EXPECT_FALSE(label->activeSelf());
    EXPECT_TRUE(button->interactable());
    EXPECT_EQ(proto->image->color, proto->acquredColor);
}

} // namespace
} // namespace Grimward::Testing
