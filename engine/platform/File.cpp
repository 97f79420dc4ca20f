/*
 * Reads whole files into memory and replaces files by writing a temporary one and renaming it over
 * the target. Text, byte and background writes all end in WriteAllBytesAtomic. Background jobs
 * wait in a queue that one thread empties, and their results stay in a map by path until
 * TakeBackgroundWriteOutcome collects them. Where cleanup follows a failed call, errno is saved
 * first, because close and unlink can overwrite it.
 */
#include "engine/platform/File.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// Negative means off. WriteFully takes the value and resets it, so one setting affects one write,
// whichever thread gets there first.
std::atomic<long long> g_failAfter{-1};
std::atomic<unsigned> g_tempCounter{0};

std::string ErrnoText(int err) {
    return std::strerror(err);
}

// Returns false so that callers can report and leave in one statement; a null error drops the
// message.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

bool ReadWhole(const std::filesystem::path& path, std::string& out, std::string* error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        if (err == ENOENT) return Fail(error, "Could not find file '" + path.string() + "'");
        return Fail(error, "Cannot read file '" + path.string() + "': " + ErrnoText(err));
    }
    struct stat st {};
    // Opening a folder read-only succeeds on Linux and only the read would fail, so folders are
    // detected here to give a clearer message.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        return Fail(error, "Cannot read file '" + path.string() + "': it is a folder");
    }
    out.clear();
    // The size is only a hint for reserving memory. The loop reads until read returns 0, which
    // also covers files that report size 0 or grow meanwhile.
    if (st.st_size > 0) out.reserve(std::size_t(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            // A signal interrupted the read before it delivered data, so it is simply repeated.
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            return Fail(error, "Cannot read file '" + path.string() + "': " + ErrnoText(err));
        }
        if (n == 0) break;
        out.append(buf, std::size_t(n));
    }
    ::close(fd);
    return true;
}

// Loops because write may accept fewer bytes than asked. On failure errno holds the reason, which
// the caller reads at once.
bool WriteFully(int fd, const std::uint8_t* data, std::size_t size) {
    const long long failAfter = g_failAfter.exchange(-1);
    // With a limit of 10 and 25 bytes of data, 10 bytes are written and the call then fails. With
    // 4 bytes of data all 4 are written, and it still fails.
    const std::size_t limit = failAfter >= 0 ? std::min(size, std::size_t(failAfter)) : size;
    std::size_t done = 0;
    while (done < limit) {
        const ssize_t n = ::write(fd, data + done, limit - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += std::size_t(n);
    }
    if (failAfter >= 0) {
        errno = ENOSPC;
        return false;
    }
    return true;
}

// ".name.tmp-": appended piecewise (GCC 12 warns falsely on the operator+ chain).
std::string TempPrefix(const std::string& filename) {
    std::string prefix(1, '.');
    prefix.append(filename).append(".tmp-");
    return prefix;
}

// Temporary files left by a process that died mid-write; the target itself is always whole.
void RemoveStaleTemps(const std::filesystem::path& dir, const std::string& filename) {
    const std::string prefix = TempPrefix(filename);
    // Names starting with this process's id are kept, since another thread here may be writing one
    // now. The closing dash stops id 12 from matching files of id 123.
    const std::string mine = prefix + std::to_string(::getpid()) + "-";
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) == 0 && name.rfind(mine, 0) != 0) {
            std::error_code ignored;
            std::filesystem::remove(it->path(), ignored);
        }
    }
}

// One thread writing queued files. It runs while there is something to write and ends when the queue
// is empty, so an idle process holds no thread (and a forked child inherits none).
class BackgroundWriter {
public:
    struct Outcome {
        bool ok = false;
        std::string error;
    };

    ~BackgroundWriter() { Finish(); }

    void Write(const std::filesystem::path& path, std::string data) {
        std::unique_lock lock(m_mutex);
        // A waiting job for the same path gets the new data but keeps its place: with A and B
        // queued, a new A is still written before B.
        auto queued = std::find_if(m_queue.begin(), m_queue.end(), [&](const Job& j) { return j.path == path; });
        if (queued != m_queue.end())
            queued->data = std::move(data);
        else
            m_queue.push_back(Job{path, std::move(data)});
        if (m_running) return;
        // The last run has ended or is about to: it holds no lock any more once it cleared m_running.
        if (m_thread.joinable()) m_thread.join();
        m_running = true;
        m_thread = std::thread([this] { Run(); });
    }

    void Finish() {
        std::unique_lock lock(m_mutex);
        // Run clears m_running only once the queue is empty, so this also waits for jobs that
        // other threads add in the meantime.
        m_idle.wait(lock, [&] { return !m_running; });
        if (m_thread.joinable()) m_thread.join();
    }

    // Moves the result out and erases it, so each outcome is reported once.
    std::optional<Outcome> TakeOutcome(const std::filesystem::path& path) {
        std::lock_guard lock(m_mutex);
        auto it = m_outcomes.find(path);
        if (it == m_outcomes.end()) return std::nullopt;
        Outcome outcome = std::move(it->second);
        m_outcomes.erase(it);
        return outcome;
    }

private:
    struct Job {
        std::filesystem::path path;
        std::string data;
    };

    void Run() {
        std::unique_lock lock(m_mutex);
        while (!m_queue.empty()) {
            Job job = std::move(m_queue.front());
            m_queue.pop_front();
            // The lock is released during the disk work so that Write does not wait for it. The
            // job has already left the queue, so new data for its path becomes a new job, written
            // afterwards.
            lock.unlock();
            Outcome outcome;
            outcome.ok = File::WriteAllTextAtomic(job.path, job.data, &outcome.error);
            lock.lock();
            // Replaces an outcome nobody collected, leaving the latest one for each path.
            m_outcomes[job.path] = std::move(outcome);
        }
        // Cleared under the same lock hold that found the queue empty. Write therefore sees either
        // a thread that will still take its job or a false flag that makes it start a new one.
        m_running = false;
        m_idle.notify_all();
    }

    std::mutex m_mutex;
    std::condition_variable m_idle;
    std::deque<Job> m_queue;
    std::map<std::filesystem::path, Outcome> m_outcomes;
    bool m_running = false;
    std::thread m_thread;
};

BackgroundWriter& Background() {
    // Created on first use. Its destructor at normal exit waits for the queue to drain.
    static BackgroundWriter writer;
    return writer;
}

} // namespace

// False for folders, and also when the path cannot be examined.
bool File::Exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::optional<std::vector<std::uint8_t>> File::ReadAllBytes(const std::filesystem::path& path,
                                                            std::string* error) {
    std::string text;
    if (!ReadWhole(path, text, error)) return std::nullopt;
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

std::optional<std::string> File::ReadAllText(const std::filesystem::path& path, std::string* error) {
    std::string text;
    if (!ReadWhole(path, text, error)) return std::nullopt;
    // A UTF-8 byte order mark is not part of the text.
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    return text;
}

bool File::WriteAllBytesAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> data,
                               std::string* error) {
    if (path.empty() || !path.has_filename()) return Fail(error, "Cannot write file '" + path.string() + "'");
    std::error_code ec;
    const std::filesystem::path dir =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    // The error is not checked here; if the folder is unavailable, opening the temporary file
    // fails and reports the reason.
    std::filesystem::create_directories(dir, ec);
    // The process id separates processes and the counter separates writes within one, for example
    // ".prefs.json.tmp-41-0" and then ".prefs.json.tmp-41-1". Using the target's own folder keeps
    // both names on one file system, which rename needs.
    const std::filesystem::path temp =
        dir / (TempPrefix(path.filename().string()) + std::to_string(::getpid()) + "-" +
               std::to_string(g_tempCounter.fetch_add(1)));
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(error, "Cannot write file '" + path.string() + "': " + ErrnoText(errno));
    // The data must reach the disk before the rename; otherwise a power loss could leave the
    // target name pointing at incomplete content.
    if (!WriteFully(fd, data.data(), data.size()) || ::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return Fail(error, "Cannot write file '" + path.string() + "': " + ErrnoText(err));
    }
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return Fail(error, "Cannot write file '" + path.string() + "': " + ErrnoText(err));
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return Fail(error, "Cannot write file '" + path.string() + "': " + ErrnoText(err));
    }
    // Make the rename itself durable.
    const int dirfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new content is already in place, so failing to open or sync the folder does not turn the
    // result into a failure.
    if (dirfd >= 0) {
        ::fsync(dirfd);
        ::close(dirfd);
    }
    RemoveStaleTemps(dir, path.filename().string());
    return true;
}

bool File::WriteAllTextAtomic(const std::filesystem::path& path, std::string_view text, std::string* error) {
    return WriteAllBytesAtomic(
        path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
        error);
}

void File::WriteAllTextAtomicInBackground(const std::filesystem::path& path, std::string data) {
    Background().Write(path, std::move(data));
}

void File::FinishBackgroundWrites() {
    Background().Finish();
}

// No value means nothing has finished since the last call, which differs from false. The error
// text is set only for a failed write.
std::optional<bool> File::TakeBackgroundWriteOutcome(const std::filesystem::path& path, std::string* error) {
    auto outcome = Background().TakeOutcome(path);
    if (!outcome) return std::nullopt;
    if (!outcome->ok && error) *error = outcome->error;
    return outcome->ok;
}

bool File::Delete(const std::filesystem::path& path, std::string* error) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    return Fail(error, "Cannot delete file '" + path.string() + "': " + ErrnoText(errno));
}

void File::Rotate(const std::filesystem::path& path, int keep) {
    // Generation 0 is the file itself. With keep 3, "log.1" first becomes "log.2" and then "log"
    // becomes "log.1"; going from oldest to newest keeps a file from being overwritten before it
    // has moved.
    auto generation = [&](int i) {
        auto p = path;
        if (i > 0) p += std::string(".").append(std::to_string(i));
        return p;
    };
    if (keep <= 1) {
        ::unlink(path.c_str());
        return;
    }
    // rename replaces its target, so the oldest kept generation is overwritten by the one before it.
    for (int i = keep - 2; i >= 0; --i) ::rename(generation(i).c_str(), generation(i + 1).c_str());
}

void File::FailNextWriteAfterForTesting(long long bytes) {
    g_failAfter.store(bytes);
}

} // namespace engine
