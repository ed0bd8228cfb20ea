// The user's folders of the program: made with mode 0700 where missing, failures named once.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "IoTestSupport.h"
#include "UserFolders.h"

namespace lumivo {
namespace {

namespace fs = std::filesystem;

// Returns the permission bits without the file type. A path that cannot be examined gives 0, which
// fails a comparison with 0700 or 0755.
unsigned Mode(const fs::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return 0;
    return status.st_mode & 0777u;
}

TEST(UserFolders, MissingFoldersAreMadeForTheUserAlone) {
    const test::CScratchFolder scratch;
    // Failures are collected across calls until taken, so leftovers of earlier tests are dropped
    // here.
    TakeFolderFailures();
    const fs::path base(scratch.Path());
    fs::create_directory(base / "kept");
    // The mode is set explicitly because the one create_directory gives depends on the umask.
    fs::permissions(base / "kept", fs::perms(0755));
    const fs::path target = base / "kept" / "a" / "b" / "lumivo";
    EXPECT_TRUE(MakePrivateFolders(target.string()));
    EXPECT_TRUE(fs::is_directory(target));
    for (const fs::path& made : {base / "kept" / "a", base / "kept" / "a" / "b", target})
        EXPECT_EQ(Mode(made), 0700u) << made;
    // A folder that was there keeps its mode; asking again changes nothing.
    EXPECT_EQ(Mode(base / "kept"), 0755u);
    EXPECT_TRUE(MakePrivateFolders(target.string()));
    EXPECT_TRUE(TakeFolderFailures().empty());
}

TEST(UserFolders, AFolderThatCannotBeMadeIsNamedOnce) {
    const test::CScratchFolder scratch;
    TakeFolderFailures();
    test::WriteWholeFile(scratch.File("file"), "in the way");
    // A path below a file, the path of a file itself and an empty path. The last one fails too but
    // has nothing to name, so it leaves no entry.
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {{scratch.File("file") + "/config", "Not a directory"},
                 {scratch.File("file"), "a file of that name is in the way"},
                 {"", ""}};
    for (const auto& c : cases) {
        // Twice: the second failure of the same folder adds nothing.
        EXPECT_FALSE(MakePrivateFolders(c.path)) << c.path;
        EXPECT_FALSE(MakePrivateFolders(c.path)) << c.path;
    }
    // Six failed calls leave two entries, in the order of the first failures. The size is asserted
    // because the loop below indexes both.
    const std::vector<CFolderFailure> failures = TakeFolderFailures();
    ASSERT_EQ(failures.size(), 2u);
    for (size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(failures[k].path, cases[k].path);
        EXPECT_EQ(failures[k].reason, cases[k].reason);
    }
    // Taking the failures also empties the list, so a second reader gets nothing.
    EXPECT_TRUE(TakeFolderFailures().empty());
    EXPECT_EQ(FolderFailureMessage({}), "");
    EXPECT_EQ(FolderFailureMessage({failures[0]}),
              "This folder could not be created:\n'" + cases[0].path +
                  "': Not a directory\nThe settings of this session that belong there were not saved.");
}

}  // namespace
}  // namespace lumivo
