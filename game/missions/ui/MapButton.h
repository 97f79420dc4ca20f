#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventSystem.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class CanvasGroup;
class Text;
class Transform;
} // namespace engine

namespace Grimward {

class ButtonReaction;
class MapActivity;

// One activity button of the world map: open or QUARANTINE, and a tap only when the pointer comes
// up within the drag threshold of where it went down, so a drag across the map never presses it.
class MapButton : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    static constexpr int kNeverUnlocks = 999;
    static constexpr const char* kLockedForever =
        "QUARANTINE. Entrance prohibited. Continue playing to unlock.";
    static constexpr float kDisabledAlpha = 0.45f;

    int levelUnlocked = kNeverUnlocks;
    std::shared_ptr<MapActivity> mapActivity;
    Ref<Text> title, description;
    Ref<GameObject> line;
    Ref<GameObject> infoGO, lockedGO;
    Ref<ButtonReaction> buttonReaction;
    Event<> onClick;
    // Set while the map's tutorial lights this button: its tap goes here, once, instead of onClick.
    std::function<void()> onTutorialTap;
    Ref<GameObject> highlight;
    // False while the screen the button leads to is not part of the game: drawn dimmed, taps ignored.
    bool available = true;
    Ref<CanvasGroup> cg;

    void Init(std::shared_ptr<MapActivity> activity);
    void UpdateVisuals();
    void ButtonEnabled(bool value);
    void Highlight();
    void Press();

    bool locked() const;
    bool lockedForever() const { return levelUnlocked == kNeverUnlocks; }
    bool tapsEnabled() const { return m_enabled; }
    static std::string LockedMessage(int act, int level);

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

protected:
    void OnEnable() override;

private:
    Vector2 m_touchPosition{0, 0};
    int m_pixelDragThreshold = 10;
    bool m_enabled = true;
};

// A map button plate like the scene's, under the given parent (tests build their own).
MapButton* BuildMapButton(Transform* parent, const std::string& name, const std::string& title);

} // namespace Grimward
