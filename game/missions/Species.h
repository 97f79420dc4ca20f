#pragma once
#include "game/Prelude.h"

#include "game/arsenal/WeaponTag.h"
#include "game/foundation/EnumNames.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

namespace Grimward {

class Enemy;
class CodexEntry;

enum class SpeciesType { Dog = 0, Zombie = 1, Fire_Imp = 2, Minigunner = 3, Rhino = 4 };

enum class SpeciesAttackRange { Melee = 0, Medium = 1, Long = 2 };

// Battle room kinds a room leader may ask for; Generic takes any room.
enum class RoomType { Generic = 0, Small = 1, Long = 2, Arena = 3 };

template <> struct EnumNames<SpeciesType> {
    static constexpr EnumMember<SpeciesType> members[] = {
        {SpeciesType::Dog, "Dog"},           {SpeciesType::Zombie, "Zombie"},
        {SpeciesType::Fire_Imp, "Fire_Imp"}, {SpeciesType::Minigunner, "Minigunner"},
        {SpeciesType::Rhino, "Rhino"},
    };
};
inline std::string ToString(SpeciesType value) {
    return std::string(EnumName(value));
}

template <> struct EnumNames<SpeciesAttackRange> {
    static constexpr EnumMember<SpeciesAttackRange> members[] = {
        {SpeciesAttackRange::Melee, "Melee"},
        {SpeciesAttackRange::Medium, "Medium"},
        {SpeciesAttackRange::Long, "Long"},
    };
};
inline std::string ToString(SpeciesAttackRange value) {
    return std::string(EnumName(value));
}

template <> struct EnumNames<RoomType> {
    static constexpr EnumMember<RoomType> members[] = {
        {RoomType::Generic, "Generic"},
        {RoomType::Small, "Small"},
        {RoomType::Long, "Long"},
        {RoomType::Arena, "Arena"},
    };
};
inline std::string ToString(RoomType value) {
    return std::string(EnumName(value));
}

class SpeciesSpawnRules {
public:
    SpeciesSpawnRules(int count, RoomType roomType) : count(count), roomType(roomType) {}

    int count;         // enemies per room before the level's species count scale
    RoomType roomType; // room template kind a room led by this species needs
};

// One enemy kind; the five instances are shared by every level and never copied.
class Species {
public:
    Species(SpeciesType type, std::string prefabName, std::string name, SpeciesAttackRange range,
            std::string origin, std::string speed, std::string damage, WeaponTag vulnerability,
            int levelUnlocked, SpeciesSpawnRules rules);

    SpeciesType type;
    std::string prefabName;
    std::string iconPath;
    std::string name;
    SpeciesSpawnRules spawnRules;
    SpeciesAttackRange range;
    std::string origin;
    std::string speed;
    std::string damage;
    WeaponTag vulnerability;
    int levelUnlocked;                     // available once the level played next (progress + 1) reaches it
    std::vector<WeaponTag> counterWeapons; // best first; empty until SpeciesDB sets it

    void SetCounterWeapons(std::vector<WeaponTag> weapons) { counterWeapons = std::move(weapons); }

    std::string codexDescription() const;
    // The icon at iconPath; none when the game ships no such sprite.
    std::shared_ptr<engine::Sprite> GetIcon() const;
    // A new copy of the species' codex model from the battle template catalogue, or none; defined
    // beside that catalogue (game/combat/battle/SpeciesCodex.cpp).
    CodexEntry* InstantiateCodexPrefab() const;
};

using SpeciesRoom = std::vector<std::shared_ptr<Species>>;
using RoomSpeciesList = std::vector<SpeciesRoom>;

} // namespace Grimward
