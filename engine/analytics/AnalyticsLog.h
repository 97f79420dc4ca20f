#pragma once
#include "engine/analytics/AnalyticsProperties.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The local destination of every analytics client: one JSON object per line in "analytics.jsonl" in
// the data folder. Each record carries "time" (UTC, ISO 8601), "source" and "type", plus what the
// client adds. Nothing is sent anywhere. A failed write is reported once in the log and otherwise
// ignored: analytics never disturb the game.
class AnalyticsLog {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    // Past this size the file is rotated; this many files are kept (the file, ".1", ".2").
    static constexpr std::size_t kMaxBytes = 1 << 20;
    static constexpr int kFilesKept = 3;

    static std::filesystem::path Path();

    // name is omitted when empty, properties (under propertiesKey) when null, session when 0.
    static void Write(std::string_view source, std::string_view type, std::string_view name = {},
                      const AnalyticsProperties* properties = nullptr,
                      std::string_view propertiesKey = "properties", long long session = 0);
};

} // namespace engine
