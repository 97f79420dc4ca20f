#include "game/combat/ui/Hud.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/hero/AutoRunner.h"
#include "game/combat/battle/BattleScene.h"
#include "game/combat/battle/Damageable.h"
#include "game/combat/battle/DropInfo.h"
#include "game/combat/hero/Hero.h"
#include "game/combat/hero/HeroRootMotion.h"
#include "game/combat/hero/HeroWeaponManager.h"
#include "game/combat/battle/Map.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/combat/battle/TimeManager.h"
#include "game/combat/ui/CombatTimer.h"
#include "game/combat/ui/HealthBar.h"
#include "game/combat/ui/LootingPopup.h"
#include "game/combat/ui/PerkUI.h"
#include "game/combat/ui/PowerUpMessage.h"
#include "game/combat/ui/WeaponSelectionToggle.h"
#include "game/foundation/AnalyticsManager.h"
#include "game/ui/BigMessagePopup.h"
#include "game/ui/SpriteManager.h"
#include "game/arsenal/Weapon.h"
#include "game/missions/Level.h"
#include "game/app/GameState.h"
#include "game/app/UI.h"

namespace Grimward {

namespace {

constexpr float kFlashThreshold = 0.15f; // above it a hit flashes; at or below it the heart beats
constexpr float kFlashStep = 0.02f;      // opacity lost per frame: 50 frames

HeroWeaponManager* WeaponsOf(Hero* hero) {
    return hero ? hero->weaponManager.get() : nullptr;
}

void Show(const Ref<GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

// A weapon made from the arsenal shows its shards' icon; a prefab-only one the sprite it was built with.
std::shared_ptr<Sprite> WeaponIcon(const RangedWeapon& weapon) {
    return weapon.weapon() ? SpriteManager::GetSprite(weapon.weapon()->shardsType) : weapon.hudSprite;
}

} // namespace

std::string Hud::AmmoText(int clip, const std::string& reserve, bool empty, bool low) {
    const std::string small = "/<size=32>" + reserve + "</size>";
    if (empty) return "<color=red>0</color>" + small;
    if (low) return "<color=yellow>" + std::to_string(clip) + "</color>" + small;
    return std::to_string(clip) + small;
}

std::string Hud::ReserveText(const RangedWeapon& weapon) {
    // An endless reserve has no count to show.
    return weapon.infiniteTotalAmmo ? "\u221E" : std::to_string(weapon.totalAmmo);
}

void Hud::Init(Hero* hero, Map* map, bool showControlsTutorial) {
    Unsubscribe();
    m_hero = hero;
    m_map = map;
    m_userInput = hero ? hero->gameObject()->GetComponent<AutoRunner>() : nullptr;
    if (m_userInput) {
        if (autoToggle) autoToggle->SetIsOnWithoutNotify(m_userInput->autoplay());
        if (!m_userInput->noTarget && autoDecision) m_userInput->noTarget = autoDecision;
    }

    HeroWeaponManager* weapons = WeaponsOf(hero);
    for (int i = 0; i < 3; ++i) m_weapons[std::size_t(i)] = weapons ? weapons->weapon(i) : nullptr;
    m_currentWeaponID = weapons ? weapons->currentWeaponId() : 0;
    m_currentWeapon = weapons ? weapons->currentWeapon() : nullptr;
    if (ammo && m_currentWeapon) ammo->text = std::to_string(m_currentWeapon->ammo);
    if (healthBar) healthBar->SetValueWithoutNotify(1);
    gameObject()->SetActive(true);

    for (const auto& toggle : weaponToggle)
        if (toggle) {
            const int id = std::clamp(toggle->weaponId, 0, 2);
            toggle->Init(m_weapons[std::size_t(id)].get(), id == m_currentWeaponID);
        }

    Show(slideButton, false);
    Show(lowAmmo, false);
    Show(noAmmo, false);
    Show(PickAPerkScreen, false);
    if (bloodSplash) bloodSplash->alpha = 0;

    if (hero) {
        if (Damageable* health = hero->damageable()) health->onHealthChanged.Add(this, &Hud::UpdateHealth);
        hero->onDropPicked.Add(this, &Hud::DropPicked);
        hero->onLoot.Add(this, &Hud::Loot);
        if (weapons) {
            weapons->onReloading.Add(this, &Hud::OnReload);
            weapons->onAmmoChanged.Add(this, &Hud::UpdateAmmo);
            weapons->onWeaponChanged.Add(this, &Hud::WeaponChanged);
            weapons->onChangingWeaponInOrder.Add(this, &Hud::AnnounceWeaponInOrder);
        }
        if (hero->rootMotion) hero->rootMotion->onSlideStarted.Add(this, &Hud::HideSlideButton);
    }
    m_completedRoomCount = 0;
    SetCurrentWeaponIcon();
    UpdateProgress();
    if (map) map->onRoomComplete.Add(this, &Hud::UpdateProgress);
    m_subscribed = true;
    UpdateAmmo();

    if (timer) timer->gameObject()->SetActive(false);
    Show(Controls, false);
    m_showControlsTutorial = showControlsTutorial;
}

void Hud::Dispose() {
    if (m_controlsTutorial) GameObject::Destroy(m_controlsTutorial.get());
    m_controlsTutorial = nullptr;
    StopAllCoroutines();
    m_bloodFlash = m_bloodBeating = m_reload = {};
    if (powerUpMessage) powerUpMessage->Dispose();
    // Banners must not outlive the battle either (a boss banner would show over the result).
    if (combatMessages) combatMessages->Dispose();
    if (bloodSplash) bloodSplash->alpha = 0;
    CloseWeaponSelectionPopup();
    Unsubscribe();
    if (reloadBar) reloadBar->gameObject()->SetActive(false);
    gameObject()->SetActive(false);
}

void Hud::Unsubscribe() {
    if (!m_subscribed) return;
    m_subscribed = false;
    if (Hero* hero = m_hero.get()) {
        if (Damageable* health = hero->damageable()) health->onHealthChanged.Remove(this, &Hud::UpdateHealth);
        hero->onDropPicked.Remove(this, &Hud::DropPicked);
        hero->onLoot.Remove(this, &Hud::Loot);
        if (HeroWeaponManager* weapons = WeaponsOf(hero)) {
            weapons->onReloading.Remove(this, &Hud::OnReload);
            weapons->onAmmoChanged.Remove(this, &Hud::UpdateAmmo);
            weapons->onWeaponChanged.Remove(this, &Hud::WeaponChanged);
            weapons->onChangingWeaponInOrder.Remove(this, &Hud::AnnounceWeaponInOrder);
        }
        if (hero->rootMotion) hero->rootMotion->onSlideStarted.Remove(this, &Hud::HideSlideButton);
    }
    if (m_map) m_map->onRoomComplete.Remove(this, &Hud::UpdateProgress);
}

void Hud::OnDestroy() {
    Unsubscribe();
}

void Hud::ShowControls() {
    Show(Controls, true);
}

void Hud::ShowTimeLimit(float limit) {
    if (!timer) return;
    timer->gameObject()->SetActive(true);
    timer->Init(limit);
}

void Hud::HideTimeLimit() {
    if (timer) timer->gameObject()->SetActive(false);
}

void Hud::ShowTimeLeft(float seconds) {
    if (timer) timer->SetTimer(seconds);
}

std::string Hud::RoomLabel(const std::string& levelUid, int completedRoomCount) {
    static constexpr std::string_view kHiveRoom = "TheHiveLevel";
    if (levelUid.starts_with(kHiveRoom) && levelUid.size() > kHiveRoom.size() &&
        std::all_of(levelUid.begin() + std::ptrdiff_t(kHiveRoom.size()), levelUid.end(),
                    [](unsigned char c) { return std::isdigit(c) != 0; }))
        return levelUid.substr(kHiveRoom.size());
    return std::to_string(completedRoomCount);
}

void Hud::UpdateProgress() {
    ++m_completedRoomCount;
    const BattleScene* scene = BattleScene::ME;
    const std::string uid = scene && scene->level() ? scene->level()->uid : std::string();
    if (progress) progress->text = RoomLabel(uid, m_completedRoomCount);
}

void Hud::UpdateAmmo() {
    const std::array<Ref<Text>, 3> counters{weapon0AmmoCounter, weapon1AmmoCounter, weapon2AmmoCounter};
    if (counters[0] && counters[1] && counters[2]) {
        for (std::size_t i = 0; i < 3; ++i) {
            RangedWeapon* w = m_weapons[i].get();
            if (!w) continue;
            counters[i]->text = std::to_string(w->ammo);
            counters[i]->color = w->noAmmo() ? Color::red : Color::white;
        }
    }
    RangedWeapon* w = m_currentWeapon.get();
    if (!w) {
        if (ammo) ammo->text = std::string("-");
        Show(lowAmmo, false);
        Show(noAmmo, false);
        return;
    }
    const bool empty = w->noAmmo();
    const bool low = !empty && w->lowAmmo();
    if (ammo) ammo->text = AmmoText(w->ammo, ReserveText(*w), empty, low);
    Show(lowAmmo, low);
    Show(noAmmo, empty);
}

void Hud::SetCurrentWeaponIcon() {
    for (const auto& icon : weaponIcons)
        if (icon) icon->gameObject()->SetActive(false);
    if (weaponIcons.empty() || !weaponIcons[0]) return;
    weaponIcons[0]->sprite = m_currentWeapon ? WeaponIcon(*m_currentWeapon) : nullptr;
    // An image without a sprite would draw as a white plate.
    weaponIcons[0]->gameObject()->SetActive(weaponIcons[0]->sprite != nullptr);
}

void Hud::ReadWeapons() {
    if (HeroWeaponManager* weapons = WeaponsOf(m_hero.get()))
        for (int i = 0; i < 3; ++i) m_weapons[std::size_t(i)] = weapons->weapon(i);
}

void Hud::WeaponChanged(int id) {
    if (id < 0 || id > 2) return;
    // The slots are read again: a weapon set up after Init is still shown.
    ReadWeapons();
    m_currentWeaponID = id;
    m_currentWeapon = m_weapons[std::size_t(id)];
    SetCurrentWeaponIcon();
    UpdateAmmo();
}

void Hud::StopHealthRoutines() {
    StopCoroutine(m_bloodFlash);
    StopCoroutine(m_bloodBeating);
    m_bloodFlash = m_bloodBeating = {};
}

void Hud::UpdateHealth(float value) {
    StopHealthRoutines();
    if (healthBar && value < healthBar->value() && gameObject()->activeInHierarchy()) {
        if (value > kFlashThreshold)
            m_bloodFlash = StartCoroutine(BloodFlash());
        else
            m_bloodBeating = StartCoroutine(BloodBeating());
    }
    if (healthBar) healthBar->SetValueWithoutNotify(value);
}

Routine Hud::BloodFlash() {
    if (!bloodSplash) co_return;
    bloodSplash->alpha = 1;
    while (bloodSplash && bloodSplash->alpha > 0) {
        co_await Wait::Frame();
        if (bloodSplash) bloodSplash->alpha = std::max(0.0f, bloodSplash->alpha - kFlashStep);
    }
}

Routine Hud::BloodBeating() {
    if (!bloodSplash) co_return;
    bloodSplash->alpha = 1;
    float t = 0;
    for (;;) {
        co_await Wait::Frame();
        if (!bloodSplash) co_return;
        bloodSplash->alpha = heartBeat.Evaluate(t);
        t += Time::deltaTime;
        if (t > 1) t = 0;
    }
}

void Hud::OnReload() {
    if (!gameObject()->activeInHierarchy()) return;
    StopCoroutine(m_reload);
    m_reload = StartCoroutine(ReloadRoutine());
}

Routine Hud::ReloadRoutine() {
    if (!reloadBar) co_return;
    reloadBar->gameObject()->SetActive(true);
    for (;;) {
        HeroWeaponManager* weapons = WeaponsOf(m_hero.get());
        const float progressValue = weapons ? weapons->reloadingProgress() : 1.0f;
        if (!reloadBar) co_return;
        reloadBar->SetValueWithoutNotify(progressValue);
        if (progressValue >= 1) break;
        co_await Wait::Frame();
    }
    if (reloadBar) reloadBar->gameObject()->SetActive(false);
}

void Hud::Reload() {
    if (HeroWeaponManager* weapons = WeaponsOf(m_hero.get())) weapons->Reload();
    Show(lowAmmo, false);
    Show(noAmmo, false);
}

void Hud::DropPicked(const DropInfo& dropInfo) {
    if (gameObject()->activeInHierarchy() && powerUpMessage) powerUpMessage->AddMessage(dropInfo.ToString());
}

void Hud::ShowCombatMessage(const std::string& message) {
    if (gameObject()->activeInHierarchy() && combatMessages) combatMessages->AddMessage(message);
}

void Hud::Loot() {
    Show(Controls, false);
    if (lootPopup) lootPopup->gameObject()->SetActive(true);
}

void Hud::ShowWeaponSelectionPopup() {
    Show(WeaponSelectionPopup, true);
    Show(Controls, false);
    TimeManager::Pause();
}

void Hud::CloseWeaponSelectionPopup() {
    Show(WeaponSelectionPopup, false);
    Show(Controls, true);
    TimeManager::Play();
}

void Hud::SetWeapon(int id) {
    if (id < 0 || id > 2) return;
    CloseWeaponSelectionPopup();
    m_currentWeaponID = id;
    m_currentWeapon = m_weapons[std::size_t(id)];
    for (const auto& toggle : weaponToggle)
        if (toggle) toggle->UpdateVisuals(toggle->weaponId == id);
    if (HeroWeaponManager* weapons = WeaponsOf(m_hero.get())) weapons->SwitchWeapon(id);
}

namespace {
void SwitchSlot(Hero* hero, int id) {
    if (HeroWeaponManager* weapons = WeaponsOf(hero)) weapons->SwitchWeapon(id);
}
} // namespace

void Hud::SetWeapon0(bool value) {
    if (!value) return;
    SwitchSlot(m_hero.get(), 0);
    m_currentWeaponID = 0;
    m_currentWeapon = m_weapons[0];
}

void Hud::SetWeapon1(bool value) {
    if (!value) return;
    SwitchSlot(m_hero.get(), 1);
    m_currentWeaponID = 1;
    m_currentWeapon = m_weapons[1];
}

void Hud::SetWeapon2(bool value) {
    if (!value) return;
    SwitchSlot(m_hero.get(), 2);
    m_currentWeaponID = 2;
    m_currentWeapon = m_weapons[2];
}

void Hud::AnnounceWeaponInOrder() {
    if (UI::BigMessage) UI::BigMessage->Show("CHANGING WEAPON");
}

void Hud::HideSlideButton() {
    Show(slideButton, false);
}

void Hud::Slide() {
    Hero* hero = m_hero.get();
    if (!hero) return;
    hero->ShootPressed(false);
    hero->RunPressed(false);
    hero->SlidePressed();
}

void Hud::SetAutoplay(bool value) {
    if (m_userInput) m_userInput->SetAutoplay(value);
    if (GameState::Analytics) GameState::Analytics->TrackAutoplayToggle(value);
}

void Hud::ShowPerkScreen(const std::vector<std::shared_ptr<Perk>>& perks,
                         std::function<void(std::shared_ptr<Perk>)> taken) {
    onPerkTaken = std::move(taken);
    if (PickPerkButton) PickPerkButton->gameObject()->SetActive(false);
    Show(Controls, false);
    Show(PickAPerkScreen, true);
    if (perkList)
        perkList->Init(perks, [this](std::shared_ptr<Perk> perk) { OnFirstPerkPicked(std::move(perk)); });
    TimeManager::Pause();
}

void Hud::OnFirstPerkPicked(std::shared_ptr<Perk>) {
    if (PickPerkButton) PickPerkButton->gameObject()->SetActive(true);
}

void Hud::ClosePerkScreen() {
    Show(PickAPerkScreen, false);
    Show(Controls, true);
    if (onPerkTaken && perkList) onPerkTaken(perkList->GetSelectedPerk());
    if (perkList) perkList->Dispose();
    TimeManager::Play();
}

void Hud::UpdateEnergy(int value) {
    if (energyLabel) energyLabel->text = std::to_string(value);
}

void CombatPopup::OnEnable() {
    if (BattleScene::ME && BattleScene::ME->hud) BattleScene::ME->hud->gameObject()->SetActive(false);
}

void CombatPopup::OnDisable() {
    if (BattleScene::ME && BattleScene::ME->hud) BattleScene::ME->hud->gameObject()->SetActive(true);
}

} // namespace Grimward
