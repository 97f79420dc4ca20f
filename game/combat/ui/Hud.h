#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Prelude.h"
#include "game/combat/battle/BattleHud.h"

namespace Grimward {

class AutoRunner;
class CombatTimer;
struct DropInfo;
class Hero;
class LootingPopup;
class Map;
class Perk;
class PerkListUI;
class PowerUpMessage;
class RangedWeapon;
class WeaponSelectionToggle;

// The battle's heads-up display. The battle scene brackets one battle with Init and Dispose.
class Hud : public Behaviour, public BattleHud {
public:
    Ref<CombatTimer> timer;
    Ref<Slider> healthBar;
    Ref<Slider> reloadBar;
    Ref<Text> ammo;
    Ref<Toggle> autoToggle;
    Ref<CanvasGroup> bloodSplash;
    Ref<GameObject> slideButton;
    Ref<GameObject> weaponSelectionButton;
    std::vector<Ref<WeaponSelectionToggle>> weaponToggle;
    Ref<GameObject> lowAmmo;
    Ref<GameObject> noAmmo;
    AnimationCurve heartBeat;
    Ref<PowerUpMessage> powerUpMessage;
    Ref<GameObject> PickAPerkScreen;
    Ref<Text> energyLabel;
    Ref<GameObject> WeaponSelectionPopup;
    Ref<GameObject> Controls;
    Ref<LootingPopup> lootPopup;
    Ref<PerkListUI> perkList;
    Ref<Button> PickPerkButton;
    Ref<Text> progress;
    std::vector<Ref<Image>> weaponIcons;
    Ref<PowerUpMessage> combatMessages;
    Ref<Text> weapon0AmmoCounter;
    Ref<Text> weapon1AmmoCounter;
    Ref<Text> weapon2AmmoCounter;
    std::function<void(std::shared_ptr<Perk>)> onPerkTaken;

    // BattleHud.
    void Init(Hero* hero, Map* map, bool showControlsTutorial) override;
    void Dispose() override;
    void ShowControls() override;
    void ShowCombatMessage(const std::string& message) override;
    void ShowTimeLimit(float limit) override;
    void HideTimeLimit() override;
    void ShowTimeLeft(float seconds) override;

    void SetWeapon(int id);

    // Subscribed in Init.
    void UpdateHealth(float value);
    void DropPicked(const DropInfo& dropInfo);
    void Loot();
    void OnReload();
    void UpdateAmmo();
    void WeaponChanged(int id);
    void HideSlideButton();
    void AnnounceWeaponInOrder();
    void UpdateProgress();
    // The room label: a hive run's room by its depth in the run (the number its name carries),
    // any other battle the rooms counted so far.
    static std::string RoomLabel(const std::string& levelUid, int completedRoomCount);

    // Bound to the HUD's controls.
    void SetAutoplay(bool value);
    void ShowWeaponSelectionPopup();
    void CloseWeaponSelectionPopup();
    void SetWeapon0(bool value);
    void SetWeapon1(bool value);
    void SetWeapon2(bool value);
    void Slide();
    void Reload();
    void ClosePerkScreen();

    void ShowPerkScreen(const std::vector<std::shared_ptr<Perk>>& perks,
                        std::function<void(std::shared_ptr<Perk>)> onPerkTaken);
    void OnFirstPerkPicked(std::shared_ptr<Perk> perk);
    void UpdateEnergy(int value);

    // The rich-text ammunition readout: clip, then the reserve in the small size.
    static std::string AmmoText(int clip, const std::string& reserve, bool empty, bool low);
    // The reserve as shown: its count, or an infinity sign for an endless reserve.
    static std::string ReserveText(const RangedWeapon& weapon);

    // The label that shows the autopilot's decision (given to the brain in Init).
    Ref<Text> autoDecision;

    Hero* hero() const { return m_hero.get(); }
    RangedWeapon* currentWeapon() const { return m_currentWeapon.get(); }
    int completedRoomCount() const { return m_completedRoomCount; }
    bool showControlsTutorial() const { return m_showControlsTutorial; }

protected:
    void OnDestroy() override;

private:
    void SetCurrentWeaponIcon();
    void ReadWeapons();
    void StopHealthRoutines();
    void Unsubscribe();
    Routine BloodFlash();
    Routine BloodBeating();
    Routine ReloadRoutine();

    Ref<Hero> m_hero;
    Ref<AutoRunner> m_userInput;
    Ref<Map> m_map;
    std::array<Ref<RangedWeapon>, 3> m_weapons;
    Ref<RangedWeapon> m_currentWeapon;
    int m_currentWeaponID = 0;
    int m_completedRoomCount = 0;
    bool m_showControlsTutorial = false;
    bool m_firstTimeControlsTutorialShown = false;
    Ref<GameObject> m_controlsTutorial;
    Coroutine m_bloodFlash;
    Coroutine m_bloodBeating;
    Coroutine m_reload;
    bool m_subscribed = false;
};

// Hides the battle HUD while a battle popup is open.
class CombatPopup : public Behaviour {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Builds the HUD (its own overlay canvas, hidden until Init) under `canvasParent`.
Hud* BuildHud(Transform* canvasParent);

} // namespace Grimward
