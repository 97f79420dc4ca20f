/*
 * Keeps the list of a battle's imps and answers two questions from it: may this imp throw now, and
 * may it walk closer. Throwing is limited by a clock and a counter shared by all of them, and
 * walking by comparing distances afresh on each call.
 */
#include "game/combat/enemies/ImpHiveMind.h"

#include "game/combat/enemies/Imp.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace Grimward {

namespace {
constexpr float kShotWindow = 2.0f;
constexpr int kShotsInARow = 2;
constexpr int kCrowd = 2; // from this many imps on, the rationing applies
} // namespace

ImpHiveMind::ImpHiveMind(float difficulty) : m_difficulty(difficulty) {}

void ImpHiveMind::RegisterMind(Imp* imp) {
    if (!imp) return;
    if (std::find(imps.begin(), imps.end(), imp) != imps.end()) return;
    imps.emplace_back(imp);
}

void ImpHiveMind::UnregisterMind(Imp* imp) {
    // Also sweeps out references that have become null.
    std::erase_if(imps, [imp](const Ref<Imp>& r) { return !r || r.get() == imp; });
}

int ImpHiveMind::registeredCount() const {
    return static_cast<int>(
        std::count_if(imps.begin(), imps.end(), [](const Ref<Imp>& r) { return r != nullptr; }));
}

bool ImpHiveMind::PermissionToShoot(Imp* imp) {
    (void)imp;
    const float now = Time::time;
    // Shots at 10 and 11 bring the count to 2; a crowd is then refused until the time passes 13.
    if (now - m_lastShootTime > kShotWindow) {
        m_lastShootTime = now;
        projectilesCount = 1;
        return true;
    }
    // A lone imp is let through without touching clock or counter.
    if (projectilesCount >= kShotsInARow) return registeredCount() < kCrowd;
    m_lastShootTime = now;
    projectilesCount += 1;
    return true;
}

bool ImpHiveMind::PermissionToWalk(Imp* imp) const {
    const Imp* nearest = nullptr;
    float best = 0.0f;
    for (const auto& r : imps) {
        Imp* candidate = r.get();
        if (!candidate) continue;
        const float d = candidate->distanceToHero();
        // On a tie the imp registered earlier wins.
        if (!nearest || d < best) {
            nearest = candidate;
            best = d;
        }
    }
    return nearest && nearest == imp;
}

} // namespace Grimward
