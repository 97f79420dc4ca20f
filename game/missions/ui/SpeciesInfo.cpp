/*
 * Fills the species panel's widgets from a Species, skipping each widget that is not set.
 */
#include "game/missions/ui/SpeciesInfo.h"
#include "game/missions/Species.h"
#include "game/ui/SpriteManager.h"
#include "game/ui/UIText.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Grimward {

void SpeciesInfo::Init(std::shared_ptr<Species> species) {
    m_species = std::move(species);
    // A null species is stored, but the widgets keep the previous entry's content.
    if (!m_species) return;
    const Species& s = *m_species;
    if (avatar) avatar->sprite = s.GetIcon();
    if (speciesName) speciesName->text = ToUpper(s.name);
    // The leading newline leaves the first line blank, so speed and damage start on the second
    // line.
    if (description) description->text = "\n" + s.speed + "\n" + s.damage;
    if (rangeIcon) rangeIcon->sprite = SpriteManager::GetSprite(s.range);
    if (origin) origin->text = "Origin\n<color=white><size=46>" + ToUpper(s.origin) + "</size></color>";
    if (damageType)
        damageType->text = "Vulnerability\n       <color=white><size=46>" +
                           ToUpper(ToString(s.vulnerability)) + "</size></color>";
    if (damageTypeIcon) damageTypeIcon->sprite = SpriteManager::GetSprite(s.vulnerability);
}

} // namespace Grimward
