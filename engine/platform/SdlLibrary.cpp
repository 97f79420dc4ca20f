/*
 * Fills one table of SDL function pointers and hands it out for the rest of the process. The first
 * call to Get() or LoadError() builds the table, either by opening the library at run time or by
 * taking the addresses of the linked functions. Both read that same stored result, so a failed
 * load is not retried.
 */
#include "engine/platform/SdlLibrary.h"

#if GRIMWARD_SDL_RUNTIME
#include <dlfcn.h>
#endif

namespace engine {

namespace {
struct Loaded {
    SdlFunctions functions;
    bool ok = false;
    std::string error;
};

// Never destroyed: the audio system's own static closes its device at exit, after this one's turn.
const Loaded& Library() {
    // The language runs this initialiser once even when several threads arrive together, so later
    // readers need no lock.
    static const Loaded* loaded = [] {
        auto* p = new Loaded;
        Loaded& l = *p;
#if GRIMWARD_SDL_RUNTIME
        l.ok = SdlLibrary::Load(SdlLibrary::kName, l.functions, l.error);
#else
#define GRIMWARD_SDL_LINK(name) l.functions.name = &::name;
        GRIMWARD_SDL_FUNCTIONS(GRIMWARD_SDL_LINK)
#undef GRIMWARD_SDL_LINK
        l.ok = true;
#endif
        return p;
    }();
    return *loaded;
}
} // namespace

const SdlFunctions* SdlLibrary::Get() {
    const Loaded& l = Library();
    return l.ok ? &l.functions : nullptr;
}

std::string SdlLibrary::LoadError() {
    return Library().error;
}

#if GRIMWARD_SDL_RUNTIME
bool SdlLibrary::Load(const char* library, SdlFunctions& out, std::string& error) {
    void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error = std::string("cannot load ") + library + (why ? std::string(" (") + why + ")" : std::string());
        return false;
    }
    // A local table collects the pointers, and `out` is assigned only once all are found. After
    // the first miss the remaining lookups are skipped, so the error names that one.
    SdlFunctions found;
    const char* missing = nullptr;
#define GRIMWARD_SDL_RESOLVE(name)                                                                           \
    if (!missing) {                                                                                          \
        found.name = reinterpret_cast<decltype(found.name)>(dlsym(handle, #name));                           \
        if (!found.name) missing = #name;                                                                    \
    }
    GRIMWARD_SDL_FUNCTIONS(GRIMWARD_SDL_RESOLVE)
#undef GRIMWARD_SDL_RESOLVE
    if (missing) {
        error = std::string(library) + " has no " + missing;
        dlclose(handle);
        return false;
    }
    // Kept open for good: SDL's threads and handlers outlive any one window or device.
    out = found;
    return true;
}
#endif

} // namespace engine
