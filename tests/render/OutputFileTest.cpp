#include "render/OutputFile.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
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

// A replaced file keeps what the user set up: its permissions, and a link standing for it.
TEST(OutputFileTest, ReplacingKeepsPermissionsAndLinks) {
    TempDir dir;
    const fs::path kept = dir.path() / "kept.pdf";
    dir.WriteRaw("kept.pdf", "old");
    ASSERT_EQ(::chmod(kept.c_str(), 0640), 0);
    WriteWhole(kept, "new");
    struct stat after {};
    ASSERT_EQ(::stat(kept.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadAll(kept), "new");

    fs::create_directory(dir.path() / "elsewhere");
    dir.WriteRaw("elsewhere/target.svg", "old");
    fs::create_symlink("elsewhere/target.svg", dir.path() / "link.svg");
    WriteWhole(dir.path() / "link.svg", "new");
    EXPECT_TRUE(fs::is_symlink(dir.path() / "link.svg"));
    EXPECT_EQ(ReadAll(dir.path() / "elsewhere" / "target.svg"), "new");
    EXPECT_EQ(FileNames(dir.path() / "elsewhere"), Names{"target.svg"});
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
    EXPECT_EQ(FileNames(dir.path()), Names{"B.HP"});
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

} // namespace
} // namespace curvista
