/*
 * Checks which weapons the armory lists under each filter, what it keeps while another screen
 * covers it, and its rating and power texts, all on the headless canvas of ArsenalUiTest. Weapons
 * are added to the registry before Open(), and the tests read the resulting cards back as weapon
 * pointers through Visible(). The last two tests need no scene: they compare the static math of
 * the weapon preview, the field of view and the tilt damping, with worked cases.
 */
#include "tests/arsenal/ui/ArsenalUiFixture.h"

#include "game/arsenal/ui/ArmoryScreen.h"
#include "game/arsenal/ui/ArmoryScreenFilterToggle.h"
#include "game/arsenal/ui/EquippedWeaponsScreen.h"
#include "game/arsenal/ui/WeaponCard.h"
#include "game/arsenal/ui/WeaponInArmory.h"
#include "game/arsenal/ui/WeaponTouchControl.h"
#include "game/arsenal/ui/WeaponsList.h"

#include "engine/core/Transform.h"
#include "engine/ui/ScrollRect.h"

namespace Grimward::Testing {
namespace {

class ArmoryScreenTest : public ArsenalUiTest {
protected:
    // The cast's result is dereferenced unchecked, so UI::Armory must already hold an
    // ArmoryScreen; call this after SetUp() has built the screens.
    ArmoryScreen& Armory() { return *dynamic_cast<ArmoryScreen*>(UI::Armory.get()); }
    void Open() {
        Armory().Show();
        StepFrames(2);
    }
    // The weapons behind the list's shown cards, in the list's order. The raw pointers own nothing
    // and serve to compare identity while the weapons live.
    std::vector<const Weapon*> Visible() {
        std::vector<const Weapon*> shown;
        for (WeaponCard* card : Armory().allList->shown()) shown.push_back(card->weapon().get());
        return shown;
    }
};

TEST_F(ArmoryScreenTest, FiltersByClass) {
    auto pistol = Add(ItemType::w_pistol01);
    auto rifle = Add(ItemType::w_assault01);
    auto sniper = Add(ItemType::w_sniper01);
    auto heavy = Add(ItemType::w_heavy01);
    // A weapon carrying both tags of filter 3 is listed once.
    heavy->tags.push_back(WeaponTag::Sniper_Rifle);
    Open();
    ASSERT_TRUE(Armory().isCurrent());
    struct Case {
        int id;
        std::vector<const Weapon*> shown;
    };
    // No added weapon matches filters 4 and 5. Filter 0 comes right after them, so the full list
    // must return from an empty one.
    const std::vector<Case> cases = {
        {1, {pistol.get()}},
        {2, {rifle.get()}},
        {3, {sniper.get(), heavy.get()}},
        {4, {}},
        {5, {}},
        {0, {pistol.get(), rifle.get(), sniper.get(), heavy.get()}},
    };
    for (const auto& c : cases) {
        Armory().SetFilter(c.id);
        auto shown = Visible();
        // Both sides are sorted by address because this test is about membership, not order; a
        // weapon listed twice would still make the vectors differ.
        std::sort(shown.begin(), shown.end());
        auto expected = c.shown;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shown, expected) << "filter " << c.id;
    }
    // Start from a narrowed list: after filter 0, falling back to the full list would look the
    // same as changing nothing.
    Armory().SetFilter(2);
    Armory().SetFilter(42); // an unknown id changes nothing
    EXPECT_EQ(Visible(), (std::vector<const Weapon*>{rifle.get()}));
}

TEST_F(ArmoryScreenTest, FilterAndScrollComeBackAfterBack) {
    // Odd indices give rifles and even ones snipers, six of each, hence the 6 and the 12 below.
    for (int i = 0; i < 12; ++i) Add(i % 2 ? ItemType::w_assault01 : ItemType::w_sniper01);
    Open();
    Armory().toggles[2]->OnTap();
    Armory().weaponsScrollRect->SetVerticalNormalizedPosition(0.5f);
    UI::EquippedWeapons->Show();
    StepFrames(2);
    ASSERT_TRUE(UI::EquippedWeapons->isCurrent());
    UI::EquippedWeapons->Back();
    StepFrames(2);
    ASSERT_TRUE(Armory().isCurrent());
    EXPECT_TRUE(Armory().toggles[2]->selected());
    EXPECT_FALSE(Armory().toggles[0]->selected());
    for (const Weapon* w : Visible()) EXPECT_EQ(w->weaponType, WeaponTag::Assault_Rifle);
    EXPECT_EQ(Visible().size(), 6u);
    EXPECT_NEAR(Armory().weaponsScrollRect->verticalNormalizedPosition(), 0.5f, 0.01f);

    // Returning from the encyclopaedia lists every card although the toggle stays marked.
    Armory().TurnOnWiki(true);
    EXPECT_TRUE(Armory().wikiOpened());
    Armory().TurnOnArmory(true);
    EXPECT_EQ(Visible().size(), 12u);
    EXPECT_TRUE(Armory().toggles[2]->selected());
}

TEST_F(ArmoryScreenTest, RatingAndPowerWithAndWithoutWeapons) {
    Open();
    EXPECT_EQ(
        Armory().collectionRating->text,
        "<color=white>Total value:</color> Better (bigger) than collection of <color=white>0.00% </color>of "
        "players.");
    EXPECT_EQ(Armory().totalPower->text, "0");
    EXPECT_FALSE(Armory().notify());
    auto pistol = Add(ItemType::w_pistol01);
    auto sniper = Add(ItemType::w_sniper01);
    Open();
    // The sum is rounded once: powers of 10.4 and 10.4 must read 21, not 10 + 10.
    EXPECT_EQ(Armory().totalPower->text,
              std::to_string(std::lround(pistol->stats.power() + sniper->stats.power())));
    EXPECT_EQ(Armory().collectionRating->text,
              ArmoryScreen::CollectionRatingText(WeaponManager::GetUpgradesProgress()));
}

TEST(WeaponPreview, FieldOfViewFollowsTheAspect) {
    struct Case {
        float aspect, fov;
    };
    // Linear from 37.8 at 1.77 to 29 at 2.16. Narrower aspects continue the line, so 1.5 gives
    // about 43.9; wider ones stay at 29.
    const Case cases[] = {{1.5f, 37.8f + (1.5f - 1.77f) / (2.16f - 1.77f) * (29 - 37.8f)},
                          {1.77f, 37.8f},
                          {2.16f, 29},
                          {2.5f, 29}};
    for (const auto& c : cases) EXPECT_NEAR(WeaponInArmory::FieldOfView(c.aspect), c.fov, 1e-3f) << c.aspect;
    EXPECT_GT(WeaponInArmory::FieldOfView(1.5f), 37.8f);
}

TEST(WeaponPreview, TiltIsHeldSoftlyPastTheLimit) {
    struct Case {
        float pitch, angle, step;
    };
    // For pitch 30 and angle -6 the excess over 25 is 5, so the step is -6 / (5 + 1) = -1. At -35
    // the excess is 10, and 11 becomes 1.
    const Case cases[] = {
        {10, -5, -5}, // inside the limit: free
        {30, -6, -1}, // further past +25: divided by the excess plus one
        {30, 6, 6},   // back towards level: free
        {-35, 11, 1}, // past -25 the same
        {-35, -11, -11},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(WeaponTouchControl::DampedPitchStep(c.pitch, c.angle), c.step)
            << c.pitch << " " << c.angle;
}

} // namespace
} // namespace Grimward::Testing
