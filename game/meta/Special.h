#pragma once
#include "game/Prelude.h"
#include "game/foundation/EnumNames.h"

#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"
#include "engine/json/JSONNode.h"

#include <string>

namespace Grimward {

// How an offer ends; stored by member name.
enum class SpecialExpirationType : int { Permanent = 0, Duration = 1, Condition = 2 };

template <> struct EnumNames<SpecialExpirationType> {
    static constexpr EnumMember<SpecialExpirationType> members[] = {
        {SpecialExpirationType::Permanent, "Permanent"},
        {SpecialExpirationType::Duration, "Duration"},
        {SpecialExpirationType::Condition, "Condition"},
    };
};

// A special offer of the specials screen: started, updated and ended by the specials manager, with an
// attention flag for its tab and the hub's badge.
class Special {
public:
    std::string id;
    std::string toggleTemplate;
    std::string panelTemplate;
    SpecialExpirationType expirationType = SpecialExpirationType::Permanent;
    bool active = false;
    bool notify = false;
    DateTime startedDateTime;
    DateTime expirationDateTime;
    TimeSpan duration;

    virtual ~Special() = default;
    Special(const Special&) = delete;
    Special& operator=(const Special&) = delete;

    TimeSpan timeLeft() const;
    bool timeIsUp() const;

    virtual bool CanBeStarted() const { return false; }
    virtual bool IsEnded() const { return false; }
    virtual void Update(bool /*forceNotify*/) {}
    virtual JSONNode GetSpecialJSON() const = 0;
    virtual void LoadSpecialFromJSON(const JSONNode& node) = 0;

    // Start when inactive, then the kind's work, then the end check.
    void UpdateSpecial(bool forceNotify);
    void TryToStart();
    void TryToEnd();
    void TurnOffNotification() { notify = false; }

    // {"expType", "startedDateTime", "expirationDateTime" (both for Duration only), "data"}; missing
    // for an inactive offer.
    JSONNode GetObjectJSON() const;
    void LoadObjectFromJSON(const JSONNode& node);

protected:
    Special(std::string id, std::string toggleTemplate, std::string panelTemplate,
            SpecialExpirationType expirationType, TimeSpan duration);
};

} // namespace Grimward
