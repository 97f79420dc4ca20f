/*
 * Serves text from memory until a getter and setter pair is installed, then passes calls on to
 * that pair. One mutex guards the stored text and both functions.
 */
#include "engine/platform/Clipboard.h"

#include <mutex>

namespace engine {

namespace {
std::mutex g_mutex;
std::string g_text;
std::function<std::string()> g_get;
std::function<void(const std::string&)> g_set;
} // namespace

std::string Clipboard::Get() {
    std::function<std::string()> get;
    {
        std::lock_guard lock(g_mutex);
        if (!g_get) return g_text;
        // The copy is called after the lock is released, so a backend that calls Clipboard again
        // does not deadlock on g_mutex.
        get = g_get;
    }
    return get();
}

void Clipboard::Set(std::string_view text) {
    std::function<void(const std::string&)> set;
    {
        std::lock_guard lock(g_mutex);
        g_text = std::string(text);
        if (!g_set) return;
        set = g_set;
    }
    set(std::string(text));
}

void Clipboard::SetBackend(std::function<std::string()> get, std::function<void(const std::string&)> set) {
    std::lock_guard lock(g_mutex);
    if (get && set) {
        g_get = std::move(get);
        g_set = std::move(set);
    } else {
        g_get = nullptr;
        g_set = nullptr;
    }
}

} // namespace engine
