/*
 * Keeps one weapon's upgrade state, fitted mods and resulting stats. The figures are built in a
 * fixed order: the level scales the initial damage, part stats are added, the stars scale the
 * damage again, and the mods' bonuses go on top. The result is cached in stats, so code that
 * changes level, stars, parts or mods has to assign GetStats() to it afterwards. The preview
 * methods run the same path with one input changed and leave the weapon as it is. Upgrades go
 * through counters, and a refusal there ends the call before stats or the save are touched.
 */
#include "game/arsenal/Weapon.h"
#include "game/arsenal/ModInventory.h"
#include "game/arsenal/ModUtils.h"
#include "game/arsenal/WeaponManager.h"
#include "game/foundation/AnalyticsManager.h"
#include "game/foundation/EventManager.h"
#include "game/app/GameState.h"
#include "game/foundation/ParseUtils.h"
#include "game/foundation/Profile.h"

#include <algorithm>
#include <cmath>

namespace Grimward {

namespace {

std::vector<Price> TierPrices() {
    return {Price(ItemType::credits, 2000), Price(ItemType::credits, 10000), Price(ItemType::credits, 40000)};
}

} // namespace

Weapon::Weapon(std::string name, WeaponTag weaponType, WeaponTag slotType, WeaponTag rarity,
               WeaponTag damageType, WeaponTag range, std::span<const WeaponTag> tags,
               std::string descriptionKey, ItemType shardsType, std::span<const ItemsCollection> starPrices,
               std::shared_ptr<const std::vector<Price>> levelPrices, int unlockStars,
               const ItemsCollection& unlockCost, std::vector<float> starsDamage,
               const WeaponStats& initialStats, PartList parts)
    : name(std::move(name)), weaponType(weaponType), slotType(slotType), rarity(rarity),
      damageType(damageType), range(range), tags(tags.begin(), tags.end()), shardsType(shardsType),
      stars(unlockStars, kStarsCap, starPrices), level(1, kLevelCap, std::move(levelPrices)),
      weaponPartsTier(0, kTierCap, TierPrices()), initialStats(initialStats), weaponParts(std::move(parts)),
      unlockStars(unlockStars), unlockCost(unlockCost), m_descriptionKey(std::move(descriptionKey)) {
    // One mod per shape and six shapes, so the list stays within this.
    mods.reserve(6);
    this->starsDamage.values = std::move(starsDamage);
    // Points into this very object, so the weapon must not be copied or moved to another address.
    this->starsDamage.levelCounter = &stars;
    debug_force_unlock();
    // Sets the starting stars by rarity in place of unlockStars; other rarities keep the counter
    // as it was built.
    switch (rarity) {
    case WeaponTag::Common:
        stars.ForceSetLevel(1);
        m_maxStars = 1;
        break;
    case WeaponTag::Rare:
        stars.ForceSetLevel(2);
        m_maxStars = 7;
        break;
    case WeaponTag::Epic:
        stars.ForceSetLevel(4);
        m_maxStars = 10;
        break;
    default:
        break;
    }
    stats = GetStats();
}

void Weapon::RequestSave() const {
    GameState::SaveProfile();
}

bool Weapon::Upgrade() {
    if (!level.Upgrade()) return false;
    // Refreshed before the events go out, so that a listener finds the new figures.
    stats = GetStats();
    EventManager::TriggerEvent(ZVEvent::WeaponUpgraded);
    // Needs the weapon to be owned by a shared_ptr; otherwise shared_from_this throws.
    auto self = shared_from_this();
    EventManager::TriggerEventWeaponUpgraded(self);
    if (GameState::Analytics) GameState::Analytics->TrackUpgradeWeaponLevel(*this);
    RequestSave();
    return true;
}

bool Weapon::UpgradePart(WeaponPartUpgradeable& part) {
    if (!part.Upgrade()) return false;
    stats = GetStats();
    RequestSave();
    return true;
}

bool Weapon::UpgradeTier() {
    // No refresh of stats here: the stat formulas in this class do not read the tier.
    if (!weaponPartsTier.Upgrade()) return false;
    RequestSave();
    return true;
}

// Raises the stars; the rarity tag stays as it is.
bool Weapon::UpgradeRarity() {
    if (!stars.Upgrade()) return false;
    stats = GetStats();
    RequestSave();
    return true;
}

void Weapon::debug_force_upgrade_stars() {
    if (stars.level() >= kStarsCap) return;
    stars.ForceSetLevel(stars.level() + 1);
    stats = GetStats();
}

void Weapon::debug_force_set_stars(int value) {
    stars.ForceSetLevel(value);
    stats = GetStats();
}

void Weapon::debug_force_unlock() {
    m_unlocked = true;
}

bool Weapon::Unlock() {
    if (!unlockAvailable()) return false;
    if (!unlockCost.Charge()) return false;
    m_unlocked = true;
    RequestSave();
    return true;
}

bool Weapon::HasTag(WeaponTag tag) const {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

bool Weapon::HasTags(std::span<const WeaponTag> args) const {
    return std::all_of(args.begin(), args.end(), [this](WeaponTag t) { return HasTag(t); });
}

// A null list means no restriction and gives true, whereas an empty list gives false.
bool Weapon::HasOneOf(const std::vector<WeaponTag>* tagsList) const {
    if (!tagsList) return true;
    return std::any_of(tagsList->begin(), tagsList->end(), [this](WeaponTag t) { return HasTag(t); });
}

bool Weapon::EquipMod(const std::shared_ptr<Mod>& mod) {
    ModInventory& inventory = *GameState::profile->modInventory;
    // Fitting a mod that is already fitted would leave it both fitted and in the inventory.
    if (std::find(mods.begin(), mods.end(), mod) != mods.end()) return true;
    auto fitted =
        std::find_if(mods.begin(), mods.end(), [&](const auto& m) { return m->shape == mod->shape; });
    std::shared_ptr<Mod> previous = fitted == mods.end() ? nullptr : *fitted;
    // Taken out first to free a place: with 500 of 500 places used, Add would otherwise refuse the
    // swapped-out mod and it would be lost.
    inventory.Remove(mod);
    if (previous) {
        mods.erase(std::find(mods.begin(), mods.end(), previous));
        inventory.Add(previous);
    }
    mods.push_back(mod);
    stats = GetStats();
    return true;
}

bool Weapon::RemoveMod(const std::shared_ptr<Mod>& mod) {
    ModInventory& inventory = *GameState::profile->modInventory;
    // Tested before anything is detached, since Add refuses when full and the mod would then be
    // held nowhere.
    if (inventory.full()) return false;
    auto fitted = std::find(mods.begin(), mods.end(), mod);
    if (fitted == mods.end()) return false;
    mods.erase(fitted);
    inventory.Add(mod);
    stats = GetStats();
    return true;
}

float Weapon::LevelFactor(int level) {
    // Counts the ten-percent jumps, which come at levels 11, 21, 41 and every 20 after. Level 10
    // has none and level 11 one; level 21 has two, for a factor of about 1.232 * 1.21 = 1.49.
    const int k = (level - 1) / 20 + (level > 10 ? 1 : 0);
    return std::pow(1.01f, static_cast<float>(level)) * std::pow(1.1f, static_cast<float>(k));
}

// The level factor and the star multiplier scale the damage figures only.
static WeaponStats ScaleDamage(WeaponStats s, float factor) {
    s.impact *= factor;
    s.puncture *= factor;
    s.slash *= factor;
    s.melee *= factor;
    return s;
}

WeaponStats Weapon::ApplyLevel(WeaponStats s, int level) {
    return ScaleDamage(s, LevelFactor(level));
}

// Star levels outside the table take its nearest end instead of reading past it.
float Weapon::StarsMultiplayer(int starsLevel) {
    const int index = std::clamp(starsLevel, 0, static_cast<int>(kStarsMultiplyer.size()) - 1);
    return kStarsMultiplyer[static_cast<size_t>(index)];
}

WeaponStats Weapon::ApplyStars(WeaponStats s, int starsLevel) {
    return ScaleDamage(s, StarsMultiplayer(starsLevel));
}

// Order matters: part stats join after the level factor and before the star multiplier, so their
// damage grows with stars but not with the weapon's level. Impact 100 at level 1 becomes 101, a
// part adding 9 makes 110, and the multiplier then applies to 110.
WeaponStats Weapon::BaseStatsAt(int atLevel, int atStars, const WeaponPartUpgradeable* raisedPart) const {
    WeaponStats s = ApplyLevel(initialStats, atLevel);
    // A raised part is added after the others, as the preview of that part's next level.
    for (const auto& part : weaponParts)
        if (part.get() != raisedPart) s = s + part->GetStats();
    if (raisedPart) s = s + raisedPart->GetStatsNextLevel();
    return ApplyStars(s, atStars);
}

WeaponStats Weapon::GetBaseStats() const {
    return BaseStatsAt(level.level(), stars.level(), nullptr);
}

WeaponStats Weapon::GetStats() const {
    return ModUtils::ApplyModStats(GetBaseStats(), mods);
}

WeaponStats Weapon::GetNextLevelStats() const {
    const int next = level.levelCapReached() ? level.level() : level.level() + 1;
    return ModUtils::ApplyModStats(BaseStatsAt(next, stars.level(), nullptr), mods);
}

WeaponStats Weapon::GetNextLevelStats(const WeaponPartUpgradeable& part) const {
    return ModUtils::ApplyModStats(BaseStatsAt(level.level(), stars.level(), &part), mods);
}

WeaponStats Weapon::GetNextRarityStats() const {
    const int next = stars.levelCapReached() ? stars.level() : stars.level() + 1;
    return ModUtils::ApplyModStats(BaseStatsAt(level.level(), next, nullptr), mods);
}

// Previews a fit without touching mods: the new mod takes the place of the fitted one of its
// shape, or is appended when that shape is free.
WeaponStats Weapon::GetStatsWithMod(const std::shared_ptr<Mod>& mod) const {
    ModList withMod;
    bool replaced = false;
    for (const auto& fitted : mods) {
        if (!replaced && fitted->shape == mod->shape) {
            withMod.push_back(mod);
            replaced = true;
        } else {
            withMod.push_back(fitted);
        }
    }
    if (!replaced) withMod.push_back(mod);
    return ModUtils::ApplyModStats(GetBaseStats(), withMod);
}

WeaponStats Weapon::GetModStats() const {
    return ModUtils::GetModStats(GetBaseStats(), mods);
}

// What dismantling gives back: fixed scrap and metal plus what the level and part counters report.
// Stars and tier add nothing.
ItemsCollection Weapon::GetConsumedResources() const {
    ItemsCollection paid;
    paid.Add(ItemType::weaponScrap, kDismantleScrap);
    paid.Add(ItemType::metal, kDismantleMetal);
    paid.Add(level.GetConsumedResources());
    for (const auto& part : weaponParts) paid.Add(part->levelCounter.GetConsumedResources());
    return paid;
}

void Weapon::Dismantle() {
    GameState::profile->inventory->Add(GetConsumedResources());
    // Refund and removal both come before the save is requested, so that it covers them together.
    WeaponManager::RemoveWeapon(shared_from_this());
    RequestSave();
}

int Weapon::MaxLevel(int stars) {
    static constexpr int kMaxLevel[] = {100, 100, 100, 100, 120, 140, 160, 180, 200, 240};
    // One to four stars allow level 100, five allow 120 and ten allow 240.
    if (stars >= 1 && stars <= 10) return kMaxLevel[stars - 1];
    return kLevelCap;
}

int Weapon::shardsNeeded() const {
    // Minus one marks that no further star exists, and is returned even for a locked weapon.
    if (stars.levelCapReached()) return -1;
    return m_unlocked ? stars.upgradeCost().AmountOf(shardsType) : unlockCost.AmountOf(shardsType);
}

int Weapon::handlingSpeed() const {
    // Tested before the primary slot, so a shotgun carried there gives 0, not 1.
    if (slotType == WeaponTag::Sidearm || weaponType == WeaponTag::Shotgun) return 0;
    if (slotType == WeaponTag::Primary) return 1;
    return 2;
}

bool Weapon::tierEndReached() const {
    // Tier 0 ends at part level 5, tier 2 at 15. Each part must stand exactly there; a weapon
    // without parts passes.
    const int end = 5 * weaponPartsTier.level() + 5;
    return std::all_of(weaponParts.begin(), weaponParts.end(),
                       [end](const auto& p) { return p->level() == end; });
}

std::shared_ptr<WeaponPartUpgradeable> Weapon::availableUpgrade() const {
    for (const auto& part : weaponParts)
        if (part->upgradeAvailable()) return part;
    return nullptr;
}

bool Weapon::anyUpgradeAvailable() const {
    return level.upgradeAvailable() || tierUpgradeAvailable() || partUpgradeAvailable();
}

bool Weapon::unlockAvailable() const {
    return locked() && unlockCost.chargeAvailable();
}

int Weapon::performedUpgradesRating() const {
    // The first part's level stands for all parts: 3 stars and four parts, the first at level 5,
    // rate 30 + 20 = 50.
    const int firstPartLevel = weaponParts.empty() ? 0 : weaponParts.front()->level();
    return stars.level() * 10 + static_cast<int>(weaponParts.size()) * firstPartLevel;
}

int Weapon::overallUpgradesRating() const {
    const int firstPartCap = weaponParts.empty() ? 0 : weaponParts.front()->maxLevel();
    return kStarsCap * 10 + static_cast<int>(weaponParts.size()) * firstPartCap;
}

// Fitted mods and the unlock state are not written; loading unlocks the weapon instead.
JSONNode Weapon::GetObjectJSON() const {
    JSONNode node = JSONNode::Object();
    node["shardsType"] = std::string(EnumName(shardsType));
    node["level"] = level.level();
    node["stars"] = stars.level();
    node["tier"] = weaponPartsTier.level();
    JSONNode parts = JSONNode::Array();
    for (const auto& part : weaponParts) parts.Add(part->GetObjectJSON());
    node["weaponParts"] = parts;
    return node;
}

void Weapon::LoadObjectFromJSON(const JSONNode& node) {
    debug_force_unlock();
    // Clamped to the tables: a level or star count outside them has no prices or figures.
    level.ForceSetLevel(std::clamp(node["level"].AsInt(), 1, kLevelCap));
    stars.ForceSetLevel(std::clamp(node["stars"].AsInt(), 1, kStarsCap));
    const JSONNode& tier = node["tier"];
    // A node without a tier leaves the present one.
    if (!tier.IsNull()) weaponPartsTier.ForceSetLevel(std::clamp(tier.AsInt(), 0, kTierCap));
    const JSONNode& parts = node["weaponParts"];
    for (int i = 0; i < parts.Count(); ++i) {
        const JSONNode& element = parts[i];
        const std::string partID = element["partID"].Value();
        // Parts are matched by ID, not by position; an ID this weapon lacks is skipped.
        for (const auto& part : weaponParts) {
            if (part->name == partID) {
                part->LoadObjectFromJSON(element);
                break;
            }
        }
    }
    stats = GetStats();
}

} // namespace Grimward
