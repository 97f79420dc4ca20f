/*
 * Keeps one room marker in step with the room its id names and turns taps on it into room entry. A
 * refresh looks the room up again, lets the room's type choose the label and icons, then lets its
 * status choose the colour and visibility. Pointer down stores a position, pointer up measures the
 * distance from it, and a short enough move goes through Press to the screen's OpenRoom.
 */
#include "game/missions/ui/BaseViravRoomUI.h"

#include "game/app/GameState.h"
#include "game/missions/activities/BaseViravDailyActivity.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/Species.h"
#include "game/missions/activities/ViravBaseRoom.h"
#include "game/missions/ui/BaseViravScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace Grimward {

namespace {
constexpr float kIconSpacing = 64;
}

void BaseViravRoomUI::OnEnable() {
    // Without a current event system the threshold keeps its earlier value, 10 at first.
    if (EventSystem* events = EventSystem::current()) m_pixelDragThreshold = events->pixelDragThreshold;
    FindRoom();
    UpdateVisuals();
}

void BaseViravRoomUI::FindRoom() {
    m_room = GameState::Activities ? GameState::Activities->baseVirav->GetRoom(id) : nullptr;
}

void BaseViravRoomUI::OnPointerDown(PointerEventData& event) {
    m_touchPosition = event.position;
}

// The comparison is strict: with a threshold of 10 pixels, a move of 9 is a tap and a move of
// exactly 10 is a drag.
void BaseViravRoomUI::OnPointerUp(PointerEventData& event) {
    // A drag of the map that ends over a marker is not a tap on it.
    if (Vector2::Distance(event.position, m_touchPosition) < static_cast<float>(m_pixelDragThreshold))
        Press();
}

void BaseViravRoomUI::Press() {
    if (!isActiveAndEnabled() || !m_room) return;
    // Asks the room itself rather than the drawn colour, so a marker that has not been refreshed
    // yet cannot open a room that is no longer Available.
    if (m_room->status() != ViravBaseRoomStatus::Available) return;
    if (baseViravScreen) baseViravScreen->OpenRoom(m_room);
}

void BaseViravRoomUI::UpdateVisuals() {
    // The map of a locked activity has no rooms yet: the marker stays hidden.
    FindRoom();
    if (!m_room) {
        if (gameObject()->activeSelf()) gameObject()->SetActive(false);
        return;
    }
    // Back to a neutral state first: the type and status branches below switch on only what they
    // need, and a Skipped status may have hidden the plate and text earlier.
    for (const auto& icon : enemyIcons)
        if (icon) icon->gameObject()->SetActive(false);
    if (activeLabel) activeLabel->SetActive(false);
    if (image) image->gameObject()->SetActive(true);
    if (text) text->gameObject()->SetActive(true);
    std::string label;
    switch (m_room->roomType) {
    case ViravBaseRoomType::MedBay:
        label = "MEDBAY\n<color=lime>RESTORE\nHEALTH</color>";
        break;
    case ViravBaseRoomType::Armory:
        label = "ARMORY\n<color=lime>RESTORE\n1 WEAPON</color>";
        break;
    case ViravBaseRoomType::Enemy: {
        // The smaller size bounds both lists: species beyond the icon slots are not drawn.
        const size_t shown = std::min(m_room->roomSpecies.size(), enemyIcons.size());
        for (size_t i = 0; i < shown; ++i) {
            if (!enemyIcons[i] || !m_room->roomSpecies[i]) continue;
            enemyIcons[i]->gameObject()->SetActive(true);
            enemyIcons[i]->sprite = m_room->roomSpecies[i]->GetIcon();
            // Icons sit in a row centred over the marker, however many the room has.
            auto* rt = static_cast<RectTransform*>(enemyIcons[i]->transform());
            const Vector2 at = rt->anchoredPosition();
            // Three icons land at x = -64, 0 and 64, two at -32 and 32, a single one at 0. A null
            // species leaves a gap, since its slot still counts in shown.
            rt->SetAnchoredPosition(Vector2((float(i) - float(shown - 1) * 0.5f) * kIconSpacing, at.y));
        }
        // 61 and 91: whole numbers, shown without a fraction.
        label = "POWER " + std::to_string(static_cast<int>(std::lround(m_room->recommendedPower())));
        if (m_room->hard) label += " <color=red><size=20>HARD</size></color>";
        break;
    }
    }
    if (text) text->text = label;
    bool shown = true;
    switch (m_room->status()) {
    case ViravBaseRoomStatus::Locked:
        if (image) image->color = lockedColor;
        break;
    case ViravBaseRoomStatus::Completed:
        if (image) image->color = completedColor;
        // Replaces the label that the room type set above, so the type switch has to come first.
        if (text) text->text = "<color=lime>COMPLETED</color>";
        break;
    case ViravBaseRoomStatus::Available:
        if (image) image->color = availableColor;
        if (activeLabel) activeLabel->SetActive(true);
        break;
    case ViravBaseRoomStatus::Skipped:
        if (image) image->color = skippedColor;
        if (image) image->gameObject()->SetActive(false);
        if (text) text->gameObject()->SetActive(false);
        shown = false;
        break;
    }
    // Enabling the marker leads to OnEnable and so to this method again; SetActive is therefore
    // called only when the state differs.
    if (gameObject()->activeSelf() != shown) gameObject()->SetActive(shown);
}

} // namespace Grimward
