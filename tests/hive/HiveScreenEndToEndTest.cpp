// End to end through the real root: the campaign opens its runs on the hive screen, rooms are
// tapped on the map through its camera, briefed, fought by the autopilot and paid on completion.
#include "tests/arsenal/ui/RootFixture.h"

#include "game/arsenal/EquippedWeapons.h"
#include "game/arsenal/RewardContainer.h"
#include "game/arsenal/ui/WeaponCard.h"
#include "game/combat/battle/BattleScene.h"
#include "game/combat/battle/PerkManager.h"
#include "game/combat/ui/CSRBattleScreen.h"
#include "game/combat/ui/PerkUI.h"
#include "game/hive/TheHiveCombatManager.h"
#include "game/hive/TheHiveGrid.h"
#include "game/hive/ui/CompletePopup.h"
#include "game/hive/ui/EnterHexCombatPopup.h"
#include "game/hive/ui/HexCombatSelectWeapon.h"
#include "game/hive/ui/HiveArmoryPopup.h"
#include "game/hive/ui/HiveHexUI.h"
#include "game/hive/ui/HiveLootSpinPopup.h"
#include "game/hive/ui/HiveMapUI.h"
#include "game/hive/ui/TheHiveCombatScreen.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/activities/MainDailyActivity.h"
#include "game/missions/activities/TowerDailyActivity.h"
#include "game/missions/activities/VivadoviDailyActivity.h"
#include "game/missions/ui/CameraMapScreenSpace.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Ray.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

#include <algorithm>

namespace Grimward::Testing {
namespace {

class HiveScreenEndToEnd : public RootTest {
protected:
    MainDailyActivity& Campaign() { return *GameState::Activities->campaign; }
    TheHiveCombatScreen& Hive() { return *UI::TheHive; }

    HiveHexUI* AvailableTile() {
        for (const auto& tile : Hive().hiveGrid->content())
            if (tile && tile->hex()->state == HiveHexState::Available) return tile.get();
        return nullptr;
    }
    HiveHexUI* AvailableTile(HiveHexType type) {
        for (const auto& tile : Hive().hiveGrid->content())
            if (tile && tile->hex()->state == HiveHexState::Available && tile->hex()->type == type)
                return tile.get();
        return nullptr;
    }
    // A finger on the tile, seen through the map camera.
    void TapTile(HiveHexUI& tile) {
        Camera* cam = Hive().camera->GetComponent<Camera>();
        const Vector3 p = cam->WorldToScreenPoint(tile.transform()->position());
        TapAt(Vector2(p.x, p.y));
        StepFrames(1);
    }
    // Briefed with the first carried weapon that has rounds, deployed, and the battle ended as won:
    // `fight` lets the autopilot play it first (up to two minutes).
    void DeployAndWin(bool fight) {
        EnterHexCombatPopup& briefing = *Hive().enterCombatPopup;
        ASSERT_TRUE(briefing.gameObject()->activeSelf());
        const auto& manager = *Hive().grid()->combatManager;
        int pick = 0;
        while (pick < int(manager.ammo.size()) &&
               (!(*manager.equippedWeapons)[size_t(pick)] || manager.ammo[size_t(pick)] <= 0))
            ++pick;
        ASSERT_LT(pick, int(manager.ammo.size()));
        Tap(*briefing.weaponSlot[size_t(pick)]);
        ASSERT_NE(briefing.selectedCard(), nullptr);
        const int energyBefore = Inventory().AmountOf(ItemType::yellowEnergy);
        Tap(*briefing.deployButton);
        Tap(*briefing.deployButton); // a second tap must not charge again
        EXPECT_EQ(Inventory().AmountOf(ItemType::yellowEnergy), energyBefore - 1);
        StepSeconds(1.0);
        ASSERT_TRUE(UI::CSRBattle->isCurrent());
        BattleScene* battle = UI::CSRBattle->battleScene.get();
        ASSERT_NE(battle, nullptr);
        for (int i = 0; fight && i < 240 && !battle->runEnded(); ++i) StepSeconds(0.5);
        // What is under test is the seam, not the autopilot: a fight still going is ended as won
        // through the battle screen's own ending.
        if (!battle->runEnded()) UI::CSRBattle->ImmediateEnd(true);
        StepSeconds(0.5);
        ASSERT_TRUE(battle->runEnded());
        ASSERT_EQ(battle->results.status, MissionStatus::Win);
    }
    void CloseBattle() {
        UI::CSRBattle->CloseCombatScreen();
        StepSeconds(1.0);
        ASSERT_TRUE(Hive().isCurrent());
    }
    static bool ArrowShown(const HiveHexUI& tile) {
        return tile.arrow && tile.arrow->gameObject()->activeSelf();
    }
    // Each help arrow stands by the room it names: no other room lies as near to it on the map.
    void ExpectArrowsByTheirRooms() {
        int shown = 0;
        for (const auto& tile : Hive().hiveGrid->content()) {
            if (!ArrowShown(*tile)) continue;
            ++shown;
            const Vector3 a = tile->arrow->transform()->position();
            auto away = [&](const HiveHexUI& t) {
                const Vector3 p = t.transform()->position();
                return Vector2(p.x - a.x, p.z - a.z).magnitude();
            };
            for (const auto& other : Hive().hiveGrid->content()) {
                if (other == tile) continue;
                EXPECT_GT(away(*other), away(*tile))
                    << "the arrow of room " << tile->hex()->position.r << "," << tile->hex()->position.q
                    << " lies nearer room " << other->hex()->position.r << "," << other->hex()->position.q;
            }
        }
        EXPECT_GT(shown, 0) << "a fresh run shows its help arrows";
    }
    // A seeded run with a rifle and a pistol and energy to spend, deployed onto its map: the
    // campaign's act 2, the Tower's first floor or a gate of the Vivadovi.
    enum class Run { Campaign, Tower, Vivadovi };
    void DeployIntoRun(Run run) {
        engine::Random::InitState(11);
        auto pistol = WeaponManager::AddWeapon(ItemType::w_pistol01);
        auto rifle = WeaponManager::AddWeapon(ItemType::w_assault01);
        GameState::profile->equippedWeapons->SetLastEquiped(
            std::vector<std::shared_ptr<Weapon>>{rifle, pistol, nullptr, nullptr, nullptr});
        Inventory().Add(ItemType::yellowEnergy, 20);
        if (run == Run::Tower) {
            TowerDailyActivity& floors = *GameState::Activities->tower;
            floors.Unlock();
            floors.StartMission();
        } else if (run == Run::Vivadovi) {
            VivadoviDailyActivity& gates = *GameState::Activities->vivadovi;
            gates.Unlock();
            gates.StartMission();
        } else {
            Campaign().actIndex = 2;
            Campaign().levelIndex = 1;
            Campaign().StartMission();
        }
        StepSeconds(0.6);
        ASSERT_TRUE(Hive().isCurrent());
        Transform* deploy = Hive().weaponSelectionPopup->transform()->Find("Panel/Deploy");
        ASSERT_NE(deploy, nullptr);
        Tap(*deploy);
        StepSeconds(0.3);
        ASSERT_TRUE(Hive().gridScene->activeSelf());
    }
    // Moves the tile on the map so that it shows right under the screen point.
    void PlaceTileUnder(HiveHexUI& tile, Vector2 at) {
        Camera* cam = Hive().camera->GetComponent<Camera>();
        const Ray ray = cam->ScreenPointToRay(Vector3(at.x, at.y, 0));
        const Vector3 p = tile.transform()->position();
        ASSERT_LT(ray.direction.y, 0) << "the map camera looks down at the floor";
        tile.transform()->SetPosition(ray.GetPoint((p.y - ray.origin.y) / ray.direction.y));
        Canvas::ForceUpdateCanvases();
    }
};

TEST_F(HiveScreenEndToEnd, TutorialRunOpensOnTheMapAndBriefsTheFirstRoom) {
    for (ItemType type : {ItemType::w_assault01, ItemType::w_pistol01}) WeaponManager::AddWeapon(type);
    Inventory().Add(ItemType::yellowEnergy, 5);
    Campaign().levelIndex = 3;
    Campaign().StartMission();
    StepSeconds(0.6);
    ASSERT_TRUE(Hive().isCurrent());
    ASSERT_NE(Hive().grid(), nullptr);
    Shot("hive_map");
    HiveHexUI* tile = AvailableTile();
    ASSERT_NE(tile, nullptr);
    TapTile(*tile);
    StepSeconds(0.3);
    ASSERT_TRUE(Hive().enterCombatPopup->gameObject()->activeSelf());
    EXPECT_NE(tile->hex()->level, nullptr);
    Shot("hive_briefing");
}

TEST_F(HiveScreenEndToEnd, TutorialRunIsPlayedThroughBothRoomsAndPaidOnce) {
    for (ItemType type : {ItemType::w_assault01, ItemType::w_pistol01}) WeaponManager::AddWeapon(type);
    Inventory().Add(ItemType::yellowEnergy, 5);
    Campaign().levelIndex = 3;
    UI::CSRBattle->autoplay = true;
    Campaign().StartMission();
    StepSeconds(0.6);
    ASSERT_TRUE(Hive().isCurrent());
    const auto run = Hive().grid();
    const int ownerRewardEntries = int(run->reward->reward.size());
    // A fresh run: help arrows over the rooms that can be entered, and over nothing else.
    for (const auto& tile : Hive().hiveGrid->content()) {
        EXPECT_EQ(ArrowShown(*tile), tile->hex()->state == HiveHexState::Available);
    }
    ExpectArrowsByTheirRooms();
    const int credits = Inventory().AmountOf(ItemType::credits);
    const int weaponXP = Inventory().AmountOf(ItemType::weaponXP);
    for (int room = 0; room < 2; ++room) {
        SCOPED_TRACE(room);
        HiveHexUI* tile = AvailableTile();
        ASSERT_NE(tile, nullptr);
        const auto hex = tile->hex();
        TapTile(*tile);
        StepSeconds(0.3);
        ASSERT_NO_FATAL_FAILURE(DeployAndWin(true));
        EXPECT_EQ(hex->state, HiveHexState::Completed);
        if (room == 0) Shot("hive_battle_won");
        ASSERT_NO_FATAL_FAILURE(CloseBattle());
        if (room == 0) Shot("hive_map_after_first_room");
    }
    EXPECT_TRUE(run->completed);
    EXPECT_EQ(int(run->reward->reward.size()), ownerRewardEntries); // the owner's container is untouched
    StepSeconds(1.5);
    EXPECT_TRUE(Hive().completedPopup->gameObject()->activeSelf());
    // The run's reward and the 2 yellow energy, granted once (5 energy, 2 rooms entered).
    const ResolvedReward& shown = Hive().completedPopup->reward();
    EXPECT_EQ(shown.items.AmountOf(ItemType::yellowEnergy), 2);
    EXPECT_EQ(Inventory().AmountOf(ItemType::yellowEnergy), 5);
    // The battles pay their own rewards on top.
    EXPECT_GT(shown.items.AmountOf(ItemType::credits), 0);
    EXPECT_GE(Inventory().AmountOf(ItemType::credits), credits + shown.items.AmountOf(ItemType::credits));
    EXPECT_GE(Inventory().AmountOf(ItemType::weaponXP), weaponXP + shown.items.AmountOf(ItemType::weaponXP));
    StepSeconds(3.0);
    Shot("hive_complete");
    EXPECT_EQ(Campaign().levelIndex, 4);

    // After a restart the payment and the campaign's step hold, and nothing is paid again.
    const int creditsAfter = Inventory().AmountOf(ItemType::credits);
    StepFrames(2);
    Reset();
    Boot();
    EXPECT_EQ(Campaign().levelIndex, 4);
    EXPECT_EQ(Inventory().AmountOf(ItemType::yellowEnergy), 5);
    EXPECT_EQ(Inventory().AmountOf(ItemType::credits), creditsAfter);
}

// A gate of the Vivadovi opens on two rooms with rooms behind them: the arrows name the two.
TEST_F(HiveScreenEndToEnd, TheVivadovisArrowsNameItsFirstRooms) {
    ASSERT_NO_FATAL_FAILURE(DeployIntoRun(Run::Vivadovi));
    Shot("hive_vivadovi_arrows");
    ExpectArrowsByTheirRooms();
}

TEST_F(HiveScreenEndToEnd, SeededActTwoRunThroughThePickArmoryLootAndPerks) {
    engine::Random::InitState(11);
    auto pistol = WeaponManager::AddWeapon(ItemType::w_pistol01);
    auto rifle = WeaponManager::AddWeapon(ItemType::w_assault01);
    auto sniper = WeaponManager::AddWeapon(ItemType::w_sniper01);
    GameState::profile->equippedWeapons->SetLastEquiped(
        std::vector<std::shared_ptr<Weapon>>{rifle, pistol, sniper, nullptr, nullptr});
    Inventory().Add(ItemType::yellowEnergy, 20);
    Campaign().actIndex = 2;
    Campaign().levelIndex = 1;
    Campaign().StartMission();
    StepSeconds(0.6);
    ASSERT_TRUE(Hive().isCurrent());
    const auto run = Hive().grid();
    ASSERT_NE(run, nullptr);

    // The pick opens with the remembered weapons; DEPLOY carries them into the run.
    HexCombatSelectWeapon& pick = *Hive().weaponSelectionPopup;
    ASSERT_TRUE(pick.gameObject()->activeSelf());
    EXPECT_FALSE(Hive().gridScene->activeSelf());
    Shot("hive_act2_pick");
    Transform* deploy = pick.transform()->Find("Panel/Deploy");
    ASSERT_NE(deploy, nullptr);
    Tap(*deploy);
    StepSeconds(0.3);
    ASSERT_TRUE(run->combatManager->HasWeapons());
    EXPECT_EQ((*run->combatManager->equippedWeapons)[0], rifle);
    EXPECT_EQ((*run->combatManager->equippedWeapons)[1], pistol);
    EXPECT_TRUE(Hive().gridScene->activeSelf());

    // First room (Enemy): briefed, fought, won; two perks are offered on return and one is taken.
    HiveHexUI* first = AvailableTile();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->hex()->type, HiveHexType::Enemy);
    TapTile(*first);
    StepSeconds(0.3);
    Shot("hive_act2_briefing");
    ASSERT_NO_FATAL_FAILURE(DeployAndWin(false));
    ASSERT_NO_FATAL_FAILURE(CloseBattle());
    auto* perks = dynamic_cast<PerkSelectionPopupBasic*>(Hive().perkSelectionPopup.get());
    ASSERT_NE(perks, nullptr);
    ASSERT_TRUE(perks->gameObject()->activeSelf());
    ASSERT_EQ(perks->perkList->content.size(), 2u);
    Shot("hive_act2_perks");
    Tap(*perks->perkList->content[0]);
    Tap(*perks->PickPerkButton);
    StepFrames(1);
    EXPECT_EQ(Hive().perksAvailable(), 0);
    EXPECT_EQ(run->combatManager->perks->takenPerks().size(), 1u);
    EXPECT_TRUE(Hive().mainScreen->activeSelf());

    // An Armory room, then a Loot room. The rooms come from the seed; when it deals none of the
    // kind within reach, the first open room is made one, so the test does not rest on the draw.
    for (HiveHexType type : {HiveHexType::Armory, HiveHexType::Loot}) {
        SCOPED_TRACE(ToString(type));
        HiveHexUI* tile = AvailableTile(type);
        if (!tile) {
            tile = AvailableTile();
            ASSERT_NE(tile, nullptr);
            tile->hex()->SetType(type);
            tile->UpdateVisuals();
        }
        const auto hex = tile->hex();
        const int energy = Inventory().AmountOf(ItemType::yellowEnergy);
        TapTile(*tile);
        StepSeconds(0.2);
        EXPECT_EQ(Inventory().AmountOf(ItemType::yellowEnergy), energy - 1);
        EXPECT_EQ(hex->state, HiveHexState::Completed);
        if (type == HiveHexType::Armory) {
            ASSERT_TRUE(Hive().armoryPopup->gameObject()->activeSelf());
            EXPECT_NE(Hive().armoryPopup->label->text.find("ammo"), std::string::npos);
            Transform* cont = Hive().armoryPopup->transform()->Find("Panel/Continue");
            ASSERT_NE(cont, nullptr);
            Tap(*cont);
            EXPECT_FALSE(Hive().armoryPopup->gameObject()->activeSelf());
        } else {
            HiveLootSpinPopup& loot = *Hive().lootPopup;
            ASSERT_TRUE(loot.gameObject()->activeSelf());
            for (int i = 0; i < 100 && !loot.swapped(); ++i) StepSeconds(0.1);
            ASSERT_TRUE(loot.swapped());
            Tap(*loot.spins[1]);
            StepSeconds(1.0);
            EXPECT_TRUE(loot.spins[1]->opened());
            ASSERT_TRUE(loot.continueButton->activeSelf());
            Tap(*loot.continueButton->transform());
            EXPECT_FALSE(loot.gameObject()->activeSelf());
        }
        EXPECT_TRUE(Hive().mainScreen->activeSelf());
    }
    StepSeconds(0.5);
    // The map now holds rooms of every state the run has reached.
    bool seen[4] = {};
    for (const auto& tile : Hive().hiveGrid->content()) seen[int(tile->hex()->state)] = true;
    EXPECT_TRUE(seen[int(HiveHexState::Completed)]);
    EXPECT_TRUE(seen[int(HiveHexState::Available)]);
    Shot("hive_act2_map");
}

// No popup over the hive map passes a finger to the map under it: for every modal popup of the
// screen and every room on the map, the touch at the room's place lands in the popup, and a touch
// that reaches no control of the popup enters no room and costs nothing.
TEST_F(HiveScreenEndToEnd, NoPopupPassesATapToTheMapUnderIt) {
    ASSERT_NO_FATAL_FAILURE(DeployIntoRun(Run::Campaign));

    Camera* cam = Hive().camera->GetComponent<Camera>();
    // Where each room on the map shows on the screen.
    auto roomPoints = [&] {
        std::vector<Vector2> points;
        for (const auto& tile : Hive().hiveGrid->content()) {
            if (!tile || !tile->gameObject()->activeInHierarchy()) continue;
            const Vector3 p = cam->WorldToScreenPoint(tile->transform()->position());
            if (p.z > 0 && p.x >= 0 && p.y >= 0 && p.x < float(Screen::width) && p.y < float(Screen::height))
                points.emplace_back(p.x, p.y);
        }
        return points;
    };
    auto states = [&] {
        std::vector<int> out;
        for (const auto& tile : Hive().hiveGrid->content())
            out.push_back(tile ? int(tile->hex()->state) : -1);
        return out;
    };
    // Every touch at a room lands in `popup`; the ones that hit no control of it are tapped for real.
    auto walk = [&](GameObject* popup) {
        SCOPED_TRACE(popup->name);
        const auto before = states();
        const int energy = Inventory().AmountOf(ItemType::yellowEnergy);
        const auto points = roomPoints();
        ASSERT_FALSE(points.empty());
        for (const Vector2& at : points) {
            popup->SetActive(true); // a tap on the shade may have closed it
            Canvas::ForceUpdateCanvases();
            const auto hits = EventSystem::current()->RaycastAll(at);
            ASSERT_FALSE(hits.empty());
            Transform* top = hits[0].gameObject->transform();
            EXPECT_TRUE(top->IsChildOf(popup->transform()))
                << "a touch at (" << at.x << ", " << at.y << ") lands on " << hits[0].gameObject->name;
            if (!top->IsChildOf(popup->transform()) || top->gameObject()->GetComponentInParent<Selectable>())
                continue;
            TapAt(at);
            StepFrames(1);
        }
        EXPECT_FALSE(Hive().enterCombatPopup->gameObject()->activeSelf() &&
                     popup != Hive().enterCombatPopup->gameObject())
            << "a room's briefing opened behind the popup";
        EXPECT_EQ(states(), before);
        EXPECT_EQ(Inventory().AmountOf(ItemType::yellowEnergy), energy);
    };

    // The perks offered after a won room, as the player meets them: the cards take the taps.
    HiveHexUI* first = AvailableTile();
    ASSERT_NE(first, nullptr);
    TapTile(*first);
    StepSeconds(0.3);
    ASSERT_NO_FATAL_FAILURE(DeployAndWin(false));
    ASSERT_NO_FATAL_FAILURE(CloseBattle());
    auto* perks = dynamic_cast<PerkSelectionPopupBasic*>(Hive().perkSelectionPopup.get());
    ASSERT_NE(perks, nullptr);
    ASSERT_TRUE(perks->gameObject()->activeSelf());
    walk(perks->gameObject());
    {
        const auto before = states();
        const int energy = Inventory().AmountOf(ItemType::yellowEnergy);
        for (const auto& card : perks->perkList->content) {
            Tap(*card);
            StepFrames(1);
            EXPECT_EQ(perks->perkList->GetSelectedPerk(), card->perk) << "the tapped card is chosen";
        }
        EXPECT_EQ(states(), before);
        EXPECT_EQ(Inventory().AmountOf(ItemType::yellowEnergy), energy);
    }
    Tap(*perks->PickPerkButton);
    StepFrames(1);
    ASSERT_FALSE(perks->gameObject()->activeSelf());

    // Every other modal popup, the screen's own and the shell's, shown over the map in turn.
    std::vector<GameObject*> modals;
    int own = 0;
    Canvas* root = Hive().GetComponentInParent<Canvas>(true)->rootCanvas();
    for (auto* rt : root->gameObject()->GetComponentsInChildren<RectTransform>(true)) {
        GameObject* go = rt->gameObject();
        if (go == perks->gameObject() || go->activeSelf() || !go->GetComponent<Image>() || !rt->Find("Panel"))
            continue;
        if (!(rt->anchorMin() == Vector2(0, 0) && rt->anchorMax() == Vector2(1, 1))) continue;
        modals.push_back(go);
        if (rt->IsChildOf(Hive().transform())) ++own;
    }
    ASSERT_GE(own, 5);
    for (GameObject* modal : modals) {
        ASSERT_TRUE(Hive().gridScene->activeSelf());
        modal->SetActive(true);
        if (modal->activeInHierarchy()) walk(modal);
        modal->SetActive(false);
    }
}

// A card of a popup takes its tap with an open room right under it on the map: the perk cards
// after a won room, on a campaign run and on a Tower floor, and the supply cache's middle card.
TEST_F(HiveScreenEndToEnd, ACardTakesItsTapOverAnOpenRoomBehindIt) {
    struct Case {
        const char* name;
        bool tower;
        HiveHexType entered; // the room whose end shows the popup
        HiveHexType behind;  // the open room put under each card
    };
    const Case cases[] = {
        {"perks, campaign", false, HiveHexType::Enemy, HiveHexType::Loot},
        {"perks, Tower", true, HiveHexType::Enemy, HiveHexType::Loot},
        {"supply cache, campaign", false, HiveHexType::Loot, HiveHexType::Boss},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != &cases[0]) {
            Reset();
            Boot();
        }
        ASSERT_NO_FATAL_FAILURE(DeployIntoRun(c.tower ? Run::Tower : Run::Campaign));
        HiveHexUI* room = AvailableTile();
        ASSERT_NE(room, nullptr);
        room->hex()->SetType(c.entered);
        room->UpdateVisuals();
        TapTile(*room);
        StepSeconds(0.3);
        std::vector<Component*> cards;
        auto* perks = dynamic_cast<PerkSelectionPopupBasic*>(Hive().perkSelectionPopup.get());
        ASSERT_NE(perks, nullptr);
        HiveLootSpinPopup& loot = *Hive().lootPopup;
        if (c.entered == HiveHexType::Enemy) {
            ASSERT_NO_FATAL_FAILURE(DeployAndWin(false));
            ASSERT_NO_FATAL_FAILURE(CloseBattle());
            ASSERT_TRUE(perks->gameObject()->activeSelf());
            for (const auto& card : perks->perkList->content) cards.push_back(card.get());
        } else {
            ASSERT_TRUE(loot.gameObject()->activeSelf());
            for (int i = 0; i < 100 && !loot.swapped(); ++i) StepSeconds(0.1);
            ASSERT_TRUE(loot.swapped());
            cards.push_back(loot.spins[1].get()); // one card opens, and the cache is done
        }
        ASSERT_FALSE(cards.empty());
        // The room drawn last on the map, opened: any room may come to lie under a card.
        HiveHexUI* behind = nullptr;
        for (const auto& tile : Hive().hiveGrid->content())
            if (tile && tile->gameObject()->activeInHierarchy() &&
                (!behind || tile->transform()->GetSiblingIndex() > behind->transform()->GetSiblingIndex()))
                behind = tile.get();
        ASSERT_NE(behind, nullptr);
        behind->hex()->state = HiveHexState::Available;
        behind->hex()->SetType(c.behind);
        behind->UpdateVisuals();
        for (Component* card : cards) {
            const Vector2 at = Centre(*card);
            ASSERT_NO_FATAL_FAILURE(PlaceTileUnder(*behind, at));
            const auto hits = EventSystem::current()->RaycastAll(at);
            ASSERT_TRUE(std::any_of(hits.begin(), hits.end(), [&](const RaycastResult& h) {
                return h.gameObject->transform()->IsChildOf(behind->transform());
            })) << "the room lies under the card";
            const int energy = Inventory().AmountOf(ItemType::yellowEnergy);
            TapAt(at);
            StepSeconds(0.3);
            if (auto* perk = dynamic_cast<PerkUI*>(card))
                EXPECT_EQ(perks->perkList->GetSelectedPerk(), perk->perk) << "the tapped card is chosen";
            else
                EXPECT_TRUE(loot.spins[1]->opened()) << "the tapped card opens";
            EXPECT_EQ(behind->hex()->state, HiveHexState::Available) << "the room behind was entered";
            EXPECT_FALSE(Hive().enterCombatPopup->gameObject()->activeSelf()) << "a briefing opened behind";
            EXPECT_EQ(Inventory().AmountOf(ItemType::yellowEnergy), energy);
        }
    }
}

} // namespace
} // namespace Grimward::Testing
