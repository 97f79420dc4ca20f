/*
 * Checks the path from raw table text to typed game data. CSVReader cuts text into lines and
 * cells, turns cells into ints, floats or strings, and builds one of three forms: rows keyed by
 * header, columns, or plain rows for block files. ParseUtils then groups plain rows under keyword
 * rows and converts cells into enum members, items and unescaped strings. The three readers treat
 * comment rows and empty cells differently, so a change in shared splitting or typing code has to
 * be checked against each.
 */
#include "game/foundation/CSVReader.h"
#include "game/foundation/ItemType.h"
#include "game/foundation/ParseUtils.h"
#include "game/foundation/ZVEvent.h"

#include "engine/core/Debug.h"

#include <gtest/gtest.h>

using namespace Grimward;

TEST(CSVReader, SplitsLinesAtEveryBreakKind) {
    // A pair in either order, "\r\n" or "\n\r", counts as one break, while "\n\n" is two and
    // leaves an empty line between e and f.
    auto lines = CSVReader::SplitLines("a\r\nb\n\rc\nd\re\n\nf");
    std::vector<std::string> got(lines.begin(), lines.end());
    EXPECT_EQ(got, (std::vector<std::string>{"a", "b", "c", "d", "e", "", "f"}));
    EXPECT_EQ(CSVReader::SplitLines("single").size(), 1u);
}

TEST(CSVReader, SplitsCellsOutsideQuotes) {
    struct Case {
        const char* line;
        std::vector<std::string> cells;
    };
    // Quotes protect commas but stay in the cell, to be removed at a later step. An empty line
    // still gives one empty cell, so a row is not without cells at this stage.
    const Case cases[] = {
        {"a,\"b,c\",d", {"a", "\"b,c\"", "d"}}, {"1,000", {"1", "000"}}, {"", {""}}, {",,", {"", "", ""}},
        {"\"x\"\"y\",z", {"\"x\"\"y\"", "z"}},
    };
    for (const auto& c : cases) EXPECT_EQ(CSVReader::SplitCells(c.line), c.cells) << c.line;
}

TEST(CSVReader, TypesCells) {
    struct Case {
        const char* cell;
        CSVValue value;
    };
    // Spaces and a plus sign are accepted around integers. 3000000000 is too large for an int and
    // becomes a float, and so does a number with a thousands comma, even a whole one. Text that is
    // not entirely a number, such as "0x10", "1.2.3" or ",5", stays a string.
    const Case cases[] = {
        {"42", CSVValue(42)},
        {" -7 ", CSVValue(-7)},
        {"+3", CSVValue(3)},
        {"2147483647", CSVValue(2147483647)},
        {"3000000000", CSVValue(3000000000.0f)},
        {"2.5", CSVValue(2.5f)},
        {"1,000", CSVValue(1000.0f)},
        {"1e3", CSVValue(1000.0f)},
        {".5", CSVValue(0.5f)},
        {"0x10", CSVValue(std::string("0x10"))},
        {"abc", CSVValue(std::string("abc"))},
        {"", CSVValue(std::string())},
        {"1.2.3", CSVValue(std::string("1.2.3"))},
        {",5", CSVValue(std::string(",5"))},
    };
    for (const auto& c : cases) EXPECT_EQ(CSVReader::TypeCell(c.cell), c.value) << c.cell;
}

TEST(CSVReader, HeaderTable) {
    const char* text = "name,amount,price\n"
                       "a,\"b,c\",d\n"
                       "#skipped,1,2\n"
                       "#COMMENT,1,2\n"
                       ",,\n"
                       "p,\"1,000\",\\\"q\\\",extra\n"
                       "short\n";
    // Three rows remain: a, p and short. Both rows starting with "#" and the row of empty cells
    // are dropped.
    auto rows = CSVReader::ReadText(text);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].at("amount").AsText(), "b,c");
    EXPECT_EQ(rows[1].at("amount").AsFloat(), 1000.0f);
    EXPECT_TRUE(rows[1].at("amount").IsFloat());
    // The cell is \"q\" in the file. It begins with a backslash, so trimming quotes takes just the
    // final one; removing the backslashes then leaves "q with its opening quote.
    EXPECT_EQ(rows[1].at("price").AsText(), "\"q"); // outer quotes trimmed first, then backslashes
    // The fourth cell has no header and is dropped, while a short row simply lacks the keys it has
    // no cells for.
    EXPECT_EQ(rows[1].size(), 3u);
    EXPECT_EQ(rows[2].size(), 1u);
    EXPECT_TRUE(CSVReader::ReadText("only a header").empty());
}

TEST(CSVReader, ColumnTableKeepsHashRows) {
    // Here a "#x" row is data, and the "#COMMENT" row alone is left out.
    auto columns = CSVReader::ReadColumnsText("a,b\n#x,1\n#COMMENT,2\n3\n");
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns["a"].size(), 2u);
    EXPECT_EQ(columns["a"][0].AsText(), "#x");
    EXPECT_EQ(columns["a"][1].AsInt(), 3);
    // The last row has no second cell, and nothing is filled in for it. Columns can therefore
    // differ in length, and the same index need not mean the same row.
    EXPECT_EQ(columns["b"].size(), 1u);
}

TEST(CSVReader, BlockFile) {
    const char* text = "Category,Deals\n"
                       "Package,,Pack1\n"
                       "price,crystals,50\n"
                       "#ignored\n"
                       "#EOF\n"
                       "Package,Pack2\n";
    auto rows = CSVReader::ReadLevelsText(text);
    // The "#ignored" row is skipped and reading stops at "#EOF", so Pack2 does not appear.
    ASSERT_EQ(rows.size(), 3u);
    // The empty cell between the keyword and Pack1 is removed, which moves Pack1 to index 1.
    EXPECT_EQ(rows[1].size(), 2u);
    EXPECT_EQ(rows[1][1].AsText(), "Pack1");
    EXPECT_EQ(rows[2][2].AsInt(), 50);

    auto groups = ParseUtils::ParseBlocksHierarchy(rows, "Category", "Package");
    ASSERT_EQ(groups.size(), 1u);
    // The arguments include the keyword itself at index 0, so the category's name is at index 1.
    EXPECT_EQ(groups[0].first.args[1].AsText(), "Deals");
    ASSERT_EQ(groups[0].second.size(), 1u);
    EXPECT_EQ(groups[0].second[0].lines->size(), 1u);
    EXPECT_TRUE(CSVReader::ReadLevelsText("Package").empty());
}

TEST(ParseUtils, BlocksDropRowsBeforeTheFirstKeyword) {
    std::vector<CSVCells> rows = {{CSVValue(std::string("orphan"))},
                                  {CSVValue(std::string("K")), CSVValue(1)},
                                  {CSVValue(std::string("line"))},
                                  {CSVValue(std::string("k"))}};
    // The orphan row has no block to belong to and is dropped. The lower-case "k" does not match
    // the keyword, so it becomes an ordinary line of the open block.
    auto blocks = ParseUtils::ParseBlocks(rows, {"K"});
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].type, "K");
    EXPECT_EQ(blocks[0].lines->size(), 2u); // keywords are matched with case
    Block copy = blocks[0];
    // Copies of a block share one list of lines, so adding through the copy also changes the
    // original.
    copy.lines->push_back({});
    EXPECT_EQ(blocks[0].lines->size(), 3u);
}

TEST(ParseUtils, ParseEnum) {
    LogCapture log;
    EXPECT_EQ(ParseUtils::ParseEnum<ItemType>("CREDITS"), ItemType::credits);
    EXPECT_EQ(ParseUtils::ParseEnum<ItemType>("  w_Pistol01 "), ItemType::w_pistol01);
    // A number in text form selects the member with that value; "99" below shows that a number
    // without a member is refused.
    EXPECT_EQ(ParseUtils::ParseEnum<ItemType>("11"), ItemType::metal);
    EXPECT_EQ(ParseUtils::ParseEnum<ZVEvent>("CampaignStarted"), ZVEvent::GameStarted);
    EXPECT_EQ(log.Count(), 0u);
    // Failures return none and log an error, so callers must not take none as proof that the cell
    // said "none".
    EXPECT_EQ(ParseUtils::ParseEnum<ItemType>("gold"), ItemType::none);
    EXPECT_EQ(ParseUtils::ParseEnum<ItemType>(""), ItemType::none);
    EXPECT_EQ(ParseUtils::ParseEnum<ItemType>("99"), ItemType::none);
    auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "gold is not a member of the enumeration. This Error is CRITICAL.");
    // The message begins with the rejected text, which is empty here, hence the leading space.
    EXPECT_EQ(lines[1], " is not a member of the enumeration. This Error is CRITICAL.");
    EXPECT_EQ(ParseUtils::ParseItem("Metal", 4), Item(ItemType::metal, 4));
}

TEST(ParseUtils, ParseStringUnescapes) {
    struct Case {
        const char* cell;
        const char* text;
    };
    const Case cases[] = {
        {"\"line\\nbreak\"", "line\nbreak"},
        {"say \\\"hi\\\" now", "say \"hi\" now"},
        {"a\\\\b", "a\\b"},
        {"\\x41\\u00e9\\101\\cA\\t", "A\xC3\xA9"
                                     "A\x01\t"},
        {"plain", "plain"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseUtils::ParseString(std::string_view(c.cell)), c.text) << c.cell;
    // An unknown escape and a backslash with nothing after it both throw instead of being kept as
    // text.
    EXPECT_THROW(ParseUtils::ParseString(std::string_view("bad\\q")), std::invalid_argument);
    EXPECT_THROW(ParseUtils::ParseString(std::string_view("end\\")), std::invalid_argument);
    CSVCells row = {CSVValue(std::string("Names")), CSVValue(std::string("\"a\"")),
                    CSVValue(std::string("b"))};
    // The first cell is the row's key and is skipped; the others are unescaped like single
    // strings.
    EXPECT_EQ(ParseUtils::ParseStringArray(row), (std::vector<std::string>{"a", "b"}));
}
