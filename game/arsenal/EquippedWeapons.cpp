/*
 * Keeps the five loadout entries in step with equipping, weapon removal and the saved profile. The
 * first three are addressed by tag, while SetLastEquiped and the JSON methods work on all five by
 * position. Saving writes model names, and loading turns them back into weapons through
 * WeaponManager, so the manager needs its weapons in place before LoadFromJSON. A name it reports
 * as held is remembered beside the empty entry, so the next save does not lose it.
 */
#include "game/arsenal/EquippedWeapons.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponManager.h"
#include "game/foundation/EventManager.h"
#include "game/app/GameState.h"
#include "game/foundation/ParseUtils.h"

namespace Grimward {

EquippedWeapons::EquippedWeapons() {
    // The subscription is bound to this object's address, so the destructor must remove it by the
    // token.
    m_removedToken = EventManager::onWeaponRemoved.Add(this, &EquippedWeapons::RemoveWeapon);
}

EquippedWeapons::~EquippedWeapons() {
    EventManager::onWeaponRemoved.Remove(m_removedToken);
}

// A weapon with several of these tags fills several entries. The profile is saved at once, except
// for null, which changes nothing.
void EquippedWeapons::EquipWeapon(const std::shared_ptr<Weapon>& weapon) {
    if (!weapon) return;
    if (weapon->HasTag(WeaponTag::Sidearm)) equippedWeapons[0] = weapon;
    if (weapon->HasTag(WeaponTag::Primary)) equippedWeapons[1] = weapon;
    if (weapon->HasTag(WeaponTag::Special)) equippedWeapons[2] = weapon;
    GameState::SaveProfile();
}

void EquippedWeapons::UnequipWeapon(WeaponTag tag) {
    switch (tag) {
    case WeaponTag::Sidearm:
        equippedWeapons[0] = nullptr;
        // The held name goes too; otherwise the next save would write the old weapon back into the
        // emptied entry.
        m_heldNames[0].clear();
        break;
    case WeaponTag::Primary:
        equippedWeapons[1] = nullptr;
        m_heldNames[1].clear();
        break;
    case WeaponTag::Special:
        equippedWeapons[2] = nullptr;
        m_heldNames[2].clear();
        break;
    default:
        break;
    }
}

std::shared_ptr<Weapon> EquippedWeapons::GetEquippedWeapon(int id) const {
    // Any id outside 0 to 4 throws std::out_of_range; a negative one becomes a huge index and
    // throws as well.
    return equippedWeapons.at(static_cast<size_t>(id));
}

std::shared_ptr<Weapon> EquippedWeapons::GetEquippedWeapon(WeaponTag tag) const {
    switch (tag) {
    case WeaponTag::Sidearm:
        return equippedWeapons[0];
    case WeaponTag::Primary:
        return equippedWeapons[1];
    case WeaponTag::Special:
        return equippedWeapons[2];
    default:
        return nullptr;
    }
}

bool EquippedWeapons::IsWeaponEquipped(const std::shared_ptr<Weapon>& weapon) const {
    if (!weapon) return false;
    for (const auto& entry : equippedWeapons)
        if (entry == weapon) return true;
    return false;
}

float EquippedWeapons::GetEquippedWeaponsPower() const {
    float power = 0;
    // Stops at the first three entries, so the last two of a hive deployment add no power.
    for (size_t i = 0; i < 3; ++i)
        if (equippedWeapons[i]) power += equippedWeapons[i]->stats.power();
    return power;
}

bool EquippedWeapons::IsEquippedWeaponsUpgradeAvailable() const {
    for (size_t i = 0; i < 3; ++i)
        if (equippedWeapons[i] && equippedWeapons[i]->anyUpgradeAvailable()) return true;
    return false;
}

bool EquippedWeapons::GetAvailableUpgrade(WeaponPartPair& availableUpgrade) const {
    const auto& primary = equippedWeapons[1];
    if (primary) {
        if (auto part = primary->availableUpgrade()) {
            availableUpgrade.weapon = primary;
            availableUpgrade.weaponPart = part;
            return true;
        }
    }
    // Both fields are cleared on failure, so the caller's pair never keeps an earlier result.
    availableUpgrade.weapon = nullptr;
    availableUpgrade.weaponPart = nullptr;
    return false;
}

// Fills by position, ignoring tags: two weapons leave entries 2 to 4 empty, and a sixth is
// dropped. The span must not view equippedWeapons itself, which is emptied first.
void EquippedWeapons::SetLastEquiped(std::span<const std::shared_ptr<Weapon>> weapons) {
    equippedWeapons.fill(nullptr);
    for (auto& name : m_heldNames) name.clear();
    for (size_t i = 0; i < weapons.size() && i < kEntries; ++i) equippedWeapons[i] = weapons[i];
}

// Taken by value, so the comparison still holds when the caller passes one of the entries being
// cleared.
void EquippedWeapons::RemoveWeapon(std::shared_ptr<Weapon> weapon) {
    // Every entry: a hive deployment may hold the same weapon twice.
    for (auto& entry : equippedWeapons)
        if (entry && entry == weapon) entry = nullptr;
}

// Always writes five elements, because loading matches them by index. A lone primary gives null,
// its model name, then three nulls.
JSONNode EquippedWeapons::GetObjectJSON() const {
    JSONNode array = JSONNode::Array();
    for (const auto& entry : equippedWeapons) {
        const size_t i = static_cast<size_t>(&entry - equippedWeapons.data());
        if (entry)
            array.Add(JSONNode(std::string(EnumName(entry->shardsType))));
        else if (!m_heldNames[i].empty())
            array.Add(JSONNode(m_heldNames[i]));
        else
            array.Add(JSONNode(nullptr));
    }
    return array;
}

void EquippedWeapons::LoadFromJSON(const JSONNode& node) {
    for (int i = 0; i < kEntries; ++i) {
        const JSONNode& element = node[i];
        m_heldNames[static_cast<size_t>(i)].clear();
        if (element.IsNull()) {
            equippedWeapons[static_cast<size_t>(i)] = nullptr;
            continue;
        }
        // A saved copy of a model comes back as the first copy of that model.
        const ItemType type = ParseUtils::ParseEnum<ItemType>(element.Value());
        equippedWeapons[static_cast<size_t>(i)] = WeaponManager::GetWeapon(type);
        // A name that is neither found nor held is forgotten, and the next save writes null for
        // it.
        if (!equippedWeapons[static_cast<size_t>(i)] && WeaponManager::IsHeldSaved(type))
            m_heldNames[static_cast<size_t>(i)] = element.Value();
    }
}

} // namespace Grimward
