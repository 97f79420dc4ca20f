/*
 * Fills one enemy column with the first species of a room and stands copies of its battle model on
 * the column's anchors. Texts and icons are set before the models are sought, so a species without
 * a prefab still shows its figures. Init adds to m_content without emptying it, so Dispose must
 * come first when a column is reused; Hide only switches the panel off.
 */
#include "game/arsenal/ui/CombatPlanningDemonSlot.h"
#include "game/arsenal/ui/ArsenalText.h"
#include "game/combat/battle/CombatObjectsPool.h"
#include "game/combat/enemies/Enemy.h"
#include "game/missions/Species.h"
#include "game/ui/SpriteManager.h"
#include "game/ui/UIText.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Grimward {

namespace {

// The battle template of the species, or none: the column then shows its texts only.
GameObject* InstantiateCombatPrefab(const Species& species) {
    CombatObjectsPool* pool = CombatObjectsPool::ME;
    if (!pool || !pool->GetEnemyPrefab(species.prefabName)) return nullptr;
    Enemy* enemy = pool->GetEnemy(species.prefabName);
    if (!enemy) return nullptr;
    // A model on show, not a fighter: no battle runs around it.
    enemy->SetEnabled(false);
    return enemy->gameObject();
}

} // namespace

const std::vector<Ref<Transform>>& CombatPlanningDemonSlot::GetAnchors(const Species& species) const {
    // The length of the chosen list also decides how many models Init places.
    return species.type == SpeciesType::Dog ? dogAnchors : anchors;
}

void CombatPlanningDemonSlot::Init(const std::vector<std::shared_ptr<Species>>& roomSpecies,
                                   float recommendedDPS) {
    if (roomSpecies.empty() || !roomSpecies.front()) return;
    const Species& species = *roomSpecies.front();
    if (infoPanel) infoPanel->SetActive(true);
    if (enemyName) enemyName->text = ToUpper(species.name);
    if (damageType) damageType->sprite = SpriteManager::GetSprite(species.vulnerability);
    if (power)
        power->text =
            "<size=24>POWER</size>\n<color=white>" + ArsenalText::Whole(recommendedDPS) + "</color>";
    if (range)
        range->text = "<size=24>RANGE</size>\n<color=cyan>" + ToUpper(std::string(EnumName(species.range))) +
                      "</color>";
    if (rangeIcon) rangeIcon->sprite = SpriteManager::GetSprite(species.range);
    for (const auto& anchor : GetAnchors(species)) {
        if (!anchor) continue;
        GameObject* model = InstantiateCombatPrefab(species);
        // The species is the same for every anchor, so one failed lookup ends the loop.
        if (!model) break;
        model->transform()->SetParent(anchor.get(), false);
        // Clears whatever pose the model came with, so it stands exactly on its anchor.
        model->transform()->SetLocalPositionAndRotation(Vector3(0, 0, 0), Quaternion::identity);
        m_content.emplace_back(model);
    }
}

void CombatPlanningDemonSlot::Hide() {
    if (infoPanel) infoPanel->SetActive(false);
}

void CombatPlanningDemonSlot::Dispose() {
    // The list is emptied afterwards, so a second call, such as OnDestroy after the screen's own
    // Dispose, finds nothing to destroy.
    for (auto& model : m_content)
        if (model) Object::Destroy(model.get());
    m_content.clear();
}

} // namespace Grimward
