/*
 * Declares the record that carries arguments into a screen and can wait in the back stack as its
 * history entry. Most game objects in it are held by shared pointer, so a waiting entry keeps them
 * alive.
 */
#pragma once
#include "game/Prelude.h"
#include "game/arsenal/WeaponTag.h"
#include "game/foundation/ItemType.h"
#include "game/foundation/ItemsCollection.h"
#include "game/meta/StorePage.h"

#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Grimward {

// Forward declarations are enough for the members below; code that creates one of these objects
// needs the full type.
class ScreenBase;
class Level;
class Weapon;
class WeaponSet;
class WeaponPartUpgradeable;
class Lootbox;
class Package;
class Operative;
class LevelCollection;
class Gear;
class GearSlot;
// The fixed underlying type makes the enum complete here, so it can be stored by value.
enum class LevelCollectionId : int;

// The arguments of one opening of a screen, and one entry of the back stack: each screen's Show
// fills only the fields it reads; SaveState may write view state back before it is pushed.
class ScreenSettings {
public:
    virtual ~ScreenSettings() = default;

    Ref<ScreenBase> targetScreen;
    // PassOverScreensAbove sets this on entries already in the stack.
    bool doNotRestoreOnBack = false;
    std::string title;
    // The field has the same name as its type, so the type must be written with its namespace.
    Grimward::LevelCollectionId LevelCollectionId{};
    std::shared_ptr<LevelCollection> levelCollection;
    std::shared_ptr<Level> level;
    StorePage storePage = StorePage::Default;
    int storeId = 0;
    std::shared_ptr<Package> package;
    std::shared_ptr<Lootbox> lootbox;
    // An unset callback is empty and throws std::bad_function_call when called, so test it first.
    std::function<void(std::shared_ptr<Package>)> packageCallback;
    std::function<void(std::shared_ptr<Weapon>)> weaponCallback;
    std::function<void(std::vector<std::shared_ptr<Weapon>>)> weaponsCallback;
    std::function<void(std::shared_ptr<WeaponSet>)> weaponSetCallback;
    bool filter = false;
    WeaponTag weaponTag{};
    std::vector<WeaponTag> weaponTags;
    std::shared_ptr<Operative> operative;
    std::shared_ptr<Weapon> weapon;
    std::shared_ptr<WeaponPartUpgradeable> weaponPart;
    std::vector<std::shared_ptr<Weapon>> weaponArray;
    std::shared_ptr<WeaponSet> weaponSet;
    int slotId = 0;
    std::shared_ptr<GearSlot> gearSlot;
    std::shared_ptr<Gear> gear;
    ItemsCollection items;
    int requiredAmount = 0;
    int depth = 0;
    ItemType itemType = ItemType::none;
    float scrollRectNormalizedPosition = 0;
    bool bool1 = false;
    std::vector<std::string> stringArray;
    int int1 = 0;
    std::string string1;
};

} // namespace Grimward
