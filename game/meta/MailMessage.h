#pragma once
#include "game/Prelude.h"
#include "game/foundation/Item.h"

#include "engine/json/JSONNode.h"

#include <string>

namespace Grimward {

// The content of a mail: subject, body, lifetime in days and at most one reward.
class MailMessage {
public:
    std::string title;
    std::string message;
    int expireInDays = 0;
    // The longest a saved message may stay; more is a damaged save.
    static constexpr int kMaxExpireInDays = 36500;
    bool hasReward = false;
    Item reward;
    bool special = false;

    MailMessage(std::string title, std::string message, int expireInDays, bool special);
    MailMessage(std::string title, std::string message, int expireInDays, Item reward, bool special);
    // "itemType" is read by member name, case ignored; an unknown name reads as no reward item.
    explicit MailMessage(const JSONNode& node);

    // {"title", "message", "expireInDays", "hasReward", "itemType", "itemAmount", "special"}
    JSONNode GetObjectJSON() const;
};

} // namespace Grimward
