#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Linked GL programs kept in the data folder ("programs/"), one file per pair of sources, so a later
// start loads the driver's binary instead of compiling and linking again. An entry is used only when
// it is whole and was made by this driver from these very sources; anything else (another driver,
// changed shaders, a torn or foreign file) is compiled as if there were no cache, and replaced.
class ProgramCache {
public:
    // A linked program for the sources, loaded from its entry; 0 when there is none to use.
    static unsigned Load(const std::string& vertex, const std::string& fragment);
    // Before linking a program to be kept: the driver must be asked to keep its binary.
    static void PrepareToKeep(unsigned program);
    // Keeps a linked program for the next start; written on a background thread.
    static void Keep(unsigned program, const std::string& vertex, const std::string& fragment);

    // The file of an entry, and reading one back: the driver's binary format and bytes when the file
    // is whole and matches the driver and the sources, else nothing.
    struct Binary {
        std::uint32_t format = 0;
        std::vector<std::uint8_t> bytes;
    };
    static std::string Encode(std::string_view driver, std::string_view sources, const Binary& binary);
    static std::optional<Binary> Decode(std::string_view file, std::string_view driver, std::string_view sources);
    // The entry's file name for the sources under this driver.
    static std::string FileName(std::string_view driver, std::string_view sources);
};

} // namespace engine
