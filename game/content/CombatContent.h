#pragma once

namespace Grimward {

// Registers every battle template (rooms and maps, the hero, weapons and drops, enemies, battle UI art)
// with the resources, once, before the main scene is built.
void RegisterCombatContent();

// Each part of the battle's content registers its own templates.
void RegisterRoomContent();
void RegisterHeroContent();
void RegisterWeaponContent();
void RegisterEnemyContent();
void RegisterCombatUIContent();
// Perk card badges under "UI/PerkIcons/", with the generic one the cards fall back on.
void RegisterPerkIcons();

} // namespace Grimward
