#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

// Writes an RGBA8 picture as PNG a few rows at a time: `rows(top, count, out)` fills `out` with rows
// top..top+count-1 (top row first, width*4 bytes each). Memory stays a few rows whatever the size,
// where a whole-picture encoder keeps a filtered copy of it too. False on failure.
bool WritePNGRows(const std::string& path, int width, int height,
                  const std::function<void(int top, int count, uint8_t* out)>& rows);

} // namespace engine
