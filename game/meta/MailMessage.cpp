/*
 * Builds a mail's content from code or from a saved node, and writes it back under the same keys,
 * so a message survives the round trip inside the mailbox save.
 */
#include "game/meta/MailMessage.h"
#include "game/foundation/JSONUtils.h"

#include <climits>
#include "game/foundation/EnumNames.h"
#include "game/foundation/ParseUtils.h"

namespace Grimward {

MailMessage::MailMessage(std::string title, std::string message, int expireInDays, bool special)
    : title(std::move(title)), message(std::move(message)), expireInDays(expireInDays), special(special) {}

// Taking an Item is what sets hasReward; the overload without one leaves it false and the reward
// at its default.
MailMessage::MailMessage(std::string title, std::string message, int expireInDays, Item reward, bool special)
    : title(std::move(title)), message(std::move(message)), expireInDays(expireInDays), hasReward(true),
      reward(reward), special(special) {}

MailMessage::MailMessage(const JSONNode& node)
    : title(node["title"].Value()), message(node["message"].Value()),
      expireInDays(JSONUtils::SavedInt(node, "expireInDays", 0, kMaxExpireInDays, 0)), hasReward(node["hasReward"].AsBool()),
      reward(ParseUtils::ParseEnum<ItemType>(node["itemType"].Value()), JSONUtils::SavedInt(node, "itemAmount", 0, INT_MAX, 0)),
      special(node["special"].AsBool()) {}

JSONNode MailMessage::GetObjectJSON() const {
    JSONNode node = JSONNode::Object();
    node["title"] = title;
    node["message"] = message;
    node["expireInDays"] = expireInDays;
    node["hasReward"] = hasReward;
    // Saved by name rather than number, so reordering the enum keeps old saves readable, while
    // renaming a member does not.
    node["itemType"] = std::string(EnumName(reward.itemType));
    node["itemAmount"] = reward.amount;
    node["special"] = special;
    return node;
}

} // namespace Grimward
