/*
 * Checks what the analytics manager writes by reading the log file back as text. A test either
 * calls the Track methods directly or performs a game action such as an upgrade or a merge, then
 * looks for exact fragments in the logged lines. The fixture supplies a fresh manager on top of
 * the arsenal profile and catalogue, so names and numbers can be predicted. The API key is tested
 * apart, without the fixture.
 */
#include "tests/arsenal/ArsenalTestEnv.h"

#include "game/foundation/AnalyticsManager.h"
#include "game/foundation/TimerUpdater.h"

#include "engine/analytics/AnalyticsLog.h"
#include "engine/analytics/ProductAnalytics.h"
#include "engine/analytics/SocialClient.h"
#include "engine/platform/File.h"

#include <sstream>

namespace Grimward::Testing {

// Shares one manager between the tests and the game through GameState::Analytics. The base SetUp
// runs first because it creates the event bus and profile, and both services are reset before
// Init. TearDown drops both pointers while the profile still exists.
class AnalyticsTest : public ArsenalTest {
protected:
    void SetUp() override {
        ArsenalTest::SetUp();
        ProductAnalytics::Instance().ResetForTesting();
        SocialClient::ResetForTesting();
        analytics = std::make_shared<AnalyticsManager>();
        analytics->Init();
        GameState::Analytics = analytics;
    }
    void TearDown() override {
        GameState::Analytics.reset();
        analytics.reset();
        ProductAnalytics::Instance().ResetForTesting();
        ArsenalTest::TearDown();
    }

    // The raw lines of the analytics log whose text holds the fragment.
    std::vector<std::string> Lines(const std::string& fragment) {
        std::vector<std::string> found;
        // A log that does not exist yet reads as empty text, giving no lines instead of a failure.
        // The file is read again on each call, so events logged since the last call are seen.
        std::istringstream in(File::ReadAllText(AnalyticsLog::Path()).value_or(""));
        for (std::string line; std::getline(in, line);)
            if (line.find(fragment) != std::string::npos) found.push_back(line);
        return found;
    }
    // Expects exactly one product line with this name; lines from the engine's service are left
    // out of the count. The closing quote in the search stops a longer name from matching. With no
    // match it returns an empty string, so the caller's fragment checks fail too.
    std::string Event(const std::string& name) {
        std::vector<std::string> lines;
        for (const auto& line : Lines("\"name\":\"" + name + "\""))
            if (line.find("\"source\":\"product\"") != std::string::npos) lines.push_back(line);
        EXPECT_EQ(lines.size(), 1u) << name;
        return lines.empty() ? std::string() : lines.back();
    }

    std::shared_ptr<AnalyticsManager> analytics;
};

TEST_F(AnalyticsTest, EventNamesPropertyNamesAndTypes) {
    auto pistol = WeaponManager::AddWeapon(ItemType::w_pistol01);
    auto rifle = WeaponManager::AddWeapon(ItemType::w_assault01);
    // Truncated to whole numbers, the form in which the expected fragments carry DPS.
    const int pistolDPS = static_cast<int>(pistol->stats.dps());
    const int rifleDPS = static_cast<int>(rifle->stats.dps());
    Give(ItemType::yellowEnergy, 7);

    analytics->TrackTutorialStep(3, "Intro");
    // The empty middle slot must leave no trace: the expected text goes straight from the pistol
    // to the rifle.
    analytics->TrackGridStart("CA1L2", {pistol, nullptr, rifle});
    analytics->TrackGridEnd("CA1L2", true, 5, {12, 0, 30}, 42.5f);
    analytics->TrackHexCompleted("CA1L2", "Battle");
    analytics->TrackCombatStart("CA1L2_3", 12.5f, {rifle, pistol});
    // Only the pistol has an ammo entry, and the event is expected to report -1 with the rifle
    // listed first.
    analytics->TrackCombatComplete("CA1L2_3", 12.5f, {rifle, pistol}, false, 29, {{pistol, 3}});
    analytics->TrackAutoplayToggle(true);
    analytics->TrackHardCurrencySpend("Energy refill", 50, 1);

    struct Case {
        const char* event;
        std::vector<std::string> fragments;
    };
    // Punctuation in the fragments pins types and ends: 3 without quotes must be a number, "7,"
    // cannot match 70, and a closing brace means the property comes last.
    const Case cases[] = {
        {"TUTORIAL_STEP", {R"("TutorialStepID":3,)", R"("TutorialStepDesc":"Intro")"}},
        {"LEVEL_START",
         {R"("LevelID":"CA1L2")", "\"EquippedWeapons\":\"Test Pistol(" + std::to_string(pistolDPS) +
                                      "); Test Rifle(" + std::to_string(rifleDPS) + "); \""}},
        {"LEVEL_COMPLETE",
         {R"("Result":true)", R"("CompletedHexCount":5,)", R"("RemainingAmmo":"12,0,30,")",
          R"("RemainingHP":42.5)", R"("RemainingEnergy":7)"}},
        {"HEX_COMPLETED", {R"("HexType":"Battle")", R"("RemainingEnergy":7,)", R"("GridUID":"CA1L2")"}},
        {"COMBAT_START",
         {R"("CombatID":"CA1L2_3")", R"("RecommendedDPS":12.5)", R"("WeaponID":"Test Rifle")",
          "\"WeaponDPS\":" + std::to_string(rifleDPS)}},
        {"COMBAT_COMPLETE", {R"("RemainingAmmo":-1,)", R"("Result":"Loss")", R"("AverageFPS":29})"}},
        {"TOGGLE_AUTOPLAY", {R"("NewState":true)"}},
        {"HARD_CURRENCY_SPEND", {R"("ItemName":"Energy refill")", R"("ItemPrice":50,)", R"("ItemCount":1})"}},
    };
    for (const auto& c : cases) {
        const std::string line = Event(c.event);
        for (const auto& fragment : c.fragments) EXPECT_NE(line.find(fragment), std::string::npos) << line;
    }
    // The crystal spending also reaches the engine's own analytics service.
    EXPECT_EQ(Lines("\"source\":\"engine\"").size(), 1u);
    // These search the whole log, so each word must appear in exactly one line across all the
    // calls above.
    EXPECT_EQ(Lines("CombatFPS").size(), 1u);
    EXPECT_EQ(Lines("GraphicsTier").size(), 1u);
}

TEST_F(AnalyticsTest, WeaponProgressEvents) {
    auto rifle = WeaponManager::AddWeapon(ItemType::w_assault01);
    auto fodder = WeaponManager::AddWeapon(ItemType::w_assault01);
    // Exactly the price of the first upgrade in kSmallLevels: 10 credits, 1 weaponXP and no metal.
    Give(ItemType::credits, 10);
    Give(ItemType::weaponXP, 1);
    ASSERT_TRUE(rifle->Upgrade());
    const std::string level = Event("UPGRADE_WEAPON_LEVEL");
    EXPECT_NE(level.find(R"("WeaponID":"Test Rifle")"), std::string::npos) << level;
    EXPECT_NE(level.find(R"("NewLevel":2,)"), std::string::npos) << level;
    // The DPS is read after the upgrade, so the event must carry the new value, not the old one.
    EXPECT_NE(level.find("\"NewWeaponDPS\":" + std::to_string(static_cast<int>(rifle->stats.dps()))),
              std::string::npos);

    WeaponManager::workshop.Merge(rifle, fodder, nullptr);
    const std::string rarity = Event("UPGRADE_WEAPON_RARITY");
    EXPECT_NE(rarity.find(R"("NewWeaponRarity":4})"), std::string::npos) << rarity;
}

TEST_F(AnalyticsTest, FirstSessionLengthCountsOnceAMinute) {
    GameObject::Create("Timers")->AddComponent<TimerUpdater>();
    analytics->TrackTutorialStep(0, "start");
    // A repeated first step must not start a second count, which would spoil the total of 3 below.
    analytics->TrackTutorialStep(0, "start again");
    for (int minute = 0; minute < 3; ++minute) {
        // The clock jumps one minute, then frames run so the timer component can notice. Three
        // rounds must give a total of 3 and three log lines.
        Clock::Advance(TimeSpan::FromMinutes(1));
        StepSeconds(1.1);
    }
    EXPECT_EQ(analytics->firstSessionDuration(), 3);
    EXPECT_EQ(Lines("FirstSessionLength").size(), 3u);
}

// The key follows the environment at the time of each call: empty when unset, then the value set
// in between. The variable is cleared at the end so later tests in the process do not inherit it.
TEST(AnalyticsKey, NotBuiltIn) {
    unsetenv("GRIMWARD_ANALYTICS_KEY");
    EXPECT_EQ(AnalyticsManager::ApiKey(), "");
    setenv("GRIMWARD_ANALYTICS_KEY", "0123456789abcdef0123456789abcdef", 1);
    EXPECT_EQ(AnalyticsManager::ApiKey(), "0123456789abcdef0123456789abcdef");
    unsetenv("GRIMWARD_ANALYTICS_KEY");
}

} // namespace Grimward::Testing
