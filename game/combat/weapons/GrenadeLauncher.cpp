/*
 * Spawns a grenade from the template and hands it the thrower's faction and scaled damage.
 */
#include "game/combat/weapons/GrenadeLauncher.h"

#include "game/combat/weapons/ProjectileGrenade.h"

namespace Grimward {

void GrenadeLauncher::Init(Grimward::Faction owner, float scale) {
    faction = owner;
    damageScale = scale;
}

void GrenadeLauncher::ThrowGrenade() {
    if (!grenade) return;
    // Without an anchor the grenade leaves from the launcher's own position and rotation.
    Transform* anchor = spawnAnchor ? spawnAnchor.get() : transform();
    GameObject* go = Instantiate(grenade, anchor->position(), anchor->rotation());
    if (auto* thrown = go ? go->GetComponent<ProjectileGrenade>() : nullptr)
        thrown->Init(faction, damage * damageScale, blastRadius, 0, throwSpeed);
}

} // namespace Grimward
