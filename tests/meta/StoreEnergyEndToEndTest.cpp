// Out of yellow energy at a hive room's door, through the real root: the shortfall offers the refill,
// the refill is bought with crystals and the room then starts.
#include "tests/meta/ShipmentsFixture.h"

#include "game/arsenal/ui/WeaponCard.h"
#include "game/foundation/Reward.h"
#include "game/missions/ui/CameraMapScreenSpace.h"
#include "game/ui/ItemUI.h"

#include "game/combat/ui/CSRBattleScreen.h"
#include "game/foundation/EnergyRefiller.h"
#include "game/hive/TheHiveCombatManager.h"
#include "game/hive/TheHiveGrid.h"
#include "game/hive/ui/EnterHexCombatPopup.h"
#include "game/hive/ui/HiveHexUI.h"
#include "game/hive/ui/HiveMapUI.h"
#include "game/hive/ui/TheHiveCombatScreen.h"
#include "game/meta/ui/PurchaseEnergyPopup.h"
#include "game/ui/ShortMessagePopup.h"

#include "engine/render/Camera.h"
#include "engine/ui/Selectable.h"

namespace Grimward::Testing {
namespace {

// Tries to enter one hive room twice after a single mission start: first with no yellow energy,
// then with the refill bought. Taps on a room tile go through the hive camera as screen points, so
// they take the route of a player's tap. The first must end in the refill popup and the second in
// the briefing, where a weapon is picked before deploying. Both tries share one inventory, so each
// expected amount depends on the steps before it.
class StoreEnergyEndToEnd : public ShipmentsTest {
protected:
    static TheHiveCombatScreen& Hive() { return *UI::TheHive; }
    HiveHexUI* AvailableTile() {
        // Cells of the grid can be empty, so the pointer is tested before hex() is read. The first
        // match in grid order wins, and the caller must check for null.
        for (const auto& tile : Hive().hiveGrid->content())
            if (tile && tile->hex()->state == HiveHexState::Available) return tile.get();
        return nullptr;
    }
    void TapTile(HiveHexUI& tile) {
        Camera* cam = Hive().camera->GetComponent<Camera>();
        // TapAt takes a screen point, so the tile's world position is projected first and the
        // depth in p.z is dropped.
        const Vector3 p = cam->WorldToScreenPoint(tile.transform()->position());
        TapAt(Vector2(p.x, p.y));
        StepSeconds(0.3);
    }
};

TEST_F(StoreEnergyEndToEnd, RoomShortOfEnergyOffersTheRefillThenStarts) {
    for (ItemType type : {ItemType::w_assault01, ItemType::w_pistol01}) WeaponManager::AddWeapon(type);
    SetAmount(ItemType::yellowEnergy, 0);
    // Enough for one refill: 200 - 150 leaves the 50 checked below.
    SetAmount(ItemType::crystals, 200);
    GameState::Activities->campaign->levelIndex = 3;
    GameState::Activities->campaign->StartMission();
    StepSeconds(0.6);
    ASSERT_TRUE(Hive().isCurrent());
    HiveHexUI* tile = AvailableTile();
    ASSERT_NE(tile, nullptr);
    TapTile(*tile);
    PurchaseEnergyPopup& popup = *UI::PurchaseEnergy;
    ASSERT_TRUE(popup.gameObject()->activeSelf()) << "the shortfall offers the refill";
    EXPECT_TRUE(Hive().isCurrent());
    EXPECT_FALSE(Hive().enterCombatPopup->gameObject()->activeSelf());
    EXPECT_NE(popup.description->text.find("now by paying 150 crystals"), std::string::npos);

    // The button is reached as the parent of the cost label, so this line depends on that layout.
    Tap(*popup.purchaseCost->transform()->parent()->GetComponent<Button>()); // REFILL
    EXPECT_FALSE(popup.gameObject()->activeSelf());
    EXPECT_EQ(Inventory().AmountOf(ItemType::crystals), 50);
    EXPECT_EQ(Inventory().AmountOf(ItemType::yellowEnergy), GameState::EnergyRefiller->maxEnergy());
    EXPECT_EQ(UI::ShortMessage->label->text, PurchaseEnergyPopup::kRefilled);

    StepSeconds(0.5);
    TapTile(*tile);
    EnterHexCombatPopup& briefing = *Hive().enterCombatPopup;
    ASSERT_TRUE(briefing.gameObject()->activeSelf());
    Tap(*briefing.weaponSlot[0]);
    Tap(*briefing.deployButton);
    StepSeconds(1);
    EXPECT_TRUE(UI::CSRBattle->isCurrent()) << "the room starts once paid";
    // The room costs one energy, taken from the full refill. The refused first tap took nothing,
    // as the amount was 0 then.
    EXPECT_EQ(Inventory().AmountOf(ItemType::yellowEnergy), GameState::EnergyRefiller->maxEnergy() - 1);
}

} // namespace
} // namespace Grimward::Testing
