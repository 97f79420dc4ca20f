#pragma once
#include "game/Prelude.h"
#include "game/arsenal/Lootbox.h"
#include "game/arsenal/Mod.h"
#include "game/arsenal/WeaponTag.h"
#include "game/foundation/ItemType.h"
#include "game/missions/Level.h"
#include "game/missions/Species.h"

#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace Grimward {

class Perk;
class Weapon;

// The one place that turns a game value into its icon path and loads the sprite; no cache of its
// own (the asset store keeps what it loaded). A path without an asset gives no sprite.
class SpriteManager {
public:
    static constexpr const char* kNoThumb = "WeaponThumbs/no_thumb";
    static constexpr const char* kDefaultIcon = "ItemIcons/default";

    static std::shared_ptr<engine::Sprite> GetSprite(ItemType type);
    static std::shared_ptr<engine::Sprite> GetSprite(const Weapon* weapon);
    static std::shared_ptr<engine::Sprite> GetSprite(WeaponTag damageType);
    static std::shared_ptr<engine::Sprite> GetRangeSprite(WeaponTag range);
    static std::shared_ptr<engine::Sprite> GetSprite(SpeciesAttackRange range);
    static std::shared_ptr<engine::Sprite> GetDifficultySprite(Difficulty difficulty);
    static std::shared_ptr<engine::Sprite> GetModSprite(ModShape shape);
    static std::shared_ptr<engine::Sprite> GetModStars(int count);
    static std::shared_ptr<engine::Sprite> GetSprite(const Perk& perk);
    static std::shared_ptr<engine::Sprite> GetLootboxSprite(const std::string& resourceName);
    static std::shared_ptr<engine::Sprite> GetLootboxSprite(LootboxType type);
    static std::shared_ptr<engine::Sprite> GetStoreCover(const std::string& name);
    static std::shared_ptr<engine::Sprite> GetStarsRank(int stars);
    static std::shared_ptr<engine::Sprite> GetTierRank(int tier);
    static std::shared_ptr<engine::Sprite> GetRankSprite(int rankNumber);

    // The path rules behind the loaders (the weapon thumbnail's fallback is the loader's).
    static std::string ItemIconPath(ItemType type);
    static std::string DamageTypePath(WeaponTag damageType);
    static std::string RangePath(WeaponTag range);
    static std::string EnemyRangePath(SpeciesAttackRange range);
    static std::string DifficultyPath(Difficulty difficulty);
    static std::string ModShapePath(ModShape shape);
    static std::string ModStarsPath(int count);
    static std::string StarsRankPath(int stars);
    static std::string TierRankPath(int tier);
    static std::string RankPath(int rankNumber);

    static std::shared_ptr<engine::Sprite> Load(const std::string& path);
};

} // namespace Grimward
