#include "render/OutputFile.h"

#include <QFileInfo>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace curvista {

namespace {

// Named temporary files of unfinished outputs, for the signal handler: a fixed table, because
// a handler may neither allocate nor lock. Outputs beyond the table (more at once than any run
// makes) are still whole or absent; only their cleanup on a signal is lost.
struct PendingTemporary {
    std::atomic<int> state{0}; // 0 free, 1 being filled, 2 holds a path
    char path[4096] = {};
};
std::array<PendingTemporary, 64> pending;
static_assert(std::atomic<int>::is_always_lock_free);

// The name the temporary file behind fd has in the file system, or "" when it has none.
std::string TemporaryName(int fd) {
    char link[4096];
    const std::string proc = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(proc.c_str(), link, sizeof link - 1);
    if (n <= 0) return {};
    const std::string name(link, static_cast<std::size_t>(n));
    constexpr std::string_view kUnnamed = " (deleted)";
    if (name.size() >= kUnnamed.size() &&
        name.compare(name.size() - kUnnamed.size(), kUnnamed.size(), kUnnamed) == 0)
        return {};
    return name;
}

int Register(const std::string& name) {
    if (name.empty() || name.size() >= sizeof(PendingTemporary::path)) return -1;
    for (int i = 0; i < static_cast<int>(pending.size()); ++i) {
        int free = 0;
        if (!pending[i].state.compare_exchange_strong(free, 1)) continue;
        std::memcpy(pending[i].path, name.c_str(), name.size() + 1);
        pending[i].state.store(2);
        return i;
    }
    return -1;
}

extern "C" void RemovePendingAndEnd(int signal) {
    for (PendingTemporary& p : pending)
        if (p.state.load() == 2) ::unlink(p.path);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

// The writers' device: blocks of kBlockBytes, each written whole or the failure kept.
class OutputFile::Blocks : public QIODevice {
public:
    static constexpr std::size_t kBlockBytes = 1 << 18;

    explicit Blocks(QSaveFile& file) : file_(file) {
        block_.reserve(kBlockBytes);
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    // Writes what is gathered; false when the file did not take all of it.
    bool Drain() {
        const bool written = WriteAll(block_);
        block_.clear();
        return written;
    }

protected:
    qint64 writeData(const char* data, qint64 length) override {
        const std::string_view bytes(data, static_cast<std::size_t>(length));
        if (block_.size() + bytes.size() > kBlockBytes && !Drain()) return -1;
        if (bytes.size() >= kBlockBytes) {
            if (!WriteAll(bytes)) return -1;
        } else {
            block_.append(bytes);
        }
        return length;
    }
    qint64 readData(char*, qint64) override { return -1; }

private:
    bool WriteAll(std::string_view bytes) {
        while (!failed_ && !bytes.empty()) {
            const qint64 written = file_.write(bytes.data(), static_cast<qint64>(bytes.size()));
            if (written <= 0)
                failed_ = true;
            else
                bytes.remove_prefix(static_cast<std::size_t>(written));
        }
        return !failed_;
    }

    QSaveFile& file_;
    std::string block_;
    bool failed_ = false;
};

OutputFile::OutputFile(std::string path, std::string description)
    : path_(std::move(path)), description_(std::move(description)),
      file_(QString::fromStdString(path_)) {
    // The device would name a directory in the file's place in words of its own.
    if (QFileInfo(file_.fileName()).isDir()) Fail(std::strerror(EISDIR));
    // Unbuffered: the blocks go to the system as they are, and a failed write says why.
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        Fail(Reason("it could not be created"));
    blocks_ = std::make_unique<Blocks>(file_);
    slot_ = Register(TemporaryName(file_.handle()));
}

// An uncommitted QSaveFile removes its temporary file.
OutputFile::~OutputFile() {
    if (slot_ >= 0) pending[slot_].state.store(0);
}

QIODevice& OutputFile::Device() {
    return *blocks_;
}

void OutputFile::Write(std::string_view bytes) {
    if (blocks_->write(bytes.data(), static_cast<qint64>(bytes.size())) < 0)
        Fail(Reason("a write failed"));
}

void OutputFile::Commit() {
    // A write error is taken before the commit, which forgets it.
    if (!blocks_->Drain()) Fail(Reason("a write failed"));
    const bool done = file_.commit();
    if (slot_ >= 0) pending[std::exchange(slot_, -1)].state.store(0);
    if (!done) Fail(Reason("the file could not be put in place"));
}

std::string OutputFile::Reason(const char* fallback) const {
    if (file_.error() == QFileDevice::NoError) return fallback;
    const std::string reason = file_.errorString().toStdString();
    return reason.empty() || reason == "Unknown error" ? fallback : reason;
}

void OutputFile::Abandon(const char* why) const {
    Fail(Reason(why));
}

void OutputFile::Fail(const std::string& reason) const {
    throw OutputError("Cannot write " + description_ + path_ + ": " + reason + ".");
}

void RemoveUnfinishedOutputsOnSignals() {
    struct sigaction action {};
    action.sa_handler = RemovePendingAndEnd;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction before {};
        // A signal the caller's shell ignores (nohup, a background job) stays ignored.
        if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        sigaction(signal, &action, nullptr);
    }
}

} // namespace curvista
