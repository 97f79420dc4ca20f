/*
 * Keeps received mails and subscriptions in one lazily built state, together with the timer that
 * turns live subscriptions into mails. Every delivery ends in AddMail, which stamps the expiry
 * from the sent date and appends to the box. Expired entries stay in the lists until the mailbox
 * is written to JSON, which is where they are dropped. Loading replaces both lists, then restores
 * the timer.
 */
#include "game/meta/Mail.h"
#include "game/foundation/ExtMethods.h"
#include "game/app/GameState.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Profile.h"
#include "game/foundation/ZVTimer.h"
#include "game/meta/MailMessage.h"
#include "game/meta/ReceivedMail.h"
#include "game/meta/Subscription.h"
#include "game/app/UI.h"

#include "engine/core/Clock.h"

#include <algorithm>

namespace Grimward {

namespace {

// Cuts the time of day off and adds one day more than asked, so the last day counts in full. A
// mail sent on 10 March at 15:00 with 3 days expires on 14 March at 00:00; with 0 days it lasts
// until the coming midnight.
DateTime Expiry(DateTime sent, int expireInDays) {
    return sent.Date().AddDays(static_cast<double>(expireInDays) + 1);
}

} // namespace

ReceivedMail::ReceivedMail(std::shared_ptr<MailMessage> message) : ReceivedMail(message, Clock::UtcNow()) {}

// The initialisers follow the order of declaration, so mailMessage is already set when the expiry
// is worked out and message has been moved from. A null message counts as 0 days.
ReceivedMail::ReceivedMail(std::shared_ptr<MailMessage> message, DateTime sentDate)
    : mailMessage(std::move(message)), receivedDateTime(sentDate),
      expirationDateTime(Expiry(sentDate, mailMessage ? mailMessage->expireInDays : 0)) {}

bool ReceivedMail::expired() const {
    return expirationDateTime.Ticks() < Clock::UtcNow().Ticks();
}

// Turns negative once the mail has expired.
TimeSpan ReceivedMail::expiresIn() const {
    return TimeSpan(expirationDateTime.Ticks() - Clock::UtcNow().Ticks());
}

void ReceivedMail::SetRead() {
    read = true;
    GameState::SaveProfile();
}

// The flag and the inventory both change before the single save, so the claim and its reward are
// stored together. Without a profile nothing is paid, yet the mail still counts as claimed.
void ReceivedMail::Claim() {
    claimed = true;
    if (mailMessage && GameState::profile && GameState::profile->inventory)
        GameState::profile->inventory->Add(mailMessage->reward);
    if (mailMessage) UI::ShowItem(mailMessage->reward);
    GameState::SaveProfile();
}

// Counts from today's UTC midnight, whatever the hour: 30 days bought on 10 March give 9 April at
// 00:00.
Subscription::Subscription(std::shared_ptr<MailMessage> message, int subscriptionDuration)
    : mailMessage(std::move(message)), expirationDate(Clock::UtcNow().Date().AddDays(subscriptionDuration)) {}

bool Subscription::expired() const {
    return ExtMethods::DatePassed(expirationDate);
}

struct Mail::State {
    std::vector<std::shared_ptr<ReceivedMail>> mailBox;
    std::vector<std::shared_ptr<Subscription>> subscriptions;
    std::unique_ptr<RepeatingTimer> subscriptionsTimer;
};

namespace {
std::unique_ptr<Mail::State> s_state;
}

// s_state is assigned before the timer is built, so a callback that comes back through here finds
// the existing state instead of creating a second one.
Mail::State& Mail::state() {
    if (!s_state) {
        // First use: due at the next UTC midnight, both lists empty.
        s_state = std::make_unique<State>();
        s_state->subscriptionsTimer =
            std::make_unique<RepeatingTimer>(1, [](DateTime date) { EvaluateSubscriptions(date); });
    }
    return *s_state;
}

// Destroys both lists and the timer, so references obtained earlier from mailBox(),
// subscriptions() or subscriptionsTimer() must not be used afterwards.
void Mail::ResetStatics() {
    s_state.reset();
}

std::vector<std::shared_ptr<ReceivedMail>>& Mail::mailBox() {
    return state().mailBox;
}

std::vector<std::shared_ptr<Subscription>>& Mail::subscriptions() {
    return state().subscriptions;
}

RepeatingTimer& Mail::subscriptionsTimer() {
    return *state().subscriptionsTimer;
}

bool Mail::newMailAvailable() {
    const auto& box = mailBox();
    return std::any_of(box.begin(), box.end(), [](const auto& mail) { return !mail->read; });
}

std::shared_ptr<ReceivedMail> Mail::AddMail(std::shared_ptr<MailMessage> message) {
    auto mail = std::make_shared<ReceivedMail>(std::move(message));
    mailBox().push_back(mail);
    return mail;
}

// The lifetime runs from sentDate, not from the delivery. A mail with 2 days dated 1 March expires
// on 4 March at 00:00, so if it is delivered on 5 March it has expired on arrival and goes at the
// next write.
std::shared_ptr<ReceivedMail> Mail::AddMail(std::shared_ptr<MailMessage> message, DateTime sentDate) {
    auto mail = std::make_shared<ReceivedMail>(std::move(message), sentDate);
    mailBox().push_back(mail);
    return mail;
}

// The first copy is delivered at once, dated now; later ones come from the midnight timer. The
// subscription must not be null.
void Mail::AddSubsccription(std::shared_ptr<Subscription> subscription) {
    subscriptions().push_back(subscription);
    AddMail(subscription->mailMessage);
}

// Matches by pointer, not by content, so two mails with the same message stay distinct. The
// profile is saved even when nothing matched.
void Mail::Remove(const std::shared_ptr<ReceivedMail>& receivedMail) {
    auto& box = mailBox();
    box.erase(std::remove(box.begin(), box.end(), receivedMail), box.end());
    GameState::SaveProfile();
}

// AddMail appends to the mailbox and leaves the subscriptions alone, so the loop stays valid. One
// save at the end covers the whole delivery.
void Mail::EvaluateSubscriptions(DateTime date) {
    // Liveness is judged now, not at `date`: days missed after an expiry deliver nothing.
    for (const auto& subscription : subscriptions())
        if (!subscription->expired()) AddMail(subscription->mailMessage, date);
    GameState::SaveProfile();
}

// Writing also shrinks the live lists, so this must not run while a caller is iterating over
// mailBox() or subscriptions().
JSONNode Mail::GetMailBoxJSON() {
    State& s = state();
    std::erase_if(s.mailBox, [](const auto& mail) { return mail->expired(); });
    std::erase_if(s.subscriptions, [](const auto& subscription) { return subscription->expired(); });

    JSONNode node = JSONNode::Object();
    JSONNode mails = JSONNode::Array();
    for (const auto& mail : s.mailBox) {
        JSONNode entry = JSONNode::Object();
        entry["message"] = mail->mailMessage->GetObjectJSON();
        entry["receivedDate"] = static_cast<double>(mail->receivedDateTime.Ticks());
        entry["expireDate"] = static_cast<double>(mail->expirationDateTime.Ticks());
        entry["read"] = mail->read;
        entry["claimed"] = mail->claimed;
        mails.Add(std::move(entry));
    }
    node["mail"] = std::move(mails);
    JSONNode subs = JSONNode::Array();
    for (const auto& subscription : s.subscriptions) {
        JSONNode entry = JSONNode::Object();
        entry["message"] = subscription->mailMessage->GetObjectJSON();
        entry["expireDate"] = static_cast<double>(subscription->expirationDate.Ticks());
        subs.Add(std::move(entry));
    }
    node["subscriptions"] = std::move(subs);
    node["subscriptionsTimer"] = s.subscriptionsTimer->GetObjectJSON();
    return node;
}

void Mail::LoadMailBoxFromJSON(const JSONNode& node) {
    State& s = state();
    s.mailBox.clear();
    s.subscriptions.clear();
    for (const JSONNode& entry : node["mail"].Children()) {
        auto mail = std::make_shared<ReceivedMail>(std::make_shared<MailMessage>(entry["message"]));
        // The constructor has just dated the mail as received now; the saved dates must overwrite
        // both fields, or each load would restart the mail's lifetime.
        mail->receivedDateTime = DateTime(entry["receivedDate"].AsLong(), DateTimeKind::Utc);
        mail->expirationDateTime = DateTime(entry["expireDate"].AsLong(), DateTimeKind::Utc);
        mail->read = entry["read"].AsBool();
        mail->claimed = entry["claimed"].AsBool();
        s.mailBox.push_back(std::move(mail));
    }
    for (const JSONNode& entry : node["subscriptions"].Children())
        s.subscriptions.push_back(
            std::make_shared<Subscription>(std::make_shared<MailMessage>(entry["message"]),
                                           DateTime(entry["expireDate"].AsLong(), DateTimeKind::Utc)));
    // Restored after the lists, so a delivery made by the timer finds the loaded subscriptions and
    // its mails are not cleared away.
    s.subscriptionsTimer->LoadObjectFromJSON(node["subscriptionsTimer"]);
    // No saved end time must not mean a catch-up from year 1 (hundreds of thousands of midnights,
    // a save after each step): it is due at the next midnight, as on first use.
    if (s.subscriptionsTimer->invokeTime().Ticks() <= 0) s.subscriptionsTimer->UpdateInvokeTime();
}

// No zero padding: 5 March 2024 gives "3/5/2024".
std::string Mail::ShortDate(DateTime date) {
    return std::to_string(date.Month()) + "/" + std::to_string(date.Day()) + "/" +
           std::to_string(date.Year());
}

} // namespace Grimward
