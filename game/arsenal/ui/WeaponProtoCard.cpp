/*
 * Fills a catalogue card with a weapon model's shortened name and icons, and sets its tint, label
 * and button by whether the model's shard type is unlocked.
 */
#include "game/arsenal/ui/WeaponProtoCard.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/WeaponProto.h"
#include "game/arsenal/ui/WeaponCard.h"
#include "game/ui/SpriteManager.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Grimward {

void WeaponProtoCard::Init(const std::shared_ptr<WeaponProto>& wproto,
                           std::function<void(WeaponProtoCard*)>) {
    m_proto = wproto;
    // A null entry is stored, so proto() returns null, but the widgets keep their former content.
    if (!wproto) return;
    if (weaponName) weaponName->text = WeaponCard::CutName(wproto->name, maxNameLength);
    if (image) image->sprite = SpriteManager::GetSprite(wproto->shardType);
    if (damageType) damageType->sprite = SpriteManager::GetSprite(wproto->damageType);
    const bool acquired = WeaponManager::IsUnlocked(wproto->shardType);
    if (image) image->color = acquired ? acquredColor : notAcquredColor;
    if (notAcquireLabel) notAcquireLabel->SetActive(!acquired);
    // The button is optional; a card without one is still filled in.
    if (auto* button = GetComponent<Button>()) button->SetInteractable(acquired);
}

} // namespace Grimward
