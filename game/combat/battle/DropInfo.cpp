/*
 * Turns drop and ammunition kinds into text: the free ToString functions give the enumerator
 * names, DropInfo::ToString the banner for a picked drop. Each switch lists its whole enum without
 * a default, and the return after it serves values outside the enum.
 */
#include "game/combat/battle/DropInfo.h"

#include <cmath>

namespace Grimward {

std::string ToString(DropType type) {
    switch (type) {
    case DropType::Health:
        return "Health";
    case DropType::Ammo:
        return "Ammo";
    case DropType::Credits:
        return "Credits";
    case DropType::Energy:
        return "Energy";
    case DropType::Omen:
        return "Omen";
    }
    return "Health";
}

std::string ToString(AmmoType type) {
    switch (type) {
    case AmmoType::ammo1:
        return "ammo1";
    case AmmoType::ammo2:
        return "ammo2";
    case AmmoType::ammo3:
        return "ammo3";
    case AmmoType::ammo4:
        return "ammo4";
    }
    return "ammo1";
}

namespace {

const char* AmmoBanner(AmmoType type) {
    switch (type) {
    case AmmoType::ammo1:
        return "PISTOL AMMO +";
    case AmmoType::ammo2:
        return "SHOTGUN AMMO +";
    case AmmoType::ammo3:
        return "RIFLE AMMO +";
    case AmmoType::ammo4:
        return "SNIPER AMMO +";
    }
    return "PISTOL AMMO +";
}

} // namespace

// The type decides which fields count: value for Health, ammoType and amount for Ammo. The credits
// banner leaves its amount out. An ammo2 drop of 12 reads "SHOTGUN AMMO +12".
std::string DropInfo::ToString() const {
    switch (type) {
    case DropType::Health:
        // In single precision, so 0.025 is exactly 2.5 and rounds to the even 2.
        return "HEALTH +" + std::to_string(static_cast<long>(std::nearbyint(value * 100.0f))) + "%";
    case DropType::Ammo:
        return AmmoBanner(ammoType) + std::to_string(amount);
    case DropType::Omen:
        return "---==[ OMEN ]==---";
    case DropType::Credits:
        return "CREDITS";
    case DropType::Energy:
        return "ENERGY";
    }
    // An unknown type gives an empty banner here, while the functions above fall back to a name.
    return {};
}

} // namespace Grimward
