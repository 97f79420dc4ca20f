/*
 * Holds the combat figures of the enemy templates in one constant table and serves them whole or
 * by template name. The array deduces its length from the rows, so a new enemy needs only a new
 * row. Designated initialisers have to follow the order in which the struct declares its fields,
 * and a field left out, such as the Legionnaire's stopping distance, falls back to the default;
 * the same goes for the nested weapon figures. Rows that turn melee off also set the melee range
 * to zero, a pairing to keep when adding one.
 */
#include "game/missions/EnemyTuning.h"

#include <array>
#include <stdexcept>
#include <string>

namespace Grimward {

namespace {

// A row names only the figures that differ from the struct's defaults.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
const std::array kTunings = {
    EnemyTuning{.templateName = "EnemyZombie",
                .baseHealth = 100,
                .dps = 7,
                .meleeRange = 1.6f,
                .realSpeed = 1.7f,
                .stoppingDistance = 1.1f,
                .weapon = {.damage = 10, .range = 1.9f, .fireRate = 1.0f}},
    EnemyTuning{.templateName = "DobermanZombie",
                .baseHealth = 60,
                .dps = 4,
                .meleeRange = 1.4f,
                .realSpeed = 4.6f,
                .stoppingDistance = 1.0f,
                .weapon = {.damage = 5, .range = 1.7f, .fireRate = 1.0f}},
    EnemyTuning{.templateName = "EnemyImpFire",
                .baseHealth = 80,
                .dps = 5,
                .melee = false,
                .meleeRange = 0,
                .realSpeed = 2.4f,
                .stoppingDistance = 1.2f,
                .weapon = {.damage = 6, .range = 2.1f, .fireRate = 1.0f},
                .weapon2 = {.damage = 12,
                            .stoppingPower = 1.0f,
                            .flameDamage = 6,
                            .range = 18.0f,
                            .fireRate = 2.5f,
                            .projectileSpeed = 11.0f,
                            .accuracy = 2.0f}},
    EnemyTuning{.templateName = "EnemySoldierMiniGunner",
                .baseHealth = 140,
                .dps = 6,
                .melee = false,
                .meleeRange = 0,
                .realSpeed = 1.4f,
                .stoppingDistance = 2.0f,
                .drops = 2,
                .weapon = {.damage = 1.5f,
                           .stoppingPower = 0.5f,
                           .range = 22.0f,
                           .fireRate = 0.12f,
                           .projectileSpeed = 45.0f,
                           .accuracy = 4.0f}},
    EnemyTuning{.templateName = "Rhino",
                .baseHealth = 400,
                .dps = 14,
                .meleeRange = 2.4f,
                .realSpeed = 3.2f,
                .stoppingDistance = 1.8f,
                .staggerChance = 0.1f,
                .canBeKnockedDown = false,
                .tough = true,
                .drops = 3,
                .weapon = {.damage = 25, .range = 2.9f, .fireRate = 1.0f}},
    EnemyTuning{.templateName = "Legionnaire",
                .baseHealth = 250,
                .dps = 8,
                .melee = false,
                .meleeRange = 0,
                .realSpeed = 4.5f, // the charge: 18 m in its 4 s
                .staggerChance = 0.15f,
                .canBeKnockedDown = false,
                .tough = true,
                .drops = 3,
                .weapon = {.damage = 5,
                           .stoppingPower = 2.0f,
                           .range = 9.0f,
                           .fireRate = 0.9f,
                           .projectileSpeed = 40.0f,
                           .accuracy = 9.0f,
                           .projectileCount = 6},
                .grenade = {.damage = 20, .stoppingPower = 3.0f}},
};
#pragma GCC diagnostic pop

} // namespace

// The span views the table itself without copying it. The table is constant and has static
// storage, so the view can be kept after the call, and its order is that of the rows above.
std::span<const EnemyTuning> EnemyTuning::all() {
    return kTunings;
}

// Walks the rows in order and compares whole names, case included, so "Rhino" matches on the fifth
// comparison. If two rows shared a name, the first would win here, while all() would still list
// both. The returned reference points into the table and stays valid after the call.
const EnemyTuning& EnemyTuning::Of(std::string_view templateName) {
    for (const EnemyTuning& tuning : kTunings)
        if (templateName == tuning.templateName) return tuning;
    // An unknown name throws instead of returning a default, so a caller never gets figures that
    // belong to no row. The string_view is copied into a std::string because it cannot be joined
    // to the text directly.
    throw std::out_of_range("no enemy tuning for template \"" + std::string(templateName) + "\"");
}

} // namespace Grimward
