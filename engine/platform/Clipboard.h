#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Text clipboard. In memory until a window installs the system clipboard through SetBackend.
class Clipboard {
public:
    static std::string Get();
    static void Set(std::string_view text);

    // Both functions, or neither (nullptr restores the in-memory clipboard).
    static void SetBackend(std::function<std::string()> get, std::function<void(const std::string&)> set);
};

} // namespace engine
