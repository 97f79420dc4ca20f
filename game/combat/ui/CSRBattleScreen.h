#pragma once
#include "game/Prelude.h"

#include "game/arsenal/WeaponSet.h"
#include "game/combat/battle/BattleHost.h"
#include "game/missions/MissionResults.h"
#include "game/ui/ScreenBase.h"

#include "engine/core/Ref.h"
#include "engine/json/JSONNode.h"

#include <memory>

namespace Grimward {

class SaveDocument;

class BattleScene;
class CombatActivity;
class CombatFPScounter;
class Level;
class MissionFailedScreen;
class MissionSuccessfulScreen;

// The screen every battle is played in. Show(level, weapons, activity) is the one way every mode
// starts a battle; LevelCompleted reports, rewards and hands the result back.
class CSRBattleScreen : public ScreenBase, public BattleHost {
public:
    static constexpr const char* kSaveKey = "auto";
    static constexpr const char* kLevel21Cinematic = "CA2L1_loadout_secondTime";

    Ref<BattleScene> battleScene;
    Ref<GameObject> PauseScreen;
    Ref<MissionSuccessfulScreen> MissionSuccessful;
    Ref<MissionFailedScreen> MissionFailed;
    Ref<CombatFPScounter> FPScounter;
    Ref<GameObject> battleWorld; // the hero and cameras, shown while a battle runs
    bool autoplay = false;

    void Show(std::shared_ptr<Level> level, const WeaponSet& weapons, CombatActivity* combatActivity);
    void LevelCompleted(MissionResults results) override;
    void KeepAutoplay(bool value) override { autoplay = value; }
    void Pause();
    void Resume();
    void ImmediateEnd(bool win);
    void CloseCombatScreen();
    void Replay();
    void ReplayLevel21();
    void WeaponUpgrade();

    JSONNode GetObjectJSON() const;
    void LoadObjectFromJSON(const JSONNode& node);
    // The "combat" section of the save document: {"auto": the player's last autoplay choice}.
    void BindSaveSection(SaveDocument& document);

    const std::shared_ptr<Level>& level() const { return m_level; }
    CombatActivity* combatActivity() const { return m_combatActivity; }
    bool paused() const { return m_paused; }

protected:
    void Init() override;
    void Dispose() override;

private:
    void ReplayWithCinematic(const std::string& cinematic);
    // The same level, loadout and activity as the battle that opened the screen.
    void RestartBattle();
    std::vector<std::shared_ptr<Weapon>> SettingsWeapons() const;

    std::shared_ptr<Level> m_level;
    CombatActivity* m_combatActivity = nullptr; // the activity outlives its battles
    bool m_paused = false;
};

} // namespace Grimward
