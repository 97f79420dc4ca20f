#pragma once
// Fixture of the arsenal tests: an event bus and statistics in the scene, a fresh profile with a
// rich inventory, the mod factory, the crate manager and a small fixed weapon catalogue.
#include "tests/support/TestEnv.h"

#include "game/arsenal/LootboxManager.h"
#include "game/arsenal/LootboxSlot.h"
#include "game/arsenal/ModFactory.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponLoader.h"
#include "game/arsenal/WeaponManager.h"
#include "game/foundation/EventManager.h"
#include "game/app/GameState.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Profile.h"
#include "game/foundation/Statistic.h"

#include <memory>
#include <string>

namespace Grimward::Testing {

// Four models: a Common sidearm, a Rare primary, an Epic special and the excluded heavy weapon.
inline constexpr const char* kSmallCatalogue =
    "ShardsType,Name,Description,WeaponType,SlotType,Rarity,DamageType,Range,damage,melee,minrange,range,"
    "preceision,"
    "fireRate,critChance,critDamage,ammo,projectilesCount,mobility\n"
    "w_pistol01,Test Pistol,desc "
    "pistol,Pistol,Sidearm,Common,Impact,Short_Range,10,20,0,12,1.5,2,0,150,15,1,5\n"
    "w_assault01,Test Rifle,desc "
    "rifle,Assault_Rifle,Primary,Rare,Puncture,Medium_Range,4,15,0,25,1,5,10,200,30,1,6\n"
    "w_sniper01,Test Sniper,desc "
    "sniper,Sniper_Rifle,Special,Epic,Slash,Long_Range,30,10,5,60,3,1,20,200,5,1,3\n"
    "w_heavy01,Test Heavy,desc "
    "heavy,Heavy,Special,Epic,Impact,Medium_Range,40,15,4,30,1.5,0.8,10,200,6,1,2\n";

// Level L costs (10 x L credits, L weaponXP); rows 2 and 3 also cost metal.
inline constexpr const char* kSmallLevels = "Credits,WeaponXP,Metal\n0,0,\n10,1,\n20,2,1\n30,3,2\n40,4,\n";

class ArsenalTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* managers = GameObject::Create("Managers");
        managers->AddComponent<EventManager>();
        statistic = managers->AddComponent<Statistic>();
        GameState::profile = std::make_shared<Profile>();
        GameState::Mods = std::make_shared<ModFactory>();
        GameState::LootboxManager = std::make_shared<Grimward::LootboxManager>();
        auto prices = std::make_shared<const std::vector<Price>>(
            WeaponLoader::ParseWeaponUpgradePrice(CSVReader::ReadText(kSmallLevels)));
        WeaponManager::Init(WeaponLoader::ParseWeapons(CSVReader::ReadText(kSmallCatalogue), prices));
        // Resolve the statistics now, as the task manager does at start-up, so they hear every event.
        Statistic::instance();
    }

    void TearDown() override {
        WeaponManager::Init(std::vector<std::shared_ptr<WeaponProto>>{});
        GameState::LootboxManager.reset();
        GameState::Mods.reset();
        GameState::profile.reset();
        LootboxSlot::unlockingInProgressSlot = nullptr;
        EngineTest::TearDown();
    }

    ItemManager& inventory() { return *GameState::profile->inventory; }
    void Give(ItemType type, int amount) { inventory().Add(type, amount); }

    Statistic* statistic = nullptr;
};

} // namespace Grimward::Testing
