/*
 * Checks the platform layer against a real file system and real child processes, not mocks. The
 * fixture points DataFolder at a fresh temporary folder. PlayerPrefs and SystemInfo keep their
 * files there, so switching the folder also switches preferences and the device identifier. The
 * File tests cut writes short with a one-shot hook, or kill a forked writer, then look at both the
 * content and the folder listing to prove that a file is whole and no temporary file is left.
 * DataFolder, PlayerPrefs, SystemInfo, Clipboard and Screen are process-wide state, so tests reset
 * or restore what they change.
 */
#include "engine/core/Debug.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/File.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Each test gets its own data folder.
class PlatformTest : public ::testing::Test {
protected:
    // The folder must be in use before the two resets: preferences and identifier read after them
    // then come from the new folder, not from what an earlier test left in memory.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "grimward-platform-XXXXXX").string();
        // mkdtemp overwrites the six X's in the string's own buffer, so afterwards pattern holds
        // the name of the folder it made. It needs a writable string and cannot take a literal.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        std::string error;
        ASSERT_TRUE(DataFolder::Use(m_dir, &error)) << error;
        PlayerPrefs::Reload();
        SystemInfo::ResetForTesting();
    }
    void TearDown() override {
        std::error_code ec;
        // The overload with an error code reports a failed removal through ec instead of throwing,
        // so a cleanup problem does not fail the test.
        fs::remove_all(m_dir, ec);
    }
    // Lists the direct entries only, folders included. A directory iterator gives them in no fixed
    // order, so they are sorted to compare with a literal list.
    std::vector<std::string> FilesIn(const fs::path& dir) const {
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path m_dir;
};

} // namespace

TEST_F(PlatformTest, DataFolderCreatesChecksAndReportsFaults) {
    const fs::path nested = m_dir / "a" / "b";
    std::string error;
    // Neither "a" nor "b" exists yet: Use has to make the whole chain.
    ASSERT_TRUE(DataFolder::Use(nested, &error)) << error;
    EXPECT_TRUE(fs::is_directory(nested));
    EXPECT_EQ(DataFolder::Path(), nested);
    EXPECT_EQ(DataFolder::File("profile"), nested / "profile");
    EXPECT_TRUE(FilesIn(nested).empty()); // the probe is gone

    // An empty path is refused outright and the previous folder stays in use, unlike the
    // unwritable folders of the next test, which are taken although Use answers false.
    EXPECT_FALSE(DataFolder::Use("", &error));
    EXPECT_EQ(DataFolder::Path(), nested);
}

// A full disk or a read-only folder must not keep the game from its save: the folder is taken
// anyway, and the answer says why writing fails, with the system's reason.
TEST_F(PlatformTest, DataFolderThatCannotBeWrittenIsStillUsed) {
    // The probe name ends in this process's id, so the blocking folder has to be built with
    // getpid. The "inside" entry keeps it non-empty, so a plain remove cannot clear it out of the
    // way.
    const fs::path full = m_dir / "full";
    // A folder where the probe's own name is taken cannot be written, even by root.
    fs::create_directories(full / (".write-test-" + std::to_string(::getpid())) / "inside");
    std::ofstream(full / "profile.bin") << "save";
    std::string error;
    EXPECT_FALSE(DataFolder::Use(full, &error));
    EXPECT_NE(error.find("the data folder '" + full.string() + "' is not writable: "), std::string::npos)
        << error;
    // EISDIR is what the system answers when a folder is opened for writing, which is how the
    // probe fails here.
    EXPECT_NE(error.find(std::strerror(EISDIR)), std::string::npos) << error;
    EXPECT_EQ(DataFolder::Path(), full);
    EXPECT_EQ(File::ReadAllText(DataFolder::File("profile.bin")).value(), "save");

    // Under a regular file the folder cannot even be made; it is still the place saves are tried.
    std::ofstream(m_dir / "plain") << "x";
    EXPECT_FALSE(DataFolder::Use(m_dir / "plain" / "sub", &error));
    EXPECT_NE(error.find("cannot create the data folder"), std::string::npos) << error;
    EXPECT_EQ(DataFolder::Path(), m_dir / "plain" / "sub");
}

// Probes left by a process killed mid-probe are swept when a folder is taken; nothing else is.
TEST_F(PlatformTest, DataFolderSweepsStaleProbes) {
    // The first three names start with ".write-test-" and go, even the one with no number after
    // the dash. "write-test-2" lacks the leading dot, so it stays like any other file.
    for (const char* name :
         {".write-test-1", ".write-test-999999", ".write-test-", "profile.bin", "write-test-2"})
        std::ofstream(m_dir / name) << "x";
    ASSERT_TRUE(DataFolder::Use(m_dir));
    EXPECT_EQ(FilesIn(m_dir), (std::vector<std::string>{"profile.bin", "write-test-2"}));
}

// The variable is saved as a string copy because setenv may invalidate the pointer getenv gave.
// The checks are EXPECT, not ASSERT, so a failure still reaches the lines that restore the
// environment.
TEST(DataFolderDefault, FollowsXdgThenHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const std::string savedXdg = oldXdg ? oldXdg : "";
    setenv("XDG_DATA_HOME", "/xdg/data", 1);
    EXPECT_EQ(DataFolder::Default(), fs::path("/xdg/data/grimward"));
    const char* home = std::getenv("HOME");
    // A relative path and an empty one both count as unset, so the answer falls back to the home
    // folder. Without HOME there is nothing to compare with.
    for (const char* xdg : {"relative/ignored", ""}) {
        setenv("XDG_DATA_HOME", xdg, 1);
        if (home) {
            EXPECT_EQ(DataFolder::Default(), fs::path(home) / ".local/share/grimward") << xdg;
        }
    }
    // Unset first and set back only if there was a value: a variable that did not exist must not
    // come back as an empty one.
    unsetenv("XDG_DATA_HOME");
    if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
}

TEST_F(PlatformTest, FileReadWriteDelete) {
    const fs::path file = m_dir / "sub" / "doc.txt";
    std::string error;
    EXPECT_FALSE(File::Exists(file));
    EXPECT_FALSE(File::ReadAllText(file, &error));
    EXPECT_EQ(error, "Could not find file '" + file.string() + "'");

    // The parent folder "sub" does not exist yet, so the first write must create it. The second
    // one replaces a shorter text.
    ASSERT_TRUE(File::WriteAllTextAtomic(file, "first", &error)) << error;
    ASSERT_TRUE(File::WriteAllTextAtomic(file, "second, longer", &error)) << error;
    EXPECT_EQ(File::ReadAllText(file).value(), "second, longer");
    // The listing shows that the temporary file behind an atomic write is gone after success.
    EXPECT_EQ(FilesIn(file.parent_path()), std::vector<std::string>{"doc.txt"});

    // A leading zero byte would end a C string, and 255 is no valid UTF-8, so this data comes back
    // intact only if it is handled as raw bytes.
    const std::vector<std::uint8_t> bytes = {0, 1, 2, 255};
    ASSERT_TRUE(File::WriteAllBytesAtomic(file, bytes));
    EXPECT_EQ(File::ReadAllBytes(file).value(), bytes);

    // The first three bytes are the UTF-8 byte order mark, which ReadAllText drops. The last
    // escape ends at "h" because that is no hex digit; a text starting with a to f would be
    // swallowed into it.
    std::ofstream(m_dir / "bom.txt") << "\xEF\xBB\xBFhello";
    EXPECT_EQ(File::ReadAllText(m_dir / "bom.txt").value(), "hello");
    EXPECT_FALSE(File::ReadAllText(m_dir, &error)); // a folder

    EXPECT_TRUE(File::Delete(file));
    EXPECT_FALSE(File::Exists(file));
    EXPECT_TRUE(File::Delete(file)); // already gone
}

TEST_F(PlatformTest, FailedWriteLeavesOldContentAndNoTemporaryFile) {
    const fs::path file = m_dir / "profile";
    ASSERT_TRUE(File::WriteAllTextAtomic(file, "old document"));
    // The text has 30 bytes, so the limits try a failure at the start, one in the middle and one
    // past the end. Even with 1000 the write must fail and leave the old document.
    for (long long after : {0LL, 3LL, 1000LL}) {
        File::FailNextWriteAfterForTesting(after);
        std::string error;
        EXPECT_FALSE(File::WriteAllTextAtomic(file, "new document that is cut short", &error));
        EXPECT_NE(error.find("Cannot write file"), std::string::npos);
        EXPECT_EQ(File::ReadAllText(file).value(), "old document");
        EXPECT_EQ(FilesIn(m_dir), std::vector<std::string>{"profile"});
    }
    // The hook is one-shot.
    EXPECT_TRUE(File::WriteAllTextAtomic(file, "new"));
    EXPECT_EQ(File::ReadAllText(file).value(), "new");
}

TEST_F(PlatformTest, KilledWriterNeverLeavesPartialFile) {
    const fs::path file = m_dir / "profile";
    const std::string oldText(1000, 'o');
    ASSERT_TRUE(File::WriteAllTextAtomic(file, oldText));
    // 64 << 20 is 67108864 bytes, large enough that the kill is likely to land in the middle of a
    // write.
    const std::string newText(64 << 20, 'n');
    for (int attempt = 0; attempt < 3; ++attempt) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child never leaves this loop, so it cannot return into the test runner and run
            // the remaining tests a second time.
            for (;;) File::WriteAllTextAtomic(file, newText);
        }
        // Waits 20, 50 and 80 ms, so that the kills fall at different points of the writing.
        usleep(useconds_t(20000 + attempt * 30000));
        kill(child, SIGKILL);
        int status = 0;
        // The read must come after the wait: only then is the writer surely gone and the file at
        // rest.
        waitpid(child, &status, 0);
        const std::string now = File::ReadAllText(file).value();
        // Both texts are right: the kill may come before the first replacement or after it, and
        // later attempts may start from the new text.
        EXPECT_TRUE(now == oldText || now == newText) << "partial file of " << now.size() << " bytes";
    }
    // The next write clears the dead writer's temporary files.
    ASSERT_TRUE(File::WriteAllTextAtomic(file, "done"));
    EXPECT_EQ(FilesIn(m_dir), std::vector<std::string>{"profile"});
}

TEST_F(PlatformTest, BackgroundWritesLandWholeAndTheNewestWins) {
    const fs::path a = m_dir / "a";
    const fs::path b = m_dir / "sub" / "b";
    // Far more writes than the disk keeps up with: waiting ones are replaced, none is lost or mixed.
    for (int i = 0; i < 200; ++i) {
        File::WriteAllTextAtomicInBackground(a, "a" + std::to_string(i));
        File::WriteAllTextAtomicInBackground(b, std::string(size_t(1000 + i), 'b'));
    }
    // Nothing may be read before this returns, as until then writes can still be waiting. The last
    // round has i = 199, hence "a199" and 1000 + 199 = 1199 letters.
    File::FinishBackgroundWrites();
    EXPECT_EQ(File::ReadAllText(a).value(), "a199");
    EXPECT_EQ(File::ReadAllText(b).value(), std::string(1199, 'b'));
    EXPECT_EQ(File::TakeBackgroundWriteOutcome(a), std::optional<bool>(true));
    EXPECT_EQ(File::TakeBackgroundWriteOutcome(a), std::nullopt); // taken once
    EXPECT_EQ(File::TakeBackgroundWriteOutcome(b), std::optional<bool>(true));
    EXPECT_EQ(FilesIn(m_dir), (std::vector<std::string>{"a", "sub"}));
    EXPECT_EQ(FilesIn(m_dir / "sub"), std::vector<std::string>{"b"});

    // A failure is reported to whoever takes it and leaves the old content.
    File::FailNextWriteAfterForTesting(2);
    File::WriteAllTextAtomicInBackground(a, "cut short");
    File::FinishBackgroundWrites();
    std::string error;
    // The outcome of b was taken above and the failed write was for a, so there is nothing to
    // report. An empty optional means "no outcome", which is not the same as false.
    EXPECT_EQ(File::TakeBackgroundWriteOutcome(b), std::nullopt);
    EXPECT_EQ(File::TakeBackgroundWriteOutcome(a, &error), std::optional<bool>(false));
    EXPECT_NE(error.find("Cannot write file '" + a.string() + "'"), std::string::npos) << error;
    EXPECT_EQ(File::ReadAllText(a).value(), "a199");
}

// A process killed while its background writer is busy leaves one whole version; one that exits
// normally right after asking for a write has written it.
TEST_F(PlatformTest, BackgroundWritesSurviveKillAndFinishBeforeExit) {
    const fs::path file = m_dir / "profile";
    const std::string oldText(1000, 'o');
    const std::string newText(16 << 20, 'n');
    ASSERT_TRUE(File::WriteAllTextAtomic(file, oldText));
    for (int attempt = 0; attempt < 3; ++attempt) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) {
                // Asking again every millisecond keeps the writer busy, so the kill meets either a
                // write under way or one just finished.
                File::WriteAllTextAtomicInBackground(file, newText);
                usleep(1000);
            }
        }
        usleep(useconds_t(20000 + attempt * 30000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        const std::string now = File::ReadAllText(file).value();
        EXPECT_TRUE(now == oldText || now == newText) << "partial file of " << now.size() << " bytes";
    }

    // fork copies only the calling thread, so the child has no background writer running from the
    // parent and its request must be served within the child.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        File::WriteAllTextAtomicInBackground(file, "last");
        // std::exit runs exit handlers and static destructors, which gives the waiting write its
        // chance to finish. _exit would skip them, and FinishBackgroundWrites is deliberately not
        // called.
        std::exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(File::ReadAllText(file).value(), "last");
}

TEST_F(PlatformTest, PlayerPrefsPersistAcrossRestart) {
    EXPECT_FALSE(PlayerPrefs::HasKey("isDemoModeOn"));
    EXPECT_EQ(PlayerPrefs::GetInt("isDemoModeOn"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("isDemoModeOn", 7), 7);
    // There is no Save between these calls and the Reload, so the setters and DeleteKey must have
    // written the file themselves.
    PlayerPrefs::SetInt("isDemoModeOn", 1);
    PlayerPrefs::SetFloat("volume", 0.25f);
    // Quotes and a non-ASCII letter check that the text survives the escaping in the JSON file.
    PlayerPrefs::SetString("name", "Ash \"Grim\" ü");
    PlayerPrefs::SetInt("gone", 3);
    PlayerPrefs::DeleteKey("gone");

    PlayerPrefs::Reload(); // as after a restart
    EXPECT_TRUE(PlayerPrefs::HasKey("isDemoModeOn"));
    EXPECT_EQ(PlayerPrefs::GetInt("isDemoModeOn"), 1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ash \"Grim\" ü");
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    // Another kind reads as the default; setting another kind replaces the value.
    EXPECT_EQ(PlayerPrefs::GetString("isDemoModeOn", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetFloat("name", -1.0f), -1.0f);
    PlayerPrefs::SetString("isDemoModeOn", "yes");
    EXPECT_EQ(PlayerPrefs::GetInt("isDemoModeOn", 5), 5);

    PlayerPrefs::DeleteAll();
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("volume"));
}

TEST_F(PlatformTest, PlayerPrefsSurviveABrokenFileAndFollowTheDataFolder) {
    // Written after the Reload in SetUp and read without another one: the file is opened by the
    // first access, so the warning appears inside the capture below.
    std::ofstream(m_dir / "prefs.json") << "{ not json";
    {
        LogCapture capture;
        EXPECT_EQ(PlayerPrefs::GetInt("x", 4), 4);
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Preferences file"));
    }
    // A set after the failed read replaces the broken file with a valid one, which the Reload then
    // proves.
    PlayerPrefs::SetInt("x", 9);
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("x"), 9);

    // No Reload here: changing the folder is enough to make PlayerPrefs leave the old values
    // behind.
    ASSERT_TRUE(DataFolder::Use(m_dir / "other"));
    EXPECT_FALSE(PlayerPrefs::HasKey("x"));
}

// With the disk full every change fails to be written: the warning comes once per failure streak.
TEST_F(PlatformTest, PlayerPrefsWarnOncePerFailureStreak) {
    LogCapture capture;
    auto warnings = [&] {
        size_t n = 0;
        for (const auto& line : capture.Lines(LogLevel::Warning))
            if (line.starts_with("Preferences not saved: ")) ++n;
        return n;
    };
    fs::create_directories(m_dir / "prefs.json"); // a folder in the file's place: every write fails
    // Fifty failed writes give one warning, while the value in memory keeps following the changes
    // up to 49.
    for (int i = 0; i < 50; ++i) PlayerPrefs::SetInt("isDemoModeOn", i);
    EXPECT_EQ(warnings(), 1u);
    EXPECT_EQ(PlayerPrefs::GetInt("isDemoModeOn"), 49);

    fs::remove_all(m_dir / "prefs.json");
    // This success also ends the failure streak, so the next failure may warn again. The Reload
    // after it drops the values in memory, so 49 can only come from the file.
    PlayerPrefs::Save(); // the pending change goes out
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("isDemoModeOn"), 49);

    // The file now exists and must go first, since a folder cannot be created where a regular file
    // stands.
    fs::remove(m_dir / "prefs.json");
    fs::create_directories(m_dir / "prefs.json");
    PlayerPrefs::SetInt("isDemoModeOn", 1);
    PlayerPrefs::SetInt("isDemoModeOn", 2);
    EXPECT_EQ(warnings(), 2u); // a new streak
}

// A hand-edited file may hold numbers beyond the kinds: such entries are dropped, not wrapped.
TEST_F(PlatformTest, PlayerPrefsDropNumbersOutsideTheirKind) {
    // 10000000000 is beyond the 32-bit maximum of 2147483647 and would wrap to 1410065408; 1e300
    // is beyond a float's range of about 3.4e38. The two good entries beside them must still be
    // read.
    std::ofstream(m_dir / "prefs.json")
        << R"({"big": {"int": 10000000000}, "huge": {"float": 1e300}, "ok": {"int": -3}, "f": {"float": 2.5}})";
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("big"));
    EXPECT_EQ(PlayerPrefs::GetInt("big", 5), 5);
    EXPECT_FALSE(PlayerPrefs::HasKey("huge"));
    EXPECT_EQ(PlayerPrefs::GetFloat("huge", 2.0f), 2.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("ok"), -3);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("f"), 2.5f);
}

TEST_F(PlatformTest, DeviceIdentifierIsStablePerInstallation) {
    const std::string id = SystemInfo::deviceUniqueIdentifier();
    // The identifier has a fixed form: 32 lowercase hex digits.
    ASSERT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    SystemInfo::ResetForTesting(); // a new run reads the stored one
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), id);

    std::ifstream machine("/etc/machine-id");
    std::string machineId;
    // The machine's own id has the same form, so the format check could not tell them apart. Where
    // the file cannot be read, the comparison is skipped.
    if (machine >> machineId) {
        EXPECT_NE(id, machineId);
    }

    // A second data folder counts as another installation, and the identifier changes without a
    // call to ResetForTesting.
    ASSERT_TRUE(DataFolder::Use(m_dir / "other-install"));
    EXPECT_NE(SystemInfo::deviceUniqueIdentifier(), id);
}

TEST(Clipboard, InMemoryAndBackend) {
    Clipboard::Set("copied");
    EXPECT_EQ(Clipboard::Get(), "copied");
    std::string system;
    // The "sys:" prefix tells the backend's text from the one kept in memory. Both functions refer
    // to a local variable, so the backend has to be removed before the test returns.
    Clipboard::SetBackend([&] { return system; }, [&](const std::string& t) { system = "sys:" + t; });
    Clipboard::Set("x");
    EXPECT_EQ(system, "sys:x");
    EXPECT_EQ(Clipboard::Get(), "sys:x");
    Clipboard::SetBackend(nullptr, nullptr);
    // Set had also kept the plain "x" in memory while the backend was in place, and Get falls back
    // to it.
    EXPECT_EQ(Clipboard::Get(), "x");
}

TEST(Screen, HeadlessDefaults) {
    Screen::ResetToHeadless();
    EXPECT_EQ(Screen::width, 1920);
    EXPECT_EQ(Screen::height, 1080);
    EXPECT_FLOAT_EQ(Screen::dpi, 160.0f);
    // The safe area follows the new resolution and starts at the origin. The reset below keeps
    // this size from reaching later tests.
    Screen::SetResolution(1280, 720);
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1280, 720));
    Screen::ResetToHeadless();
}
