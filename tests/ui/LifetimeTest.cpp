// Components that listen to long-lived events must not leave their handlers behind when destroyed.
#include "tests/ui/ShellFixture.h"

#include "game/ui/MainScreen.h"

namespace Grimward {
namespace {

class LifetimeTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        UseProfile();
    }
    void TearDown() override {
        GameState::profile = nullptr;
        ShellTest::TearDown();
    }
    ItemManager& Inventory() { return *GameState::profile->inventory; }
};

TEST_F(LifetimeTest, HubDestroyedWhileShownStopsFollowingTheInventory) {
    const std::size_t before = Inventory().onInventoryChange.Count();
    GameObject* go = MakeRect("Hub")->gameObject();
    auto* hub = go->AddComponent<MainScreen>();
    hub->ShowUI();
    EXPECT_EQ(Inventory().onInventoryChange.Count(), before + 1);

    Object::DestroyImmediate(go);
    EXPECT_EQ(Inventory().onInventoryChange.Count(), before);
    Inventory().Add(ItemType::credits, 10); // no handler of the freed hub may run
}

} // namespace
} // namespace Grimward
