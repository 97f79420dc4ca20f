#include "engine/platform/HugePages.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace engine {

namespace {

constexpr std::string_view kTunable = "glibc.malloc.hugetlb";
constexpr const char* kKernelMode = "/sys/kernel/mm/transparent_hugepage/enabled";

std::string ReadKernelMode() {
    std::ifstream in(kKernelMode);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

std::string HugePages::TunablesToAdd(std::string_view current, std::string_view kernelMode) {
    // "[always]" gives them unasked, "[never]" not at all.
    if (kernelMode.find("[madvise]") == std::string_view::npos) return {};
    // Asked already, either way: the player's own setting stands.
    if (current.find(kTunable) != std::string_view::npos) return {};
    std::string value(current);
    if (!value.empty()) value += ':';
    value += std::string(kTunable) + "=1";
    return value;
}

void HugePages::RestartWithHugePagesIfUseful(char** argv) {
#if !defined(__linux__) || !defined(__GLIBC__)
    // Only glibc reads the setting, and only Linux has /proc/self/exe to restart from.
    (void)argv;
    return;
#else
    if (!argv || !argv[0]) return;
    const char* current = std::getenv("GLIBC_TUNABLES");
    const std::string before = current ? current : "";
    const std::string value = TunablesToAdd(before, ReadKernelMode());
    if (value.empty()) return;
    if (setenv("GLIBC_TUNABLES", value.c_str(), 1) != 0) return;
    execv("/proc/self/exe", argv);
    // Still here: play on as started, and leave the environment as it was for what we start later.
    if (current)
        setenv("GLIBC_TUNABLES", before.c_str(), 1);
    else
        unsetenv("GLIBC_TUNABLES");
#endif
}

} // namespace engine
