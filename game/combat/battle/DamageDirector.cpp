/*
 * Balances a battle around one number, m_requiredDamage, the damage the hero is expected to take,
 * where 100 is a full health bar. The constructor derives it and the first weapon's figures;
 * InitEnemies then fits enemy health to it for each group and corrects it for the hero's real
 * weapons. During the fight ReducePlayerDamage adds up what the hero takes in m_totalDamageDealt.
 * PermissionToAttack and OnEnemyDeath compare that total with the budget to hold back attacks and
 * to pay out heals, with healthHealed recording the over-budget heals already given.
 */
#include "game/combat/battle/DamageDirector.h"

#include "game/arsenal/Weapon.h"
#include "game/combat/battle/Damageable.h"
#include "game/combat/battle/DropSpawner.h"
#include "game/combat/enemies/Enemy.h"
#include "game/combat/hero/Hero.h"

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Grimward {

namespace {

// Position 0 is the loadout's first weapon; a set whose first position is empty falls back to its
// first filled one rather than reading a missing weapon.
std::shared_ptr<Weapon> FirstWeapon(const WeaponSet& weapons, int* index) {
    for (int i = 0; i < WeaponSet::kSlots; ++i) {
        if (weapons[i]) {
            *index = i;
            return weapons[i];
        }
    }
    *index = -1;
    return nullptr;
}

} // namespace

DamageDirector::DamageDirector(Hero* hero, const WeaponSet& weapons, float requiredDPS, float requiredDamage,
                               std::shared_ptr<DropSpawner> dropSpawner)
    : DamageDirector(hero ? hero->damageable() : nullptr, hero ? hero->transform() : nullptr, weapons,
                     requiredDPS, requiredDamage, std::move(dropSpawner)) {
    // Set after the delegated constructor, which knows only health and transform; without a hero
    // component m_hero stays null.
    m_hero = hero;
}

DamageDirector::DamageDirector(Damageable* heroHealth, Transform* heroTransform, const WeaponSet& weapons,
                               float requiredDPS, float requiredDamage,
                               std::shared_ptr<DropSpawner> dropSpawner)
    : m_heroHealth(heroHealth), m_heroTransform(heroTransform), m_weaponSet(weapons),
      m_dropSpawner(std::move(dropSpawner)) {
    if (m_heroHealth) m_heroHealth->SetDamageDirector(this);
    int index = -1;
    float fireRate = 0;
    if (auto weapon = FirstWeapon(weapons, &index)) {
        m_playerDPS = weapon->stats.dps();
        m_reloadTime = WeaponStats::reloadTime;
        m_magazineAmmo = static_cast<int>(std::floor(weapon->stats.ammo));
        m_firstWeaponDamage = weapon->stats.averageDamage();
        fireRate = weapon->stats.fireRate;
    }
    m_firstWeaponIndex = index;
    // Turns a fraction of the health bar into points with a margin of 10: 0.5 becomes 60.
    // OnEnemyDeath takes the 10 off again for the last heal.
    m_requiredDamage = requiredDamage * 100 + 10;
    m_requiredDPS = requiredDPS;
    // The damage one shot needs to reach the required rate: 100 per second at a fire rate of 5
    // gives 20. Without a fire rate it counts as one shot a second, which avoids dividing by zero.
    m_requiredWeaponDamage = fireRate > 0 ? requiredDPS / fireRate : requiredDPS;
}

DamageDirector::~DamageDirector() {
    // Another director may have registered itself since; only its own registration is withdrawn.
    if (m_heroHealth && m_heroHealth->damageDirector() == this) m_heroHealth->SetDamageDirector(nullptr);
}

// The order matters: health is fitted to the budget as it stands, and the total health is read
// only after the enemies have been initialised with their scale. Both corrections start from the
// budget the previous call left, so they add up over a battle and first affect the fit of the next
// group.
void DamageDirector::InitEnemies(const std::vector<Enemy*>& enemies) {
    totalEnemies += static_cast<int>(enemies.size());
    if (enemies.empty()) return;
    SetEnemyHealth(enemies);
    m_requiredDamage = RequiredDamageRealDPSCorrection(m_requiredDPS, m_requiredDamage);
    RequiredDamageInsufficientAmmoCorrection(TotalHealth(enemies));
}

void DamageDirector::SetEnemyHealth(const std::vector<Enemy*>& enemies) {
    const Vector3 heroPosition = m_heroTransform ? m_heroTransform->position() : Vector3::zero;
    std::vector<Enemy*> ordered = enemies;
    // What remains is the way an enemy must cover before the hero is within its melee range; it
    // sets both the order of the fight and the melee wait in PredictDamage.
    for (Enemy* enemy : ordered)
        enemy->initDistance =
            Vector3::Distance(enemy->transform()->position(), heroPosition) - enemy->meleeRange;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Enemy* a, const Enemy* b) { return a->initDistance < b->initDistance; });

    std::vector<EnemyModel> models;
    models.reserve(ordered.size());
    for (const Enemy* enemy : ordered)
        models.push_back({enemy->baseHealth(), enemy->dps, enemy->melee, enemy->meleeRange, enemy->realSpeed,
                          enemy->initDistance});
    const float scale = FitHealthScale(models);
    // Null if no shared_ptr owns this director; enemies then receive no director.
    auto self = weak_from_this().lock();
    for (Enemy* enemy : ordered) enemy->Init(m_hero.get(), scale, 1, self);
}

float DamageDirector::FitHealthScale(const std::vector<EnemyModel>& ordered) const {
    bool anyDamage = false;
    for (const auto& e : ordered) anyDamage = anyDamage || e.dps > 0;
    // Nothing in the room can hurt the hero: no scale can meet the budget.
    if (!anyDamage) return 1;
    // Without a required rate every kill takes forever, so every prediction is infinite: the search
    // ends where halving the bracket from 0.2 stops.
    if (!(m_requiredDPS > 0)) return kNoRequiredDPSScale;

    float scale = kStartScale;
    float predicted = 0;
    // Doubles from 0.1 until the prediction reaches the budget, which leaves the answer between
    // the last two scales. If 0.8 is the first to reach it, the search below starts with 0.4..0.8
    // and tries 0.6.
    for (int i = 0; predicted < m_requiredDamage && i < kMaxDoublings; ++i) {
        scale *= 2;
        predicted = PredictDamage(ordered, scale);
    }
    float lower = scale / 2, upper = scale, last = scale;
    // Stops within one point of the budget or once the bracket is narrower than 0.01, and returns
    // the last scale tried. An infinite prediction cannot steer the search, so enemies then keep
    // their base health.
    for (int i = 0; std::fabs(m_requiredDamage - predicted) > 1; ++i) {
        if (i == kMaxBisections || !std::isfinite(predicted)) return 1;
        const float mid = (lower + upper) / 2;
        predicted = PredictDamage(ordered, mid);
        last = mid;
        if (predicted > m_requiredDamage)
            upper = mid;
        else
            lower = mid;
        if (std::fabs(lower - upper) < 0.01f) break;
    }
    return last;
}

// Plays the fight as kills one after another, with t as the moment each enemy dies; until then it
// deals its dps, less its wait. With a required rate of 50, ample ammunition and two ranged
// enemies of 100 health and 5 dps, they die at 3 and 5 seconds and deal 5 and 15, so 20 in all.
float DamageDirector::PredictDamage(const std::vector<EnemyModel>& ordered, float healthScale) const {
    float ammoLeft = static_cast<float>(m_magazineAmmo);
    float t = 1;
    float sum = 0;
    for (const auto& e : ordered) {
        const float health = e.baseHealth * healthScale;
        ammoLeft -= std::ceil(health / m_requiredWeaponDamage);
        // An enemy adds at most one reload, however many magazines its health would take, and the
        // next one starts from a full magazine.
        if (ammoLeft < 0) {
            ammoLeft = static_cast<float>(m_magazineAmmo);
            t += m_reloadTime;
        }
        t += health / m_requiredDPS;
        const float wait = e.melee ? e.initDistance / e.realSpeed + kMeleeWaitExtra : kRangedWait;
        // An enemy killed before its wait is over adds nothing; without the floor it would lower
        // the sum.
        sum += std::max(0.0f, t - wait) * e.dps;
    }
    return sum;
}

float DamageDirector::RequiredDamageRealDPSCorrection(float requiredDPS, float requiredDamage) const {
    const float delta = requiredDPS - m_playerDPS;
    // A weak loadout weighs more than a strong one: 10 dps short raises the budget by 20, 10 dps
    // above lowers it by 2.5. The result never drops below 1.
    const float k = delta >= 0 ? 2.0f : 0.25f;
    return std::max(1.0f, requiredDamage + delta * k);
}

void DamageDirector::RequiredDamageInsufficientAmmoCorrection(float totalHealth) {
    // A loadout without counted rounds has an unlimited reserve: its ammunition covers any room.
    if (m_firstWeaponIndex < 0 || !m_weaponSet.ammo) return;
    const auto& ammo = *m_weaponSet.ammo;
    if (static_cast<size_t>(m_firstWeaponIndex) >= ammo.size() || !(totalHealth > 0)) return;
    const float cover =
        Mathf::Clamp01(m_firstWeaponDamage * static_cast<float>(ammo[m_firstWeaponIndex]) / totalHealth);
    // With 20 damage a shot, 100 rounds and 4000 total health, cover is 0.5: a budget of 160
    // becomes 130 and one of 60 becomes 80. Full cover changes nothing.
    m_requiredDamage = 100 + (m_requiredDamage - 100) * cover;
}

float DamageDirector::TotalHealth(const std::vector<Enemy*>& enemies) {
    float total = 0;
    for (const Enemy* enemy : enemies)
        if (enemy && enemy->damageable) total += enemy->damageable->maxHealth();
    return total;
}

// The hit that crosses the budget is cut to end exactly on it, and later hits are halved. With a
// budget of 100 and 90 dealt, a hit of 20 counts as 10, and so does the next. The total grows by
// the reduced value.
float DamageDirector::ReducePlayerDamage(float damage) {
    if (m_totalDamageDealt >= m_requiredDamage)
        damage *= 0.5f;
    else if (m_totalDamageDealt + damage > m_requiredDamage)
        damage = m_requiredDamage - m_totalDamageDealt;
    m_totalDamageDealt += damage;
    return damage;
}

void DamageDirector::EnemyKilled(Enemy* enemy) {
    OnEnemyDeath(enemy ? enemy->transform()->position() : Vector3::zero);
}

void DamageDirector::OnEnemyDeath(const Vector3& position) {
    deadEnemies += 1;
    const Vector3 dropPosition = position + Vector3::up;
    const float over = (m_totalDamageDealt - healthHealed) - m_requiredDamage;
    // Recording the heal keeps the same excess from being paid again at the next death. With a
    // budget of 100 and 110 dealt, this death drops 0.1 of the bar.
    if (over > 0) {
        SpawnHealth(over / 100, dropPosition);
        healthHealed += over;
    }
    // Reached when all enemies registered so far are dead, since totalEnemies grows with each
    // InitEnemies. In the example above 110 - 10 - 90 leaves 10, so another 0.1 drops.
    if (deadEnemies == totalEnemies) {
        const float rest = (m_totalDamageDealt - healthHealed) - std::max(0.0f, m_requiredDamage - 10);
        if (rest > 0) {
            SpawnHealth(rest / 100, dropPosition);
            // A float as the game prints one: "10", "12.5", not "10.000000".
            char amount[32];
            std::snprintf(amount, sizeof amount, "%.7g", double(rest));
            Debug::Log(std::string("spawn heal ") + amount);
        }
    }
}

void DamageDirector::SpawnHealth(float value, const Vector3& position) {
    // The event is raised even without a spawner, so listeners still hear of each heal.
    if (m_dropSpawner) m_dropSpawner->SpawnHealth(position, value);
    onHealthDrop(value, position);
}

// Over the budget an attack passes three times in ten; past half of it with no enemy dead yet, one
// time in two. With a budget of 100 and 60 dealt, the first kill lifts the limit until the total
// exceeds 100.
bool DamageDirector::PermissionToAttack() {
    if (m_totalDamageDealt > m_requiredDamage) return Random::value() < 0.3f;
    if (m_totalDamageDealt > m_requiredDamage * 0.5f && deadEnemies == 0) return Random::value() < 0.5f;
    return true;
}

} // namespace Grimward
