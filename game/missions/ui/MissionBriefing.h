#pragma once
#include "game/Prelude.h"
#include "game/ui/PopupBase.h"

#include "engine/core/Ref.h"
#include "engine/math/Color.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Graphic;
class Image;
class Text;
class Toggle;
class ToggleGroup;
class Transform;
} // namespace engine

namespace Grimward {

class CampaignLevelButton;
class GlobalMapScreen;
class ItemUI;
class ItemsListUI;
class Level;
class LevelCollection;

// The briefing popups that a collection marker of the map opens.
class MissionBriefing : public PopupBase {
public:
    virtual void Init(std::shared_ptr<LevelCollection> collection, bool hideCompletedLevels) = 0;
};

// A numbered row of level buttons: the collection's current level and copies for the locked and the
// completed ones.
class MissionBriefingMain : public MissionBriefing {
public:
    enum class ButtonKind { Completed, Locked };

    Ref<CampaignLevelButton> completedLevel, currentLevel, lockedLevel;
    Ref<Transform> content;
    // Makes a copy of the completed or the locked template beside it.
    std::function<CampaignLevelButton*(Transform* parent, ButtonKind kind)> makeButton;

    void Init(std::shared_ptr<LevelCollection> collection, bool hideCompletedLevels) override;
    void StartMission() {}
    void Dispose() override;

    const std::shared_ptr<Level>& level() const { return m_level; }
    const std::vector<Ref<CampaignLevelButton>>& copies() const { return m_copies; }

private:
    std::shared_ptr<Level> m_level;
    std::vector<Ref<CampaignLevelButton>> m_copies;
};

// Built like the main briefing; kept as its own kind for the scenes that use it.
class MissionBriefingSingleLevel : public MissionBriefingMain {};

// One level row of the replayable briefing.
class MissionBriefingLevelToggle : public Behaviour {
public:
    Ref<Toggle> toggle;
    Ref<Text> nameLabel;
    Ref<GameObject> lockedIcon, completedIcon;
    Color completedColor = Color::white, lockedColor = Color::gray, normalColor = Color::white,
          selectedColor = Color::yellow;

    void Init(std::shared_ptr<Level> level, std::function<void(std::shared_ptr<Level>)> callback);
    const std::shared_ptr<Level>& level() const { return m_level; }

protected:
    void OnDestroy() override;

private:
    void OnValueChanged(bool value);

    std::shared_ptr<Level> m_level;
    std::function<void(std::shared_ptr<Level>)> m_onTapCallback;
    bool m_colorOnSelectionChange = false;
    bool m_listening = false;
};

// The briefing of a replayable collection: one row per level, the selected level's rewards, price
// and difficulty, and a start button that charges the price.
class MissionBriefingReplayable : public MissionBriefing {
public:
    static constexpr const char* kMissionNotAvailable = "Mission not available";
    static constexpr const char* kDifficultyHeader = "Mission difficulty";
    static constexpr const char* kDifficultyText =
        "The difficulty of the selected mission is calculated based on the <color=white>power</color> of the "
        "equipped weapons.\n\nUpgrade your weapons or choose a weapons suitable for this mission to increase "
        "the chances of completing a mission.";

    Ref<GlobalMapScreen> mapScreen;
    Ref<MissionBriefingLevelToggle> levelToggleProto;
    std::function<MissionBriefingLevelToggle*(Transform* parent)> makeToggle;
    Ref<GameObject> missionInfo;
    Ref<Text> ActivityName, ActivityDescription;
    Ref<ItemsListUI> itemList;
    Ref<GameObject> difficultyWarning;
    Ref<GameObject> battleButton;
    Ref<Graphic> lockedButton;
    Ref<Text> lockedLabel, lockInfo;
    Color completedColor = Color::green, lockedColor = Color::gray;
    Ref<Image> difficultyImage;
    Ref<Text> difficultyText;
    Color easyColor = Color::green, challengingColor = Color::yellow, hardColor = Color(1, 0.5f, 0, 1),
          impossibleColor = Color::red;
    Ref<ItemUI> energyCost;
    Ref<GameObject> debugInfoPanel;
    Ref<Text> debugText;

    void Init(std::shared_ptr<LevelCollection> collection, bool hideCompletedLevels) override;
    void SwitchTier(std::shared_ptr<Level> level);
    void StartMission();
    void MissionLockedButton();
    void DifficultyButton();
    void Dispose() override;

    const std::shared_ptr<Level>& selectedLevel() const { return m_selectedLevel; }
    const std::vector<Ref<MissionBriefingLevelToggle>>& toggles() const { return m_allToggles; }

private:
    std::shared_ptr<Level> m_selectedLevel;
    std::vector<Ref<MissionBriefingLevelToggle>> m_allToggles;
};

} // namespace Grimward
