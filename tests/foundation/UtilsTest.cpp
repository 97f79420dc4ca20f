/*
 * Checks the small helpers for text, random choice, geometry, scrambling, dates and JSON
 * conversion, largely through tables of inputs and expected results. Most of them depend on their
 * arguments alone and run as plain tests. The date helpers read the engine clock, so they run
 * under the engine fixture. Random helpers are tested by properties that hold for any draw, or
 * through a variant that takes the draw as an argument. The last test covers the range rule for
 * numbers read from saves.
 */
#include "game/foundation/Utils.h"
#include "game/foundation/ExtMethods.h"
#include "game/foundation/ItemType.h"
#include "game/foundation/JSONUtils.h"

#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <climits>

using namespace Grimward;

TEST(ExtMethods, ToShortString) {
    struct Case {
        long long value;
        const char* text;
    };
    // Below 10,000, negatives included, the number is written in full with separators. From there
    // it is shortened by cutting digits off, not by rounding: 99,999 gives 99.9K, not 100K, and
    // 9,999,999 gives 9.99M. Decimals shrink as the whole part grows, from 1.23M to 12.3M, and one
    // decimal is kept even at 2147.4M.
    const Case cases[] = {
        {0, "0"},
        {9999, "9,999"},
        {-12345, "-12,345"},
        {10000, "10K"},
        {12345, "12.3K"},
        {99999, "99.9K"},
        {100000, "100K"},
        {123456, "123K"},
        {999999, "999K"},
        {1000000, "1M"},
        {1050000, "1.05M"},
        {1234567, "1.23M"},
        {1999999, "1.99M"},
        {9999999, "9.99M"},
        {12345678, "12.3M"},
        {2147483647, "2147.4M"},
        {-2147483648LL, "-2,147,483,648"},
    };
    for (const auto& c : cases) EXPECT_EQ(ExtMethods::ToShortString(c.value), c.text) << c.value;
}

TEST(ExtMethods, ToNiceString) {
    struct Case {
        TimeSpan span;
        const char* text;
    };
    // Only the two largest units are shown, and the rest is dropped: 1 day, 5 hours and 30 minutes
    // reads "1d 5h". A negative span carries its sign on both parts. Minutes are written "m"
    // beside seconds but "min" beside hours.
    const Case cases[] = {
        {TimeSpan::FromSeconds(90), "1m 30sec"},
        {TimeSpan::FromHours(25), "1d 1h"},
        {TimeSpan::FromMinutes(-90), "-1h -30min"},
        {TimeSpan::FromMinutes(24 * 60 + 5 * 60 + 30), "1d 5h"},
        {TimeSpan::FromMinutes(3 * 60 + 12), "3h 12min"},
        {TimeSpan::FromSeconds(4 * 60 + 30), "4m 30sec"},
        {TimeSpan(0), "0m 0sec"},
    };
    for (const auto& c : cases) EXPECT_EQ(ExtMethods::ToNiceString(c.span), c.text) << c.text;
}

TEST(ExtMethods, ToRomanNumeral) {
    struct Case {
        int value;
        const char* text;
    };
    // Zero has no numeral and gives an empty text. The largest accepted value is 3999; 4000
    // throws. 1994 reads as M, CM, XC, IV.
    const Case cases[] = {{0, ""},           {1, "I"},         {4, "IV"},          {9, "IX"},
                          {14, "XIV"},       {40, "XL"},       {90, "XC"},         {400, "CD"},
                          {1994, "MCMXCIV"}, {2024, "MMXXIV"}, {3999, "MMMCMXCIX"}};
    for (const auto& c : cases) EXPECT_EQ(ExtMethods::ToRomanNumeral(c.value), c.text) << c.value;
    EXPECT_THROW(ExtMethods::ToRomanNumeral(4000), std::out_of_range);
}

TEST(ExtMethods, FlattenJoinsAndReplacesUnderscores) {
    const std::vector<std::string> tags = {"Long_Range", "Impact"};
    EXPECT_EQ(ExtMethods::Flatten(tags, ", "), "Long Range, Impact");
    // The cast supplies the list type that a bare nullptr lacks. A null list is treated like an
    // empty one.
    EXPECT_EQ(ExtMethods::Flatten(static_cast<const std::vector<std::string>*>(nullptr), ", "), "");
    // The separator is added only after a non-empty start.
    const std::vector<std::string> withEmpty = {"", "a", "b_c"};
    // The leading empty entry adds no separator, so joining gives "a_b_c". Underscores that come
    // from the separator are replaced too, which leaves "a b c".
    EXPECT_EQ(ExtMethods::Flatten(withEmpty, "_"), "a b c");
    const std::vector<ItemType> types = {ItemType::w_pistol01, ItemType::credits};
    EXPECT_EQ(ExtMethods::Flatten(types, "+"), "w pistol01+credits");
}

TEST(ExtMethods, ShuffleAndTakeRandomKeepElements) {
    const std::vector<int> four = {1, 2, 3, 4};
    // Asking for more elements than there are returns each one once. The order is random, so the
    // result is sorted before it is compared.
    auto all = ExtMethods::TakeRandom(four, 10);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, four);
    EXPECT_EQ(ExtMethods::TakeRandom(four, 2).size(), 2u);
    // Picking a single element from an empty list gives a null pointer instead of reading past the
    // end.
    EXPECT_EQ(ExtMethods::TakeRandom(std::vector<std::shared_ptr<int>>{}), nullptr);
    for (int i = 0; i < 50; ++i) {
        // The upper bound is exclusive, so 7 must not appear. An empty range such as 5 to 5
        // returns its lower bound.
        int r = ExtMethods::Random(3, 7);
        EXPECT_GE(r, 3);
        EXPECT_LT(r, 7);
    }
    EXPECT_EQ(ExtMethods::Random(5, 5), 5);
}

TEST(ExtMethods, KeyExistTellsNullFromValue) {
    JSONNode node = JSONNode::Parse(R"({"a":1,"b":null})");
    EXPECT_TRUE(ExtMethods::KeyExist(node, "a"));
    // A key that is present but holds null counts as missing, so callers need no separate null
    // check.
    EXPECT_FALSE(ExtMethods::KeyExist(node, "b"));
    EXPECT_FALSE(ExtMethods::KeyExist(node, "c"));
}

TEST(ExtMethods, FindIndexAndAddRepeated) {
    std::vector<int> values;
    ExtMethods::AddRepeated(values, 7, 3);
    // A negative count adds nothing, so the list still holds three sevens.
    ExtMethods::AddRepeated(values, 8, -1);
    EXPECT_EQ(values, (std::vector<int>{7, 7, 7}));
    EXPECT_EQ(ExtMethods::FindIndex(values, [](int v) { return v == 7; }), 0);
    EXPECT_EQ(ExtMethods::FindIndex(values, [](int v) { return v == 8; }), -1);
}

TEST(Utils, PickForDrawWalksCumulativeWeights) {
    const std::vector<char> objects = {'A', 'B', 'C'};
    const std::vector<float> weights = {1, 0, 3};
    struct Case {
        float draw;
        char picked;
    };
    // A draw equal to the total goes to the last weighted element.
    const Case cases[] = {{0.0f, 'A'}, {0.99f, 'A'}, {1.0f, 'C'}, {3.99f, 'C'}, {4.0f, 'C'}};
    for (const auto& c : cases)
        EXPECT_EQ(Utils::PickForDraw<char>(objects, weights, c.draw), c.picked) << c.draw;
    const std::vector<float> zeros = {0, 0, 0};
    // With no weight at all nothing can be chosen, and the result is the default value of the
    // element type.
    EXPECT_EQ(Utils::PickForDraw<char>(objects, zeros, 0.0f), '\0');
    for (int i = 0; i < 200; ++i) EXPECT_NE(Utils::PickRandom(objects, weights), 'B');
    EXPECT_EQ(Utils::PickRandom(objects, zeros), '\0');
}

TEST(Utils, ColorToHex) {
    EXPECT_EQ(Utils::colorToHex(Color(1, 0, 0, 1)), "FF0000FF");
    // Channels are limited to the range 0 to 1 before conversion: 2 becomes FF and -1 becomes 00.
    // Alpha is written last.
    EXPECT_EQ(Utils::colorToHex(Color(2, -1, 0, 0)), "FF000000");
}

TEST(Utils, ScramblerIsItsOwnInverse) {
    const std::string texts[] = {"", "{\n \"a\": 1\n}", "Grüße – 日本 😀", std::string(1, '\x17')};
    for (const auto& text : texts) {
        const std::string scrambled = Utils::XOREncryptDecrypt(text);
        // The length in bytes must stay the same, also for texts whose characters take several
        // bytes in UTF-8.
        EXPECT_EQ(scrambled.size(), text.size());
        EXPECT_EQ(Utils::XOREncryptDecrypt(scrambled), text);
        // An empty text has no unit to change, so it cannot differ from its scrambled form.
        if (!text.empty()) {
            EXPECT_NE(scrambled, text);
        }
    }
    // Each UTF-16 unit is XORed: the high byte of a unit stays.
    const std::u16string units = u"\u00e9\u4e2d";
    const std::u16string scrambled = Utils::XOREncryptDecrypt(std::u16string_view(units));
    EXPECT_EQ(scrambled[0], static_cast<char16_t>(0x00e9 ^ Utils::kScramblerKey));
    EXPECT_EQ(scrambled[1] & 0xFF00, 0x4e00);
}

TEST(Utils, GeometryAndItemArrays) {
    // Height is ignored: the offsets of 3 and 4 give a distance of 5 although the points are also
    // 7 apart vertically.
    EXPECT_FLOAT_EQ(Utils::DistanceXZ(Vector3(0, 5, 0), Vector3(3, -2, 4)), 5.0f);
    Vector3 d = Utils::DirectionXZ(Vector3(1, 0, 1), Vector3(1, 9, 3));
    EXPECT_FLOAT_EQ(d.x, 0.0f);
    EXPECT_FLOAT_EQ(d.y, 0.0f);
    EXPECT_FLOAT_EQ(d.z, 1.0f);
    // The two points differ only in height, so the flat offset has zero length. The result must be
    // a zero vector, not the NaN that dividing by that length would give.
    Vector3 zero = Utils::DirectionXZ(Vector3(1, 0, 1), Vector3(1, 9, 1));
    EXPECT_EQ(zero.x + zero.y + zero.z, 0.0f);
    EXPECT_FLOAT_EQ(ExtMethods::Map(5, 0, 10, 100, 200), 150.0f);

    const int values[] = {10, 20};
    const int values2[] = {1, 2};
    // The two arrays are read in parallel, and each index makes one collection: index 1 pairs 20
    // credits with 2 metal. The text form ends in a space.
    auto collections = Utils::CreateItemsArray(ItemType::credits, values, ItemType::metal, values2);
    ASSERT_EQ(collections.size(), 2u);
    EXPECT_EQ(collections[1].AsString(), "credits:20 metal:2 ");
    auto prices = Utils::CreatePriceArray(ItemType::xp, values, ItemType::xp, values2);
    // The same type given twice is merged into one amount, 10 + 1 = 11, instead of being listed
    // twice.
    EXPECT_EQ(prices[0].AsString(), "xp:11 ");
    EXPECT_EQ(Utils::CreateItemArray(ItemType::xp, values)[1], Item(ItemType::xp, 20));
}

TEST(Utils, EnumValuesInOrder) {
    auto values = Utils::GetEnumValues<ItemType>();
    ASSERT_EQ(values.size(), 48u);
    EXPECT_EQ(values.front(), ItemType::none);
    EXPECT_EQ(values.back(), ItemType::w_heavy02);
    for (int i = 0; i < 20; ++i) {
        auto v = Utils::RandomEnumValue<ItemType>();
        EXPECT_FALSE(EnumName(v).empty());
    }
}

TEST(JSONUtils, RoundTrips) {
    const int ints[] = {3, -4, 0};
    EXPECT_EQ(JSONUtils::AsIntArray(JSONUtils::AsJSONArray(ints)), (std::vector<int>{3, -4, 0}));
    // Elements are converted one by one and a bad one does not stop the rest: 4.9 is cut to 4, the
    // text "7" is read as a number, and true and "x" become 0.
    EXPECT_EQ(JSONUtils::AsIntArray(JSONNode::Parse(R"([3, 4.9, "7", true, "x"])")),
              (std::vector<int>{3, 4, 7, 0, 0}));
    EXPECT_EQ(JSONUtils::AsBoolArray(JSONUtils::AsJSONArray(std::vector<bool>{true, false})),
              (std::vector<bool>{true, false}));
    const std::string texts[] = {"a", "b\"c"};
    EXPECT_EQ(JSONUtils::AsStringArray(JSONUtils::AsJSONArray(texts)),
              (std::vector<std::string>{"a", "b\"c"}));
    EXPECT_TRUE(JSONUtils::AsIntArray(JSONNode::Array()).empty());
    EXPECT_TRUE(JSONUtils::AsEnumArray<ItemType>(JSONNode::Array()).empty());

    // Names are matched without regard to case.
    EXPECT_EQ(JSONUtils::AsEnumArray<ItemType>(JSONNode::Parse(R"(["credits","CRYSTALS"])")),
              (std::vector<ItemType>{ItemType::credits, ItemType::crystals}));
    // A value with no declared name is written as its number, so it is not lost from the output.
    const std::vector<ItemType> types = {ItemType::metal, static_cast<ItemType>(99)};
    JSONNode written = JSONUtils::AsJSONArray(types);
    EXPECT_EQ(written[0].Value(), "metal");
    EXPECT_EQ(written[1].Value(), "99");
}

class DatesTest : public EngineTest {};

TEST_F(DatesTest, PassedFromNowAndRanges) {
    // The exact comparisons below need a clock that stands still between the calls.
    const DateTime now = Clock::UtcNow();
    EXPECT_FALSE(ExtMethods::DatePassed(now + TimeSpan::FromSeconds(1)));
    EXPECT_TRUE(ExtMethods::DatePassed(now - TimeSpan::FromSeconds(1)));
    // The present moment itself does not count as passed. The range check, by contrast, includes
    // both ends and fails one tick beyond.
    EXPECT_FALSE(ExtMethods::DatePassed(now));
    EXPECT_EQ(ExtMethods::TimeFromNow(now - TimeSpan::FromMinutes(2)), TimeSpan::FromMinutes(-2));
    const DateTime start = now - TimeSpan::FromDays(1);
    const DateTime end = now + TimeSpan::FromDays(1);
    EXPECT_TRUE(ExtMethods::InRange(start, start, end));
    EXPECT_TRUE(ExtMethods::InRange(end, start, end));
    EXPECT_FALSE(ExtMethods::InRange(end + TimeSpan(1), start, end));
}

TEST_F(DatesTest, TimeUntilNextDayUsesTheLocalClock) {
    // 12:00 UTC is 21:30 local with this offset.
    Clock::SetLocalOffset(TimeSpan::FromMinutes(9 * 60 + 30));
    // The distance to local midnight is 2 hours 30 minutes, or 150 minutes. Counting to UTC
    // midnight would give 720.
    EXPECT_EQ(Utils::TimeUntilNextDay(), TimeSpan::FromMinutes(150));
}

// Every saved number goes through one rule: in range it is kept, out of range it is brought to the
// nearer end, anything that is no finite number is the fallback; only a missing key is silent.
TEST(JSONUtils, SavedNumbersAreKeptInRange) {
    struct Case {
        const char* value; // nullptr: the key is missing
        int asInt;
        float asFloat;
        bool logged;
    };
    // The range is 0 to 100 and the fallback 7. Numbers inside it pass silently, even as text or
    // with a fraction the integer reader cuts off. Values such as 1e30 do not fit an int, so they
    // must be limited before they are converted. true is not taken as 1 but falls back like other
    // non-numbers.
    const Case cases[] = {
        {nullptr, 7, 7, false},
        {"42", 42, 42, false},
        {"42.9", 42, 42.9f, false},
        {"\"17\"", 17, 17, false},
        {"-1", 0, 0, true},
        {"2147483647", 100, 100, true},
        {"-2147483648", 0, 0, true},
        {"1e30", 100, 100, true},
        {"-1e30", 0, 0, true},
        {"\"nan\"", 7, 7, true},
        {"\"inf\"", 7, 7, true},
        {"\"many\"", 7, 7, true},
        {"true", 7, 7, true},
        {"null", 7, 7, true},
        {"[3]", 7, 7, true},
        {"{\"n\":3}", 7, 7, true},
    };
    for (const Case& c : cases) {
        const std::string text = c.value ? std::string(R"({"n":)") + c.value + "}" : "{}";
        const JSONNode node = JSONNode::Parse(text);
        // A fresh capture for each case, so a message from an earlier value cannot satisfy this
        // one. It covers both readers.
        LogCapture log;
        EXPECT_EQ(JSONUtils::SavedInt(node, "n", 0, 100, 7), c.asInt) << text;
        EXPECT_FLOAT_EQ(JSONUtils::SavedFloat(node, "n", 0, 100, 7), c.asFloat) << text;
        EXPECT_EQ(log.Contains("\"n\""), c.logged) << text;
    }
    // The whole int range is a range like any other.
    const JSONNode extremes = JSONNode::Parse(R"({"low":-2147483648,"high":2147483647})");
    // Limits at the very ends of int must not overflow or be taken for out-of-range values.
    EXPECT_EQ(JSONUtils::SavedInt(extremes, "low", INT_MIN, INT_MAX, 0), INT_MIN);
    EXPECT_EQ(JSONUtils::SavedInt(extremes, "high", INT_MIN, INT_MAX, 0), INT_MAX);
}
