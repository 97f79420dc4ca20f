#pragma once
#include "game/Prelude.h"
#include "game/foundation/CSVReader.h"
#include "game/foundation/EnumNames.h"
#include "game/foundation/Item.h"

#include "engine/core/Debug.h"

#include <cctype>
#include <charconv>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Grimward {

class BasicReward;
class DiscreteRangeReward;
class RandomRangeReward;
class StochasticReward;

// One block of a block file: the keyword row and the rows up to the next keyword row.
// Copies share the same lines.
struct Block {
    std::string type;
    CSVCells args;
    std::shared_ptr<std::vector<CSVCells>> lines = std::make_shared<std::vector<CSVCells>>();
};

// Turns table cells and saved names into enumeration members, items and texts.
class ParseUtils {
public:
    static constexpr const char* kNotAMemberError =
        " is not a member of the enumeration. This Error is CRITICAL.";

    // Name without regard to case or surrounding white space, or a member's decimal value; otherwise
    // logs the critical error and gives the member of value 0.
    template <typename T> static T ParseEnum(std::string_view text);

    // ParseEnum of every cell after the row's keyword; the cells must be texts.
    template <typename T> static std::vector<T> ParseEnumArray(const CSVCells& row);

    static Item ParseItem(std::string_view name, int32_t amount) {
        return Item(ParseEnum<ItemType>(name), amount);
    }

    // Quotes trimmed at both ends, then escapes resolved as in regular expressions.
    static std::string ParseString(const CSVValue& cell);
    static std::string ParseString(std::string_view text);
    static std::vector<std::string> ParseStringArray(const CSVCells& row);

    // Reward rows: cell 0 is the keyword, cell 1 the item type, the rest integer amounts.
    static std::shared_ptr<BasicReward> ParseBasicReward(const CSVCells& row);
    static std::shared_ptr<StochasticReward> ParseStochasticReward(const CSVCells& row);
    static std::shared_ptr<RandomRangeReward> ParseRandomRangeReward(const CSVCells& row);
    static std::shared_ptr<DiscreteRangeReward> ParseDescreteRangeReward(const CSVCells& row);

    static std::vector<Block> ParseBlocks(const std::vector<CSVCells>& rows,
                                          const std::vector<std::string>& keywords);
    static std::vector<std::pair<Block, std::vector<Block>>>
    ParseBlocksHierarchy(const std::vector<CSVCells>& rows, const std::string& groupKeyword,
                         const std::string& elementKeyword);

    // Regular-expression unescaping; an unknown escape letter throws.
    static std::string Unescape(std::string_view text);

private:
    static std::string_view Trim(std::string_view text);
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
};

template <typename T> T ParseUtils::ParseEnum(std::string_view text) {
    const std::string_view name = Trim(text);
    for (const auto& member : EnumMembers<T>())
        if (EqualsIgnoreCase(member.name, name)) return member.value;
    // A decimal number names the member of that value.
    std::string_view digits = name;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    long long number = 0;
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (!digits.empty() && ec == std::errc() && ptr == digits.data() + digits.size()) {
        for (const auto& member : EnumMembers<T>())
            if (static_cast<long long>(member.value) == number) return member.value;
    }
    Debug::LogError(std::string(text) + kNotAMemberError);
    return static_cast<T>(0);
}

template <typename T> std::vector<T> ParseUtils::ParseEnumArray(const CSVCells& row) {
    std::vector<T> values;
    for (size_t i = 1; i < row.size(); ++i) values.push_back(ParseEnum<T>(row[i].AsText()));
    return values;
}

} // namespace Grimward
