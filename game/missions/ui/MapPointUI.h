#pragma once
#include "game/Prelude.h"
#include "game/missions/LevelCollection.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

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
class PinUI;

// An anchor of the older act map: a whole collection (levelId < 0) or one of its levels.
class MapPoint : public Behaviour {
public:
    LevelCollectionId levelCollectionId = LevelCollectionId::None;
    int levelId = -1;
    Ref<MapPoint> upLink;
};

// A pin of the older act layer, kept over its map point on screen.
class MapPointUI : public Behaviour {
public:
    static constexpr float kLockedAlpha = 0.4f;
    static constexpr const char* kCantReplay = "Can't replay campaign missions";
    static constexpr const char* kLevelLocked = "Level Locked";

    Ref<Text> title, subtitle, completed;
    Ref<Slider> progress;
    Ref<Image> difficulty;
    Ref<CanvasGroup> cg;
    Ref<PinUI> pin;
    Ref<GlobalMapScreen> mapScreen;
    int campaignID = 0;
    Ref<MapPoint> mapPoint;

    void Init(MapPoint* point);
    void OnTap();

    bool unlocked() const { return m_unlocked; }
    const std::shared_ptr<LevelCollection>& levelCollection() const { return m_lc; }
    const std::shared_ptr<Level>& level() const { return m_level; }

private:
    void SetLook(bool opaque, bool showDifficulty);

    std::shared_ptr<LevelCollection> m_lc;
    std::shared_ptr<Level> m_level;
    bool m_unlocked = false;
};

} // namespace Grimward
