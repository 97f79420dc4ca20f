/*
 * Holds the battle's templates by kind and declares the getters that turn a name, a type or a
 * weapon into a live object. The lists are filled by Fill from the folder constants and read again
 * at each lookup, so a change to a list shows in the next call. Callers reach the pool through ME,
 * which both Awake and Init set.
 */
#pragma once
#include "game/Prelude.h"

#include "game/foundation/ItemType.h"
#include "game/missions/Species.h"

#include "engine/assets/Prefab.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Grimward {

class CodexEntry;
class Drop;
struct DropInfo;
class Enemy;
class GrimwardRoom;
class Map;
class RangedWeapon;
class Weapon;

// The catalogue of battle templates. Every getter returns a fresh copy that the caller owns.
class CombatObjectsPool : public Behaviour {
public:
    // Null until a pool's Awake or Init and again once the current pool is destroyed, so test it
    // before use.
    static inline CombatObjectsPool* ME = nullptr;

    // Where Fill finds each catalogue among the registered templates.
    static constexpr const char* kStartRoomsFolder = "Combat/Rooms/Start";
    static constexpr const char* kEndRoomsFolder = "Combat/Rooms/End";
    static constexpr const char* kRoomsFolder = "Combat/Rooms/Regular";
    static constexpr const char* kSpecialRoomsFolder = "Combat/Rooms/Special";
    static constexpr const char* kArenaRoomsFolder = "Combat/Rooms/Arena";
    static constexpr const char* kCustomMapsFolder = "Combat/Maps";
    static constexpr const char* kEnemiesFolder = "Combat/Enemies";
    static constexpr const char* kCodexFolder = "Combat/Codex";
    static constexpr const char* kDropsFolder = "Combat/Drops";
    static constexpr const char* kWeaponsFolder = "Combat/Weapons";
    static constexpr const char* kPerkTriggerPath = "Combat/PerkTrigger";

    using Templates = std::vector<std::shared_ptr<Prefab>>;
    // Where two entries share a name, a lookup by name finds the first; the later one can come up
    // only in a random choice.
    Templates startRooms, endRooms, rooms, specialRooms, arenaRooms, customLevels, enemies, codex, drop,
        weapons;
    std::shared_ptr<Prefab> perkTrigger;
    std::shared_ptr<Prefab> healthPowerup, ammoPowerup, creditsPowerup, energyPowerup, omen;

    // Fills every catalogue from the registered templates (the scene's assignment).
    void Fill();
    // Makes this pool current without waiting for Awake; it loads nothing, so Fill is still
    // needed.
    void Init() { ME = this; }

    GrimwardRoom* GetRoom(const std::string& name);
    GrimwardRoom* GetRoom(RoomType roomType);
    GrimwardRoom* GetStartRoom(const std::string& name);
    GrimwardRoom* GetEndRoom(const std::string& name);
    GrimwardRoom* GetSpecialRoom(const std::string& name);
    GrimwardRoom* GetArenaRoom(const std::string& name);
    Grimward::Map* GetCustomMap(const std::string& name);
    Enemy* GetEnemy(const std::string& name);
    CodexEntry* GetCodexEntry(const std::string& name);
    Drop* GetDrop(const std::string& name);
    // Hands out the shared template itself, not a copy, and gives null for an unknown name.
    std::shared_ptr<Prefab> GetEnemyPrefab(const std::string& name) const;
    GameObject* GetPerkTrigger();

    RangedWeapon* GetWeapon(ItemType weaponType);
    RangedWeapon* GetWeapons(const std::shared_ptr<Weapon>& weapon);
    RangedWeapon* GetWeapon(const std::string& slotType);
    // Slots 0 to 2 hold Sidearm, Primary and Special; slot 3 stays null, as does a slot whose
    // template is not found.
    std::array<RangedWeapon*, 4> GetDefaultWeapons();
    std::array<RangedWeapon*, 4> GetWeapons(const std::vector<std::shared_ptr<Weapon>>& weapons);

    void SpawnDrop(const DropInfo& drop, const Vector3& position);

    // The named-lookup rule shared by every catalogue: first exact name, else (logged) a random one.
    static std::shared_ptr<Prefab> Pick(const Templates& templates, const std::string& name);
    // The room type a regular room template builds (read once per template).
    RoomType RoomTypeOf(const std::shared_ptr<Prefab>& prefab);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    template <class T> T* Copy(const std::shared_ptr<Prefab>& prefab);
    // Holding the shared_ptr keeps each template alive, so a cached pointer cannot match a new
    // template at a reused address.
    std::vector<std::pair<std::shared_ptr<Prefab>, RoomType>> m_roomTypes;
};

} // namespace Grimward
