#pragma once
#include "game/Prelude.h"

#include "engine/core/DateTime.h"
#include "engine/json/JSONNode.h"

#include <memory>
#include <string>
#include <vector>

namespace Grimward {

class MailMessage;
class ReceivedMail;
class RepeatingTimer;
class Subscription;

// The one mailbox of the run, set up on first use: received mails, daily subscriptions and the
// midnight timer that delivers them (catching up the days missed while the game was closed).
class Mail {
public:
    static std::vector<std::shared_ptr<ReceivedMail>>& mailBox();
    static std::vector<std::shared_ptr<Subscription>>& subscriptions();
    static RepeatingTimer& subscriptionsTimer();

    static bool newMailAvailable();
    static bool noMail() { return mailBox().empty(); }
    static int messagesCount() { return static_cast<int>(mailBox().size()); }

    // Deliveries request no save: their callers do.
    static std::shared_ptr<ReceivedMail> AddMail(std::shared_ptr<MailMessage> message);
    static std::shared_ptr<ReceivedMail> AddMail(std::shared_ptr<MailMessage> message, DateTime sentDate);
    static void AddSubsccription(std::shared_ptr<Subscription> subscription);
    static void Remove(const std::shared_ptr<ReceivedMail>& receivedMail);
    // One midnight: every live subscription delivers a copy dated `date`.
    static void EvaluateSubscriptions(DateTime date);

    // Drops what expired, then writes {"mail", "subscriptions", "subscriptionsTimer"}.
    static JSONNode GetMailBoxJSON();
    static void LoadMailBoxFromJSON(const JSONNode& node);

    // The en-US short date, M/d/yyyy.
    static std::string ShortDate(DateTime date);

    // Forgets the mailbox; the next use sets it up afresh (tests, a new root).
    static void ResetStatics();

    // The mailbox's content, kept in Mail.cpp.
    struct State;

private:
    static State& state();
};

} // namespace Grimward
