/*
 * Scales map markers with camera distance, shows a collection's progress and difficulty, and turns
 * short presses into a briefing popup. SetLevelCollection stores the collection and redraws; a
 * later release is measured against the stored press position and may reach OnTap, which hands
 * that same collection to the popup. Mission markers refresh a lock icon from their own collection
 * instead.
 */
#include "game/missions/ui/MapPOI.h"
#include "game/missions/Level.h"
#include "game/missions/ui/MissionBriefing.h"
#include "game/ui/SpriteManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Grimward {

void MapPOIscaler::LateUpdate() {
    const Camera* cam = Camera::main();
    // The distance is the divisor below, so zero or less leaves the scale untouched. With 70, a
    // marker 35 units away samples the curve at 0.5.
    if (!cam || msxDistance <= 0) return;
    const float d = (transform()->position() - cam->transform()->position()).magnitude();
    const float s = scaleCurve.Evaluate(d / msxDistance);
    transform()->SetLocalScale(Vector3(s, s, s));
}

int MapPOI::DragThreshold(int threshold, float dpi) {
    // A threshold of 10 at 320 dpi gives 20 pixels; at 96 dpi it would give 6, so 10 stays.
    return std::max(threshold, int(float(threshold) * dpi / 160.0f));
}

void MapPOI::Awake() {
    const int threshold = EventSystem::current() ? EventSystem::current()->pixelDragThreshold : 10;
    m_pixelDragThreshold = DragThreshold(threshold, Screen::dpi);
}

void MapPOI::SetLevelCollection(std::shared_ptr<LevelCollection> collection) {
    m_levelCollection = std::move(collection);
    UpdateVisuals();
}

void MapPOI::UpdateVisuals() {
    if (!m_levelCollection) return;
    const int done = m_levelCollection->completedCount(), total = m_levelCollection->levelsCount();
    // An empty collection shows 0 instead of dividing by zero.
    if (progressSlider) progressSlider->SetValue(total > 0 ? float(done) / float(total) : 0.0f);
    if (progressText)
        progressText->text = "<color=white>" + std::to_string(done) + "</color>/" + std::to_string(total);
    m_level = m_levelCollection->GetFirstPotentialyAvailableLevel();
    m_unlocked = m_levelCollection->unlocked();
    if (difficulty && m_level)
        difficulty->sprite = SpriteManager::GetDifficultySprite(m_level->GetDifficulty());
}

void MapPOI::OnPointerDown(PointerEventData& e) {
    m_touchPosition = e.position;
}

void MapPOI::OnPointerUp(PointerEventData& e) {
    // The comparison is strict: with a threshold of 20, a move of exactly 20 pixels is a drag.
    if ((e.position - m_touchPosition).magnitude() < float(m_pixelDragThreshold)) OnTap();
}

void MapPOI::OnTap() {
    if (!m_levelCollection || !missionBriefingPopup) return;
    missionBriefingPopup->Init(m_levelCollection, hideCompletedLevels);
}

void MapButtonMission::Start() {
    UpdateVisuals();
    // The scene's button needs a listener to count as live; the marker itself acts on nothing.
    if (auto* button = gameObject()->GetComponent<Button>()) button->onClick.Add([] {});
}

void MapButtonMission::UpdateVisuals() {
    if (!levelCollection || levelID < 0) return;
    if (lockIcon) lockIcon->gameObject()->SetActive(!levelCollection->IsLevelAvailable(levelID));
}

} // namespace Grimward
