/*
 * Runs the life cycle that the special offers share: an inactive offer starts when its kind allows
 * it, and an active one does its kind's work and is then tested for its end. The kinds supply the
 * start test, the end test, the work and their own data through virtual methods, while the dates
 * and flags live here. Saving writes active offers alone, and loading makes an offer active
 * without asking the start test again.
 */
#include "game/meta/Special.h"
#include "game/foundation/ExtMethods.h"
#include "game/foundation/ParseUtils.h"

#include "engine/core/Clock.h"

namespace Grimward {

Special::Special(std::string id, std::string toggleTemplate, std::string panelTemplate,
                 SpecialExpirationType expirationType, TimeSpan duration)
    : id(std::move(id)), toggleTemplate(std::move(toggleTemplate)), panelTemplate(std::move(panelTemplate)),
      expirationType(expirationType), duration(duration) {}

TimeSpan Special::timeLeft() const {
    return TimeSpan(expirationDateTime.Ticks() - Clock::UtcNow().Ticks());
}

// The comparison is strict, so at the exact expiration tick the offer is still running.
bool Special::timeIsUp() const {
    return expirationDateTime.Ticks() < Clock::UtcNow().Ticks();
}

void Special::UpdateSpecial(bool forceNotify) {
    if (!active) TryToStart();
    // An offer started by the line above goes on to its first update, and to its end check, in the
    // same call.
    if (!active) return;
    Update(forceNotify);
    TryToEnd();
}

void Special::TryToStart() {
    if (active) return;
    // Permanent offers skip CanBeStarted, which returns false by default, and get no dates.
    if (expirationType == SpecialExpirationType::Permanent) {
        active = true;
        return;
    }
    if (!CanBeStarted()) return;
    active = true;
    startedDateTime = Clock::UtcNow();
    expirationDateTime = startedDateTime.Add(duration);
}

void Special::TryToEnd() {
    if (!active) return;
    bool ended = false;
    if (expirationType == SpecialExpirationType::Condition) ended = IsEnded();
    if (expirationType == SpecialExpirationType::Duration) ended = timeIsUp();
    if (!ended) return;
    active = false;
    // An offer that is gone has nothing left to open: its badge goes dark with it.
    notify = false;
}

JSONNode Special::GetObjectJSON() const {
    if (!active) return JSONNode();
    JSONNode node = JSONNode::Object();
    node["expType"] = std::string(EnumName(expirationType));
    if (expirationType == SpecialExpirationType::Duration) {
        node["startedDateTime"] = static_cast<double>(startedDateTime.Ticks());
        node["expirationDateTime"] = static_cast<double>(expirationDateTime.Ticks());
    }
    node["data"] = GetSpecialJSON();
    return node;
}

void Special::LoadObjectFromJSON(const JSONNode& node) {
    active = true;
    // The saved type replaces the constructor's, because an offer may change how it ends while it
    // runs.
    expirationType = ParseUtils::ParseEnum<SpecialExpirationType>(node["expType"].Value());
    if (expirationType == SpecialExpirationType::Duration) {
        startedDateTime = DateTime(node["startedDateTime"].AsLong(), DateTimeKind::Utc);
        expirationDateTime = DateTime(node["expirationDateTime"].AsLong(), DateTimeKind::Utc);
    }
    LoadSpecialFromJSON(node["data"]);
}

} // namespace Grimward
