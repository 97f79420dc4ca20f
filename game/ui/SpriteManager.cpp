/*
 * Maps game values to resource paths and loads the sprites found there. The path functions are
 * pure string rules, so a path can be had without loading anything, and the getters pass their
 * result to Load. Several paths contain an enumerator's own name, which ties the enum's spelling
 * to the asset names. Numbers go into paths without a range check.
 */
#include "game/ui/SpriteManager.h"
#include "game/arsenal/LootboxManager.h"
#include "game/arsenal/Weapon.h"
#include "game/combat/battle/Perk.h"
#include "game/app/GameState.h"

#include "engine/assets/Resources.h"
#include "engine/render/Sprite.h"

namespace Grimward {

std::shared_ptr<engine::Sprite> SpriteManager::Load(const std::string& path) {
    return Resources::Load<engine::Sprite>(path);
}

// The prefix of the enumerator's name picks the folder: every g_ item shares one icon, a w_ item
// has its own thumbnail with the prefix kept in the file name, and the rest are looked up by full
// name.
std::string SpriteManager::ItemIconPath(ItemType type) {
    const std::string name(EnumName(type));
    if (name.starts_with("g_")) return "ItemIcons/Al";
    if (name.starts_with("w_")) return "WeaponThumbs/" + name;
    return "ItemIcons/" + name;
}

std::shared_ptr<engine::Sprite> SpriteManager::GetSprite(ItemType type) {
    const std::string path = ItemIconPath(type);
    auto sprite = Load(path);
    if (!sprite && path.starts_with("WeaponThumbs/")) sprite = Load(kNoThumb);
    return sprite;
}

// A weapon is drawn with the icon of its shards' item type, so both share one picture and the same
// fallback. A null weapon gives a null sprite.
std::shared_ptr<engine::Sprite> SpriteManager::GetSprite(const Weapon* weapon) {
    return weapon ? GetSprite(weapon->shardsType) : nullptr;
}

// The enumerator's name is the file name, so renaming a tag also changes which asset is looked up.
std::string SpriteManager::DamageTypePath(WeaponTag damageType) {
    return "UI/DamageType/" + std::string(EnumName(damageType));
}
std::shared_ptr<engine::Sprite> SpriteManager::GetSprite(WeaponTag damageType) {
    return Load(DamageTypePath(damageType));
}

// Any tag other than the two tested here, even one that is not a range, ends at the icon for all
// ranges.
std::string SpriteManager::RangePath(WeaponTag range) {
    if (range == WeaponTag::Long_Range) return "UI/Ranges/WeaponRangeLong";
    if (range == WeaponTag::Short_Range) return "UI/Ranges/WeaponRangeClose";
    return "UI/Ranges/WeaponRangeAll";
}
std::shared_ptr<engine::Sprite> SpriteManager::GetRangeSprite(WeaponTag range) {
    return Load(RangePath(range));
}

// Two-way choice: whatever is not Melee gets the icon for all ranges.
std::string SpriteManager::EnemyRangePath(SpeciesAttackRange range) {
    return range == SpeciesAttackRange::Melee ? "UI/Ranges/EnemyRangeClose" : "UI/Ranges/EnemyRangeAll";
}
std::shared_ptr<engine::Sprite> SpriteManager::GetSprite(SpeciesAttackRange range) {
    return Load(EnemyRangePath(range));
}

std::string SpriteManager::DifficultyPath(Difficulty difficulty) {
    switch (difficulty) {
    case Difficulty::Easy:
        return "Map/d_easy";
    case Difficulty::Challenging:
        return "Map/d_challenging";
    case Difficulty::Hard:
        return "Map/d_hard";
    case Difficulty::Impossible:
        return "Map/d_impossible";
    }
    // Reached by a difficulty the switch does not name; the result is then a general item icon,
    // not an empty path.
    return kDefaultIcon;
}
std::shared_ptr<engine::Sprite> SpriteManager::GetDifficultySprite(Difficulty difficulty) {
    return Load(DifficultyPath(difficulty));
}

std::string SpriteManager::ModShapePath(ModShape shape) {
    return "UI/Mods/mod_shape_" + std::string(EnumName(shape));
}
std::shared_ptr<engine::Sprite> SpriteManager::GetModSprite(ModShape shape) {
    return Load(ModShapePath(shape));
}

// The count becomes part of the file name, so 3 gives UI/Mods/star_3.
std::string SpriteManager::ModStarsPath(int count) {
    return "UI/Mods/star_" + std::to_string(count);
}
std::shared_ptr<engine::Sprite> SpriteManager::GetModStars(int count) {
    return Load(ModStarsPath(count));
}

std::shared_ptr<engine::Sprite> SpriteManager::GetSprite(const Perk& perk) {
    return Load("UI/PerkIcons/" + perk.imagePath);
}

std::shared_ptr<engine::Sprite> SpriteManager::GetLootboxSprite(const std::string& resourceName) {
    return Load("UI/Lootboxes/" + resourceName);
}

// Goes from type to lootbox to its resourceName. A missing manager or an unknown lootbox gives
// null before any load is tried.
std::shared_ptr<engine::Sprite> SpriteManager::GetLootboxSprite(LootboxType type) {
    if (!GameState::LootboxManager) return nullptr;
    auto lootbox = GameState::LootboxManager->GetLootbox(type);
    return lootbox ? GetLootboxSprite(lootbox->resourceName) : nullptr;
}

std::shared_ptr<engine::Sprite> SpriteManager::GetStoreCover(const std::string& name) {
    return Load("StoreCovers/" + name);
}

std::string SpriteManager::StarsRankPath(int stars) {
    return "WeaponRank/rank" + std::to_string(stars);
}
std::shared_ptr<engine::Sprite> SpriteManager::GetStarsRank(int stars) {
    return Load(StarsRankPath(stars));
}

// Shares its folder with StarsRankPath and differs only in the file prefix: 2 gives rankTier2 here
// and rank2 there.
std::string SpriteManager::TierRankPath(int tier) {
    return "WeaponRank/rankTier" + std::to_string(tier);
}
std::shared_ptr<engine::Sprite> SpriteManager::GetTierRank(int tier) {
    return Load(TierRankPath(tier));
}

std::string SpriteManager::RankPath(int rankNumber) {
    return "UI/Ranks/US_Army_" + std::to_string(rankNumber);
}
std::shared_ptr<engine::Sprite> SpriteManager::GetRankSprite(int rankNumber) {
    return Load(RankPath(rankNumber));
}

} // namespace Grimward
