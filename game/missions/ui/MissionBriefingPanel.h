/*
 * Declares a briefing panel that keeps one current level and redraws from it. The widgets and the
 * row factory are supplied from outside, and the code checks them before use, so a scene may leave
 * some unset.
 */
#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Image;
class Text;
class ToggleGroup;
class Transform;
} // namespace engine

namespace Grimward {

class EventTierToggle;
class Level;
class LevelCollection;

// The world map's briefing panel over a blurred map: one level, or a collection's levels as tier rows.
class MissionBriefingPanel : public Behaviour {
public:
    Ref<Text> Title, Subtitle;
    Ref<EventTierToggle> tierToggle;
    // Makes one row under the given parent. If unset, no rows are made; a null result skips that
    // level.
    std::function<EventTierToggle*(Transform* parent)> makeTierToggle;
    Ref<ToggleGroup> toggleGroup;
    Ref<Image> Weapon1, Weapon2, Weapon3;
    Ref<Text> difficultyText;
    Ref<Image> difficultyImage;
    Color easyColor = Color::green, challengingColor = Color::yellow, hardColor = Color(1, 0.5f, 0, 1),
          impossibleColor = Color::red;
    // Rows made by the collection Init, which appends; DestroyToggles destroys and forgets them.
    std::vector<Ref<EventTierToggle>> toggles;

    void Init(std::shared_ptr<Level> level);
    void Init(std::shared_ptr<LevelCollection> collection);
    void SwitchTier(std::shared_ptr<Level> level);
    void StartLevel();
    void Dispose();
    void Close();

    const std::shared_ptr<Level>& currentLevel() const { return m_currentLevel; }

private:
    void ShowWeapons();
    void DrawLevel();
    void DestroyToggles();

    std::shared_ptr<Level> m_currentLevel;
};

} // namespace Grimward
