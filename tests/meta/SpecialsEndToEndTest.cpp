// Special offers through the real root, headless, from a first launch on an empty data folder.
#include "tests/arsenal/ui/RootFixture.h"

#include "game/foundation/Statistic.h"
#include "game/meta/ui/CrystalFundPanel.h"
#include "game/meta/Mail.h"
#include "game/meta/MailMessage.h"
#include "game/meta/ui/MonthlyPassPanel.h"
#include "game/meta/ReceivedMail.h"
#include "game/meta/Special.h"
#include "game/meta/SpecialCrystalFund.h"
#include "game/meta/ui/SpecialToggle.h"
#include "game/meta/SpecialsManager.h"
#include "game/meta/ui/SpecialsScreen.h"
#include "game/meta/ui/StartAchievementsPanel.h"
#include "game/ui/Notification.h"
#include "game/ui/ShortMessagePopup.h"
#include "game/ui/ZVButton.h"

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Grimward::Testing {
namespace {

class SpecialsEndToEndTest : public RootTest {
protected:
    static void Restart() {
        GameState::SaveProfile();
        StepFrames(2);
        Reset();
    }
    static std::vector<std::string> Tabs() {
        std::vector<std::string> ids;
        for (const auto& tab : UI::Specials->m_toggles) ids.push_back(tab->special()->id);
        return ids;
    }
};

TEST_F(SpecialsEndToEndTest, FirstLaunchOffersThenPassMailsCatchUp) {
    MainScreen& hub = *UI::Main;
    ASSERT_TRUE(hub.specialsNotification && hub.specialsNotification->notification);
    EXPECT_TRUE(hub.specialsNotification->notification->activeSelf());

    Tap(*hub.specialsButton);
    StepSeconds(0.6);
    ASSERT_TRUE(UI::Specials->isCurrent());
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"CrystalFund", "MonthlyPass", "StartAchievements"}));
    auto* fundPanel = dynamic_cast<CrystalFundPanel*>(UI::Specials->m_screens[0].get());
    ASSERT_NE(fundPanel, nullptr);
    ASSERT_TRUE(fundPanel->gameObject()->activeInHierarchy());
    ASSERT_EQ(fundPanel->m_content.size(), 10u);
    EXPECT_FALSE(fundPanel->m_content[0]->claimButton->interactable()) << "no act completed yet";
    EXPECT_FALSE(UI::Specials->m_toggles[0]->notification->activeSelf()) << "the selected tab shows no dot";
    StepSeconds(1.1);
    // The wall clock stands still under test: five whole days remain.
    EXPECT_EQ(fundPanel->timer->text.rfind("Time left 5d 0h", 0), 0u) << fundPanel->timer->text;
    Shot("specials_fund");

    // Taking the monthly pass puts the welcome mail and the first daily mail in the mailbox.
    UI::Specials->m_toggles[1]->TurnOn();
    StepFrames(1);
    auto* passPanel = dynamic_cast<MonthlyPassPanel*>(UI::Specials->m_screens[1].get());
    ASSERT_NE(passPanel, nullptr);
    ASSERT_TRUE(passPanel->gameObject()->activeInHierarchy());
    EXPECT_FALSE(fundPanel->gameObject()->activeInHierarchy());
    Tap(*passPanel->monthlyTakeButton);
    StepFrames(2);
    ASSERT_EQ(Mail::messagesCount(), 2);
    EXPECT_EQ(Mail::mailBox()[0]->mailMessage->reward.amount, 300);
    EXPECT_EQ(Mail::mailBox()[1]->mailMessage->reward.amount, 100);
    EXPECT_TRUE(passPanel->monthlyRunning->activeSelf());
    EXPECT_EQ(passPanel->monthlyTimer->text, "Remaining Days <color=white>30</color>");
    Shot("specials_passes");
    UI::Specials->m_toggles[2]->TurnOn();
    StepFrames(2);
    Shot("specials_starter");
    UI::Specials->Back();
    StepSeconds(0.6);

    // Three days later, after a restart, each missed midnight delivered its copy.
    Restart();
    const DateTime day = Clock::UtcNow().Date();
    Clock::Advance(TimeSpan::FromDays(3));
    Boot();
    StepSeconds(2.5);
    std::vector<DateTime> daily;
    for (const auto& mail : Mail::mailBox())
        if (mail->mailMessage->title == "Monthly Pass Daily Reward") daily.push_back(mail->receivedDateTime);
    ASSERT_EQ(daily.size(), 4u);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(daily[size_t(i)], day.AddDays(i));

    // A second launch offers no new fund or starter set: only what was saved comes back.
    auto fund = GameState::Specials->Get<SpecialCrystalFund>();
    EXPECT_TRUE(fund->active) << "still inside its five days";
    EXPECT_FALSE(GameState::Specials->specials[2]->active) << "the starter set's two days are over";
    EXPECT_GT(Statistic::GetValue("totalSessions"), 1);
}

} // namespace
} // namespace Grimward::Testing
