// A species' codex model is a template of the battle's catalogue, so its copy is made here.
#include "game/combat/battle/CombatObjectsPool.h"
#include "game/missions/Species.h"

namespace Grimward {

CodexEntry* Species::InstantiateCodexPrefab() const {
    return CombatObjectsPool::ME ? CombatObjectsPool::ME->GetCodexEntry(prefabName) : nullptr;
}

} // namespace Grimward
