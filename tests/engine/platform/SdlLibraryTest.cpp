// SDL is opened only by a window or an audio device: a headless start never has it in the process,
// and a library that cannot give every function the engine calls is refused whole.
#include "engine/platform/SdlLibrary.h"

#include "tests/support/HubRootTest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#if GRIMWARD_SDL_RUNTIME
#include <dlfcn.h>

namespace {

using engine::SdlFunctions;
using engine::SdlLibrary;

bool Empty(const SdlFunctions& f) {
    bool empty = true;
#define GRIMWARD_SDL_EMPTY(name) empty = empty && f.name == nullptr;
    GRIMWARD_SDL_FUNCTIONS(GRIMWARD_SDL_EMPTY)
#undef GRIMWARD_SDL_EMPTY
    return empty;
}

TEST(SdlLibrary, RefusesALibraryThatCannotGiveEveryFunction) {
    struct Case {
        const char* library;
        const char* named; // what the error must name
    };
    const Case cases[] = {
        {"libgrimward-no-such-library.so.0", "libgrimward-no-such-library.so.0"},
        // Opens, but holds none of SDL's functions: the first one asked for is named.
        {"libz.so.1", "SDL_GetError"},
    };
    for (const auto& c : cases) {
        SdlFunctions functions;
        std::string error;
        EXPECT_FALSE(SdlLibrary::Load(c.library, functions, error)) << c.library;
        EXPECT_NE(error.find(c.named), std::string::npos) << c.library << ": " << error;
        EXPECT_TRUE(Empty(functions)) << c.library << ": nothing is taken from a refused library";
    }
}

TEST(SdlLibrary, TheSystemLibraryGivesEveryFunction) {
    // In a child: this process must stay without SDL for the headless start below.
    EXPECT_EXIT(
        {
            SdlFunctions functions;
            std::string error;
            const bool ok = SdlLibrary::Load(SdlLibrary::kName, functions, error);
            std::fprintf(stderr, "%s\n", error.c_str());
            std::_Exit(ok && !Empty(functions) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

class HeadlessStart : public Grimward::HubRootTest {};

TEST_F(HeadlessStart, LeavesSdlUnloaded) {
    // The hub is up (SetUp): a link line or a call that brings SDL back into every start shows here.
    void* handle = dlopen(SdlLibrary::kName, RTLD_NOW | RTLD_NOLOAD);
    EXPECT_EQ(handle, nullptr) << SdlLibrary::kName << " is loaded by a headless start";
    if (handle) dlclose(handle);
}

} // namespace
#endif
