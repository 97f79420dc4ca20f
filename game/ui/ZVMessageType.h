/*
 * Two message kinds; a value-initialised one is Normal, being zero.
 */
#pragma once

namespace Grimward {

enum class ZVMessageType { Normal = 0, Warning = 1 };

} // namespace Grimward
