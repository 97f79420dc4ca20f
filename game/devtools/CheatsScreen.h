#pragma once
#include "game/Prelude.h"
#include "game/foundation/ItemType.h"
#include "game/ui/ScreenBase.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <array>
#include <string>

namespace engine {
class Text;
class Toggle;
class Button;
class Transform;
} // namespace engine

namespace Grimward {

class CheatsScreen;
class FPSDisplay;
class MapButton;
class MusicPlayer;
class UI;

// Opens the cheat screen on a gesture (Z and X held, or more than four touches), once per opening,
// on devices holding "allowCheatScreen"; elsewhere it removes the screen and itself.
class CheatsActivator : public Behaviour {
public:
    static constexpr const char* kDisabledLog = "Cheats screen disabled. Check developer permissions.";

    bool m_cheatsEnabled = false;
    bool m_activated = false;

    void Dispose() { m_activated = false; }

protected:
    void Start() override;
    void Update() override;
};

// The developers' grants and switches inside the running game (UI.Cheats).
class CheatsScreen : public ScreenBase {
public:
    static constexpr int kTierCount = 8;
    // Shards of each of the three choices the pick-one crate offers.
    static constexpr int kOpenLootboxShards = 5;

    Ref<CheatsActivator> cheatsActivator;
    Ref<FPSDisplay> fps;
    Ref<MusicPlayer> musicPlayer;
    Ref<Text> demoModeStatus, debugInfoModeStatus, fpsStatus, ostStatus;
    Ref<Text> UIDLabel;
    Ref<Text> resolution;
    Ref<MapButton> vivadovi, challenges;
    std::array<Ref<Toggle>, kTierCount> tierToggles;
    // Controls whose target is missing are shown disabled.
    Ref<Button> unlockGameModesButton, showConsoleButton, openLootboxButton;

    void Show();
    void Init() override;
    void Dispose() override;

    void RefillEnergy();
    void AddCredits();
    void AddWeaponXP();
    void RemoveAllItems();
    void AddCrystals();
    void AddVivadoviOrbs();
    void AddScrap();
    void AddAllWeapons();
    void UnlockGameModes();
    void UnlockAllLevels() {}
    void UnlockAllWeapons();
    void LevelUp();
    void SwitchDebugInfo() {}
    void AddMods();
    void AddMetal();
    void AddLootboxes();
    void ResetEverything() {}
    void DebugLogInventoryContent();
    void ToggleDemoMode();
    void ToggleShowDebugInfo();
    void ToggleFPS();
    void ToggleOST();
    void ClearPlayerPrefs();
    void ShowConsole();
    void DeleteSaveFiles();
    void CopyUIDToClipboard();
    void OpenLootbox();
    void AddLootbox();
    void IncreaseResolution();
    void DecreaseResolution();
    void StartSandboxBattle() {}
    void SetTier(int tier, bool on);
    void SetTierLowest(bool on) { SetTier(0, on); }
    void SetTierLow(bool on) { SetTier(1, on); }
    void SetTierBelowMedium(bool on) { SetTier(2, on); }
    void SetTierMedium(bool on) { SetTier(3, on); }
    void SetTierAboveMedium(bool on) { SetTier(4, on); }
    void SetTierHigh(bool on) { SetTier(5, on); }
    void SetTierUltra(bool on) { SetTier(6, on); }
    void SetTierNightmare(bool on) { SetTier(7, on); }
    void ToggleFilter();

    void SetToggleStates();
    void InitTierToggle();
    void UpdateTierLabel();
    static std::string TierLabel(float resolutionScale);

private:
    void Grant(ItemType type, int amount);
};

// Builds the cheat screen (inactive) under the screens and its activator; publishes UI.Cheats.
CheatsScreen* BuildCheatsScreen(Transform* screens, UI& ui);

} // namespace Grimward
