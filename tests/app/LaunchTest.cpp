// The grimward executable itself, started the way scripts and players start it.
#include "game/foundation/GrimwardIO.h"

#include "engine/assets/Resources.h"
#include "engine/json/JSONNode.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Starts the built game as a child process and judges it from outside: by exit status, captured
// output and the files it leaves. Each test gets its own temporary folder, holding the data
// folder, the pictures and the log of the latest run. Launch puts the command line together, has
// it wrapped for another user when asked, and hands it to Spawn, which blocks until the child has
// ended. Runs in one test must follow one another, since they share a single log file. Permission
// tests write the save first and restrict it afterwards.
extern char** environ;

namespace {

namespace fs = std::filesystem;

struct LaunchResult {
    // Stays -1 when the process could not be started. A child killed by a signal reports 128 plus
    // its number, so signal 11 reads as 139.
    int exitCode = -1;
    std::string output; // stdout and stderr
};

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

size_t Occurrences(const std::string& text, const std::string& fragment) {
    size_t n = 0;
    for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++n;
    return n;
}

class LaunchTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "grimward-launch-XXXXXX").string();
        // mkdtemp replaces the X characters in the string itself, so the path is taken from
        // pattern only after the call. The folder it makes is open to its owner alone.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        // Reachable by the unprivileged user the permission cases run as.
        fs::permissions(m_dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec);
    }
    void TearDown() override {
        std::error_code ec;
        // Removing an entry needs write permission on its folder, so a folder made read-only by a
        // test would keep its contents. The loop body runs before the iterator descends, so each
        // folder is opened up before it is listed.
        for (auto& e : fs::recursive_directory_iterator(m_dir, ec))
            fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(m_dir, ec);
    }

    // Runs the game headless; with `unprivileged`, file permissions bind it even when the tests run
    // as root (it then runs as "nobody").
    LaunchResult Launch(std::vector<std::string> args, bool unprivileged = false) const {
        std::vector<std::string> argv = {GRIMWARD_EXE, "--headless"};
        argv.insert(argv.end(), args.begin(), args.end());
        return Spawn(unprivileged ? Unprivileged(argv) : argv);
    }

    // Whether "nobody" can start the build at all (a checkout under a private home cannot).
    bool UnprivilegedCanLaunch() const {
        // Without root, file permissions already bind the child and no user switch takes place, so
        // there is nothing to probe.
        if (::geteuid() != 0) return true;
        const std::string assets = engine::Resources::assetRoot().string();
        // With sh -c, the first argument after the script becomes $0 and the next $1. Only exit
        // code 0 counts as reachable, so a failure to start setpriv also ends in a skipped test.
        return Spawn(Unprivileged({"/bin/sh", "-c", R"(test -x "$0" && test -r "$1/Configs/level.csv")",
                                   GRIMWARD_EXE, assets}))
                   .exitCode == 0;
    }

    static std::vector<std::string> Unprivileged(std::vector<std::string> argv) {
        if (::geteuid() != 0) return argv;
        // Clearing the groups matters as much as changing the ids: supplementary groups kept from
        // root could still grant access. setpriv then becomes the given command, so the exit
        // status is the command's own.
        std::vector<std::string> wrapped = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534",
                                            "--clear-groups"};
        wrapped.insert(wrapped.end(), argv.begin(), argv.end());
        return wrapped;
    }

    LaunchResult Spawn(std::vector<std::string> argv) const {
        // These pointers reach into the strings of argv, which must neither change nor go away
        // before the spawn. The list has to end with a null pointer.
        std::vector<char*> cargv;
        for (auto& a : argv) cargv.push_back(a.data());
        cargv.push_back(nullptr);

        const fs::path out = m_dir / "output.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Descriptor 1 must be redirected before it is copied to 2; the other way round, stderr
        // would go to the test's own stdout. Sharing one open file also keeps the two streams from
        // overwriting each other.
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        pid_t pid = 0;
        LaunchResult run;
        const int spawned = posix_spawn(&pid, cargv[0], &actions, nullptr, cargv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) return run;
        int status = 0;
        waitpid(pid, &status, 0);
        // WEXITSTATUS has meaning only after a normal exit, so death by signal is told apart
        // first.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        run.output = ReadFile(out);
        return run;
    }

    static void WriteSave(const fs::path& data, int credits) {
        fs::create_directories(data);
        // The raw string stops right after the colon: 4321 credits give
        // {"profile":{"inventory":{"credits":4321}}}.
        const auto doc = engine::JSONNode::Parse(R"({"profile":{"inventory":{"credits":)" +
                                                 std::to_string(credits) + "}}}");
        // The stream is a temporary, closed at the end of the statement, so the save is complete
        // when the caller reads it back or changes its permissions.
        std::ofstream(data / "profile.bin", std::ios::binary)
            << Grimward::GrimwardIO::DocumentText(doc, false);
    }

    fs::path m_dir;
};

TEST_F(LaunchTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    struct Case {
        const char* name;
        std::string shot;
        int frames;
        bool written;
    };
    const std::string missing = (m_dir / "missing" / "shot.png").string();
    const std::string good = (m_dir / "shot.png").string();
    const Case cases[] = {
        {"missing folder, at a frame", missing + "@2", 4, false},
        {"missing folder, last frame", missing, 4, false},
        {"frame never reached", good + "@40", 4, false},
        {"written at a frame", good + "@2", 4, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LaunchResult run = Launch({"--frames", std::to_string(c.frames), "--data",
                                         (m_dir / "data").string(), "--screenshot", c.shot});
        // Failure must be exactly 1, so a crash or a failed start does not pass for a refused
        // picture.
        EXPECT_EQ(run.exitCode, c.written ? 0 : 1) << run.output;
    }
    EXPECT_TRUE(fs::is_regular_file(good));
}

// The new profile's first save is asked for on the second frame and the run ends with it: the write,
// made off the frame, is on disk by the time the process has exited.
TEST_F(LaunchTest, TheLastSaveIsWrittenBeforeExit) {
    const fs::path data = m_dir / "data";
    for (const char* frames : {"2", "3"}) {
        SCOPED_TRACE(frames);
        // Without this the three-frame run would start from the save of the two-frame run, not
        // from a new profile.
        fs::remove_all(data);
        const LaunchResult run = Launch({"--frames", frames, "--data", data.string()});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const auto doc = Grimward::GrimwardIO::ParseDocumentText(ReadFile(data / "profile.bin"), false);
        EXPECT_TRUE(doc["profile"].IsObject()) << run.output;
        EXPECT_EQ(doc["version"].AsInt(), 0);
        // rfind with position 0 matches only at the start of the name, so this gathers leftover
        // temporaries of the save and not the save itself.
        std::vector<std::string> files;
        for (const auto& e : fs::directory_iterator(data))
            if (e.path().filename().string().rfind(".profile.bin.tmp", 0) == 0) files.push_back(e.path().string());
        // The message is evaluated only on failure, when the list has a first element.
        EXPECT_TRUE(files.empty()) << files.front();
    }
}

// One rule for both picture flags: a folder that is not there fails the run at once and is not made.
TEST_F(LaunchTest, PictureFlagsIntoAMissingFolderFailAndCreateNothing) {
    struct Case {
        const char* name;
        const char* flag;
        fs::path value;
        fs::path mustNotExist; // empty when the run is fine
    };
    // The cases check the top of the absent tree, so even a partly created path is noticed.
    const fs::path missing = m_dir / "missing";
    const Case cases[] = {
        {"screenshot into a missing tree", "--screenshot", missing / "deeper" / "shot.png", missing},
        {"shots into a missing tree", "--shots", missing / "deeper", missing},
        {"shots into a file", "--shots", m_dir / "shot.png", {}},
        {"shots into a folder that is there", "--shots", m_dir, {}},
    };
    // Must exist before the loop: the third case needs a plain file where a folder is expected.
    std::ofstream(m_dir / "shot.png") << "not a folder";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The third case fails with nothing to check for absence, so its failure is derived from
        // the value being a regular file. The fourth names a real folder and gives false.
        const bool fails = !c.mustNotExist.empty() || fs::is_regular_file(c.value);
        const LaunchResult run =
            Launch({"--frames", "4", "--data", (m_dir / "data").string(), c.flag, c.value.string()});
        EXPECT_EQ(run.exitCode, fails ? 1 : 0) << run.output;
        if (fails) {
            // Wrapping the literal in std::string compares the text, not the pointers.
            EXPECT_NE(run.output.find(c.flag == std::string("--shots") ? "is not an existing folder"
                                                                       : "does not exist"),
                      std::string::npos)
                << run.output;
        }
        if (!c.mustNotExist.empty()) {
            EXPECT_FALSE(fs::exists(c.mustNotExist));
        }
    }
}

// A read-only folder (as a full disk) keeps the save readable: play starts from it, the log says once
// why saving fails, and nothing is written.
TEST_F(LaunchTest, ReadOnlyDataFolderStillStartsFromTheSave) {
    if (!UnprivilegedCanLaunch()) GTEST_SKIP() << "the unprivileged user cannot reach this build";
    const fs::path data = m_dir / "data";
    WriteSave(data, 4321);
    const std::string saved = ReadFile(data / "profile.bin");
    // Read and execute let the game list the folder and open the save, while creating, renaming or
    // deleting entries is refused.
    fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(data / "profile.bin",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    const LaunchResult run = Launch({"--frames", "90", "--data", data.string()}, true);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Found profile saved at: "), std::string::npos) << run.output;
    // Exactly one occurrence over 90 frames: a warning repeated by later save attempts fails here.
    EXPECT_EQ(Occurrences(run.output, "Saving fails: the data folder '" + data.string() +
                                          "' is not writable: Permission denied"),
              1u)
        << run.output;
    EXPECT_LE(Occurrences(run.output, "Saving the profile failed"), 1u) << run.output;
    EXPECT_LE(Occurrences(run.output, "Preferences not saved"), 1u) << run.output;
    EXPECT_EQ(ReadFile(data / "profile.bin"), saved);
}

// A save the game may not read is neither replaced nor lost: that run plays without saving.
TEST_F(LaunchTest, AnUnreadableSaveIsNeverOverwritten) {
    if (!UnprivilegedCanLaunch()) GTEST_SKIP() << "the unprivileged user cannot reach this build";
    const fs::path data = m_dir / "data";
    WriteSave(data, 777);
    const std::string saved = ReadFile(data / "profile.bin");
    // The folder stays fully writable, so only the mode of the file stands in the way and
    // replacing it would be possible.
    fs::permissions(data, fs::perms::all);
    fs::permissions(data / "profile.bin", fs::perms::none);

    const LaunchResult run = Launch({"--frames", "60", "--data", data.string()}, true);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("saving is off for this run"), std::string::npos) << run.output;
    EXPECT_EQ(ReadFile(data / "profile.bin"), saved);
    // The save must not be set aside under another name either.
    EXPECT_FALSE(fs::exists(data / "profile.bin.bad"));
}

} // namespace
