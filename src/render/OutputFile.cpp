#include "render/OutputFile.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace curvista {

namespace {

// Named temporary files of unfinished outputs, for the signal handler: a fixed table, because
// a handler may neither allocate nor lock. It has room for the outputs a run holds at once
// (the at most 512 figures of an export taken and not yet in place, and the name each of its
// jobs gives a file that replaces an old one); outputs beyond it are still whole or absent,
// only their cleanup on a signal is lost.
struct PendingTemporary {
    std::atomic<int> state{0}; // 0 free, 1 being filled, 2 holds a path
    char path[4096] = {};
};
std::array<PendingTemporary, 1024> pending;
static_assert(std::atomic<int>::is_always_lock_free);

// Named temporary files are made in a guarded step: a name is entered in the table before the
// file is made, and no name is made once a handler runs, which waits for the steps under way
// (a thread may be between making a file and the signal's end), so that no file is made that
// the handler does not remove.
std::atomic<int> creating{0};
std::atomic<bool> ending{false};
static_assert(std::atomic<bool>::is_always_lock_free);

int Register(const std::string& name) {
    if (name.size() >= sizeof(PendingTemporary::path)) return -1;
    for (int i = 0; i < static_cast<int>(pending.size()); ++i) {
        int free = 0;
        if (!pending[i].state.compare_exchange_strong(free, 1)) continue;
        std::memcpy(pending[i].path, name.c_str(), name.size() + 1);
        pending[i].state.store(2);
        return i;
    }
    return -1;
}

void Unregister(int& slot) {
    if (slot >= 0) pending[std::exchange(slot, -1)].state.store(0);
}

// Makes the named temporary file name through make (which returns -1 and errno on failure),
// entered in the table while it exists; slot is its entry or -1. Fails with EINTR once a
// signal ends the program.
int MakeNamed(const std::string& name, int& slot, const std::function<int()>& make) {
    creating.fetch_add(1);
    if (ending.load()) {
        creating.fetch_sub(1);
        errno = EINTR;
        return -1;
    }
    slot = Register(name);
    const int result = make();
    const int error = errno;
    if (result < 0) Unregister(slot);
    creating.fetch_sub(1);
    errno = error;
    return result;
}

extern "C" void RemovePendingAndEnd(int signal) {
    ending.store(true);
    // At most a second: the thread the signal interrupted may itself be in such a step.
    const timespec pause{0, 1000000};
    for (int i = 0; i < 1000 && creating.load() != 0; ++i)
        nanosleep(&pause, nullptr);
    for (PendingTemporary& p : pending)
        if (p.state.load() == 2) ::unlink(p.path);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

std::string DirectoryOf(const std::string& path) {
    const std::string directory = std::filesystem::path(path).parent_path().string();
    return directory.empty() ? "." : directory;
}

// A name beside path that nobody can guess.
std::string UnguessableName(const std::string& path) {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937_64 random{std::random_device{}()};
    std::string name = path + ".";
    for (int i = 0; i < 12; ++i)
        name += kLetters[random() % (sizeof kLetters - 1)];
    return name;
}

// Unnamed temporary files are given their name through /proc.
bool ProcFdAvailable() {
    static const bool available = ::access("/proc/self/fd", X_OK) == 0;
    return available;
}

std::string ProcFd(int fd) {
    return "/proc/self/fd/" + std::to_string(fd);
}

} // namespace

WrittenFile::WrittenFile(std::string target, std::string description)
    : path_(std::move(target)), description_(std::move(description)) {
    // The name itself is replaced, never followed: a link, device, FIFO or socket there gives
    // way to the new file as a move would, so that nothing planted at the name can turn the
    // write elsewhere.
    struct stat existing {};
    const bool exists = ::lstat(path_.c_str(), &existing) == 0;
    // The system would name a directory in the file's place in words of its own.
    if (exists && S_ISDIR(existing.st_mode)) Fail(std::strerror(EISDIR));
    // A file replaced keeps its permissions; until they are set, nobody else may read it.
    const bool replacesFile = exists && S_ISREG(existing.st_mode);
    const mode_t mode = replacesFile ? 0600 : 0666;
    const std::string directory = DirectoryOf(path_);
    if (ProcFdAvailable()) fd_ = ::open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (fd_ < 0 &&
        (!ProcFdAvailable() || errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        // No unnamed files here: a new name, created exclusively (never through a link).
        for (int attempt = 0; fd_ < 0 && attempt < 100; ++attempt) {
            temporary_ = UnguessableName(path_);
            fd_ = MakeNamed(temporary_, slot_, [&] {
                return ::open(temporary_.c_str(),
                              O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC | O_NOFOLLOW, mode);
            });
            if (fd_ < 0 && errno != EEXIST) break;
        }
        if (fd_ < 0) temporary_.clear();
    }
    if (fd_ < 0) Fail(std::strerror(errno));
    if (replacesFile && ::fchmod(fd_, existing.st_mode & 07777) != 0) Fail(std::strerror(errno));
    struct stat made {};
    if (::fstat(fd_, &made) != 0) Fail(std::strerror(errno));
    device_ = made.st_dev;
}

WrittenFile::WrittenFile(WrittenFile&& other) noexcept
    : path_(std::move(other.path_)), description_(std::move(other.description_)),
      temporary_(std::exchange(other.temporary_, {})), fd_(std::exchange(other.fd_, -1)),
      slot_(std::exchange(other.slot_, -1)), device_(other.device_), bytes_(other.bytes_),
      started_(other.started_) {}

WrittenFile::~WrittenFile() {
    Discard();
}

void WrittenFile::Discard() {
    if (!temporary_.empty()) ::unlink(std::exchange(temporary_, {}).c_str());
    Unregister(slot_);
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
}

bool WrittenFile::WriteAll(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (written == 0) errno = ENOSPC;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
        bytes_ += written;
    }
    // A large file goes to the disk while the rest is drawn, so that its sync only waits for
    // the last of it (a 370 MB plotter file took 0.44 s to sync at the end). Only a start of
    // the write-back: a system that has none loses nothing.
    constexpr std::int64_t kStartEvery = std::int64_t{8} << 20;
    if (bytes_ - started_ >= kStartEvery) {
        ::sync_file_range(fd_, started_, bytes_ - started_, SYNC_FILE_RANGE_WRITE);
        started_ = bytes_;
    }
    return true;
}

bool WrittenFile::Sync() const {
    if (::fdatasync(fd_) == 0) return true;
    // A file system that cannot sync (EINVAL, EROFS for some special ones) loses nothing by it;
    // a failed write-back does.
    return errno != EIO && errno != ENOSPC && errno != EDQUOT;
}

void WrittenFile::PutInPlace() {
    if (!temporary_.empty()) {
        if (::rename(temporary_.c_str(), path_.c_str()) != 0) Fail(std::strerror(errno));
        temporary_.clear();
    } else {
        // An unnamed file gets the name at once where there is no file of that name yet, and
        // otherwise a name of its own that then replaces the old file in one step.
        const std::string self = ProcFd(fd_);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path_.c_str(), AT_SYMLINK_FOLLOW) != 0) {
            if (errno != EEXIST) Fail(std::strerror(errno));
            std::string beside;
            int result = -1;
            for (int attempt = 0; result != 0 && attempt < 100; ++attempt) {
                beside = UnguessableName(path_);
                result = MakeNamed(beside, slot_, [&] {
                    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, beside.c_str(),
                                    AT_SYMLINK_FOLLOW);
                });
                if (result != 0 && errno != EEXIST) Fail(std::strerror(errno));
            }
            if (result != 0) Fail(std::strerror(EEXIST));
            if (::rename(beside.c_str(), path_.c_str()) != 0) {
                const int error = errno;
                ::unlink(beside.c_str());
                Unregister(slot_);
                Fail(std::strerror(error));
            }
        }
    }
    Unregister(slot_);
    ::close(std::exchange(fd_, -1));
}

void WrittenFile::Fail(const std::string& reason) const {
    throw OutputError("Cannot write " + description_ + path_ + ": " + reason + ".");
}

std::vector<std::uint64_t> SyncTogether(const std::vector<const WrittenFile*>& files) {
    // A file system that reports a failed write-back has its files synced one by one, so that
    // only the files that failed stay out.
    std::vector<std::uint64_t> synced, oneByOne;
    for (const WrittenFile* file : files) {
        if (std::find(synced.begin(), synced.end(), file->Device()) != synced.end()) continue;
        synced.push_back(file->Device());
        if (::syncfs(file->Handle()) != 0) oneByOne.push_back(file->Device());
    }
    return oneByOne;
}

std::vector<std::string> PutSyncedInPlace(WrittenFiles& files,
                                          const std::vector<std::uint64_t>& oneByOne) {
    std::vector<std::string> failures(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        try {
            const bool alone =
                std::find(oneByOne.begin(), oneByOne.end(), files[i].Device()) != oneByOne.end();
            if (alone && !files[i].Sync()) files[i].Fail(std::strerror(errno));
            files[i].PutInPlace();
        } catch (const OutputError& failure) {
            failures[i] = failure.what();
            files[i].Discard();
        }
    }
    return failures;
}

namespace {
// Writes are gathered into blocks; as many bytes as a long line's read makes at once may wait
// for the thread that writes them, so that it writes them while the next are made.
constexpr std::size_t kBlockBytes = 1 << 20;
constexpr std::size_t kAheadBytes = 16 << 20;
} // namespace

OutputFile::OutputFile(std::string path, std::string description, WrittenFiles* later)
    : file_(std::move(path), std::move(description)), later_(later),
      writes_(
          [this](std::string_view block) {
              if (!file_.WriteAll(block)) file_.Fail(std::strerror(errno));
          },
          kAheadBytes) {
    block_.reserve(kBlockBytes);
}

void OutputFile::Drain() {
    if (block_.empty()) return;
    writes_.Take(block_);
    if (block_.capacity() < kBlockBytes) block_.reserve(kBlockBytes);
}

void OutputFile::Write(std::string_view bytes) {
    while (block_.size() + bytes.size() > kBlockBytes) {
        const std::size_t taken = kBlockBytes - block_.size();
        block_.append(bytes.substr(0, taken));
        bytes.remove_prefix(taken);
        Drain();
    }
    block_.append(bytes);
}

void OutputFile::Take(std::string& bytes) {
    if (bytes.size() < kBlockBytes / 4) {
        Write(bytes);
        return;
    }
    Drain();
    writes_.Take(bytes);
}

void OutputFile::Commit() {
    if (committed_) return;
    Drain();
    writes_.Finish();
    committed_ = true;
    if (later_) {
        later_->push_back(std::move(file_));
        return;
    }
    if (!file_.Sync()) file_.Fail(std::strerror(errno));
    file_.PutInPlace();
}

void OutputFile::Abandon(const char* why) const {
    file_.Fail(why);
}

void RemoveUnfinishedOutputsOnSignals() {
    struct sigaction action {};
    action.sa_handler = RemovePendingAndEnd;
    sigemptyset(&action.sa_mask);
    // Every signal that ends a program by default and can be caught, but those of faults.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM,
                             SIGVTALRM, SIGPROF}) {
        struct sigaction before {};
        // A signal the caller's shell ignores (nohup, a background job) stays ignored.
        if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        sigaction(signal, &action, nullptr);
    }
}

} // namespace curvista
