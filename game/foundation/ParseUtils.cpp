/*
 * Turns table rows into rewards, plain texts and keyword blocks. Reward and text rows skip cell 0,
 * which holds the keyword, and read the rest by position. Texts lose their outer quotes and then
 * have their escapes resolved in UTF-16 before going back to UTF-8. Block parsing is one pass that
 * opens a block at each keyword row and collects the rows after it; the two-level form regroups
 * that flat result.
 */
#include "game/foundation/ParseUtils.h"
#include "game/foundation/BasicReward.h"
#include "game/foundation/DiscreteRangeReward.h"
#include "game/foundation/RandomRangeReward.h"
#include "game/foundation/StochasticReward.h"
#include "game/foundation/Utf16.h"

#include <stdexcept>

namespace Grimward {

// Strips spaces and the characters from tab to carriage return. The result is a view into the
// caller's text and must not outlive it.
std::string_view ParseUtils::Trim(std::string_view text) {
    auto white = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && white(text.front())) text.remove_prefix(1);
    while (!text.empty() && white(text.back())) text.remove_suffix(1);
    return text;
}

bool ParseUtils::EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Equal lengths are required first, so one index serves both texts in the loop.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string ParseUtils::ParseString(const CSVValue& cell) {
    return ParseString(std::string_view(cell.AsText()));
}

// Strips every quote at either end, not just one pair, so ""x"" gives x. This comes before
// unescaping, so quotes produced by escapes inside the text are kept.
std::string ParseUtils::ParseString(std::string_view text) {
    while (!text.empty() && text.front() == '"') text.remove_prefix(1);
    while (!text.empty() && text.back() == '"') text.remove_suffix(1);
    return Unescape(text);
}

std::vector<std::string> ParseUtils::ParseStringArray(const CSVCells& row) {
    std::vector<std::string> texts;
    for (size_t i = 1; i < row.size(); ++i) texts.push_back(ParseString(row[i]));
    return texts;
}

// at() throws std::out_of_range when the row is too short, so a missing cell stops the parse
// instead of giving a default.
std::shared_ptr<BasicReward> ParseUtils::ParseBasicReward(const CSVCells& row) {
    return std::make_shared<BasicReward>(ParseEnum<ItemType>(row.at(1).AsText()), row.at(2).AsInt());
}

std::shared_ptr<StochasticReward> ParseUtils::ParseStochasticReward(const CSVCells& row) {
    return std::make_shared<StochasticReward>(ParseEnum<ItemType>(row.at(1).AsText()), row.at(2).AsInt(),
                                              row.at(3).AsInt());
}

std::shared_ptr<RandomRangeReward> ParseUtils::ParseRandomRangeReward(const CSVCells& row) {
    return std::make_shared<RandomRangeReward>(ParseEnum<ItemType>(row.at(1).AsText()), row.at(2).AsInt(),
                                               row.at(3).AsInt());
}

std::shared_ptr<DiscreteRangeReward> ParseUtils::ParseDescreteRangeReward(const CSVCells& row) {
    std::vector<int> amounts;
    // Takes as many amounts as the row has from cell 2 on; a row with only keyword and type gives
    // an empty list.
    for (size_t i = 2; i < row.size(); ++i) amounts.push_back(row[i].AsInt());
    return std::make_shared<DiscreteRangeReward>(ParseEnum<ItemType>(row.at(1).AsText()), std::move(amounts));
}

// -1 marks a character that is no hex digit, which the caller also uses for reading past the end.
static int HexValue(char16_t c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Everything above 0x7F counts as a word character, so a backslash before such a character is a
// fault.
static bool IsWordChar(char16_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c > 0x7F;
}

std::string ParseUtils::Unescape(std::string_view text) {
    // Text without a backslash skips both conversions.
    if (text.find('\\') == std::string_view::npos) return std::string(text);
    const std::u16string in = ToUtf16(text);
    std::u16string out;
    out.reserve(in.size());
    // Always throws, and the code after each call relies on that to stay within the text.
    auto fault = [&](const char* what) {
        throw std::invalid_argument(std::string(what) + " in table text: " + std::string(text));
    };
    for (size_t i = 0; i < in.size(); ++i) {
        char16_t c = in[i];
        if (c != '\\') {
            out.push_back(c);
            continue;
        }
        if (++i >= in.size()) fault("Illegal \\ at end");
        c = in[i];
        // Each continue below goes to the next turn of the for loop, past the octal and
        // punctuation handling after the switch.
        switch (c) {
        case 'n':
            out.push_back('\n');
            continue;
        case 'r':
            out.push_back('\r');
            continue;
        case 't':
            out.push_back('\t');
            continue;
        case 'a':
            out.push_back('\a');
            continue;
        case 'b':
            out.push_back('\b');
            continue;
        case 'e':
            out.push_back(0x1B);
            continue;
        case 'f':
            out.push_back('\f');
            continue;
        case 'v':
            out.push_back('\v');
            continue;
        case 'x':
        case 'u': {
            const size_t count = c == 'x' ? 2 : 4;
            char16_t value = 0;
            // Exactly count digits are required. For \x41 the value goes from 4 to 4 * 16 + 1 =
            // 65, the letter A.
            for (size_t k = 1; k <= count; ++k) {
                int h = i + k < in.size() ? HexValue(in[i + k]) : -1;
                if (h < 0) fault("Insufficient hex digits");
                value = static_cast<char16_t>(value * 16 + h);
            }
            out.push_back(value);
            // Stops on the last digit; the loop's own ++i then steps past it.
            i += count;
            continue;
        }
        case 'c': {
            if (i + 1 >= in.size()) fault("Missing control character");
            char16_t letter = in[i + 1];
            // Lower case is raised first, so \ca and \cA both give 'A' - '@' = 1.
            if (letter >= 'a' && letter <= 'z') letter = static_cast<char16_t>(letter - 'a' + 'A');
            if (letter < '@' || letter > '_') fault("Unrecognized control character");
            out.push_back(static_cast<char16_t>(letter - '@'));
            ++i;
            continue;
        }
        default:
            break;
        }
        // Up to three octal digits, the first being c itself: \101 gives 64 + 0 + 1 = 65. The mask
        // keeps the low byte, so \777, which is 511, gives 255.
        if (c >= '0' && c <= '7') {
            int value = 0;
            size_t k = 0;
            while (k < 3 && i + k < in.size() && in[i + k] >= '0' && in[i + k] <= '7') {
                value = value * 8 + (in[i + k] - '0');
                ++k;
            }
            out.push_back(static_cast<char16_t>(value & 0xFF));
            i += k - 1;
            continue;
        }
        // Letters and digits with no meaning of their own, such as \q or \8, are faults, while
        // escaped punctuation stands for itself: \. gives a dot.
        if (IsWordChar(c)) fault("Unrecognized escape sequence");
        out.push_back(c);
    }
    return ToUtf8(out);
}

std::vector<Block> ParseUtils::ParseBlocks(const std::vector<CSVCells>& rows,
                                           const std::vector<std::string>& keywords) {
    std::vector<Block> blocks;
    // Rows before the first keyword row land here and are dropped.
    Block placeholder{"", {CSVValue(std::string()), CSVValue(std::string())}};
    // An index rather than a pointer, because push_back may move the blocks to new storage.
    size_t currentIndex = SIZE_MAX;
    for (const CSVCells& row : rows) {
        bool isKeyword = false;
        // The text check comes first, so a row that is empty or starts with a non-text cell is
        // never a keyword and joins the current block.
        if (!row.empty() && row.front().IsText())
            for (const auto& keyword : keywords)
                if (row.front().AsText() == keyword) isKeyword = true;
        if (isKeyword) {
            // The keyword row itself is kept as args and is not among the lines.
            blocks.push_back(Block{row.front().AsText(), row});
            currentIndex = blocks.size() - 1;
            continue;
        }
        Block& target = currentIndex == SIZE_MAX ? placeholder : blocks[currentIndex];
        target.lines->push_back(row);
    }
    return blocks;
}

std::vector<std::pair<Block, std::vector<Block>>>
ParseUtils::ParseBlocksHierarchy(const std::vector<CSVCells>& rows, const std::string& groupKeyword,
                                 const std::string& elementKeyword) {
    std::vector<std::pair<Block, std::vector<Block>>> groups;
    // Blocks arrive in row order, so each element belongs to the latest group before it: G, E, E,
    // G, E gives groups of two and one elements. The blocks are moved out of the temporary list.
    for (Block& block : ParseBlocks(rows, {groupKeyword, elementKeyword})) {
        if (block.type == groupKeyword) {
            groups.emplace_back(std::move(block), std::vector<Block>());
        } else if (!groups.empty()) {
            groups.back().second.push_back(std::move(block));
        } else {
            // An element before any group has nowhere to go.
            Debug::LogError("Block " + block.type + " found before the first " + groupKeyword);
        }
    }
    return groups;
}

} // namespace Grimward
