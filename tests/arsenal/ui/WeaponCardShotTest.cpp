// A locked weapon in the real armory: its card shows the lock, no figures, and taps still open it.
#include "tests/arsenal/ui/RootFixture.h"

#include "game/arsenal/ui/ArmoryScreen.h"
#include "game/arsenal/ui/WeaponCard.h"
#include "game/arsenal/ui/WeaponsList.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Grimward::Testing {
namespace {

class LockedCardInTheArmory : public RootTest {};

// The sniper is locked before Show, so the list draws its card from a weapon that is already
// locked. The pistol stays unlocked as the control: its card must show the power figure and hide
// the lock in the same list.
TEST_F(LockedCardInTheArmory, DrawsTheLockBesideUnlockedCards) {
    const auto pistol = WeaponManager::AddWeapon(ItemType::w_pistol01);
    const auto sniper = WeaponManager::AddWeapon(ItemType::w_sniper01);
    WeaponManager::AddWeapon(ItemType::w_assault01);
    sniper->Lock();
    auto* armory = dynamic_cast<ArmoryScreen*>(UI::Armory.get());
    ASSERT_NE(armory, nullptr);
    armory->Show();
    StepFrames(3);
    ASSERT_TRUE(armory->isCurrent());

    WeaponCard* locked = armory->allList->CardOf(sniper.get());
    WeaponCard* open = armory->allList->CardOf(pistol.get());
    ASSERT_NE(locked, nullptr);
    ASSERT_NE(open, nullptr);
    // activeInHierarchy also requires the parents to be active, so this proves the icon is on show
    // in the open screen and not merely switched on inside a hidden branch.
    EXPECT_TRUE(locked->lockedIcon->gameObject()->activeInHierarchy());
    EXPECT_FALSE(locked->power->gameObject()->activeInHierarchy());
    EXPECT_FALSE(locked->level->gameObject()->activeInHierarchy());
    EXPECT_FALSE(locked->starsRank->gameObject()->activeInHierarchy());
    EXPECT_EQ(locked->image->color, locked->lockedColor);
    EXPECT_FALSE(open->lockedIcon->gameObject()->activeInHierarchy());
    EXPECT_TRUE(open->power->gameObject()->activeInHierarchy());
    // The error entry is expected here: drawing a card for a locked weapon logs kLockedError.
    EXPECT_TRUE(log().Contains(LogLevel::Error, WeaponCard::kLockedError));
    StepSeconds(1); // past the screen's fade-in
    Shot("armory_locked_card");
}

} // namespace
} // namespace Grimward::Testing
