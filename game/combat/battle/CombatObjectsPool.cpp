/*
 * Loads the battle's templates into one list per folder and builds copies of them on request. Fill
 * has to run before the list-based getters can find anything. A lookup by name for a room, map,
 * enemy, codex entry or drop goes through Pick to choose a template and then through Copy, which
 * instantiates it and returns the wanted component. Weapon lookups are strict instead: a miss
 * gives null, never a random weapon. Room types are read from short-lived copies and kept in
 * m_roomTypes until the next Fill.
 */
#include "game/combat/battle/CombatObjectsPool.h"

#include "game/arsenal/Weapon.h"
#include "game/combat/battle/CodexEntry.h"
#include "game/combat/battle/Drop.h"
#include "game/combat/battle/DropInfo.h"
#include "game/combat/enemies/Enemy.h"
#include "game/combat/battle/GrimwardRoom.h"
#include "game/combat/battle/Map.h"
#include "game/combat/weapons/RangedWeapon.h"

#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"

namespace Grimward {

void CombatObjectsPool::Awake() {
    ME = this;
}

void CombatObjectsPool::OnDestroy() {
    // Another pool may have taken ME since; only the current holder clears it, so destroying an
    // older pool leaves the newer one reachable.
    if (ME == this) ME = nullptr;
}

void CombatObjectsPool::Fill() {
    startRooms = Resources::LoadAllPrefabs(kStartRoomsFolder);
    endRooms = Resources::LoadAllPrefabs(kEndRoomsFolder);
    rooms = Resources::LoadAllPrefabs(kRoomsFolder);
    specialRooms = Resources::LoadAllPrefabs(kSpecialRoomsFolder);
    arenaRooms = Resources::LoadAllPrefabs(kArenaRoomsFolder);
    customLevels = Resources::LoadAllPrefabs(kCustomMapsFolder);
    enemies = Resources::LoadAllPrefabs(kEnemiesFolder);
    codex = Resources::LoadAllPrefabs(kCodexFolder);
    drop = Resources::LoadAllPrefabs(kDropsFolder);
    weapons = Resources::LoadAllPrefabs(kWeaponsFolder);
    perkTrigger = Resources::LoadPrefab(kPerkTriggerPath);
    const std::string drops = std::string(kDropsFolder) + "/";
    healthPowerup = Resources::LoadPrefab(drops + "HealthPowerup");
    ammoPowerup = Resources::LoadPrefab(drops + "AmmoPowerup");
    creditsPowerup = Resources::LoadPrefab(drops + "CreditsPowerup");
    energyPowerup = Resources::LoadPrefab(drops + "EnergyPowerup");
    omen = Resources::LoadPrefab(drops + "Omen");
    // The cached types belong to the templates of the previous load, so a refill starts the cache
    // afresh.
    m_roomTypes.clear();
}

// Scans in list order and skips null entries. An empty name is the way to ask for any template: it
// goes to the random choice without a log, while an unknown name gets there after an error. An
// empty list gives null.
std::shared_ptr<Prefab> CombatObjectsPool::Pick(const Templates& templates, const std::string& name) {
    if (!name.empty()) {
        for (const auto& prefab : templates)
            if (prefab && prefab->name() == name) return prefab;
        Debug::LogError("cant find object: " + name + " returning random object from array.");
    }
    if (templates.empty()) return nullptr;
    return templates[static_cast<size_t>(Random::Range(0, static_cast<int>(templates.size())))];
}

template <class T> T* CombatObjectsPool::Copy(const std::shared_ptr<Prefab>& prefab) {
    if (!prefab) return nullptr;
    GameObject* copy = Instantiate(prefab);
    if (!copy) return nullptr;
    // A GameObject is the copy itself and not one of its components, so this case has to bypass
    // GetComponent.
    if constexpr (std::is_same_v<T, GameObject>)
        return copy;
    else
        return copy->GetComponent<T>();
}

GrimwardRoom* CombatObjectsPool::GetRoom(const std::string& name) {
    return Copy<GrimwardRoom>(Pick(rooms, name));
}

// Only the first request for a template pays for building it; later ones find the pointer in
// m_roomTypes. A template without a factory or without a GrimwardRoom counts as Generic, and that
// answer is cached too. The argument must not be null, since it is dereferenced.
RoomType CombatObjectsPool::RoomTypeOf(const std::shared_ptr<Prefab>& prefab) {
    for (const auto& [known, type] : m_roomTypes)
        if (known == prefab) return type;
    // A template is a factory: build it once, out of sight, to read the kind it declares.
    RoomType type = RoomType::Generic;
    if (GameObject* probe = prefab->factory() ? prefab->factory()() : nullptr) {
        if (auto* room = probe->GetComponent<GrimwardRoom>()) type = room->roomType;
        DestroyImmediate(probe);
    }
    m_roomTypes.emplace_back(prefab, type);
    return type;
}

// Draws only among the regular rooms of the wanted type: with five rooms of which two match, the
// choice is between those two. The first call may build every template once to learn its type.
GrimwardRoom* CombatObjectsPool::GetRoom(RoomType roomType) {
    Templates matching;
    for (const auto& prefab : rooms)
        if (prefab && RoomTypeOf(prefab) == roomType) matching.push_back(prefab);
    if (matching.empty()) {
        Debug::LogError("cant find room of type " + std::string(EnumName(roomType)));
        // The empty name makes Pick choose among all regular rooms without a second error, so the
        // caller gets a room of another type instead of nothing.
        return GetRoom(std::string());
    }
    return Copy<GrimwardRoom>(
        matching[static_cast<size_t>(Random::Range(0, static_cast<int>(matching.size())))]);
}

GrimwardRoom* CombatObjectsPool::GetStartRoom(const std::string& name) {
    return Copy<GrimwardRoom>(Pick(startRooms, name));
}
GrimwardRoom* CombatObjectsPool::GetEndRoom(const std::string& name) {
    return Copy<GrimwardRoom>(Pick(endRooms, name));
}
GrimwardRoom* CombatObjectsPool::GetSpecialRoom(const std::string& name) {
    return Copy<GrimwardRoom>(Pick(specialRooms, name));
}
GrimwardRoom* CombatObjectsPool::GetArenaRoom(const std::string& name) {
    return Copy<GrimwardRoom>(Pick(arenaRooms, name));
}
Map* CombatObjectsPool::GetCustomMap(const std::string& name) {
    return Copy<Map>(Pick(customLevels, name));
}
Enemy* CombatObjectsPool::GetEnemy(const std::string& name) {
    return Copy<Enemy>(Pick(enemies, name));
}
CodexEntry* CombatObjectsPool::GetCodexEntry(const std::string& name) {
    return Copy<CodexEntry>(Pick(codex, name));
}
Drop* CombatObjectsPool::GetDrop(const std::string& name) {
    return Copy<Drop>(Pick(drop, name));
}

std::shared_ptr<Prefab> CombatObjectsPool::GetEnemyPrefab(const std::string& name) const {
    for (const auto& prefab : enemies)
        if (prefab && prefab->name() == name) return prefab;
    return nullptr;
}

GameObject* CombatObjectsPool::GetPerkTrigger() {
    return Copy<GameObject>(perkTrigger);
}

// Loads by path on every call and does not look in the weapons list. The copy comes back without
// Init, which is left to the caller.
RangedWeapon* CombatObjectsPool::GetWeapon(ItemType weaponType) {
    auto prefab = Resources::LoadPrefab("Weapon/" + ToString(weaponType));
    if (!prefab) {
        Debug::LogError("cant find weapon prefab: " + ToString(weaponType));
        return nullptr;
    }
    return Copy<RangedWeapon>(prefab);
}

// Chooses the template by the weapon's shardsType; its tags play no part here, unlike in the
// overload that takes a list.
RangedWeapon* CombatObjectsPool::GetWeapons(const std::shared_ptr<Weapon>& weapon) {
    if (!weapon) return nullptr;
    RangedWeapon* copy = GetWeapon(weapon->shardsType);
    if (!copy) {
        Debug::LogError("Cant Instantiate weapon");
        return nullptr;
    }
    copy->Init(weapon);
    return copy;
}

RangedWeapon* CombatObjectsPool::GetWeapon(const std::string& slotType) {
    for (const auto& prefab : weapons)
        if (prefab && prefab->name() == slotType) return Copy<RangedWeapon>(prefab);
    Debug::LogError("cant find weapon prefab: " + slotType);
    return nullptr;
}

std::array<RangedWeapon*, 4> CombatObjectsPool::GetDefaultWeapons() {
    std::array<RangedWeapon*, 4> result{};
    const char* names[] = {"Sidearm", "Primary", "Special"};
    for (int i = 0; i < 3; ++i) {
        result[i] = GetWeapon(std::string(names[i]));
        if (result[i]) result[i]->Init(1.0f);
    }
    return result;
}

// Positions are kept: if list[1] is null or has no tags, result[1] stays null and list[2] still
// lands in result[2]. Entries after the third are ignored.
std::array<RangedWeapon*, 4> CombatObjectsPool::GetWeapons(const std::vector<std::shared_ptr<Weapon>>& list) {
    std::array<RangedWeapon*, 4> result{};
    for (size_t i = 0; i < 3 && i < list.size(); ++i) {
        const auto& weapon = list[i];
        if (!weapon || weapon->tags.empty()) continue;
        // A Shotgun tag anywhere in the list of tags wins; otherwise the first tag alone names the
        // template, so the order of tags matters.
        const std::string name =
            weapon->HasTag(WeaponTag::Shotgun) ? std::string("Short_Range") : ToString(weapon->tags.front());
        result[i] = GetWeapon(name);
        if (result[i]) result[i]->Init(weapon);
    }
    return result;
}

void CombatObjectsPool::SpawnDrop(const DropInfo& info, const Vector3& position) {
    std::shared_ptr<Prefab> prefab;
    switch (info.type) {
    case DropType::Health:
        prefab = healthPowerup;
        break;
    case DropType::Ammo:
        prefab = ammoPowerup;
        break;
    case DropType::Credits:
        prefab = creditsPowerup;
        break;
    // Other drop types have no pickup to place here and leave the scene unchanged.
    default:
        return;
    }
    if (!prefab) return;
    // A small random height and a random turn about the vertical axis keep drops that fall at the
    // same spot from overlapping exactly.
    const Vector3 at = position + Vector3(0, Random::Range(-0.2f, 0.2f), 0);
    const Quaternion turn = Quaternion::Euler(0, static_cast<float>(Random::Range(0, 360)), 0);
    GameObject* copy = Instantiate(prefab, at, turn);
    if (!copy) return;
    if (auto* dropComponent = copy->GetComponent<Drop>()) dropComponent->Init(info);
}

} // namespace Grimward
