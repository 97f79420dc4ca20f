#include "game/app/GameState.h"
#include "game/ui/MusicDirector.h"
#include "game/arsenal/LootboxManager.h"
#include "game/arsenal/ModFactory.h"
#include "game/arsenal/WeaponManager.h"
#include "game/combat/ui/CSRBattleScreen.h"
#include "game/foundation/AnalyticsManager.h"
#include "game/foundation/EnergyRefiller.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Profile.h"
#include "game/foundation/Statistic.h"
#include "game/foundation/TimerUpdater.h"
#include "game/meta/AchievementsManager.h"
#include "game/meta/BattlepassManager.h"
#include "game/meta/Mail.h"
#include "game/meta/SpecialsManager.h"
#include "game/meta/ShipmentsManager.h"
#include "game/meta/StoreManager.h"
#include "game/missions/activities/CombatEventsManager.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/activities/OperativeManager.h"
#include "game/missions/activities/Scheduler.h"
#include "game/missions/SpeciesDB.h"
#include "game/story/DialoguesManager.h"
#include "game/story/StoryManager.h"
#include "game/ui/MainScreen.h"
#include "game/ui/ShortMessagePopup.h"
#include "game/app/UI.h"

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"

#include <exception>
#include <optional>
#include <string>

namespace Grimward {

void GameState::Awake() {
    // A new root starts from what a fresh launch would see.
    profileSaveOnLateUpdateRequired = false;
    IsDemoMode = false;
    showDebugInfo = false;

    // The managers are built in one fixed order: each may read those before it (the profile first of
    // all, the crate manager before the store), and the energy refiller comes last.
    ME = this;
    SavesEnabled(false);
    grimwardIO = GrimwardIO();
    developerPermissionsOnDevice = grimwardIO.LoadDevPermissionsForCurrentDevice();
    saveProfileAsPlainText = developerPermissionsOnDevice["saveProfileAsPlainText"].AsBool();

    Analytics = std::make_shared<AnalyticsManager>();
    Analytics->Init();
    Analytics->TrackLogIn();
    Statistic::InitInstance();

    profile = std::make_shared<Profile>();
    // Every failed charge reaches the player through the insufficient-currency dialogs.
    profile->inventory->onInsufficientCurrency.Add(&UI::IncufficientCurrency);

    // The statistics' first use, which the task manager's construction makes once it is built here:
    // from now on they hear every event of the game.
    Statistic::instance();
    // The mailbox of a new root starts empty and is set up again on first use.
    Mail::ResetStatics();
    Achievements = std::make_shared<AchievementsManager>();
    Battlepass = std::make_shared<BattlepassManager>();

    // The event calendar is handed to the managers that need it and not kept.
    const Scheduler scheduler;

    Operatives = std::make_shared<OperativeManager>();
    Species = std::make_shared<SpeciesDB>(profile);
    Activities = std::make_shared<LevelManager>(profile);

    // The combat events' weapon requirements look their models up in the catalogue.
    WeaponManager::Init();
    CombatEvents = std::make_shared<CombatEventsManager>(scheduler);
    LootboxManager = std::make_shared<Grimward::LootboxManager>();
    Store = std::make_shared<StoreManager>(scheduler, Activities->idle);
    Shipments = std::make_shared<ShipmentsManager>();
    Mods = std::make_shared<ModFactory>();
    Dialogues = std::make_shared<DialoguesManager>();
    // Last of the managers: its game-start listener follows the statistics' own.
    Specials = std::make_shared<SpecialsManager>();

    if (storyManager) storyManager->Init();
    if (ui) ui->Init();

    EnergyRefiller = gameObject()->AddComponent<Grimward::EnergyRefiller>();

    BindSaveSections();
}

// Each manager's section, bound by key; SaveDocument keeps the document's own order.
void GameState::BindSaveSections() {
    saveDocument.Clear();
    saveDocument.Bind(
        "mail", [] { return Mail::GetMailBoxJSON(); }, [](const JSONNode& node) { Mail::LoadMailBoxFromJSON(node); });
    saveDocument.Bind(
        "tasks", [] { return Achievements->GetObjectJSON(); },
        [](const JSONNode& node) { Achievements->LoadObjectFromJSON(node); });
    saveDocument.Bind(
        "specials", [] { return Specials->GetObjectJSON(); },
        [](const JSONNode& node) { Specials->LoadObjectFromJSON(node); });
    saveDocument.Bind(
        "battlepass", [] { return Battlepass->GetObjectJSON(); },
        [](const JSONNode& node) { Battlepass->LoadObjectFromJSON(node); }, SaveDocument::ReadWhen::Present);
    saveDocument.Bind(
        "stats", [] { return Statistic::GetObjectJSON(); },
        [](const JSONNode& node) { Statistic::LoadObjectFromJSON(node); });
    saveDocument.Bind(
        "species", [] { return Species->GetObjectJSON(); },
        [](const JSONNode& node) { Species->LoadObjectFromJSON(node); });
    saveDocument.Bind(
        "weapons", [] { return WeaponManager::GetWeaponsJSON(); },
        [](const JSONNode& node) { WeaponManager::LoadWeaponsFromJSON(node); });
    saveDocument.Bind(
        "combatevents", [] { return CombatEvents->GetObjectJSON(); },
        [](const JSONNode& node) { CombatEvents->LoadObjectFromJSON(node); });
    saveDocument.Bind(
        "lootboxes", [] { return LootboxManager->GetObjectJSON(); },
        [](const JSONNode& node) { LootboxManager->LoadFromJSON(node); });
    saveDocument.Bind(
        "store", [] { return Store->GetObjectJSON(); },
        [](const JSONNode& node) { Store->LoadFromJSON(node); });
    saveDocument.Bind(
        "shipments", [] { return Shipments->GetObjectJSON(); },
        [](const JSONNode& node) { Shipments->LoadFromJSON(node); });
    saveDocument.Bind(
        "profile", [] { return profile->GetObjectJSON(); },
        [](const JSONNode& node) { profile->LoadFromJSON(node); });
    saveDocument.Bind(
        "timers", [] { return EnergyRefiller->GetObjectJSON(); },
        [](const JSONNode& node) { EnergyRefiller->LoadObjectFromJSON(node); });
    saveDocument.Bind(
        "levels", [] { return Activities->GetObjectJSON(); },
        [](const JSONNode& node) { Activities->LoadObjectFromJSON(node); });
    if (storyManager) {
        Ref<StoryManager> story = storyManager;
        saveDocument.Bind(
            "story", [story] { return story->GetStoryProgressJSON(); },
            [story](const JSONNode& node) { story->LoadStoryProgressFromJSON(node); });
    }
    // The battle screen keeps the player's autoplay choice; it first wakes when first shown, too late
    // to bind its own section.
    if (UI::CSRBattle) UI::CSRBattle->BindSaveSection(saveDocument);
}

void GameState::OnDestroy() {
    // The last save asked for is on disk before the root (or the process) is gone.
    GrimwardIO::FinishQueuedSaves();
    if (ME != this) return;
    ME = nullptr;
    // The managers unsubscribe from static events when freed; free them with the root, while those
    // events still exist, rather than in the unordered destruction of statics at exit.
    Shipments = nullptr;
    Store = nullptr;
    LootboxManager = nullptr;
    Specials = nullptr;
    Battlepass = nullptr;
    Achievements = nullptr;
    Mail::ResetStatics();
    Mods = nullptr;
    Dialogues = nullptr;
    CombatEvents = nullptr;
    Activities = nullptr;
    Species = nullptr;
    Operatives = nullptr;
    Analytics = nullptr;
    profile = nullptr;
}

void GameState::Start() {
    IsDemoMode = PlayerPrefs::GetInt(kDemoModePref, 0) > 0;
    if (IsDemoMode) {
        Debug::Log("Starting in DemoMode. No progress is saved.");
        DemoModeStart();
    } else if (developerPermissionsOnDevice["showDebugScreen"].AsBool()) {
        // Play begins when one of the developer screen's buttons is pressed.
        if (debugScreen) debugScreen->SetActive(true);
    } else {
        LoadAndStart(true);
    }
}

void GameState::LoadAndStart(bool savesEnabled) {
    if (!TryLoadProfile(savesEnabled)) {
        if (savesEnabled) {
            NewProfileAndStart();
            return;
        }
        // Asked to save nothing: a fresh profile, and saving stays off.
        profile->InitNewGameValues();
        StartTheGame();
        return;
    }
    if (savesEnabled) SavesEnabled(true);
    StartTheGame();
}

void GameState::NewProfileAndStart() {
    profile->InitNewGameValues();
    SavesEnabled(!m_savingBlocked);
    // Written after this frame, over an unreadable file that was kept aside.
    SaveProfile();
    StartTheGame();
}

void GameState::DemoModeStart() {
    profile->InitNewGameValues();
    StartTheGame();
}

void GameState::StartTheGame() {
    if (debugScreen) Object::Destroy(debugScreen.get());
    m_gameStarted = true;
    if (UI::Main) UI::Main->Show();
    if (musicDirector) musicDirector->Init();
    EventManager::TriggerEvent(ZVEvent::GameStarted);
    // The start counted for tasks and may have started offers: the hub's badges say so at once.
    if (UI::Main) UI::Main->RefreshBadges();
}

void GameState::LateUpdate() {
    NoteFinishedSave();
    if (!profileSaveOnLateUpdateRequired || !m_savesEnabled || IsDemoMode) return;
    try {
        // The document is built on this frame; the disk is written and flushed off it.
        JSONNode document = saveDocument.Build();
        if (debugLogSavesToConsole) Debug::Log("Saving: " + document.ToString(1));
        grimwardIO.QueueSaveToPersistentDataPath(document, saveProfileAsPlainText);
        profileSaveOnLateUpdateRequired = false;
    } catch (const std::exception& e) {
        ReportSaveFailure(e.what());
    }
}

// A queued write that failed raises the request again: it is tried after the next frame, as a failed
// write on this frame would be.
void GameState::NoteFinishedSave() {
    std::string error;
    const std::optional<bool> ok = GrimwardIO::TakeQueuedSaveOutcome(saveProfileAsPlainText, &error);
    if (!ok) return;
    if (*ok) {
        m_lastSaveFailed = false;
        return;
    }
    ReportSaveFailure(error);
}

void GameState::ReportSaveFailure(const std::string& error) {
    // Logged once a streak.
    if (!m_lastSaveFailed) Debug::LogError("Saving the profile failed: " + error);
    m_lastSaveFailed = true;
    profileSaveOnLateUpdateRequired = true;
}

void GameState::SaveProfileData() {
    JSONNode document = saveDocument.Build();
    if (debugLogSavesToConsole) Debug::Log("Saving: " + document.ToString(1));
    grimwardIO.SaveGameToPersistentDataPath(document, saveProfileAsPlainText);
}

bool GameState::TryLoadProfile(bool keepUnreadableAside) {
    std::optional<JSONNode> document = grimwardIO.TryLoadGameFromPersistentDataPath(saveProfileAsPlainText);
    if (!document || !document->IsObject()) {
        std::string error;
        if (keepUnreadableAside && !grimwardIO.KeepUnreadableSaveAside(saveProfileAsPlainText, &error)) {
            m_savingBlocked = true;
            Debug::LogError("The save could not be read nor kept aside, so saving is off for this run: " +
                            error);
        }
        Debug::Log("Profile not loaded. Starting with default profile. App v." + Application::version);
        return false;
    }
    const DateTime savedAt((*document)["saveTimeTicks"].AsLong(), DateTimeKind::Utc);
    Debug::Log("Found profile saved at: " + savedAt.ToLocalTime().ToString() + " v." +
               (*document)["version"].Value() + " /App v." + Application::version);
    if (debugLogSavesToConsole) Debug::Log("Loading: " + document->ToString(1));
    saveDocument.Restore(*document);
    return true;
}

void GameState::TellPlayerIfSavingIsBlocked() {
    if (!m_savingBlocked || m_playerToldSavingIsBlocked || !UI::ShortMessage) return;
    m_playerToldSavingIsBlocked = true;
    UI::ShortMessage->Show(kSavesOffMessage, ZVMessageType::Warning);
}

void GameState::SetDemoMode(bool state) {
    if (state == IsDemoMode) return;
    if (state)
        PlayerPrefs::SetInt(kDemoModePref, 1);
    else
        PlayerPrefs::DeleteKey(kDemoModePref);
    PlayerPrefs::Save();
    IsDemoMode = state;
}

} // namespace Grimward
