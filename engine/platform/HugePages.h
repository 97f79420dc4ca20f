#pragma once
#include <string>
#include <string_view>

namespace engine {

// Large allocations on 2 MB pages. The first drawn frame makes render targets that the software
// driver clears; on 4 KB pages a start took some 36,000 page faults (14,000 on 2 MB pages), a third
// of the frame thread's start-up. The C library backs its large blocks with huge pages only when
// told so at program start (GLIBC_TUNABLES), so the program restarts itself once with the setting.
class HugePages {
public:
    // Restarts the program in place with huge pages asked for, when the kernel gives them only on
    // request and the setting is not there yet; returns when no restart happens (nothing to gain,
    // already set, or the restart failed).
    static void RestartWithHugePagesIfUseful(char** argv);

    // The GLIBC_TUNABLES value that asks for them, given the current one (empty when unset), or ""
    // when it asks already. The kernel's mode is the text of transparent_hugepage/enabled; only
    // "[madvise]" gains from the setting.
    static std::string TunablesToAdd(std::string_view current, std::string_view kernelMode);
};

} // namespace engine
