/*
 * Answers when a weapon bundle runs, resolves its rewards and finds its cover and showcase. The
 * time queries read the UTC clock on each call, so their results are not to be kept for long.
 * InitStartDate may be called again and then replaces the earlier dates.
 */
#include "game/meta/WeaponBundle.h"
#include "game/foundation/ExtMethods.h"
#include "game/foundation/ResolvedReward.h"

#include "engine/assets/Resources.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace Grimward {

namespace {

// The bundle's own template, else the default one.
std::shared_ptr<Prefab> LoadTemplate(const std::string& path, const char* fallback) {
    // The bundle's own path comes first: AkmBundle looks for WeaponBundles/AkmBundleCover and
    // takes WeaponBundles/DefaultCover if there is none.
    if (Resources::HasPrefab(path)) return Resources::LoadPrefab(path);
    return Resources::LoadPrefab(fallback);
}

} // namespace

WeaponBundle::WeaponBundle(SEID schedulerEventID, int durationDays, std::string name, std::string assetName,
                           RewardContainer bundleContent)
    : name(std::move(name)), assetName(std::move(assetName)), schedulerEventID(schedulerEventID),
      bundleContent(std::move(bundleContent)), duration(TimeSpan::FromDays(durationDays)) {}

// Negative once the start has passed, and so for an undated bundle too.
TimeSpan WeaponBundle::timeToStart() const {
    return startDate - Clock::UtcNow();
}

TimeSpan WeaponBundle::timeLeft() const {
    return endDate - Clock::UtcNow();
}

bool WeaponBundle::active() const {
    return ExtMethods::InRange(Clock::UtcNow(), startDate, endDate);
}

void WeaponBundle::InitStartDate(DateTime start) {
    startDate = start.Date();
    endDate = start + duration;
}

// Resolves the content without looking at the dates; whether the offer is on is for the caller to
// check.
ResolvedReward WeaponBundle::Purchase() const {
    return bundleContent.ResolveReward();
}

std::shared_ptr<Prefab> WeaponBundle::CoverTemplate() const {
    auto prefab = LoadTemplate(kFolder + assetName + "Cover", kDefaultCover);
    if (!prefab) Debug::LogError("No weapon bundle cover for " + assetName);
    return prefab;
}

GameObject* WeaponBundle::GetScene() const {
    auto prefab = LoadTemplate(kFolder + assetName, kDefaultScene);
    // Null only reaches this point when the default failed as well, so callers must expect a null
    // scene.
    if (!prefab) {
        Debug::LogError("No weapon bundle showcase for " + assetName);
        return nullptr;
    }
    return Object::Instantiate(prefab);
}

} // namespace Grimward
