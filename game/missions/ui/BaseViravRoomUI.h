/*
 * Declares the marker component that shows a room's state and reports taps on it. The builder
 * fills in the id, widgets and owning screen, and UpdateVisuals then derives what is seen from the
 * room behind the id.
 */
#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventSystem.h"

#include <vector>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace Grimward {

class BaseViravScreen;
class ViravBaseRoom;

// One room marker on the Base Virav map; a tap (not a drag) enters an Available room.
class BaseViravRoomUI : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    int id = 0;
    Ref<Text> text;
    Ref<Image> image;
    std::vector<Ref<Image>> enemyIcons;
    Ref<GameObject> activeLabel;
    Color lockedColor{0.30f, 0.34f, 0.40f, 1};
    Color availableColor{0.30f, 0.85f, 0.95f, 1};
    Color skippedColor{0.2f, 0.2f, 0.2f, 1};
    Color completedColor{0.35f, 0.75f, 0.40f, 1};
    Ref<BaseViravScreen> baseViravScreen;

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void Press();
    void UpdateVisuals();

    ViravBaseRoom* room() const { return m_room; }

protected:
    void OnEnable() override;

private:
    void FindRoom();

    // Borrowed, not owned: looked up again on enabling and at each UpdateVisuals, and null while
    // there are no activities.
    ViravBaseRoom* m_room = nullptr;
    Vector2 m_touchPosition;
    // Largest finger travel, in screen pixels, that stays short of a drag.
    int m_pixelDragThreshold = 10;
};

} // namespace Grimward
