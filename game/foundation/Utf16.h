#pragma once
#include "game/Prelude.h"

#include <string>
#include <string_view>

namespace Grimward {

// Text is UTF-8 in the game; the scrambler and the table unescaper work on UTF-16 code units.
// Invalid UTF-8 bytes become U+FFFD.
std::u16string ToUtf16(std::string_view utf8);
// A lone surrogate becomes U+FFFD.
std::string ToUtf8(std::u16string_view utf16);

} // namespace Grimward
