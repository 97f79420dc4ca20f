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

    // The same atomic write on one background thread, so the caller never waits for the disk. A write
    // asked for a path that still has one waiting replaces it: only the newest content is written.
    // Writes to one path finish in the order asked; everything asked is written before the process
    // exits normally (a kill leaves the last whole version, as above).
    static void WriteAllTextAtomicInBackground(const std::filesystem::path& path, std::string data);
    // Returns once every background write asked for so far has finished.
    static void FinishBackgroundWrites();
    // The outcome of the latest background write to `path` finished since the last call; none when
    // none finished. A failure's message goes to error.
    static std::optional<bool> TakeBackgroundWriteOutcome(const std::filesystem::path& path,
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
