#pragma once
// Fixture of the hive-run tests: the engine test environment plus a small weapon catalogue, a
// species database at mid-game progress, and helpers to seed the engine generator and to own
// weapons with a chosen ammunition stat.
#include "tests/support/TestEnv.h"

#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/WeaponProto.h"
#include "game/app/GameState.h"
#include "game/foundation/IGameProgress.h"
#include "game/missions/SpeciesDB.h"

#include "engine/core/Random.h"

#include <memory>

namespace Grimward {

class HiveTest : public EngineTest {
protected:
    struct FixedProgress : IGameProgress {
        int progress = 40;
        int gameProgress() const override { return progress; }
    };

    void SetUp() override {
        EngineTest::SetUp();
        WeaponManager::Init({
            CatalogueRow(ItemType::w_assault01, WeaponTag::Assault_Rifle, WeaponTag::Primary),
            CatalogueRow(ItemType::w_pistol01, WeaponTag::Pistol, WeaponTag::Sidearm),
            CatalogueRow(ItemType::w_smg01, WeaponTag::SMG, WeaponTag::Primary),
            CatalogueRow(ItemType::w_shotgun02, WeaponTag::Shotgun, WeaponTag::Primary),
            CatalogueRow(ItemType::w_heavy01, WeaponTag::Assault_Rifle, WeaponTag::Special),
        });
        m_progress = std::make_shared<FixedProgress>();
        GameState::Species = std::make_shared<SpeciesDB>(m_progress);
    }

    void TearDown() override {
        GameState::Species.reset();
        WeaponManager::ALL.clear();
        WeaponManager::weaponDB.clear();
        EngineTest::TearDown();
    }

    static void Seed(int seed) { engine::Random::InitState(seed); }

    // A newly owned weapon of the model whose ammunition stat is `ammoStat`.
    static std::shared_ptr<Weapon> MakeWeapon(ItemType type, float ammoStat) {
        auto weapon = WeaponManager::AddWeapon(type);
        if (weapon) weapon->stats.ammo = ammoStat;
        return weapon;
    }

private:
    static std::shared_ptr<WeaponProto> CatalogueRow(ItemType type, WeaponTag weaponType, WeaponTag slot) {
        auto row = std::make_shared<WeaponProto>();
        row->name = std::string(EnumName(type));
        row->shardType = type;
        row->weaponType = weaponType;
        row->slotType = slot;
        row->rarity = WeaponTag::Common;
        row->damageType = WeaponTag::Impact;
        row->range = WeaponTag::Medium_Range;
        row->tags = {weaponType, slot, row->rarity, row->damageType, row->range};
        row->baseStats.ammo = 10;
        row->levelUpgradeCost = std::make_shared<const std::vector<Price>>();
        return row;
    }

    std::shared_ptr<FixedProgress> m_progress;
};

} // namespace Grimward
