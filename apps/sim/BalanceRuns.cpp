// RunSeedJobs: children started with posix_spawn, their output pipes read through poll.
#include "apps/sim/BalanceRuns.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>

// Starts child processes up to a set number at once and turns the text they print into one result
// per job. RunSeedJobs fills the free slots, waits in a single poll over the children's pipes and
// hands new output to TakeLines, which parses complete lines and ends a child once its RunStopRule
// is satisfied or a line cannot be parsed. A child counts as over when both its pipes are closed;
// Finish then collects its wait status and words the failure, if there is one. The loop runs on
// the calling thread, so a slow progress callback holds up the reading.
extern char** environ;

namespace Tolvane::Sim {

namespace {

constexpr size_t kErrorTailChars = 2000;   // of a child's standard error, kept to say why it failed

// A descriptor closed with its owner.
class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd() { Close(); }
    // The source is left at -1, so a descriptor has one owner and is closed once.
    Fd(Fd&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Fd& operator=(Fd&& other) noexcept {
        if (this != &other) {
            Close();
            m_fd = std::exchange(other.m_fd, -1);
        }
        return *this;
    }
    int get() const { return m_fd; }
    bool open() const { return m_fd >= 0; }
    void Close() {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd = -1;
};

// One running child: its pipes, what it has said, and its run so far. Ended and reaped with this object if
// it is still running then.
class Child {
public:
    Child(size_t job, int levels, int maxTries) : job(job), stop(levels, maxTries) {}
    ~Child() {
        // Reap sets pid back to -1, so a collected child is not signalled here through a number
        // the system may have given to another process. SIGKILL cannot be caught, so the wait that
        // follows comes to an end.
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            Reap();
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // Starts the program; an error message, or empty.
    std::string Start(const std::filesystem::path& program, const std::vector<std::string>& args) {
        int outPipe[2], errPipe[2];
        if (::pipe2(outPipe, O_CLOEXEC) != 0) return std::string("no pipe: ") + std::strerror(errno);
        out = Fd(outPipe[0]);
        // The write ends belong to Start and close when it returns. If the parent kept one open,
        // read would not report the end of the stream after the child's exit, and the child would
        // stay in the active list.
        Fd outWrite(outPipe[1]);
        if (::pipe2(errPipe, O_CLOEXEC) != 0) return std::string("no pipe: ") + std::strerror(errno);
        err = Fd(errPipe[0]);
        Fd errWrite(errPipe[1]);

        std::vector<std::string> argvText;
        argvText.push_back(program.string());
        argvText.insert(argvText.end(), args.begin(), args.end());
        std::vector<char*> argv;
        // The pointers lead into the strings of argvText, so that vector must be complete before
        // this loop: growing it later could move the strings.
        for (std::string& a : argvText) argv.push_back(a.data());
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // dup2 clears close-on-exec on the copies, so only these two reach the child.
        posix_spawn_file_actions_adddup2(&actions, outWrite.get(), STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, errWrite.get(), STDERR_FILENO);
        const int rc = ::posix_spawn(&pid, argvText.front().c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // posix_spawn returns the error number instead of setting errno, and pid is unspecified
        // after a failure. Setting it to -1 keeps the destructor from signalling a stray number.
        if (rc != 0) {
            pid = -1;
            return "cannot start " + program.string() + ": " + std::strerror(rc);
        }
        return "";
    }

    // Waits for the child's end; its wait status.
    int Reap() {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        pid = -1;
        return status;
    }

    size_t job;
    pid_t pid = -1;
    Fd out, err;
    std::string outText, errTail;
    RunStopRule stop;
    bool stopped = false;   // ended by us once its run had played enough
    SeedRun run;
    std::string failure;
};

// Reads what is there; false at the end of the stream or on an error.
bool ReadSome(Fd& fd, std::string& into) {
    char buffer[65536];
    for (;;) {
        // The pipe is blocking, so the caller must have seen it reported by poll. One successful
        // read is taken per call; whatever remains makes the next poll return at once.
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n > 0) {
            into.append(buffer, static_cast<size_t>(n));
            return true;
        }
        if (n < 0 && errno == EINTR) continue;
        fd.Close();
        return false;
    }
}

// Closing both pipes is what makes RunSeedJobs treat the child as over. The pid is kept so that
// Finish can still collect the process; output not yet read is dropped.
void EndEarly(Child& child) {
    if (child.pid > 0) ::kill(child.pid, SIGTERM);
    child.stopped = true;
    child.out.Close();
    child.err.Close();
}

// Takes the complete lines read so far.
void TakeLines(Child& child, SeedProgress& progress) {
    size_t start = 0;
    for (size_t end; !child.stopped && (end = child.outText.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string_view line(child.outText.data() + start, end - start);
        ++progress.tries;
        std::string error;
        std::optional<PlayTry> attempt = ParsePlayLine(line, &error);
        if (!attempt) {
            child.failure = "a line that is not a play line (" + error + "): " + std::string(line.substr(0, 200));
            EndEarly(child);
            break;
        }
        child.run.tries.push_back(std::move(*attempt));
        // The try is stored before the rule is asked, so the one that ends the run is part of it.
        if (child.stop.Take(child.run.tries.back())) {
            child.run.gaveUp = child.stop.gaveUp();
            EndEarly(child);
        }
    }
    // Keeps an unfinished line for the next read. With "a\nb\ncd" start moves from 0 to 2 to 4,
    // four characters go and "cd" stays.
    child.outText.erase(0, std::min(start, child.outText.size()));
}

// The last line a child wrote on its standard error: where it says why it stopped.
std::string LastLine(const std::string& text) {
    std::string tail = text;
    while (!tail.empty() && tail.back() == '\n') tail.pop_back();
    const size_t cut = tail.rfind('\n');
    return cut == std::string::npos ? tail : tail.substr(cut + 1);
}

void Finish(Child& child, int levels) {
    const int status = child.Reap();
    // A fault noted by TakeLines takes precedence, and a child ended by EndEarly is expected to
    // die from SIGTERM, so that status is not reported as a failure.
    if (!child.failure.empty() || child.stopped) return;
    if (WIFSIGNALED(status)) {
        child.failure = "ended by signal " + std::to_string(WTERMSIG(status)) + ": " + LastLine(child.errTail);
    } else if (WEXITSTATUS(status) != 0) {
        child.failure = "exited with status " + std::to_string(WEXITSTATUS(status)) + ": " + LastLine(child.errTail);
    } else if (child.stop.wins() < levels) {
        child.failure = "ended after " + std::to_string(child.run.tries.size()) + " tries, " +
                        std::to_string(child.stop.wins()) + " of " + std::to_string(levels) + " levels won";
    }
}

}  // namespace

std::vector<SeedJobResult> RunSeedJobs(const std::filesystem::path& program, const std::vector<SeedJob>& jobs,
                                       int parallel, int levels, int maxTries,
                                       const std::function<void(const SeedProgress&)>& onProgress) {
    std::vector<SeedJobResult> results(jobs.size());
    std::vector<std::unique_ptr<Child>> active;
    SeedProgress progress;
    progress.total = jobs.size();
    size_t next = 0;
    const auto done = [&](Child& child) {
        Finish(child, levels);
        // Children may end in a different order from the one they started in; the job index puts
        // each result in its job's place.
        SeedJobResult& r = results[child.job];
        r.run = std::move(child.run);
        r.run.seed = jobs[child.job].seed;
        r.failure = std::move(child.failure);
        ++progress.finished;
        if (onProgress) onProgress(progress);
    };
    while (next < jobs.size() || !active.empty()) {
        // A parallel below 1 counts as 1. With no slot nothing would start, and the outer loop
        // would not end.
        while (active.size() < static_cast<size_t>(std::max(parallel, 1)) && next < jobs.size()) {
            auto child = std::make_unique<Child>(next, levels, maxTries);
            child->failure = child->Start(program, jobs[next].args);
            ++next;
            if (child->pid < 0) {
                done(*child);
                continue;
            }
            active.push_back(std::move(child));
        }
        std::vector<pollfd> polled;
        for (const auto& child : active) {
            if (child->out.open()) polled.push_back({child->out.get(), POLLIN, 0});
            if (child->err.open()) polled.push_back({child->err.get(), POLLIN, 0});
        }
        // An empty list is not polled, since without a timeout that would block for good. After
        // EINTR the revents fields are still 0, so the pass below does nothing and the loop polls
        // again.
        if (!polled.empty() && ::poll(polled.data(), polled.size(), -1) < 0 && errno != EINTR) break;
        for (const pollfd& p : polled) {
            if (p.revents == 0) continue;
            for (const auto& child : active) {
                // A pipe closed earlier in this pass has descriptor -1 and matches no entry, so
                // what polled still holds for it is passed over.
                if (child->out.get() == p.fd) {
                    if (ReadSome(child->out, child->outText)) TakeLines(*child, progress);
                    if (onProgress) onProgress(progress);
                } else if (child->err.get() == p.fd && ReadSome(child->err, child->errTail)) {
                    // Trimming starts only beyond twice the limit, which avoids moving the text on
                    // each read: 4100 characters are cut to the last 2000, while 3900 are left
                    // alone.
                    if (child->errTail.size() > 2 * kErrorTailChars) child->errTail.erase(0, child->errTail.size() - kErrorTailChars);
                }
            }
        }
        for (auto it = active.begin(); it != active.end();) {
            if (!(*it)->out.open() && !(*it)->err.open()) {
                done(**it);
                it = active.erase(it);
            } else {
                ++it;
            }
        }
    }
    return results;
}

}  // namespace Tolvane::Sim
