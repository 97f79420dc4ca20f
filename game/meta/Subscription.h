#pragma once
#include "game/Prelude.h"

#include "engine/core/DateTime.h"

#include <memory>

namespace Grimward {

class MailMessage;

// A daily delivery of one message, from its start until its expiry at a UTC midnight.
class Subscription {
public:
    std::shared_ptr<MailMessage> mailMessage;
    DateTime expirationDate;

    // Expires at the start of the current UTC day plus subscriptionDuration days.
    Subscription(std::shared_ptr<MailMessage> message, int subscriptionDuration);
    Subscription(std::shared_ptr<MailMessage> message, DateTime expirationDate)
        : mailMessage(std::move(message)), expirationDate(expirationDate) {}

    bool expired() const;
};

} // namespace Grimward
