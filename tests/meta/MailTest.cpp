/*
 * Takes the static Mail box through its life: mail and subscriptions are added, written to JSON,
 * loaded again and aged by moving a fixed clock and calling UpdateTimers by hand. As the state is
 * static, ResetStatics plays the part of a restart and comes before each load. GetMailBoxJSON also
 * changes the box, dropping expired mail and subscriptions as it writes, so tests look at the
 * delivered mail before they call it.
 */
#include "tests/meta/MetaFixture.h"

#include "game/foundation/ZVTimer.h"
#include "game/meta/MailMessage.h"
#include "game/meta/ReceivedMail.h"
#include "game/meta/Subscription.h"

namespace Grimward::Testing {
namespace {

class MailTest : public MetaTest {
protected:
    // Builds a new message on each call, with a lifetime of one day and a reward of 100 crystals.
    static std::shared_ptr<MailMessage> Daily() {
        return std::make_shared<MailMessage>("Monthly Pass Daily Reward",
                                             "Please claim your Monthly Pass rewards below!", 1,
                                             Item(ItemType::crystals, 100), false);
    }
    static std::vector<DateTime> Received() {
        std::vector<DateTime> dates;
        for (const auto& mail : Mail::mailBox()) dates.push_back(mail->receivedDateTime);
        return dates;
    }
};

TEST_F(MailTest, LifetimeRunsToTheMidnightAfterTheLastDay) {
    struct Case {
        int hour, minute;
    };
    // The last and first minutes of day 10 give the same expiry, midnight starting day 12: the
    // lifetime counts whole days after the day of receipt, whatever the hour.
    const Case cases[] = {{23, 59}, {0, 1}};
    for (const auto& c : cases) {
        Clock::SetFixed(At(10, c.hour, c.minute));
        auto mail = Mail::AddMail(Daily());
        EXPECT_EQ(mail->expirationDateTime, At(12, 0)) << c.hour;
        Clock::SetFixed(At(11, 23, 59));
        EXPECT_FALSE(mail->expired());
        Clock::SetFixed(At(12, 0, 1));
        EXPECT_TRUE(mail->expired());
    }
}

TEST_F(MailTest, MissedMidnightsAreDeliveredDatedAndPurged) {
    Clock::SetFixed(At(10, 9));
    // Subscribing delivers the first copy at once, which is the At(10, 9) entry expected below.
    Mail::AddSubsccription(std::make_shared<Subscription>(Daily(), 30));
    const JSONNode saved = Mail::GetMailBoxJSON();

    Clock::SetFixed(At(13, 8));
    Mail::ResetStatics();
    Mail::LoadMailBoxFromJSON(saved);
    // One pass makes up for three missed midnights, and each copy carries the date of its own
    // midnight instead of the loading time.
    updater->UpdateTimers();
    EXPECT_EQ(Received(), (std::vector<DateTime>{At(10, 9), At(11, 0), At(12, 0), At(13, 0)}));
    EXPECT_TRUE(GameState::profileSaveOnLateUpdateRequired);

    const JSONNode written = Mail::GetMailBoxJSON();
    // With a lifetime of one day, mail of day 10 ended at midnight of day 12 and mail of day 11 at
    // midnight of day 13, both before the current 08:00 on day 13.
    EXPECT_EQ(Received(), (std::vector<DateTime>{At(12, 0), At(13, 0)})) << "days 10 and 11 expired";
    EXPECT_EQ(written["mail"].Count(), 2);
    EXPECT_EQ(written["subscriptions"].Count(), 1);
    EXPECT_EQ(Mail::subscriptionsTimer().invokeTime(), At(14, 0));
}

TEST_F(MailTest, ExpiredSubscriptionDeliversNothingAndIsPurged) {
    Clock::SetFixed(At(1, 9));
    Mail::AddSubsccription(std::make_shared<Subscription>(Daily(), 30));
    const JSONNode saved = Mail::GetMailBoxJSON();
    Clock::SetFixed(At(1, 9).AddDays(40));
    Mail::ResetStatics();
    Mail::LoadMailBoxFromJSON(saved);
    // Forty midnights are overdue, more than the 35 loops named in the repeating timer's log
    // message, so several passes give it room to catch up.
    for (int pass = 0; pass < 3; ++pass) updater->UpdateTimers();
    // Midnights within the 30 days are not made up for either, once the subscription has run out
    // by the time of loading.
    EXPECT_EQ(Mail::messagesCount(), 1) << "only the start's own copy";
    const JSONNode written = Mail::GetMailBoxJSON();
    EXPECT_EQ(written["mail"].Count(), 0);
    EXPECT_EQ(written["subscriptions"].Count(), 0);
}

TEST_F(MailTest, MissingOrZeroTimerIsDueAtTheNextMidnight) {
    // An empty section, a zero timer, a mail value of the wrong type and a section that is no
    // object at all must load alike, as an empty box.
    const char* sections[] = {R"({})", R"({"subscriptionsTimer":{"timerEndTime":0}})", R"({"mail":5})",
                              R"(7)"};
    for (const char* text : sections) {
        Mail::ResetStatics();
        // The flag is shared by all passes, so it is cleared here to show that loading and
        // updating request no save.
        GameState::profileSaveOnLateUpdateRequired = false;
        Mail::LoadMailBoxFromJSON(JSONNode::Parse(text));
        EXPECT_EQ(Mail::subscriptionsTimer().invokeTime(), At(11, 0)) << text;
        updater->UpdateTimers();
        EXPECT_FALSE(log().Contains("Repeating timer: loop counter exceed 35, exiting")) << text;
        EXPECT_FALSE(GameState::profileSaveOnLateUpdateRequired) << text;
        EXPECT_TRUE(Mail::noMail());
    }
}

TEST_F(MailTest, MessagesRoundTripAndUnknownItemTypesReadAsNone) {
    auto plain = std::make_shared<MailMessage>("Hello", "Line one\nline <b>two</b>", 3, true);
    Mail::AddMail(plain)->SetRead();
    Mail::AddMail(Daily())->claimed = true;
    const JSONNode saved = Mail::GetMailBoxJSON();
    // The exact text fixes the key names and their order, and shows that a message without a
    // reward still writes type none and amount 0.
    EXPECT_EQ(saved["mail"][0]["message"].ToString(),
              R"({"title":"Hello","message":"Line one\nline <b>two</b>","expireInDays":3,"hasReward":false,)"
              R"("itemType":"none","itemAmount":0,"special":true})");
    Mail::ResetStatics();
    Mail::LoadMailBoxFromJSON(saved);
    ASSERT_EQ(Mail::messagesCount(), 2);
    EXPECT_FALSE(Mail::mailBox()[0]->mailMessage->hasReward);
    EXPECT_EQ(Mail::mailBox()[0]->mailMessage->reward, Item());
    EXPECT_TRUE(Mail::mailBox()[0]->read);
    EXPECT_TRUE(Mail::mailBox()[1]->claimed);
    // The second mail is claimed but was never marked read, and only reading ends its new state.
    EXPECT_TRUE(Mail::newMailAvailable());
    EXPECT_EQ(Mail::GetMailBoxJSON().ToString(), saved.ToString());

    const MailMessage odd(
        JSONNode::Parse(R"({"title":"x","hasReward":true,"itemType":"gold","itemAmount":5})"));
    EXPECT_EQ(odd.reward.itemType, ItemType::none);
    EXPECT_TRUE(log().Contains("gold is not a member of the enumeration. This Error is CRITICAL."));
    // The capital R still matches rareShards, so the difference in case does not turn the type
    // into none.
    const MailMessage cased(JSONNode::Parse(R"({"itemType":"RareShards","itemAmount":5})"));
    EXPECT_EQ(cased.reward, Item(ItemType::rareShards, 5));
}

TEST_F(MailTest, SavedLifetimeOutOfRangeIsHeldInRange) {
    struct Case {
        const char* days;
        int read;
    };
    // Too large values are cut to the maximum, while negative ones and text become 0. A lifetime
    // of 0 still lasts until the next midnight: received on day 10, it ends as day 11 begins.
    const Case cases[] = {{"2147483647", MailMessage::kMaxExpireInDays}, {"1e30", MailMessage::kMaxExpireInDays},
                          {"-2147483648", 0}, {"\"week\"", 0}, {"3", 3}};
    for (const Case& c : cases) {
        auto message = std::make_shared<MailMessage>(
            JSONNode::Parse(std::string(R"({"title":"x","expireInDays":)") + c.days + "}"));
        EXPECT_EQ(message->expireInDays, c.read) << c.days;
        Clock::SetFixed(At(10, 12, 0));
        const ReceivedMail mail(message, Clock::UtcNow());
        EXPECT_EQ(mail.expirationDateTime, At(10, 0).AddDays(c.read + 1)) << c.days;
    }
}

TEST_F(MailTest, ClaimPaysAndRemoveRequestsASave) {
    auto mail = Mail::AddMail(Daily());
    EXPECT_TRUE(Mail::newMailAvailable());
    mail->SetRead();
    EXPECT_FALSE(Mail::newMailAvailable()) << "read, though the reward waits";
    mail->Claim();
    EXPECT_EQ(inventory().AmountOf(ItemType::crystals), 100);
    EXPECT_TRUE(mail->claimed);
    // Cleared after the claim so that the flag seen below can come only from Remove.
    GameState::profileSaveOnLateUpdateRequired = false;
    Mail::Remove(mail);
    EXPECT_TRUE(Mail::noMail());
    EXPECT_TRUE(GameState::profileSaveOnLateUpdateRequired);
    EXPECT_EQ(Mail::ShortDate(At(10, 23, 59)), "3/10/2026");
}

} // namespace
} // namespace Grimward::Testing
