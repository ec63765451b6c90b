/*
 * Gives tests scratch directories, whole-file reads, shell runs and a temporary cap on file size.
 * Lines of text go through the same binary write as raw bytes, so no line ending is translated.
 * The directory and the cap last as long as their objects, whose destructors undo them.
 */
#include "TestFiles.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace curvista::test {

TempDir::TempDir() {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate =
            std::filesystem::temp_directory_path() / ("curvista-test-" + std::to_string(random()));
        // False means the name already exists, so another is tried; path_ therefore only names a
        // directory made here, which the destructor may delete.
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary directory");
}

TempDir::~TempDir() {
    // With an error code remove_all reports failure without throwing, which would end the process
    // from a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::Write(const std::string& name, const std::vector<std::string>& lines) const {
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    return WriteRaw(name, bytes);
}

std::string TempDir::WriteRaw(const std::string& name, const std::string& bytes) const {
    const auto file = path_ / name;
    std::ofstream out(file, std::ios::binary);
    out << bytes;
    if (!out) throw std::runtime_error("cannot write " + file.string());
    return file.string();
}

std::string Fixture(const std::string& name) {
    return std::string(CURVISTA_FIXTURES) + "/" + name;
}
std::string Demo(const std::string& name) {
    return std::string(CURVISTA_DEMO) + "/" + name;
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> FileNames(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no specified order.
    std::sort(names.begin(), names.end());
    return names;
}

int Shell(const std::string& command) {
    const int raw = std::system(command.c_str());
    // system() returns a wait status: exit 3 arrives as 768 on Linux and is decoded to 3.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &before_);
    rlimit limit = before_;
    // The hard limit stays, so an unprivileged process can raise the soft one again.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
    signal_ = std::signal(SIGXFSZ, SIG_IGN);
}

FileSizeLimit::~FileSizeLimit() {
    // The limit is lifted before the signal's old action returns.
    setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, signal_);
}

} // namespace curvista::test
