#pragma once
#include <algorithm>
#include <cctype>
#include <string>

namespace Grimward {

// Upper case for the interface's ASCII texts (headers, names, labels).
inline std::string ToUpper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

} // namespace Grimward
