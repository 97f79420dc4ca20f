/*
 * Owns the special offers and decides when they are updated. The start of the game, the daily
 * timer and every save go through UpdateSpecials, and the first two of these can force attention.
 * A load must come before the game's start event, because it is what marks the session as not the
 * first.
 */
#include "game/meta/SpecialsManager.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/ExtMethods.h"
#include "game/foundation/ZVTimer.h"
#include "game/meta/SpecialCrystalFund.h"
#include "game/meta/SpecialMonthlyPass.h"
#include "game/meta/SpecialStartAchievements.h"

#include <algorithm>

namespace Grimward {

SpecialsManager::SpecialsManager() {
    m_firstSession = true;
    // The daily update is a forced one, so offers that still have something to show light their
    // badge again each day.
    timer = std::make_shared<DailyTimer>(1, [this] { UpdateSpecials(true); });
    specials.push_back(std::make_shared<SpecialCrystalFund>());
    specials.push_back(std::make_shared<SpecialMonthlyPass>());
    specials.push_back(std::make_shared<SpecialStartAchievements>());
    // After the statistics' own listener: "totalSessions" already counts this launch when it runs.
    m_startListener =
        EventManager::StartListening(ZVEvent::GameStarted, this, &SpecialsManager::OnGameStarted);
}

SpecialsManager::~SpecialsManager() {
    // A token of 0 means that no listener is registered.
    if (m_startListener) EventManager::StopListening(ZVEvent::GameStarted, m_startListener);
}

bool SpecialsManager::notify() const {
    return std::any_of(specials.begin(), specials.end(), [](const auto& s) { return s->notify; });
}

void SpecialsManager::UpdateSpecials(bool forceNotify) {
    for (const auto& special : specials) special->UpdateSpecial(forceNotify);
}

void SpecialsManager::OnGameStarted() {
    // Attention is forced only when no save was loaded, which is the case for a new player.
    UpdateSpecials(m_firstSession);
}

JSONNode SpecialsManager::GetObjectJSON() {
    UpdateSpecials(false);
    JSONNode node = JSONNode::Object();
    node["specialsTimer"] = timer->GetObjectJSON();
    // Inactive offers leave no key, and loading reads a missing key as an offer to leave
    // untouched.
    for (const auto& special : specials)
        if (special->active) node[special->id] = special->GetObjectJSON();
    return node;
}

void SpecialsManager::LoadObjectFromJSON(const JSONNode& node) {
    timer->LoadObjectFromJSON(node["specialsTimer"]);
    for (const auto& special : specials)
        if (ExtMethods::KeyExist(node, special->id)) special->LoadObjectFromJSON(node[special->id]);
    // Set even if the save holds none of the offers: having a save at all rules out a first
    // session.
    m_firstSession = false;
}

} // namespace Grimward
