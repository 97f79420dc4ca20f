#pragma once
#include "game/Prelude.h"

#include "engine/math/Color.h"
#include "game/arsenal/WeaponTag.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
class Material;
} // namespace engine

namespace Grimward {

class WeaponProto;

// Placeholder art of the battle's weapons, projectiles, effects and drops, shared by the content
// files that register their templates.
namespace WeaponContent {

// How a weapon looks and sounds in battle; several catalogue classes share one.
enum class Kind { Pistol, SMG, Rifle, Shotgun, Sniper, Launcher, Minigun };

Kind KindOf(const WeaponProto& proto);
Kind KindOf(WeaponTag weaponType);

// Template paths.
inline constexpr const char* kTracerFolder = "Combat/Projectiles/Tracer_";
inline constexpr const char* kImpactSpark = "Combat/FX/ImpactSpark";
inline constexpr const char* kExplosion = "Combat/FX/Explosion";
inline constexpr const char* kShell = "Combat/FX/Shell";
inline constexpr const char* kEnemyBolt = "Combat/Projectiles/EnemyBolt";
inline constexpr const char* kImpFireball = "Combat/Projectiles/ImpFireball";
inline constexpr const char* kEnemySpit = "Combat/Projectiles/EnemySpit";
inline constexpr const char* kAcidPool = "Combat/Projectiles/AcidPool";
inline constexpr const char* kGrenade = "Combat/Projectiles/Grenade";
std::string TracerPath(Kind kind);

// Synthesised sounds: a few takes of a kind's shot, and the magazine change.
std::vector<std::shared_ptr<AudioClip>> ShotClips(Kind kind);
std::shared_ptr<AudioClip> ReloadClip();

// An unlit, self-coloured material (one per colour).
std::shared_ptr<Material> Glow(const Color& color);
std::shared_ptr<Material> Solid(const Color& color);

void RegisterEffects();
void RegisterDrops();

} // namespace WeaponContent
} // namespace Grimward
