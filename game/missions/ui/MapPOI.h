#pragma once
#include "game/Prelude.h"
#include "game/missions/LevelCollection.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventSystem.h"

#include <memory>

namespace engine {
class CanvasGroup;
class Image;
class Slider;
class Text;
} // namespace engine

namespace Grimward {

class GlobalMapScreen;
class Level;
class MissionBriefing;

// Scales a world-space marker by its distance to the main camera, after every frame.
class MapPOIscaler : public Behaviour {
public:
    Ref<CanvasGroup> cg;
    AnimationCurve scaleCurve;
    float msxDistance = 70;

protected:
    void LateUpdate() override;
};

// A collection marker of the map: progress and difficulty, and a tap opens its briefing popup.
// Without a collection it draws and opens nothing.
class MapPOI : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    LevelCollectionId levelCollectionId = LevelCollectionId::None;
    int levelId = -1;
    Ref<Text> title, subtitle;
    Ref<Slider> progressSlider;
    Ref<Text> progressText;
    Ref<Image> difficulty;
    Ref<Text> completed;
    Ref<CanvasGroup> cg;
    Ref<GlobalMapScreen> mapScreen;
    Ref<MissionBriefing> missionBriefingPopup;
    bool hideCompletedLevels = false;

    void SetLevelCollection(std::shared_ptr<LevelCollection> collection);
    void UpdateVisuals();
    int pixelDragThreshold() const { return m_pixelDragThreshold; }
    // The larger of the threshold and the threshold scaled to the screen density, in whole pixels.
    static int DragThreshold(int threshold, float dpi);

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

protected:
    void Awake() override;

private:
    void OnTap();

    std::shared_ptr<LevelCollection> m_levelCollection;
    std::shared_ptr<Level> m_level;
    bool m_unlocked = false;
    int m_pixelDragThreshold = 10;
    Vector2 m_touchPosition{0, 0};
};

// A mission marker; with a collection its lock icon shows when its level is not available.
class MapButtonMission : public Behaviour {
public:
    int levelID = -1;
    Ref<Image> nameBg, lockIcon;
    Ref<Slider> progressBar;
    std::shared_ptr<LevelCollection> levelCollection;

    void UpdateVisuals();

protected:
    void Start() override;
};

} // namespace Grimward
