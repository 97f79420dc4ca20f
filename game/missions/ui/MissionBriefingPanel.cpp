/*
 * Shows a briefing for one level or for a collection, with the equipped weapons beside it and the
 * main camera blurred behind. Both Init overloads settle m_currentLevel and then draw it; tier
 * rows change it later through SwitchTier. Dispose removes the rows and the blur, and Close also
 * hides the panel, so opening must be paired with one of them.
 */
#include "game/missions/ui/MissionBriefingPanel.h"
#include "game/arsenal/EquippedWeapons.h"
#include "game/combat/camera/CameraExt.h"
#include "game/app/GameState.h"
#include "game/foundation/Price.h"
#include "game/foundation/Profile.h"
#include "game/missions/Level.h"
#include "game/missions/LevelCollection.h"
#include "game/ui/SpriteManager.h"
#include "game/app/UI.h"
#include "game/ui/UIText.h"

#if __has_include("game/missions/ui/EventTierToggle.h")
#include "game/missions/ui/EventTierToggle.h"
// Without this macro the collection form of Init makes no rows and leaves m_currentLevel as it
// was.
#define GRIMWARD_HAS_EVENT_TIER_TOGGLE 1
#endif

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Grimward {

void MissionBriefingPanel::ShowWeapons() {
    const auto& profile = GameState::profile;
    Image* icons[] = {Weapon1.get(), Weapon2.get(), Weapon3.get()};
    for (int i = 0; i < 3; ++i) {
        if (!icons[i]) continue;
        const auto weapon =
            profile && profile->equippedWeapons ? profile->equippedWeapons->GetEquippedWeapon(i) : nullptr;
        // An empty slot, or a missing profile, hides the icon rather than leaving the previous
        // weapon's sprite.
        icons[i]->gameObject()->SetActive(weapon != nullptr);
        if (weapon) icons[i]->sprite = SpriteManager::GetSprite(weapon.get());
    }
}

void MissionBriefingPanel::DrawLevel() {
    // With no level, the title and difficulty keep what they last showed.
    if (!m_currentLevel) return;
    if (Title) Title->text = m_currentLevel->name;
    const Difficulty difficulty = m_currentLevel->GetDifficulty();
    if (difficultyImage) difficultyImage->sprite = SpriteManager::GetDifficultySprite(difficulty);
    if (difficultyText) {
        const Color colors[] = {easyColor, challengingColor, hardColor, impossibleColor};
        difficultyText->text = ToUpper(ToString(difficulty));
        difficultyText->color = colors[std::clamp(int(difficulty), 0, 3)];
    }
}

void MissionBriefingPanel::Init(std::shared_ptr<Level> level) {
    m_currentLevel = std::move(level);
    // A single level has no tiers to choose from; the collection form switches the group on again.
    if (toggleGroup) toggleGroup->gameObject()->SetActive(false);
    ShowWeapons();
    if (Subtitle) Subtitle->text = "MISSION";
    DrawLevel();
    gameObject()->SetActive(true);
    CameraExt::Blur(Camera::main(), true);
}

void MissionBriefingPanel::Init(std::shared_ptr<LevelCollection> collection) {
    if (!collection) return;
#ifdef GRIMWARD_HAS_EVENT_TIER_TOGGLE
    Transform* parent = tierToggle ? tierToggle->transform()->parent() : transform();
    for (const auto& level : *collection) {
        // Completed levels get a row only if they can be replayed.
        if (level->isCompleted() && !level->replayable) continue;
        if (!makeTierToggle) break;
        EventTierToggle* row = makeTierToggle(parent);
        if (!row) continue;
        row->gameObject()->SetActive(true);
        row->Init(level, [this](std::shared_ptr<Level> l) { SwitchTier(std::move(l)); });
        row->SetIsOn(false);
        toggles.emplace_back(row);
    }
    if (tierToggle) tierToggle->gameObject()->SetActive(false);
    for (auto& row : toggles)
        if (row) row->SetIsOn(false);
    // lastAvailable is a static shared by all rows, so it is read only after the rows have been
    // initialised.
    if (EventTierToggle* last = EventTierToggle::lastAvailable.get()) {
        last->SetIsOn(true);
        // The level is also stored directly, so the DrawLevel call at the end does not depend on
        // the row's callback having run.
        m_currentLevel = last->level();
    }
#endif
    if (toggleGroup) toggleGroup->gameObject()->SetActive(true);
    ShowWeapons();
    gameObject()->SetActive(true);
    CameraExt::Blur(Camera::main(), true);
    if (Subtitle) Subtitle->text = ToUpper(collection->name);
    DrawLevel();
}

void MissionBriefingPanel::SwitchTier(std::shared_ptr<Level> level) {
    m_currentLevel = std::move(level);
    DrawLevel();
}

void MissionBriefingPanel::StartLevel() {
    if (!m_currentLevel) return;
    // A level without a price counts as affordable. The price is tested here, not charged.
    if (!m_currentLevel->requiredEnergy || m_currentLevel->requiredEnergy->chargeAvailable())
        DestroyToggles();
    else
        UI::IncufficientCurrency(m_currentLevel->requiredEnergy->item().itemType);
}

void MissionBriefingPanel::DestroyToggles() {
#ifdef GRIMWARD_HAS_EVENT_TIER_TOGGLE
    for (auto& row : toggles)
        if (row) Object::Destroy(row->gameObject());
#endif
    // Destroying a row needs the full EventTierToggle type, so that loop is conditional, while the
    // list is emptied in either build.
    toggles.clear();
}

void MissionBriefingPanel::Dispose() {
    DestroyToggles();
    // This reverses the blur that both Init forms switch on.
    CameraExt::Blur(Camera::main(), false);
}

void MissionBriefingPanel::Close() {
    Dispose();
    gameObject()->SetActive(false);
}

} // namespace Grimward
