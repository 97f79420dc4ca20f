/*
 * Holds the state of one owned weapon and declares the operations that change it. The stars, level
 * and part-tier counters, the parts and the mods are the inputs; GetStats turns them into numbers,
 * and UpdateStats stores that result in the public stats field, which WeaponManager reads when it
 * ranks weapons. The level limit depends on the star count, so the inline checks work it out at
 * each call instead of comparing with a fixed cap. State goes to and from the save as a JSON node.
 */
#pragma once
#include "game/Prelude.h"
#include "game/arsenal/Mod.h"
#include "game/arsenal/UpgradeableAttribute.h"
#include "game/arsenal/WeaponPartUpgradeable.h"
#include "game/arsenal/WeaponStats.h"
#include "game/arsenal/WeaponTag.h"
#include "game/foundation/ItemType.h"
#include "game/foundation/ItemsCollection.h"
#include "game/foundation/Price.h"
#include "game/foundation/UpgradeCounter.h"

#include "engine/json/JSONNode.h"

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Grimward {

class WeaponGears;

// One weapon the player owns: a copy of a catalogue model with its own level, stars, parts and mods.
class Weapon : public std::enable_shared_from_this<Weapon> {
public:
    using PartList = std::vector<std::shared_ptr<WeaponPartUpgradeable>>;

    static constexpr int kStarsCap = 10;
    static constexpr int kLevelCap = 240;
    static constexpr int kTierCap = 2;
    static constexpr int kDismantleScrap = 160;
    static constexpr int kDismantleMetal = 5;
    // Indexes run from 0 to 11, which covers the star cap of 10 with one to spare: index 3 holds
    // 1.1 and index 10 holds 2.2.
    static constexpr std::array<float, 12> kStarsMultiplyer = {1,    1,    1,    1.1f, 1.2f, 1.3f,
                                                               1.4f, 1.6f, 1.8f, 2,    2.2f, 2.4f};

    // The spans are only views, so the arrays behind them must live until the constructor returns.
    // levelPrices points to const data, so many weapons can share one list and none can change it
    // for the others.
    Weapon(std::string name, WeaponTag weaponType, WeaponTag slotType, WeaponTag rarity, WeaponTag damageType,
           WeaponTag range, std::span<const WeaponTag> tags, std::string descriptionKey, ItemType shardsType,
           std::span<const ItemsCollection> starPrices, std::shared_ptr<const std::vector<Price>> levelPrices,
           int unlockStars, const ItemsCollection& unlockCost, std::vector<float> starsDamage,
           const WeaponStats& initialStats, PartList parts);
    // WeaponManager tells weapons apart by address, so a copy would count as a different weapon
    // even with equal stars and level.
    Weapon(const Weapon&) = delete;
    Weapon& operator=(const Weapon&) = delete;

    // Progression.
    bool Upgrade();
    bool UpgradePart(WeaponPartUpgradeable& part);
    bool UpgradeTier();
    bool UpgradeRarity();
    void debug_force_upgrade_stars();
    void debug_force_set_stars(int value);
    void debug_force_unlock();
    bool Unlock();
    // The way back to the locked state, which Unlock leaves again. Construction and loading unlock
    // every weapon and nothing in play locks one, so only a caller that wants the locked look uses it.
    void Lock() { m_unlocked = false; }

    bool HasTags(std::span<const WeaponTag> args) const;
    // Null counts as true.
    bool HasOneOf(const std::vector<WeaponTag>* tagsList) const;
    bool HasTag(WeaponTag tag) const;

    // Mods.
    bool EquipMod(const std::shared_ptr<Mod>& mod);
    bool RemoveMod(const std::shared_ptr<Mod>& mod);
    // stats is a snapshot: after a change to level, stars, parts or mods it keeps the old numbers
    // until it is assigned again.
    void UpdateStats() { stats = GetStats(); }

    // The stat pipeline: level factor, parts, star multiplier, then the mod delta.
    WeaponStats GetStats() const;
    WeaponStats GetBaseStats() const;
    WeaponStats GetNextLevelStats() const;
    WeaponStats GetNextLevelStats(const WeaponPartUpgradeable& part) const;
    WeaponStats GetNextRarityStats() const;
    WeaponStats GetStatsWithMod(const std::shared_ptr<Mod>& mod) const;
    WeaponStats GetModStats() const;
    static WeaponStats ApplyLevel(WeaponStats stats, int level);
    static WeaponStats ApplyStars(WeaponStats stats, int starsLevel);
    static float StarsMultiplayer(int starsLevel);
    static float LevelFactor(int level);

    // Everything paid for levels and parts, plus the scrap of the weapon itself.
    ItemsCollection GetConsumedResources() const;
    void Dismantle();

    JSONNode GetObjectJSON() const;
    void LoadObjectFromJSON(const JSONNode& node);

    // Derived values.
    const std::string& description() const { return m_descriptionKey; }
    bool unlocked() const { return m_unlocked; }
    bool locked() const { return !m_unlocked; }
    int maxStars() const { return m_maxStars; }
    // Taken from the current star count at each call, so a change of stars can change the answer
    // of levelCapReached while the level stays the same.
    int maxLevel() const { return MaxLevel(stars.level()); }
    static int MaxLevel(int stars);
    // A level above the limit also counts as capped, which matters if stars are set lower than the
    // level already reached needs.
    bool levelCapReached() const { return level.level() >= maxLevel(); }
    // The limit is this weapon's own m_maxStars, not the shared kStarsCap.
    bool starsCapReached() const { return stars.level() >= m_maxStars; }
    int shardsNeeded() const;
    int handlingSpeed() const;
    bool tierEndReached() const;
    // This asks only for a finished tier and a counter below its cap. It does not ask the
    // counter's upgradeAvailable, so it can be true while tierUpgradeAvailable is false.
    bool tierUpgradeUnlocked() const { return tierEndReached() && !weaponPartsTier.levelCapReached(); }
    bool tierUpgradeAvailable() const { return weaponPartsTier.upgradeAvailable() && tierEndReached(); }
    // A null from availableUpgrade is the answer "no part can be upgraded", so code that takes the
    // pointer directly must check it.
    bool partUpgradeAvailable() const { return availableUpgrade() != nullptr; }
    std::shared_ptr<WeaponPartUpgradeable> availableUpgrade() const;
    bool anyUpgradeAvailable() const;
    bool unlockAvailable() const;
    int performedUpgradesRating() const;
    int overallUpgradesRating() const;

    std::string name;
    WeaponTag weaponType;
    WeaponTag slotType;
    WeaponTag rarity;
    WeaponTag damageType;
    WeaponTag range;
    std::vector<WeaponTag> tags;
    ItemType shardsType;
    UpgradeCounter stars;
    UpgradeCounter level;
    UpgradeCounter weaponPartsTier;
    WeaponStats initialStats;
    WeaponStats stats;
    PartList weaponParts;
    ModList mods;
    // Each weapon carries its own copy of the table; writing to it leaves kStarsMultiplyer and the
    // other weapons as they were.
    std::array<float, 12> starsMultiplyer = kStarsMultiplyer;
    UpgradeableAttribute<float> starsDamage;
    int unlockAct = 0;
    int unlockStars = 1;
    Price unlockCost;
    bool unlockAvailableShown = false;
    // Gear slots: no table assigns them, so they stay empty.
    std::shared_ptr<WeaponGears> gears;

private:
    WeaponStats BaseStatsAt(int atLevel, int atStars, const WeaponPartUpgradeable* raisedPart) const;
    void RequestSave() const;

    std::string m_descriptionKey;
    bool m_unlocked = false;
    int m_maxStars = 0;
};

} // namespace Grimward
