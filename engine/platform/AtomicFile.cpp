// POSIX implementation of the durable file helpers: write-to-temp, fsync, rename, fsync the folder.
#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <random>
#include <system_error>

namespace engine {
namespace {

void SetError(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

std::string ErrnoText(int code) { return std::generic_category().message(code); }

// Owns one file descriptor.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : m_fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { Close(); }
    int Get() const { return m_fd; }
    bool Valid() const { return m_fd >= 0; }
    // Returns 0 or the errno of a failed close (which can report a deferred write error).
    int Close() {
        if (m_fd < 0) return 0;
        const int rc = ::close(m_fd);
        m_fd = -1;
        return rc == 0 ? 0 : errno;
    }

private:
    int m_fd;
};

// Removes the temp file unless the write got as far as renaming it.
class TempFileGuard {
public:
    explicit TempFileGuard(std::filesystem::path path) : m_path(std::move(path)) {}
    TempFileGuard(const TempFileGuard&) = delete;
    TempFileGuard& operator=(const TempFileGuard&) = delete;
    ~TempFileGuard() {
        if (!m_released) ::unlink(m_path.c_str());
    }
    void Release() { m_released = true; }

private:
    std::filesystem::path m_path;
    bool m_released = false;
};

bool WriteAll(int fd, std::string_view bytes, int& errorCode) {
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            errorCode = errno;
            return false;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

constexpr size_t kTempDigits = 12;  // random hex digits in a temp file's name, after the writer's process id

// Creates a new, uniquely named file beside `target`. O_EXCL makes a clash with another writer (or a
// leftover from a crash) impossible; a clash only costs another draw.
FileDescriptor CreateTempBeside(const std::filesystem::path& target, std::filesystem::path& tempPath, int& errorCode) {
    std::random_device entropy;
    std::uniform_int_distribution<unsigned> digit(0, 15);
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string suffix = ".tmp-" + std::to_string(::getpid()) + "-";
        for (size_t i = 0; i < kTempDigits; ++i) suffix += "0123456789abcdef"[digit(entropy)];
        tempPath = target;
        tempPath += suffix;
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return FileDescriptor(fd);
        if (errno != EEXIST) {
            errorCode = errno;
            return FileDescriptor();
        }
    }
    errorCode = EEXIST;
    return FileDescriptor();
}

// A write cut short by a crash or a kill leaves its temp file behind, one per crash, and nothing else would
// ever remove it. Before writing, the temp files of `target` whose writing process is gone are removed; those
// of a live process (another writer of the same file, or a reused process id) are left alone.
void RemoveStaleTempFiles(const std::filesystem::path& target, const std::filesystem::path& folder) {
    const std::string prefix = target.filename().string() + ".tmp-";
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        // "<pid>-<12 hex digits>", exactly as CreateTempBeside names them.
        const char* first = name.data() + prefix.size();
        const char* last = name.data() + name.size();
        pid_t pid = 0;
        const auto [dash, parsed] = std::from_chars(first, last, pid);
        if (parsed != std::errc() || pid <= 0 || dash == last || *dash != '-' ||
            static_cast<size_t>(last - dash - 1) != kTempDigits)
            continue;
        if (pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
        ::unlink(it->path().c_str());
    }
}

void FlushFolder(const std::filesystem::path& folder) {
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Valid()) ::fsync(dir.Get());
}

}  // namespace

std::filesystem::path CorruptPathFor(const std::filesystem::path& path) {
    std::filesystem::path aside = path;
    aside += ".corrupt";
    return aside;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
    if (path.empty() || !path.has_filename()) {
        SetError(error, "cannot write " + Quoted(path) + ": not a file path");
        return false;
    }
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    RemoveStaleTempFiles(path, folder);

    std::filesystem::path tempPath;
    int code = 0;
    FileDescriptor file = CreateTempBeside(path, tempPath, code);
    if (!file.Valid()) {
        SetError(error, "cannot write " + Quoted(path) + ": cannot create a temporary file in " + Quoted(folder) +
                            ": " + ErrnoText(code));
        return false;
    }
    TempFileGuard guard(tempPath);

    // Keep the permissions of the file being replaced.
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) ::fchmod(file.Get(), existing.st_mode & 07777);

    if (!WriteAll(file.Get(), bytes, code)) {
        SetError(error, "cannot write " + Quoted(path) + ": " + ErrnoText(code));
        return false;
    }
    if (::fsync(file.Get()) != 0) {
        SetError(error, "cannot write " + Quoted(path) + ": flushing to disk failed: " + ErrnoText(errno));
        return false;
    }
    if ((code = file.Close()) != 0) {
        SetError(error, "cannot write " + Quoted(path) + ": " + ErrnoText(code));
        return false;
    }
    if (::rename(tempPath.c_str(), path.c_str()) != 0) {
        SetError(error, "cannot replace " + Quoted(path) + ": " + ErrnoText(errno));
        return false;
    }
    guard.Release();
    FlushFolder(folder);
    return true;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string* error) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.Valid()) {
        SetError(error, "cannot read " + Quoted(path) + ": " + ErrnoText(errno));
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) {
        SetError(error, "cannot read " + Quoted(path) + ": " + ErrnoText(errno));
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        SetError(error, "cannot read " + Quoted(path) + ": not a regular file");
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(static_cast<size_t>(info.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(file.Get(), buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            SetError(error, "cannot read " + Quoted(path) + ": " + ErrnoText(errno));
            return std::nullopt;
        }
        bytes.append(buffer, static_cast<size_t>(n));
    }
    return bytes;
}

bool MoveAside(const std::filesystem::path& path, std::string* error) {
    const std::filesystem::path aside = CorruptPathFor(path);
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        SetError(error, "cannot move " + Quoted(path) + " aside to " + Quoted(aside) + ": " + ErrnoText(errno));
        return false;
    }
    FlushFolder(aside.has_parent_path() ? aside.parent_path() : std::filesystem::path("."));
    return true;
}

}  // namespace engine
