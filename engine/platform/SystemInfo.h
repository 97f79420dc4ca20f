#pragma once
#include <string>

namespace engine {

class SystemInfo {
public:
    // 32 lower-case hex digits, stable for this installation (kept in the data folder as "device-id").
    // It is random, not derived from the machine's own identifier, and it is never logged by the engine.
    static std::string deviceUniqueIdentifier();
    static std::string operatingSystem();
    static std::string deviceModel();

    // Forget the cached identifier (tests switching data folders).
    static void ResetForTesting();
};

} // namespace engine
