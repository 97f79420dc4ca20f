#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Whole-file access. Failures return false / nullopt and, when asked, a message naming the file.
class File {
public:
    static bool Exists(const std::filesystem::path& path);
    static std::optional<std::vector<std::uint8_t>> ReadAllBytes(const std::filesystem::path& path,
                                                                 std::string* error = nullptr);
    static std::optional<std::string> ReadAllText(const std::filesystem::path& path,
                                                  std::string* error = nullptr);

    // Replaces the file's whole content or leaves it as it was: the data goes to a temporary file in
    // the same folder, is flushed to disk, and only then renamed over the target. Missing parent
    // folders are created.
    static bool WriteAllBytesAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> data,
                                    std::string* error = nullptr);
    static bool WriteAllTextAtomic(const std::filesystem::path& path, std::string_view text,
                                   std::string* error = nullptr);

    // True when the file is gone afterwards (also when it never existed).
    static bool Delete(const std::filesystem::path& path, std::string* error = nullptr);

    // Keeps the last `keep` generations of an appended file: "name.<keep-1>" is dropped, each older
    // "name.<i>" becomes "name.<i+1>" and the file itself "name.1". Missing generations are skipped.
    static void Rotate(const std::filesystem::path& path, int keep);

    // Test hook: the next atomic write fails after this many bytes, as a full disk would. -1 = off.
    static void FailNextWriteAfterForTesting(long long bytes);
};

} // namespace engine
