#pragma once
#include "game/Prelude.h"

#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"

#include <memory>

namespace Grimward {

class MailMessage;

// A mail in the mailbox: its content, when it came, when it goes, and what the player did with it.
class ReceivedMail {
public:
    std::shared_ptr<MailMessage> mailMessage;
    DateTime receivedDateTime;
    DateTime expirationDateTime;
    bool read = false;
    bool claimed = false;

    // Received now (UTC).
    explicit ReceivedMail(std::shared_ptr<MailMessage> message);
    // Kept through the UTC day of sentDate plus expireInDays; gone at the next midnight.
    ReceivedMail(std::shared_ptr<MailMessage> message, DateTime sentDate);

    bool expired() const;
    TimeSpan expiresIn() const;
    void SetRead();
    // Pays the reward and shows it; the popup offers it only for an unclaimed mail with a reward.
    void Claim();
};

} // namespace Grimward
