#include "render/OutputFile.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace curvista {
namespace {

namespace fs = std::filesystem;
using test::FileNames;
using test::ReadAll;
using test::TempDir;
using Names = std::vector<std::string>;

void WriteWhole(const fs::path& path, const std::string& bytes, WrittenFiles* later = nullptr) {
    OutputFile file(path.string(), {}, later);
    file.Write(bytes);
    file.Commit();
}

// Outputs run on either path of temporary files: unnamed ones, or where the file system has
// none (the test is run again with them refused) named ones, which show beside the target
// until the file is in place.
bool NamedTemporaries() {
    return std::getenv("CURVISTA_NAMED_TEMPORARIES") != nullptr;
}

// The names in directory but those of temporary files ("NAME.xxxxxxxxxxxx").
Names WithoutTemporaries(const fs::path& directory) {
    Names kept;
    for (const std::string& name : FileNames(directory)) {
        const std::size_t dot = name.rfind('.');
        if (dot == std::string::npos || name.size() - dot != 13) kept.push_back(name);
    }
    return kept;
}

TEST(OutputFileTest, AReplacedFileKeepsItsPermissions) {
    TempDir dir;
    const fs::path kept = dir.path() / "kept.pdf";
    dir.WriteRaw("kept.pdf", "old");
    ASSERT_EQ(::chmod(kept.c_str(), 0640), 0);
    WriteWhole(kept, "new");
    struct stat after {};
    ASSERT_EQ(::stat(kept.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadAll(kept), "new");
}

// Whatever stands at the name (a link to a file, a dangling link, a link to a FIFO, a FIFO, a
// device) is replaced by the new file as a move replaces it: nothing there is followed, opened
// or written, and nothing else is left.
TEST(OutputFileTest, TheNameIsReplacedNeverFollowed) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& name, const fs::path& elsewhere)> plant;
        bool needsRoot = false;
    };
    const Case cases[] = {
        {"a link to a file",
         [](const fs::path& name, const fs::path& elsewhere) {
             fs::create_symlink(elsewhere / "file", name);
         }},
        {"a dangling link",
         [](const fs::path& name, const fs::path& elsewhere) {
             fs::create_symlink(elsewhere / "missing", name);
         }},
        {"a link to a FIFO",
         [](const fs::path& name, const fs::path& elsewhere) {
             ASSERT_EQ(::mkfifo((elsewhere / "fifo").c_str(), 0600), 0);
             fs::create_symlink(elsewhere / "fifo", name);
         }},
        {"a FIFO",
         [](const fs::path& name, const fs::path&) { ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0); }},
        // The numbers of /dev/null, in the test's own directory.
        {"a device",
         [](const fs::path& name, const fs::path&) {
             ASSERT_EQ(::mknod(name.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsRoot && ::geteuid() != 0) continue;
        TempDir dir;
        fs::create_directories(dir.path() / "out");
        fs::create_directories(dir.path() / "elsewhere");
        dir.WriteRaw("elsewhere/file", "old");
        const fs::path name = dir.path() / "out" / "FIGURE1.HP";
        c.plant(name, dir.path() / "elsewhere");
        const Names before = FileNames(dir.path() / "elsewhere");
        WriteWhole(name, "new");
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(name)));
        EXPECT_EQ(ReadAll(name), "new");
        EXPECT_EQ(FileNames(dir.path() / "out"), Names{"FIGURE1.HP"});
        EXPECT_EQ(FileNames(dir.path() / "elsewhere"), before);
        EXPECT_EQ(ReadAll(dir.path() / "elsewhere" / "file"), "old");
    }
}

// Files handed over are not in place until they are put there together; one that cannot be
// (a directory has taken its name) says why, the others are put in place all the same, and a
// file never put in place leaves nothing behind.
TEST(OutputFileTest, FilesPutInPlaceTogether) {
    TempDir dir;
    dir.WriteRaw("B.HP", "old B");
    WrittenFiles later;
    for (const char* name : {"A.HP", "B.HP", "C.HP"})
        WriteWhole(dir.path() / name, std::string("new ") + name, &later);
    WriteWhole(dir.path() / "D.HP", "never placed", &later);
    later.pop_back();
    EXPECT_EQ(WithoutTemporaries(dir.path()), Names{"B.HP"});
    EXPECT_EQ(FileNames(dir.path()).size(), NamedTemporaries() ? 4u : 1u);
    EXPECT_EQ(ReadAll(dir.path() / "B.HP"), "old B");

    fs::create_directory(dir.path() / "C.HP");
    std::vector<const WrittenFile*> files;
    for (const WrittenFile& file : later)
        files.push_back(&file);
    const std::vector<std::string> failures = PutSyncedInPlace(later, SyncTogether(files));
    const std::string inTheWay = "Cannot write " + (dir.path() / "C.HP").string() + ": ";
    ASSERT_EQ(failures.size(), 3u);
    EXPECT_EQ(failures[0], "");
    EXPECT_EQ(failures[1], "");
    EXPECT_EQ(failures[2].rfind(inTheWay, 0), 0u) << failures[2];
    EXPECT_EQ(FileNames(dir.path()), (Names{"A.HP", "B.HP", "C.HP"}));
    EXPECT_EQ(ReadAll(dir.path() / "A.HP"), "new A.HP");
    EXPECT_EQ(ReadAll(dir.path() / "B.HP"), "new B.HP");
    EXPECT_TRUE(fs::is_empty(dir.path() / "C.HP"));
}

// A file of many blocks, written in writes of any size, has its bytes in the order written;
// when the system refuses some of them, the write or the commit says why and the old file
// stays as it was.
TEST(OutputFileTest, ALargeFileKeepsItsOrderAndReportsAFailedWrite) {
    std::string bytes;
    for (int i = 0; bytes.size() < (9u << 20); ++i)
        bytes += std::to_string(i) + (i % 97 == 0 ? "\n" : ",");
    TempDir dir;
    const fs::path path = dir.path() / "LARGE.csv";
    dir.WriteRaw("LARGE.csv", "old");
    const auto write = [&] {
        OutputFile file(path.string());
        for (std::size_t at = 0, size = 1; at < bytes.size(); at += size, size = size * 3 + 1)
            file.Write(std::string_view(bytes).substr(at, size));
        file.Commit();
    };
    std::string message;
    {
        const test::FileSizeLimit limit(3u << 20);
        try {
            write();
        } catch (const OutputError& e) {
            message = e.what();
        }
    }
    EXPECT_EQ(message, "Cannot write " + path.string() + ": File too large.");
    EXPECT_EQ(ReadAll(path), "old");
    write();
    EXPECT_TRUE(ReadAll(path) == bytes);
    EXPECT_EQ(WithoutTemporaries(dir.path()), Names{"LARGE.csv"});
}

} // namespace
} // namespace curvista
