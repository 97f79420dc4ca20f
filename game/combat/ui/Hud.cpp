/*
 * Runs the battle interface: it mirrors hero, weapon and room events onto labels, bars and
 * warnings, and turns button presses into calls on the hero and its weapons. BuildHud creates the
 * widget tree and leaves it inactive; Init then binds it to a hero and a map, subscribes and shows
 * it, and Dispose stops its coroutines, unsubscribes and hides it. The handlers work from
 * m_weapons and m_currentWeapon, which cache the weapon manager's slots. The weapon and perk
 * popups pause time when shown and resume it when closed.
 */
#include "game/combat/ui/Hud.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/app/GameState.h"
#include "game/app/UI.h"
#include "game/arsenal/Weapon.h"
#include "game/combat/battle/BattleScene.h"
#include "game/combat/battle/Damageable.h"
#include "game/combat/battle/DropInfo.h"
#include "game/combat/battle/Map.h"
#include "game/combat/battle/TimeManager.h"
#include "game/combat/hero/AutoRunner.h"
#include "game/combat/hero/Hero.h"
#include "game/combat/hero/HeroRootMotion.h"
#include "game/combat/hero/HeroWeaponManager.h"
#include "game/combat/ui/CombatTimer.h"
#include "game/combat/ui/HealthBar.h"
#include "game/combat/ui/LootingPopup.h"
#include "game/combat/ui/PerkUI.h"
#include "game/combat/ui/PowerUpMessage.h"
#include "game/combat/ui/WeaponSelectionToggle.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/foundation/AnalyticsManager.h"
#include "game/missions/Level.h"
#include "game/ui/BigMessagePopup.h"
#include "game/ui/SpriteManager.h"
#include "game/ui/UIKit.h"

namespace Grimward {

namespace {

constexpr float kFlashThreshold = 0.15f; // above it a hit flashes; at or below it the heart beats
constexpr float kFlashStep = 0.02f;      // opacity lost per frame: 50 frames

HeroWeaponManager* WeaponsOf(Hero* hero) {
    return hero ? hero->weaponManager.get() : nullptr;
}

// Treats the element as optional: a reference that is not set is skipped, so callers need no check
// of their own.
void Show(const Ref<GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

// A weapon made from the arsenal shows its shards' icon; a prefab-only one the sprite it was built with.
std::shared_ptr<Sprite> WeaponIcon(const RangedWeapon& weapon) {
    return weapon.weapon() ? SpriteManager::GetSprite(weapon.weapon()->shardsType) : weapon.hudSprite;
}

} // namespace

// Empty wins over low and prints 0 whatever the clip holds. A low clip of 7 with 90 in reserve
// gives a yellow 7 followed by "/90", with the 90 in size 32. The tags need a label with rich text
// on, which BuildWeapons sets.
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
    // Has to run before m_hero and m_map are replaced, since it removes the handlers from the
    // objects those fields still name. Any later, the previous hero and map would go on calling
    // this HUD.
    Unsubscribe();
    m_hero = hero;
    m_map = map;
    m_userInput = hero ? hero->gameObject()->GetComponent<AutoRunner>() : nullptr;
    if (m_userInput) {
        // Setting the toggle without notifying keeps SetAutoplay from running, so showing the
        // runner's present state is not tracked in analytics as a change.
        if (autoToggle) autoToggle->SetIsOnWithoutNotify(m_userInput->autoplay());
        // The runner is given the HUD's label only if it does not have one already.
        if (!m_userInput->noTarget && autoDecision) m_userInput->noTarget = autoDecision;
    }

    HeroWeaponManager* weapons = WeaponsOf(hero);
    // Without a weapon manager the slots become null and slot 0 counts as current, so nothing from
    // a previous hero stays behind.
    for (int i = 0; i < 3; ++i) m_weapons[std::size_t(i)] = weapons ? weapons->weapon(i) : nullptr;
    m_currentWeaponID = weapons ? weapons->currentWeaponId() : 0;
    m_currentWeapon = weapons ? weapons->currentWeapon() : nullptr;
    if (ammo && m_currentWeapon) ammo->text = std::to_string(m_currentWeapon->ammo);
    if (healthBar) healthBar->SetValueWithoutNotify(1);
    gameObject()->SetActive(true);

    for (const auto& toggle : weaponToggle)
        if (toggle) {
            // Clamped because it indexes the three slots: a card with weaponId 5 would show slot
            // 2.
            const int id = std::clamp(toggle->weaponId, 0, 2);
            RangedWeapon* weapon = m_weapons[std::size_t(id)].get();
            toggle->Init(weapon, id == m_currentWeaponID);
            // The card shows the weapon it switches to; without a sprite it would be a white plate.
            Image* icon = toggle->weaponIcon ? toggle->weaponIcon->GetComponent<Image>() : nullptr;
            if (icon) icon->sprite = weapon ? WeaponIcon(*weapon) : nullptr;
            if (icon && !icon->sprite) toggle->weaponIcon->SetActive(false);
        }

    Show(slideButton, false);
    Show(lowAmmo, false);
    Show(noAmmo, false);
    Show(PickAPerkScreen, false);
    if (bloodSplash) bloodSplash->alpha = 0;

    // Each handler added here has its counterpart in Unsubscribe, and the two lists must change
    // together. Health, weapon manager and root motion are each optional.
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
    // UpdateProgress adds one before it writes, so the count opens at 1. The map's event is hooked
    // up only afterwards, and the first completed room then brings it to 2.
    m_completedRoomCount = 0;
    SetCurrentWeaponIcon();
    UpdateProgress();
    if (map) map->onRoomComplete.Add(this, &Hud::UpdateProgress);
    m_subscribed = true;
    // Replaces the bare clip count written earlier with the full text, and brings the warnings and
    // the slot counters up to date.
    UpdateAmmo();

    if (timer) timer->gameObject()->SetActive(false);
    Show(Controls, false);
    m_showControlsTutorial = showControlsTutorial;
}

void Hud::Dispose() {
    if (m_controlsTutorial) GameObject::Destroy(m_controlsTutorial.get());
    m_controlsTutorial = nullptr;
    // Stopped routines leave their widgets as they were, so the splash and the reload bar, which
    // the routines would otherwise have changed themselves, are reset by hand below.
    StopAllCoroutines();
    m_bloodFlash = m_bloodBeating = m_reload = {};
    if (powerUpMessage) powerUpMessage->Dispose();
    // Banners must not outlive the battle either (a boss banner would show over the result).
    if (combatMessages) combatMessages->Dispose();
    if (bloodSplash) bloodSplash->alpha = 0;
    // Called whether or not the popup is open, because it also resumes time: a battle that ends
    // during the weapon choice must not leave the game paused. The Controls it shows disappear
    // again when the whole HUD is deactivated below.
    CloseWeaponSelectionPopup();
    Unsubscribe();
    if (reloadBar) reloadBar->gameObject()->SetActive(false);
    gameObject()->SetActive(false);
}

// The flag turns a repeated call into a no-op, which matters because Init, Dispose and OnDestroy
// all come through here. The hero or the map may be gone by then, so each is checked before its
// handlers are removed.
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

// Takes the number from the level's id when that is the prefix followed by digits alone:
// "TheHiveLevel12" gives "12". The bare prefix, or an id such as "TheHiveLevel3b", falls back to
// the count.
std::string Hud::RoomLabel(const std::string& levelUid, int completedRoomCount) {
    static constexpr std::string_view kHiveRoom = "TheHiveLevel";
    if (levelUid.starts_with(kHiveRoom) && levelUid.size() > kHiveRoom.size() &&
        std::all_of(levelUid.begin() + std::ptrdiff_t(kHiveRoom.size()), levelUid.end(),
                    [](unsigned char c) { return std::isdigit(c) != 0; }))
        return levelUid.substr(kHiveRoom.size());
    return std::to_string(completedRoomCount);
}

void Hud::UpdateProgress() {
    // Runs once from Init and then for each completed room. The count grows even while the run's
    // own room number is the one displayed; it reaches the label only when runRoom is not above 0
    // and the id yields no number.
    ++m_completedRoomCount;
    const BattleScene* scene = BattleScene::ME;
    const std::string uid = scene && scene->level() ? scene->level()->uid : std::string();
    // A run's room is numbered by its place in the run, from 1: the tutorial runs' preset rooms all
    // carry depth 0 in their ids.
    const int runRoom = scene && scene->level() ? scene->level()->runRoom : 0;
    if (progress)
        progress->text = runRoom > 0 ? std::to_string(runRoom) : RoomLabel(uid, m_completedRoomCount);
}

void Hud::UpdateAmmo() {
    const std::array<Ref<Text>, 3> counters{weapon0AmmoCounter, weapon1AmmoCounter, weapon2AmmoCounter};
    // The three counters are filled together or not at all. A slot without a weapon is skipped and
    // keeps its earlier text, which at first is the "-" set by BuildWeapons.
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
    // Low excludes empty, so the two warnings are never switched on together here; BuildWeapons
    // puts them in the same spot.
    const bool low = !empty && w->lowAmmo();
    if (ammo) ammo->text = AmmoText(w->ammo, ReserveText(*w), empty, low);
    Show(lowAmmo, low);
    Show(noAmmo, empty);
}

void Hud::SetCurrentWeaponIcon() {
    // All icons are hidden first and only the first one is then used for the current weapon, so
    // the list may be empty or hold more than one.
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
    // An id outside 0 to 2 is ignored before it can index the slots. The icon and the ammo text
    // are redrawn last, as both read m_currentWeapon.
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
    // Both effects write the splash's opacity, so the running one has to end before another
    // starts.
    StopHealthRoutines();
    // Compared before the bar is updated, because the bar still holds the previous health. A fall
    // from 0.5 to 0.4 flashes, while one from 0.2 to 0.15 beats, since 0.15 is not above the
    // threshold. A rise or an equal value starts neither.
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
    // The fade steps by frame, not by time: at 60 frames per second its 50 steps take about 0.8
    // seconds. The splash is checked again after each wait because it can disappear in between.
    while (bloodSplash && bloodSplash->alpha > 0) {
        co_await Wait::Frame();
        if (bloodSplash) bloodSplash->alpha = std::max(0.0f, bloodSplash->alpha - kFlashStep);
    }
}

Routine Hud::BloodBeating() {
    if (!bloodSplash) co_return;
    bloodSplash->alpha = 1;
    float t = 0;
    // Repeats the curve about once a second and has no end of its own while the splash exists, so
    // UpdateHealth or Dispose has to stop it.
    for (;;) {
        co_await Wait::Frame();
        if (!bloodSplash) co_return;
        bloodSplash->alpha = heartBeat.Evaluate(t);
        t += Time::deltaTime;
        if (t > 1) t = 0;
    }
}

void Hud::OnReload() {
    // Events still arrive while the HUD is hidden, as the handlers stay until Unsubscribe, but the
    // routine is started only on an active object. A reload that begins during another restarts
    // it, so that two routines do not drive the same bar.
    if (!gameObject()->activeInHierarchy()) return;
    StopCoroutine(m_reload);
    m_reload = StartCoroutine(ReloadRoutine());
}

Routine Hud::ReloadRoutine() {
    if (!reloadBar) co_return;
    reloadBar->gameObject()->SetActive(true);
    for (;;) {
        HeroWeaponManager* weapons = WeaponsOf(m_hero.get());
        // A missing weapon manager counts as finished, so the loop ends and the bar is hidden
        // instead of waiting for progress that cannot come.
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
    // The warnings go at once, without waiting for the reload to finish; the next onAmmoChanged
    // lets UpdateAmmo decide about them again.
    Show(lowAmmo, false);
    Show(noAmmo, false);
}

void Hud::DropPicked(const DropInfo& dropInfo) {
    // A message that arrives while the HUD is hidden is dropped, not kept for later.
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
    // Pairs with Play in CloseWeaponSelectionPopup. A way out of the popup that bypassed that
    // method would leave time paused.
    TimeManager::Pause();
}

void Hud::CloseWeaponSelectionPopup() {
    Show(WeaponSelectionPopup, false);
    Show(Controls, true);
    TimeManager::Play();
}

void Hud::SetWeapon(int id) {
    if (id < 0 || id > 2) return;
    // Closing the popup also resumes time, so the game is running again before the switch is
    // requested.
    CloseWeaponSelectionPopup();
    m_currentWeaponID = id;
    m_currentWeapon = m_weapons[std::size_t(id)];
    for (const auto& toggle : weaponToggle)
        if (toggle) toggle->UpdateVisuals(toggle->weaponId == id);
    // Icon and ammo text are not touched here: WeaponChanged redraws them when the manager raises
    // onWeaponChanged.
    if (HeroWeaponManager* weapons = WeaponsOf(m_hero.get())) weapons->SwitchWeapon(id);
}

namespace {
// A null hero is accepted, because WeaponsOf then returns null and the switch is skipped.
void SwitchSlot(Hero* hero, int id) {
    if (HeroWeaponManager* weapons = WeaponsOf(hero)) weapons->SwitchWeapon(id);
}
} // namespace

void Hud::SetWeapon0(bool value) {
    // Only true selects the slot. A toggle being turned off reports false, which must not switch
    // to the weapon just deselected.
    if (!value) return;
    SwitchSlot(m_hero.get(), 0);
    m_currentWeaponID = 0;
    // Read after the switch: if that raised onWeaponChanged, WeaponChanged has already refreshed
    // the slots, and this picks up the new entry.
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
    // Fire and run are released before the slide is requested, so the hero gets the slide with
    // neither of them held.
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
    // Kept until ClosePerkScreen, which calls it with the perk selected in the list.
    onPerkTaken = std::move(taken);
    // The button stays hidden until OnFirstPerkPicked shows it, so the screen cannot be closed
    // through it before a choice is made.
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
    // The selection is read before the list is disposed, and the callback runs while time is still
    // paused.
    if (onPerkTaken && perkList) onPerkTaken(perkList->GetSelectedPerk());
    if (perkList) perkList->Dispose();
    TimeManager::Play();
}

void Hud::UpdateEnergy(int value) {
    if (energyLabel) energyLabel->text = std::to_string(value);
}

// Hides the HUD for as long as the popup is enabled, and OnDisable brings it back. Only the object
// is switched: the HUD's subscriptions stay, so its health and ammo displays keep up with events
// in the meantime.
void CombatPopup::OnEnable() {
    if (BattleScene::ME && BattleScene::ME->hud) BattleScene::ME->hud->gameObject()->SetActive(false);
}

void CombatPopup::OnDisable() {
    if (BattleScene::ME && BattleScene::ME->hud) BattleScene::ME->hud->gameObject()->SetActive(true);
}

// The battle HUD's layout: what the scene would set for the Hud and its parts.

namespace {

using namespace UIKit;

const Color kHealth{0.30f, 0.88f, 0.48f, 1};
const Color kShade{0.02f, 0.03f, 0.045f, 0.72f}; // plates that must read over the 3D scene
const Color kDanger{1.0f, 0.28f, 0.22f, 1};

// A heartbeat: a strong beat, a weaker echo, then rest.
AnimationCurve HeartBeatCurve() {
    // Each key holds a time, a value and two tangents. The last value equals the first, 0.15, so
    // BloodBeating can go back from 1 to 0 without a visible jump.
    AnimationCurve curve({{0, 0.15f, 0, 0},
                          {0.08f, 0.9f, 0, 0},
                          {0.22f, 0.25f, 0, 0},
                          {0.32f, 0.65f, 0, 0},
                          {0.55f, 0.1f, 0, 0},
                          {1, 0.15f, 0, 0}});
    // Smooths the four inner keys only; the first and the last keep their zero tangents, which
    // leaves the curve flat where the cycle wraps.
    for (int i = 1; i + 1 < curve.length(); ++i) curve.SmoothTangents(i);
    return curve;
}

Text* Caption(Transform* parent, const Place& p, const std::string& text, int size = 22) {
    return Label("Caption", parent, p, text, size, Palette::Dim, TextAnchor::MiddleLeft, FontStyle::Bold);
}

PowerUpMessage* Banner(Transform* parent, const std::string& name, const Place& p, int fontSize,
                       const Color& textColor) {
    RectTransform* holder = Rect(name, parent, p);
    // The queue sits on the holder, while only the plate inside it is switched on and off. On the
    // plate itself it would be disabled along with the banner.
    auto* queue = holder->gameObject()->AddComponent<PowerUpMessage>();
    Image* plate = Panel("Banner", holder, Fill(), kShade);
    plate->raycastTarget = false;
    queue->messageLabel = Label("Text", plate->transform(), Fill(10), "", fontSize, textColor,
                                TextAnchor::MiddleCenter, FontStyle::Bold);
    queue->messageGO = plate->gameObject();
    plate->gameObject()->SetActive(false);
    return queue;
}

void BuildHealth(Hud& hud, Transform* root) {
    Image* plate = Panel("HealthPanel", root, {{0, 1}, {0, 1}, {0, 1}, {36, -32}, {560, 96}}, kShade);
    plate->raycastTarget = false;
    Caption(plate->transform(), {{0, 1}, {0, 1}, {0, 1}, {22, -10}, {200, 30}}, "HEALTH");
    hud.healthBar =
        Bar("HealthBar", plate->transform(), {{0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {-44, 30}}, kHealth);
    hud.healthBar->SetValueWithoutNotify(1);
}

void BuildProgressAndTimer(Hud& hud, Transform* root) {
    Image* plate = Panel("RoomPanel", root, At({0.5f, 1}, {0, -72}, {230, 92}), kShade);
    plate->raycastTarget = false;
    Caption(plate->transform(), At({0.5f, 0.5f}, {-36, 0}, {100, 40}), "ROOM", 26);
    hud.progress = Label("Progress", plate->transform(), At({0.5f, 0.5f}, {56, 0}, {90, 70}), "1", 56,
                         Palette::Text, TextAnchor::MiddleCenter, FontStyle::Bold);

    Image* timerPlate = Panel("Timer", root, At({0.5f, 1}, {0, -170}, {230, 76}), kShade);
    timerPlate->raycastTarget = false;
    auto* timer = timerPlate->gameObject()->AddComponent<CombatTimer>();
    // The two labels meet near the middle: seconds end 30 units to the right of it and grow
    // leftwards, milliseconds start at 32 and grow rightwards. Changing digits therefore do not
    // move the point between them.
    timer->seconds =
        Label("Seconds", timerPlate->transform(), {{0, 0}, {0.5f, 1}, {1, 0.5f}, {30, 0}, {0, 0}}, "0.", 50,
              Palette::Text, TextAnchor::MiddleRight, FontStyle::Bold);
    timer->milliseconds =
        Label("Milliseconds", timerPlate->transform(), {{0.5f, 0}, {1, 1}, {0, 0.5f}, {32, -6}, {0, 0}}, "0",
              30, Palette::Text, TextAnchor::MiddleLeft, FontStyle::Bold);
    hud.timer = timer;
    timerPlate->gameObject()->SetActive(false);
}

void BuildAutoplay(Hud& hud, Transform* root) {
    Image* plate = Panel("AutoToggle", root, At({1, 1}, {-330, -76}, {230, 92}), kShade);
    Image* check = Panel("On", plate->transform(), Fill(3), Color(0.30f, 0.85f, 0.95f, 0.35f), false);
    check->raycastTarget = false;
    Label("Label", plate->transform(), Fill(), "AUTO", 36, Palette::Text, TextAnchor::MiddleCenter,
          FontStyle::Bold);
    auto* toggle = plate->gameObject()->AddComponent<Toggle>();
    toggle->targetGraphic = Body(plate);
    // The translucent tint is the toggle's own graphic, so the toggle shows and hides it with its
    // state and no code in Hud has to.
    toggle->graphic = check;
    toggle->onValueChanged.Add(&hud, &Hud::SetAutoplay);
    hud.autoToggle = toggle;
    // Placed under the root below the toggle, not inside it. Init hands this label to the
    // AutoRunner, and the HUD writes no text to it.
    hud.autoDecision = Label("Decision", root, At({1, 1}, {-330, -144}, {230, 34}), "", 22, Palette::Accent,
                             TextAnchor::MiddleCenter, FontStyle::Bold);
}

// The slot must be 0 to 2, as it indexes the three names without a check; the same number becomes
// the card's weaponId.
WeaponSelectionToggle* WeaponCard(Hud& hud, Transform* parent, int slot, Vector2 position) {
    static const char* const kSlotNames[] = {"SIDEARM", "PRIMARY", "SPECIAL"};
    Image* plate = Panel(std::string("Weapon") + std::to_string(slot), parent,
                         At({0.5f, 0.5f}, position, {300, 260}), Palette::PanelLight);
    Image* marker = Panel("Selected", plate->transform(), Fill(-6), Palette::Accent, false);
    marker->raycastTarget = false;
    // The first sibling is drawn first, under the card's other children. Fill(-6) makes the marker
    // reach 6 units past the plate on each side, so that its edge stays visible as a rim.
    marker->transform()->SetAsFirstSibling();
    auto* toggle = plate->gameObject()->AddComponent<WeaponSelectionToggle>();
    toggle->weaponId = slot;
    toggle->hud = &hud;
    toggle->selected = marker->gameObject();
    Caption(plate->transform(), At({0.5f, 1}, {0, -30}, {260, 36}), kSlotNames[slot], 24)->alignment =
        TextAnchor::MiddleCenter;
    toggle->weaponIcon =
        Icon(plate->transform(), At({0.5f, 0.5f}, {0, 10}, {200, 120}), nullptr)->gameObject();
    toggle->ammo = Label("Ammo", plate->transform(), At({0.5f, 0}, {0, 36}, {260, 44}), "", 34, Palette::Text,
                         TextAnchor::MiddleCenter, FontStyle::Bold);
    auto* button = plate->gameObject()->AddComponent<Button>();
    button->targetGraphic = Body(plate);
    button->onClick.Add(toggle, &WeaponSelectionToggle::OnTap);
    toggle->button = button;
    return toggle;
}

void BuildWeapons(Hud& hud, Transform* root) {
    Image* plate = Panel("WeaponPanel", root, {{1, 0}, {1, 0}, {1, 0}, {-36, 36}, {620, 180}}, kShade);
    // The weapon icon opens the weapon popup.
    Image* iconPlate = Panel("WeaponSelectionButton", plate->transform(),
                             {{0, 0}, {0, 1}, {0, 0.5f}, {16, 8}, {230, -48}}, Palette::Button);
    // The only icon BuildWeapons adds to the list, and the entry SetCurrentWeaponIcon changes.
    hud.weaponIcons.push_back(Icon(iconPlate->transform(), Fill(10), nullptr));
    auto* open = iconPlate->gameObject()->AddComponent<Button>();
    open->targetGraphic = Body(iconPlate);
    open->onClick.Add(&hud, &Hud::ShowWeaponSelectionPopup);
    hud.weaponSelectionButton = iconPlate->gameObject();

    hud.ammo = Label("Ammo", plate->transform(), {{0, 0}, {1, 1}, {1, 0.5f}, {-26, 14}, {-270, -40}}, "0", 72,
                     Palette::Text, TextAnchor::MiddleRight, FontStyle::Bold);
    // AmmoText colours and sizes its parts with tags, which would appear as plain characters
    // without this.
    hud.ammo->supportRichText = true;
    Caption(plate->transform(), {{0, 1}, {0, 1}, {0, 1}, {262, -8}, {200, 30}}, "AMMO");

    // Clip counters of the three slots along the bottom edge.
    const std::array<Ref<Text>*, 3> counters{&hud.weapon0AmmoCounter, &hud.weapon1AmmoCounter,
                                             &hud.weapon2AmmoCounter};
    // The slots start at x = 24, 100 and 176. A counter begins 20 units after its number and is 54
    // wide, so the first ends at 98, just short of the next number at 100.
    for (int i = 0; i < 3; ++i) {
        const float x = 24 + 76.0f * float(i);
        Caption(plate->transform(), {{0, 0}, {0, 0}, {0, 0}, {x, 6}, {24, 32}}, std::to_string(i + 1), 18);
        *counters[std::size_t(i)] =
            Label("Counter", plate->transform(), {{0, 0}, {0, 0}, {0, 0}, {x + 20, 6}, {54, 32}}, "-", 20,
                  Palette::Text, TextAnchor::MiddleLeft, FontStyle::Bold);
    }

    // Stands 14 units above the weapon panel, whose top edge is at 36 + 180 = 216. The button's
    // left edge is 236 from the right of the screen, and the warnings beside it end at 250, again
    // 14 apart.
    ButtonParts reload = MakeButton("ReloadButton", root, {{1, 0}, {1, 0}, {1, 0}, {-36, 230}, {200, 70}},
                                    "RELOAD", Palette::Button, 26);
    reload.button->onClick.Add(&hud, &Hud::Reload);

    Image* low = Panel("LowAmmo", root, {{1, 0}, {1, 0}, {1, 0}, {-250, 230}, {220, 70}}, kShade);
    low->raycastTarget = false;
    Label("Text", low->transform(), Fill(), "LOW AMMO", 28, Palette::Amber, TextAnchor::MiddleCenter,
          FontStyle::Bold);
    hud.lowAmmo = low->gameObject();
    Image* none = Panel("NoAmmo", root, {{1, 0}, {1, 0}, {1, 0}, {-250, 230}, {220, 70}}, kShade);
    none->raycastTarget = false;
    Label("Text", none->transform(), Fill(), "NO AMMO", 28, kDanger, TextAnchor::MiddleCenter,
          FontStyle::Bold);
    hud.noAmmo = none->gameObject();
    low->gameObject()->SetActive(false);
    none->gameObject()->SetActive(false);

    Slider* reloadBar = Bar("ReloadBar", root, At({0.5f, 0}, {0, 250}, {440, 20}), Palette::Amber);
    Label("Caption", reloadBar->transform(), At({0.5f, 1}, {0, 24}, {440, 30}), "RELOADING", 24,
          Palette::Amber, TextAnchor::MiddleCenter, FontStyle::Bold);
    hud.reloadBar = reloadBar;
    reloadBar->gameObject()->SetActive(false);
}

void BuildWeaponPopup(Hud& hud, Transform* root) {
    GameObject* popupRoot = nullptr;
    // Modal gives back two objects: the panel to fill, and through its last argument the root,
    // which is what gets shown and hidden.
    Image* panel = Modal("WeaponSelectionPopup", root, {1100, 520}, popupRoot);
    Label("Title", panel->transform(), At({0.5f, 1}, {0, -52}, {900, 60}), "CHOOSE WEAPON", 40, Palette::Text,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    // The card centres fall at -340, 0 and 340; with cards 300 wide that leaves gaps of 40.
    for (int slot = 0; slot < 3; ++slot)
        hud.weaponToggle.push_back(
            WeaponCard(hud, panel->transform(), slot, {-340.0f + 340.0f * float(slot), -30}));
    ButtonParts close = MakeButton("Close", panel->transform(), At({1, 1}, {-70, -50}, {90, 70}), "X");
    close.button->onClick.Add(&hud, &Hud::CloseWeaponSelectionPopup);
    hud.WeaponSelectionPopup = popupRoot;
    popupRoot->SetActive(false);
}

constexpr float kHintMargin = 40;

void BuildControls(Hud& hud, Transform* root) {
    RectTransform* controls = Rect("Controls", root, Fill());
    const Color hint{0.86f, 0.91f, 0.95f, 0.55f};
    Label("RunHint", controls, At({0.22f, 0}, {0, 44}, {640, 40}),
          "HOLD LEFT TO RUN  \u00B7  SWIPE UP TO SLIDE", 24, hint, TextAnchor::MiddleCenter, FontStyle::Bold);
    // Ends a margin short of the weapon panel (right, 36 + 620 wide), whatever the screen's width.
    Label("FireHint", controls, {{1, 0}, {1, 0}, {1, 0.5f}, {-(36 + 620 + kHintMargin), 44}, {420, 40}},
          "HOLD RIGHT TO FIRE", 24, hint, TextAnchor::MiddleRight, FontStyle::Bold);
    hud.Controls = controls->gameObject();
    controls->gameObject()->SetActive(false);

    // A child of the root and not of Controls, so hiding the controls leaves this button as it is.
    ButtonParts slide = MakeButton("SlideButton", root, {{0, 0}, {0, 0}, {0, 0}, {36, 36}, {240, 100}},
                                   "SLIDE", Palette::Button, 34);
    slide.button->onClick.Add(&hud, &Hud::Slide);
    hud.slideButton = slide.image->gameObject();
    slide.image->gameObject()->SetActive(false);
}

void BuildPerkScreen(Hud& hud, Transform* root) {
    GameObject* screen = nullptr;
    Image* panel = Modal("PickAPerkScreen", root, {1100, 700}, screen);
    Label("Title", panel->transform(), At({0.5f, 1}, {0, -60}, {900, 70}), "CHOOSE A PERK", 44, Palette::Text,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    hud.perkList = BuildPerkList(panel->transform(), "PerkList");
    ButtonParts pick = MakeButton("PickPerkButton", panel->transform(), At({0.5f, 0}, {0, 70}, {300, 84}),
                                  "TAKE", Palette::Amber);
    // Taking a perk and leaving the screen are one step: ClosePerkScreen passes on the selection
    // and resumes time.
    pick.button->onClick.Add(&hud, &Hud::ClosePerkScreen);
    hud.PickPerkButton = pick.button;
    hud.PickAPerkScreen = screen;
    screen->SetActive(false);
}

void BuildLootPopup(Hud& hud, Transform* root) {
    Image* panel = Panel("LootPopup", root, At({0.5f, 0.5f}, {0, 120}, {640, 300}), kShade);
    panel->raycastTarget = false;
    auto* popup = panel->gameObject()->AddComponent<LootingPopup>();
    Label("Title", panel->transform(), At({0.5f, 1}, {0, -40}, {560, 50}), "LOOTING", 34, Palette::Amber,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    static const char* const kItems[] = {"SUPPLY CRATE", "WEAPON CASE", "DATA CORE"};
    for (int i = 0; i < 3; ++i) {
        // The rows lie at -100, -162 and -224. In each, the progress bar and the "FOUND" label are
        // centred on the same point, the label being made later and so drawn over the bar.
        const float y = -100.0f - 62.0f * float(i);
        const auto at = std::size_t(i);
        popup->item[at] = Label(kItems[i], panel->transform(), At({0, 1}, {170, y}, {260, 44}), kItems[i], 26,
                                Palette::Text, TextAnchor::MiddleLeft, FontStyle::Bold)
                              ->gameObject();
        popup->progress[at] =
            Bar("Progress", panel->transform(), At({1, 1}, {-180, y}, {260, 18}), Palette::Accent);
        popup->flash[at] = Label("Done", panel->transform(), At({1, 1}, {-180, y}, {260, 44}), "\u2713 FOUND",
                                 26, Palette::Accent, TextAnchor::MiddleCenter, FontStyle::Bold)
                               ->gameObject();
    }
    hud.lootPopup = popup;
    panel->gameObject()->SetActive(false);
}

} // namespace

Hud* BuildHud(Transform* canvasParent) {
    GameObject* go = GameObject::Create("Hud", canvasParent);
    auto* root = go->AddComponent<RectTransform>();
    root->SetAnchors({0, 0}, {1, 1});
    root->SetSizeDelta({0, 0});
    // The HUD brings its own canvas, scaler and raycaster only when no canvas is found above it;
    // under an existing one it is a plain child that fills its parent.
    if (!canvasParent || !canvasParent->gameObject()->GetComponentInParent<Canvas>(true)) {
        auto* canvas = go->AddComponent<Canvas>();
        canvas->sortingOrder = 10;
        auto* scaler = go->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = Vector2(1920, 1080);
        scaler->SetMatchWidthOrHeight(0.5f);
        go->AddComponent<GraphicRaycaster>();
    }
    auto* hud = go->AddComponent<Hud>();
    hud->heartBeat = HeartBeatCurve();

    // Enemy bars first, so every HUD element draws over them.
    SetHealthBarLayer(Rect("HealthBars", root, Fill()));

    // Later siblings are drawn on top, so the order of creation from here on is the drawing order.
    // The splash comes after the enemy bars and before the panels, and therefore tints the bars
    // but not the HUD. The two modal popups come last, to cover everything else.
    RectTransform* blood = Rect("BloodSplash", root, Fill());
    auto* bloodImage = blood->gameObject()->AddComponent<Image>();
    bloodImage->color = Color(0.75f, 0.02f, 0.02f, 0.38f);
    bloodImage->raycastTarget = false;
    hud->bloodSplash = blood->gameObject()->AddComponent<CanvasGroup>();
    hud->bloodSplash->alpha = 0;
    // The splash spans the whole screen and stays active even at opacity 0, so it must let touches
    // through to what lies beneath.
    hud->bloodSplash->blocksRaycasts = false;

    BuildHealth(*hud, root);
    BuildProgressAndTimer(*hud, root);
    BuildAutoplay(*hud, root);
    BuildControls(*hud, root);
    BuildWeapons(*hud, root);
    hud->powerUpMessage =
        Banner(root, "PowerUpMessage", At({0.5f, 1}, {0, -270}, {620, 70}), 32, Palette::Accent);
    hud->combatMessages =
        Banner(root, "CombatMessages", At({0.5f, 0.5f}, {0, 180}, {820, 120}), 64, Palette::Amber);
    BuildLootPopup(*hud, root);
    hud->energyLabel = Label("Energy", root, At({1, 1}, {-150, -190}, {230, 30}), "", 22, Palette::Dim,
                             TextAnchor::MiddleCenter);
    // UpdateEnergy only sets the text and does not activate the label, so energy stays out of
    // sight unless something else shows it.
    hud->energyLabel->gameObject()->SetActive(false);
    BuildWeaponPopup(*hud, root);
    BuildPerkScreen(*hud, root);

    // The finished HUD stays hidden until Init has a hero to bind and activates it.
    go->SetActive(false);
    return hud;
}

} // namespace Grimward
