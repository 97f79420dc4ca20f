/*
 * Handles two passes inside one offer that itself does not end. Taking a pass sets its flag and
 * end date, mails the welcome crystals, adds a subscription for the daily ones and saves. Each
 * update drops the flag of a pass whose date has passed, which makes it count as available again.
 * The flags and end dates alone are saved here; the daily mails are left to the subscription.
 */
#include "game/meta/SpecialMonthlyPass.h"
#include "game/foundation/ExtMethods.h"
#include "game/app/GameState.h"
#include "game/meta/Mail.h"
#include "game/meta/MailMessage.h"
#include "game/meta/Subscription.h"

#include "engine/core/Clock.h"

namespace Grimward {

namespace {

// What one pass pays and says: welcome is the crystal amount mailed once on activation, daily the
// amount in each subscription mail. Over 30 days the monthly pass gives 300 + 30 * 100 = 3300
// crystals and the deluxe one 980 + 30 * 400 = 12980.
struct PassContent {
    const char* name;
    int welcome;
    int daily;
    const char* dailyTitle;
    const char* dailyText;
};

// The entries are static, so the returned reference stays valid after the call.
const PassContent& Content(SpecialMonthlyPass::Pass pass) {
    static const PassContent kMonthly{"Monthly", 300, 100, "Monthly Pass Daily Reward",
                                      "Please claim your Monthly Pass rewards below!"};
    static const PassContent kDeluxe{"Deluxe", 980, 400, "Deluxe Pass Daily Reward",
                                     "Please claim your Deluxe Pass rewards below!"};
    return pass == SpecialMonthlyPass::Pass::Monthly ? kMonthly : kDeluxe;
}

} // namespace

// Being Permanent, the offer starts at its first update and needs no duration; the passes keep
// their own end dates instead.
SpecialMonthlyPass::SpecialMonthlyPass()
    : Special("MonthlyPass", "MonthlyPassToggle", "MonthlyPass", SpecialExpirationType::Permanent,
              TimeSpan()) {}

TimeSpan SpecialMonthlyPass::monthlyTimeRemaining() const {
    return ExtMethods::TimeFromNow(m_monthlyEndDateTime);
}

TimeSpan SpecialMonthlyPass::deluxeTimeRemaining() const {
    return ExtMethods::TimeFromNow(m_deluxeEndDateTime);
}

void SpecialMonthlyPass::Update(bool forceNotify) {
    // The two passes run out independently, and this happens before the badge test so that a pass
    // that has just ended counts as not purchased.
    if (monthlyPurchased && ExtMethods::DatePassed(m_monthlyEndDateTime)) monthlyPurchased = false;
    if (deluxePurchased && ExtMethods::DatePassed(m_deluxeEndDateTime)) deluxePurchased = false;
    // With both passes running there is nothing left to take, so even a forced update raises no
    // badge.
    if (forceNotify && (!monthlyPurchased || !deluxePurchased)) notify = true;
}

void SpecialMonthlyPass::EnableSpecial(Pass pass, const std::function<void(bool)>& callback) {
    const PassContent& content = Content(pass);
    // The end falls on midnight UTC, counted from the start of today: a pass taken at 15:00 UTC
    // runs for 29 days and 9 hours. Today thus counts as the first of the 30 days.
    const DateTime end = Clock::UtcNow().Date().AddDays(kPassDays);
    if (pass == Pass::Monthly) {
        monthlyPurchased = true;
        m_monthlyEndDateTime = end;
    } else {
        deluxePurchased = true;
        m_deluxeEndDateTime = end;
    }
    // A std::string is needed because the texts below are joined with +, which does not work on
    // two C strings.
    const std::string name = content.name;
    Mail::AddMail(std::make_shared<MailMessage>(
        name + " Pass activated",
        "Your " + name + " Pass is active: " + std::to_string(content.welcome) +
            " welcome crystals are attached below.\nFrom now on " + std::to_string(content.daily) +
            " crystals arrive every day at 00:00 UTC; today's are already in your mail.",
        kMailExpiryDays, Item(ItemType::crystals, content.welcome), true));
    Mail::AddSubsccription(std::make_shared<Subscription>(
        std::make_shared<MailMessage>(content.dailyTitle, content.dailyText, kMailExpiryDays,
                                      Item(ItemType::crystals, content.daily), false),
        kPassDays));
    // Saved once the flag, the end date and both mails are in place, and before the caller is
    // told.
    GameState::SaveProfile();
    if (callback) callback(true);
}

JSONNode SpecialMonthlyPass::GetSpecialJSON() const {
    JSONNode node = JSONNode::Object();
    node["monthlyPurchased"] = monthlyPurchased;
    node["deluxePurchased"] = deluxePurchased;
    // A pass that is not running leaves its date out, and loading then sets that date to 0 ticks.
    if (monthlyPurchased) node["monthlyEndDateTime"] = static_cast<double>(m_monthlyEndDateTime.Ticks());
    if (deluxePurchased) node["deluxeEndDateTime"] = static_cast<double>(m_deluxeEndDateTime.Ticks());
    return node;
}

void SpecialMonthlyPass::LoadSpecialFromJSON(const JSONNode& node) {
    monthlyPurchased = node["monthlyPurchased"].AsBool();
    deluxePurchased = node["deluxePurchased"].AsBool();
    // A running flag without its date reads 0 ticks: that pass stops at the next update.
    m_monthlyEndDateTime =
        DateTime(monthlyPurchased ? node["monthlyEndDateTime"].AsLong() : 0, DateTimeKind::Utc);
    m_deluxeEndDateTime =
        DateTime(deluxePurchased ? node["deluxeEndDateTime"].AsLong() : 0, DateTimeKind::Utc);
}

} // namespace Grimward
