#pragma once
#include "game/Prelude.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponProto.h"
#include "game/arsenal/WeaponWorkshop.h"
#include "game/foundation/Item.h"

#include "engine/json/JSONNode.h"

#include <memory>
#include <span>
#include <vector>

namespace Grimward {

// The registry of the arsenal: the catalogue, the owned weapons and every model ever acquired.
// Every road by which a weapon enters or leaves the game goes through it.
class WeaponManager {
public:
    static inline std::vector<std::shared_ptr<WeaponProto>> weaponDB;
    static inline std::vector<std::shared_ptr<Weapon>> ALL;
    static inline std::vector<ItemType> unlocked;
    static inline WeaponWorkshop workshop;
    static inline const std::vector<ItemType> excludeFromDrop = {ItemType::w_heavy01};
    static inline Item lastUpgradeReward;
    // Saved weapons whose model the catalogue lacks, kept as read and written back unchanged at their
    // place in the list: a table that failed to load must not cost the player the weapons it could
    // not describe, nor change which copy of a model comes first.
    struct HeldWeapon {
        size_t position; // in the saved list
        JSONNode saved;
    };
    static inline std::vector<HeldWeapon> heldSaved;

    // Loads the catalogue from "Configs/weapons" and "Configs/weaponLevels"; empties both lists.
    static void Init();
    // The same with a catalogue given directly.
    static void Init(std::vector<std::shared_ptr<WeaponProto>> catalogue);

    static int count() { return static_cast<int>(ALL.size()); }
    static int unlockedCount();

    // Adding.
    static std::shared_ptr<Weapon> AddWeapon(ItemType shardType);
    static std::shared_ptr<Weapon> AddWeapon(ItemType shardType, int forceStars);
    static std::shared_ptr<Weapon> AddRandomWeapon();
    static std::shared_ptr<Weapon> AddWeapon(WeaponTag rarity);
    static std::shared_ptr<Weapon> AddFiveStarWeapon();
    static void UpdateUnlockedList(ItemType type);

    static void RemoveWeapon(const std::shared_ptr<Weapon>& weapon);

    // Lookups.
    static std::shared_ptr<Weapon> GetWeapon(ItemType shardType);
    static std::shared_ptr<WeaponProto> GetWeaponProto(ItemType shardType);
    // The owned weapon's rarity, else the catalogue row's, else RarityNotAssigned.
    static WeaponTag GetRarity(ItemType shardType);
    static WeaponTag GetWeaponHexSlotType(ItemType shardType);
    static std::vector<std::shared_ptr<Weapon>> GetWeapons(WeaponTag tag, std::span<const WeaponTag> tags);
    static std::vector<std::shared_ptr<Weapon>> GetWeapons(std::span<const WeaponTag> tags);
    static std::shared_ptr<Weapon>
    GetBestWeapon(WeaponTag tag, std::span<const std::shared_ptr<Weapon>> excludedWeapons = {},
                  std::span<const WeaponTag> additionalTags = {});
    static bool IsUnlocked(ItemType type);
    static bool IsExcluded(ItemType weaponType);
    static bool UpgradeAvailable();
    // sqrt(performed / overall) x 100 over the owned weapons; 0 without weapons.
    static float GetUpgradesProgress();
    static bool IsCraftAvailable(const Weapon& weapon);
    static std::vector<std::shared_ptr<Weapon>> CraftableWeapons();

    // Save section "weapons" and weapon references {"type","stars","level"}.
    static JSONNode GetWeaponsJSON();
    static void LoadWeaponsFromJSON(const JSONNode& node);
    static JSONNode GetWeaponJSONUID(const Weapon& weapon);
    static std::shared_ptr<Weapon> GetWeaponByUID(const JSONNode& node);
    // True when a saved weapon of the model is held aside for want of its catalogue row.
    static bool IsHeldSaved(ItemType type);

    // Redraws of the damage type before a random grant falls back to any eligible row.
    static constexpr int kMaxRedraws = 64;

private:
    // `damage` is the first draw of the damage type.
    static std::shared_ptr<Weapon> AddRandomOfRarity(WeaponTag rarity, WeaponTag damage);
    static std::shared_ptr<Weapon> AddFromRows(const std::vector<std::shared_ptr<WeaponProto>>& rows);
};

} // namespace Grimward
