/*
 * Gives the renderer one of the listed materials at random on start, and leaves it unchanged when
 * the list is empty.
 */
#include "game/combat/enemies/ZombieGenerator.h"

#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Grimward {

void ZombieGenerator::Start() {
    if (!meshRenderer || materials.empty()) return;
    meshRenderer->SetSharedMaterial(
        materials[static_cast<size_t>(Random::Range(0, static_cast<int>(materials.size())))]);
}

} // namespace Grimward
