// The hero's weapons in battle: slots by tag, ammunition counts, reload, switching, pick-ups.
#include "tests/combat/WeaponTestSupport.h"

#include "game/arsenal/WeaponSet.h"
#include "game/combat/hero/HeroWeaponManager.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"

#include <optional>
#include <vector>

namespace Grimward::Testing {
namespace {

// Puts a hero's weapon manager through set-up, firing, reloading, switching, pick-ups and perks.
// The hero is bare: three holsters, a hand and an animator with this one-state graph. The tests
// build a WeaponSet from catalogue models, hand it to Init, act through the manager, and then look
// at weapon fields, parents in the hierarchy, animator parameters and the recorded events. Init
// comes before any other call on the manager, and tests that read the events clear them after it.
constexpr const char* kGraph = R"({"name": "WeaponTest",
  "parameters": [{"name": "Ammo", "type": "Int"}, {"name": "WeaponHandlingSpeed", "type": "Int"},
                 {"name": "ShootAnimation", "type": "Trigger"}, {"name": "CanPlayWeaponChangeAnimation", "type": "Bool"},
                 {"name": "FromSidearm", "type": "Trigger"}, {"name": "FromPrimary", "type": "Trigger"},
                 {"name": "FromSpecial", "type": "Trigger"}],
  "layers": [{"name": "Base", "defaultState": "Idle", "states": [{"name": "Idle"}]}]})";

// The three callbacks append to one list, so a test can check the order of different events as
// well as their number. The animator and manager pointers refer to components on the hero, which
// the fixture does not delete itself.
class HeroWeapons : public BattleWeaponsTest {
protected:
    void SetUp() override {
        BattleWeaponsTest::SetUp();
        GameObject* hero = GameObject::Create("Hero");
        animator = hero->AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(AnimatorController::Parse(kGraph, "test"));
        manager = hero->AddComponent<HeroWeaponManager>();
        // Holsters and hand are in place before the first frame is stepped and before any Init,
        // which parents weapons to them.
        for (int i = 0; i < 3; ++i)
            manager->holsters[static_cast<size_t>(i)] =
                GameObject::Create("Holster" + std::to_string(i), hero->transform())->transform();
        manager->hand = GameObject::Create("Hand", hero->transform())->transform();
        manager->onAmmoChanged.Add([this] { events.push_back("ammo"); });
        manager->onReloading.Add([this] { events.push_back("reload"); });
        manager->onWeaponChanged.Add(
            [this](int slot) { events.push_back("weapon " + std::to_string(slot)); });
        StepFrames(1);
    }

    // A set of catalogue models by position (none: an empty position).
    WeaponSet Set(std::initializer_list<std::optional<ItemType>> models) {
        WeaponSet set;
        // The position moves on for an empty entry too: {nullopt, rifle} leaves index 0 empty and
        // puts the rifle at index 1.
        int i = 0;
        for (const auto& model : models) {
            if (model) set.weaponSet[static_cast<size_t>(i)] = MakeWeapon(*model);
            ++i;
        }
        return set;
    }

    // Null stands for an empty slot as well as for a weapon without a parent, so compare the
    // result with a known anchor.
    Transform* ParentOf(int slot) const {
        RangedWeapon* w = manager->weapon(slot);
        return w ? w->transform()->parent() : nullptr;
    }
    Transform* Holster(int slot) const { return manager->holsters[static_cast<size_t>(slot)].get(); }

    Animator* animator = nullptr;
    HeroWeaponManager* manager = nullptr;
    std::vector<std::string> events;
};

// A weapon's slot comes from its own kind, not from its position in the set, while weaponsOrder
// keeps the order of the set. "Out of order" shows both: the heavy weapon at position 0 goes to
// slot 2 and the pistol at position 1 to slot 0, giving the order {2, 0} with slot 2 in hand. Two
// primaries share slot 1: the later one stays, and the order still lists the slot twice.
TEST_F(HeroWeapons, SlotsFollowTheWeaponsTags) {
    struct Case {
        const char* name;
        std::vector<std::optional<ItemType>> models;
        std::vector<std::optional<ItemType>> slots; // expected model per slot
        std::vector<int> order;
    };
    const auto P = ItemType::w_pistol01, R = ItemType::w_assault01, S = ItemType::w_smg01,
               X = ItemType::w_sniper01, H = ItemType::w_heavy01;
    const Case cases[] = {
        {"full set", {P, R, X}, {P, R, X}, {0, 1, 2}},
        {"primary alone", {std::nullopt, R, std::nullopt}, {std::nullopt, R, std::nullopt}, {1}},
        {"out of order", {H, P, std::nullopt}, {P, std::nullopt, H}, {2, 0}},
        {"two primaries", {R, S, std::nullopt}, {std::nullopt, S, std::nullopt}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WeaponSet set;
        for (size_t i = 0; i < c.models.size(); ++i)
            if (c.models[i]) set.weaponSet[i] = MakeWeapon(*c.models[i]);
        // One manager serves all the cases, so each Init also has to clear away the weapons of the
        // case before.
        manager->Init(set);
        for (int slot = 0; slot < 3; ++slot) {
            const auto& expected = c.slots[static_cast<size_t>(slot)];
            RangedWeapon* w = manager->weapon(slot);
            ASSERT_EQ(w != nullptr, expected.has_value()) << "slot " << slot;
            if (w) {
                EXPECT_EQ(w->weapon()->shardsType, *expected) << "slot " << slot;
            }
        }
        EXPECT_EQ(manager->weaponsOrder, c.order);
        EXPECT_EQ(manager->currentWeaponId(), c.order.front());
        EXPECT_EQ(ParentOf(manager->currentWeaponId()), manager->hand.get());
        for (int slot = 0; slot < 3; ++slot)
            if (slot != manager->currentWeaponId() && manager->weapon(slot)) {
                EXPECT_EQ(ParentOf(slot), Holster(slot));
            }
        // The children are counted a frame later, so that weapons dropped by Init have had time to
        // leave the hierarchy.
        StepFrames(1);
        // Every runtime weapon on the hero is one of the slots: a displaced duplicate is gone.
        int carried = 0;
        for (Transform* anchor : {Holster(0), Holster(1), Holster(2), manager->hand.get()})
            carried += anchor->childCount();
        EXPECT_EQ(carried, static_cast<int>(manager->GetRemainingAmmoCount().size()));
    }
}

// The result is keyed by the arsenal weapon, not by slot. Both models want slot 1, so set[0] is
// displaced and has no entry at all, rather than an entry of zero.
TEST_F(HeroWeapons, DuplicateSlotLeavesTheDisplacedWeaponOutOfTheResult) {
    WeaponSet set = Set({ItemType::w_assault01, ItemType::w_smg01});
    manager->Init(set);
    const auto remaining = manager->GetRemainingAmmoCount();
    EXPECT_EQ(remaining.size(), 1u);
    EXPECT_EQ(remaining.count(set[0]), 0u);
    EXPECT_EQ(remaining.at(set[1]), manager->weapon(1)->ammo);
}

// Each count belongs to the set position with the same index, whichever slot that weapon ends up
// in: in "hive room" index 0 reaches the rifle in slot 1. A count fills the clip first and leaves
// the rest in reserve, so 40 becomes 30 + 10 and 7 becomes 7 + 0. A weapon without a count,
// because the list is absent or too short, gets a full clip and an unlimited reserve, which shows
// as a totalAmmo of 0.
TEST_F(HeroWeapons, AmmunitionCountsGoByPositionInTheSet) {
    struct Case {
        const char* name;
        std::vector<std::optional<ItemType>> models;
        std::optional<std::vector<int>> ammo;
        // The battle slot to look at after Init, not the position in the set.
        int slot;
        bool limited;
        int clip, reserve;
    };
    const auto P = ItemType::w_pistol01, R = ItemType::w_assault01;
    const Case cases[] = {
        {"hive room", {R}, std::vector<int>{40}, 1, true, 30, 10},
        {"first story battle", {R}, std::vector<int>{160}, 1, true, 30, 130},
        {"planning screen", {R}, std::nullopt, 1, false, 30, 0},
        {"short counts", {P, R}, std::vector<int>{7}, 1, false, 30, 0},
        {"short counts, first", {P, R}, std::vector<int>{7}, 0, true, 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WeaponSet set;
        for (size_t i = 0; i < c.models.size(); ++i)
            if (c.models[i]) set.weaponSet[i] = MakeWeapon(*c.models[i]);
        set.ammo = c.ammo;
        manager->Init(set);
        RangedWeapon* w = manager->weapon(c.slot);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(!w->infiniteTotalAmmo, c.limited);
        EXPECT_EQ(w->ammo, c.clip);
        EXPECT_EQ(w->totalAmmo, c.reserve);
    }
}

TEST_F(HeroWeapons, EmptyingTheClipReloadsFromTheReserve) {
    WeaponSet set = Set({ItemType::w_assault01});
    set.ammo = std::vector<int>{60};
    manager->Init(set);
    RangedWeapon* rifle = manager->currentWeapon();
    ASSERT_EQ(rifle->ammo, 30);
    ASSERT_EQ(rifle->totalAmmo, 30);
    // Two rounds let one test see both outcomes: the first shot leaves one round and no reload,
    // the second empties the clip.
    rifle->ammo = 2;

    ASSERT_TRUE(manager->Fire());
    EXPECT_FALSE(manager->reloading()) << "rounds left in the clip: no reload";
    // The pause lets the fire interval pass; otherwise the second shot could be refused for coming
    // too soon.
    StepSeconds(0.3);
    events.clear();
    ASSERT_TRUE(manager->Fire());
    EXPECT_EQ(animator->GetInteger("Ammo"), 0);
    EXPECT_TRUE(manager->reloading()) << "the shot that empties the clip starts the reload";
    // The reload starts inside the shot, before the new count is announced, so "reload" comes
    // ahead of "ammo".
    EXPECT_EQ(events, (std::vector<std::string>{"reload", "ammo"}));
    EXPECT_NEAR(manager->reloadingProgress(), 0, 1e-3f);
    EXPECT_FALSE(manager->Fire()) << "no shots while reloading";

    // Half the progress after 0.75 s means a reload of about 1.5 s. The clip is still empty here
    // because the rounds move over at the end, not bit by bit; the next 0.8 s carries the time
    // past that end.
    StepSeconds(0.75);
    EXPECT_NEAR(manager->reloadingProgress(), 0.5f, 0.05f);
    EXPECT_EQ(rifle->ammo, 0);
    StepSeconds(0.8);
    EXPECT_FALSE(manager->reloading());
    EXPECT_EQ(rifle->ammo, 30);
    EXPECT_EQ(rifle->totalAmmo, 0);
    EXPECT_EQ(animator->GetInteger("Ammo"), 30);
    EXPECT_EQ(events.back(), "ammo");
}

TEST_F(HeroWeapons, ReloadRequestsThatDoNothing) {
    struct Case {
        const char* name;
        int clip;
        int reserve; // -1: unlimited
        bool reloads;
    };
    const Case cases[] = {
        {"full clip", 30, 10, false},
        {"limited and empty reserve", 5, 0, false},
        {"reserve left", 5, 10, true},
        {"unlimited reserve", 5, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager->Init(Set({ItemType::w_assault01}));
        RangedWeapon* rifle = manager->currentWeapon();
        // This call turns the unlimited reserve off, but it also fills the clip first: a total of
        // 15 would all go into the clip. The two lines after it therefore set the split the case
        // wants, such as 5 and 10.
        if (c.reserve >= 0) rifle->EnableLimitedAmmo(c.reserve + c.clip);
        rifle->ammo = c.clip;
        rifle->totalAmmo = std::max(0, c.reserve);
        events.clear();
        manager->Reload();
        EXPECT_EQ(manager->reloading(), c.reloads);
        if (c.reloads) {
            manager->Reload();
            EXPECT_EQ(events, std::vector<std::string>{"reload"})
                << "a second request during a reload does nothing";
            StepSeconds(1.6);
            // With 5 in the clip and 10 in reserve the result is 15, short of a full clip; an
            // unlimited reserve gives the full 30.
            EXPECT_EQ(rifle->ammo, c.reserve < 0 ? 30 : std::min(30, c.clip + c.reserve));
        } else {
            EXPECT_TRUE(events.empty());
        }
    }
}

// Without the animation the switch moves both weapons at once. With it, SwitchWeapon changes the
// current slot and raises the events straight away, but the models stay where they are until
// PutDownPreviousWeapon and DrawCurrentWeapon are called.
TEST_F(HeroWeapons, SwitchingWithAndWithoutTheChangeAnimation) {
    for (bool animated : {false, true}) {
        SCOPED_TRACE(animated ? "animated" : "at once");
        manager->Init(Set({ItemType::w_pistol01, ItemType::w_assault01}));
        // The flag is set to true only after this switch, so the rifle is already in the hand when
        // the switch under test begins.
        ASSERT_TRUE(manager->SwitchWeapon(1));
        StepFrames(2);
        animator->SetBool("CanPlayWeaponChangeAnimation", animated);
        events.clear();
        ASSERT_TRUE(manager->SwitchWeapon(0));
        EXPECT_EQ(manager->currentWeaponId(), 0);
        EXPECT_EQ(manager->previousWeaponId(), 1);
        // The trigger is named after the slot being left, here slot 1, not the one being drawn.
        EXPECT_EQ(animator->GetBool("FromPrimary"), animated);
        EXPECT_EQ(events, (std::vector<std::string>{"ammo", "weapon 0"}));
        if (animated) {
            // The change state puts the weapons over at its own times.
            EXPECT_EQ(ParentOf(1), manager->hand.get());
            StepFrames(2);
            EXPECT_FALSE(animator->GetBool("FromPrimary")) << "held for one frame";
            manager->PutDownPreviousWeapon();
            manager->DrawCurrentWeapon();
        }
        EXPECT_EQ(ParentOf(0), manager->hand.get());
        EXPECT_EQ(ParentOf(1), Holster(1));
        EXPECT_EQ(animator->GetInteger("Ammo"), manager->weapon(0)->ammo);
    }
}

// Only slot 1 is filled, so the calls cover the weapon already in hand, both empty slots and a
// number outside the three slots. A refusal raises no event and keeps the current slot.
TEST_F(HeroWeapons, RefusedSwitchesChangeNothing) {
    manager->Init(Set({std::nullopt, ItemType::w_assault01}));
    events.clear();
    EXPECT_FALSE(manager->SwitchWeapon(1)) << "already in hand";
    EXPECT_FALSE(manager->SwitchWeapon(0)) << "empty slot";
    EXPECT_FALSE(manager->SwitchWeapon(2)) << "empty slot";
    EXPECT_FALSE(manager->SwitchWeapon(7));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(manager->currentWeaponId(), 1);
}

// Two ways of stepping are compared. NextWeaponInOrder walks weaponsOrder, ignores its first call
// after Init and stops at the end. NextWeapon and PrevWeapon go by slot number and wrap round, but
// do not skip an empty slot: from slot 0 the next is the empty slot 1, so the pistol stays, while
// going back from 0 reaches slot 2.
TEST_F(HeroWeapons, WeaponOrderAndNeighbours) {
    manager->Init(Set({ItemType::w_assault01, ItemType::w_sniper01}));
    ASSERT_EQ(manager->weaponsOrder, (std::vector<int>{1, 2}));
    manager->NextWeaponInOrder();
    EXPECT_EQ(manager->currentWeaponId(), 1) << "the first call after a set-up does nothing";
    manager->NextWeaponInOrder();
    EXPECT_EQ(manager->currentWeaponId(), 2);
    manager->NextWeaponInOrder();
    EXPECT_EQ(manager->currentWeaponId(), 2) << "no wrap";

    manager->Init(Set({ItemType::w_pistol01, std::nullopt, ItemType::w_sniper01}));
    ASSERT_TRUE(manager->SwitchWeapon(2));
    manager->NextWeapon();
    EXPECT_EQ(manager->currentWeaponId(), 0) << "after the last slot comes the first";
    manager->NextWeapon();
    EXPECT_EQ(manager->currentWeaponId(), 0) << "an empty slot on the way refuses";
    manager->PrevWeapon();
    EXPECT_EQ(manager->currentWeaponId(), 2);
}

TEST_F(HeroWeapons, AmmunitionPickUpsFillMatchingClips) {
    manager->Init(Set({ItemType::w_pistol01, ItemType::w_assault01, ItemType::w_sniper01}));
    RangedWeapon* pistol = manager->weapon(0);
    RangedWeapon* rifle = manager->weapon(1);
    pistol->ammo = 2;
    rifle->ammo = 25;
    events.clear();
    // 25 + 14 would be 39, so the clip stops at 30. The pistol takes a different type and keeps
    // its 2.
    manager->AddAmmo(AmmoType::ammo3, 14);
    EXPECT_EQ(rifle->ammo, 30) << "clamped to the clip";
    EXPECT_EQ(pistol->ammo, 2);
    manager->AddAmmo(AmmoType::ammo1, 3);
    EXPECT_EQ(pistol->ammo, 5);
    manager->AddAmmo(AmmoType::ammo2, 3);
    EXPECT_EQ(events, (std::vector<std::string>{"ammo", "ammo", "ammo"})) << "also for a type no weapon uses";
    // The animator shows the count of the weapon in hand, even after pick-ups meant for other
    // weapons.
    EXPECT_EQ(animator->GetInteger("Ammo"), pistol->ammo);
}

TEST_F(HeroWeapons, RemainingAmmunitionIsClipPlusReserve) {
    WeaponSet set = Set({ItemType::w_pistol01, ItemType::w_assault01});
    set.ammo = std::vector<int>{20, 100};
    manager->Init(set);
    // The pistol is first in the set and so in hand. Its total drops from 20 to 19 however the
    // rounds are divided between clip and reserve, and the rifle's 100 stays whole.
    ASSERT_TRUE(manager->Fire());
    StepFrames(2);
    const auto remaining = manager->GetRemainingAmmoCount();
    ASSERT_EQ(remaining.size(), 2u);
    EXPECT_EQ(remaining.at(set[0]), 19);
    EXPECT_EQ(remaining.at(set[1]), 100);
}

// Damage and accuracy bonuses start at 1 and act as factors, so adding 0.2 gives 1.2 and adding
// -0.5 gives 0.5. The other four start at 0 and hold the plain sum of what was added.
TEST_F(HeroWeapons, PerkBonusesReachEveryWeapon) {
    manager->Init(Set({ItemType::w_pistol01, ItemType::w_assault01, ItemType::w_sniper01}));
    manager->AddDamageBonus(0.2f);
    manager->AddRateOfFireBonus(0.4f);
    manager->AddAccuracyBonus(-0.5f);
    manager->AddAmmoCapacityBonus(0.3f);
    manager->AdditionalCriticalChance(0.1f);
    manager->AdditionalCriticalDamage(0.2f);
    for (int slot = 0; slot < 3; ++slot) {
        RangedWeapon* w = manager->weapon(slot);
        EXPECT_FLOAT_EQ(w->damageBonus, 1.2f);
        EXPECT_FLOAT_EQ(w->fireRateBonus, 0.4f);
        EXPECT_FLOAT_EQ(w->accuracyBonus, 0.5f);
        EXPECT_FLOAT_EQ(w->ammoCapacityBonus, 0.3f);
        EXPECT_FLOAT_EQ(w->criticalChanceBonus, 0.1f);
        EXPECT_FLOAT_EQ(w->criticalDamageBonus, 0.2f);
    }
    manager->EnableInfiniteAmmo();
    EXPECT_TRUE(manager->weapon(2)->infiniteAmmo);
    // Dispose empties the hand and all three holsters and leaves no current weapon; the check
    // waits a frame for the objects to go.
    manager->Dispose();
    StepFrames(1);
    EXPECT_EQ(manager->currentWeapon(), nullptr);
    EXPECT_EQ(manager->hand->childCount() + Holster(0)->childCount() + Holster(1)->childCount() +
                  Holster(2)->childCount(),
              0);
}

} // namespace
} // namespace Grimward::Testing
