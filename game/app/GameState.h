#pragma once
#include "game/Prelude.h"
#include "game/foundation/GrimwardIO.h"
#include "game/foundation/SaveDocument.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/json/JSONNode.h"

#include <memory>

namespace Grimward {

class AchievementsManager;
class AnalyticsManager;
class BattlepassManager;
class SpecialsManager;
class EnergyRefiller;
class CombatEventsManager;
class DialoguesManager;
class LevelManager;
class GearManager;
class LootboxManager;
class MusicDirector;
class ModFactory;
class OperativeManager;
class Profile;
class ShipmentsManager;
class StoreManager;
class SpeciesDB;
class StoryManager;
class UI;
class TimerUpdater;

// The composition root: builds every long-lived manager in a fixed order, publishes them in its statics,
// decides how play begins and writes the save document after a frame that asked for it.
class GameState : public Behaviour {
public:
    static constexpr const char* kDemoModePref = "isDemoModeOn";

    static inline GameState* ME = nullptr;
    static inline std::shared_ptr<Profile> profile;
    static inline std::shared_ptr<CombatEventsManager> CombatEvents;
    static inline std::shared_ptr<LevelManager> Activities;
    static inline std::shared_ptr<SpeciesDB> Species;
    static inline std::shared_ptr<OperativeManager> Operatives;
    static inline Ref<Grimward::EnergyRefiller> EnergyRefiller;
    static inline std::shared_ptr<AnalyticsManager> Analytics;
    static inline std::shared_ptr<ModFactory> Mods;
    static inline std::shared_ptr<DialoguesManager> Dialogues;
    static inline std::shared_ptr<Grimward::LootboxManager> LootboxManager;
    // The gear catalogue: no road builds it, so it stays empty.
    static inline std::shared_ptr<Grimward::GearManager> GearManager;
    static inline std::shared_ptr<AchievementsManager> Achievements;
    static inline std::shared_ptr<BattlepassManager> Battlepass;
    static inline std::shared_ptr<SpecialsManager> Specials;
    static inline std::shared_ptr<StoreManager> Store;
    static inline std::shared_ptr<ShipmentsManager> Shipments;

    static inline bool IsDemoMode = false;
    static inline bool showDebugInfo = false;
    static inline bool m_savesEnabled = false;
    static inline bool saveProfileAsPlainText = false;
    static inline bool debugLogSavesToConsole = false;
    static inline JSONNode developerPermissionsOnDevice;
    static inline bool profileSaveOnLateUpdateRequired = false;

    // Set by the scene.
    Ref<TimerUpdater> timerUpdater;
    Ref<GameObject> debugScreen;
    Ref<StoryManager> storyManager;
    Ref<MusicDirector> musicDirector;
    Ref<UI> ui;

    GrimwardIO grimwardIO;
    SaveDocument saveDocument;

    // Asks for one write of the whole document after this frame.
    static void SaveProfile() { profileSaveOnLateUpdateRequired = true; }

    static void SavesEnabled(bool enabled) { m_savesEnabled = enabled; }
    void LoadAndStart(bool savesEnabled);
    void NewProfileAndStart();
    void DemoModeStart();
    void StartTheGame();

    // With keepUnreadableAside false an unreadable save is left where it is (a run that saves nothing).
    bool TryLoadProfile(bool keepUnreadableAside = true);
    // Written now, waiting for the disk (LateUpdate queues its writes instead); a failure throws.
    void SaveProfileData();

    void ToggleDemoMode() { SetDemoMode(!IsDemoMode); }
    void SetDemoMode(bool state);
    void ClearSaves() { grimwardIO.ClearSaveFiles(); }

    bool gameStarted() const { return m_gameStarted; }

    // A save that could not be read nor kept aside is never written over: the run plays without
    // saving, and the player hears of it once, on the hub.
    static constexpr const char* kSavesOffMessage = "Your save could not be read. Saving is off.";
    bool savingBlocked() const { return m_savingBlocked; }
    void TellPlayerIfSavingIsBlocked();

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void BindSaveSections();
    void NoteFinishedSave();
    void ReportSaveFailure(const std::string& error);

    bool m_gameStarted = false;
    bool m_lastSaveFailed = false;
    bool m_savingBlocked = false;
    bool m_playerToldSavingIsBlocked = false;
};

} // namespace Grimward
