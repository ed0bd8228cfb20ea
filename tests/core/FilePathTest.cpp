/*
 * Checks how a path is split into drive, directory, name and extension and put together again, and
 * how extensions and file existence are tested. Splitting is plain text work on paths that need
 * not exist, with both kinds of slash accepted on any platform. Only the last test touches the
 * disk, with a temporary file it removes itself.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "CFilePath.h"
#include "CommonUtilities.h"

using namespace lumivo;

namespace {

struct SplitCase {
    const char* path;
    const char* drive;
    const char* dir;
    const char* fname;
    const char* ext;
};

}  // namespace

TEST(FilePathTest, SplitsWindowsAndPosixPaths) {
    // The directory keeps its final separator and the extension its dot, so the four parts joined
    // give the path unchanged. The last dot counts, and only after the last separator: dir.d does
    // not supply an extension.
    const SplitCase cases[] = {
        {"C:\\data\\run.1.bpfx", "C:", "\\data\\", "run.1", ".bpfx"},
        {"/home/user/out.ppfx", "", "/home/user/", "out", ".ppfx"},
        {"rel/dir.d/name", "", "rel/dir.d/", "name", ""},
        {"C:/mixed\\sep/x.csf", "C:", "/mixed\\sep/", "x", ".csf"},
        {"file.", "", "", "file", "."},
        {".hidden", "", "", "", ".hidden"},
        {"D:", "D:", "", "", ""},
        {"", "", "", "", ""},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.path);
        const CFilePath p(c.path);
        EXPECT_EQ(p.path, c.path);
        EXPECT_EQ(p.drive, c.drive);
        EXPECT_EQ(p.dir, c.dir);
        EXPECT_EQ(p.fname, c.fname);
        EXPECT_EQ(p.ext, c.ext);
        EXPECT_EQ(p.GetFullPath(), c.path);
    }
}

TEST(FilePathTest, ComposesNameAndPathWithoutExtension) {
    CFilePath p("C:\\data\\run.1.bpfx");
    EXPECT_EQ(p.GetPathWithoutExtension(), "C:\\data\\run.1");
    EXPECT_EQ(p.GetFileName(false), "run.1");
    EXPECT_EQ(p.GetFileName(true), "run.1.bpfx");
    EXPECT_EQ(p.GetExtension(), ".bpfx");

    // The new path has neither drive nor extension, so the C: and .bpfx of the old one must be
    // cleared.
    p.SetPath("/tmp/other");
    EXPECT_EQ(p.drive, "");
    EXPECT_EQ(p.dir, "/tmp/");
    EXPECT_EQ(p.GetFileName(true), "other");
    EXPECT_EQ(p.GetExtension(), "");
}

TEST(FilePathTest, LongPathsKeepAllParts) {
    // Longer than any fixed 256-character buffer in every part.
    const std::string dir = "/" + std::string(280, 'd') + "/";
    const std::string name = std::string(300, 'n');
    const std::string ext = "." + std::string(260, 'e');
    const CFilePath p(dir + name + ext);
    EXPECT_EQ(p.dir, dir);
    EXPECT_EQ(p.fname, name);
    EXPECT_EQ(p.ext, ext);
    EXPECT_EQ(p.GetPathWithoutExtension(), dir + name);
}

TEST(FilePathTest, HasExtensionComparesTheTextAfterTheLastDotExactly) {
    EXPECT_TRUE(HasExtension("run.bpfx", "bpfx"));
    EXPECT_FALSE(HasExtension("run.BPFX", "bpfx"));
    EXPECT_TRUE(HasExtension("C:\\a.b\\set.ppf", "ppf"));
    EXPECT_FALSE(HasExtension("set.ppfx", "ppf"));
    // The text after the last dot is empty here and therefore differs from ppf.
    EXPECT_FALSE(HasExtension("set.", "ppf"));
    // Without a dot the whole path is compared.
    EXPECT_TRUE(HasExtension("ppf", "ppf"));
    EXPECT_FALSE(HasExtension("/dir/ppf", "ppf"));
}

TEST(FilePathTest, FileExistsOnlyForReadableFiles) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    // The process id in the name keeps test runs at the same time from sharing a file.
    const std::filesystem::path file = dir / ("lumivo-fileexists-" + std::to_string(getpid()) + ".txt");
    {
        FILE* f = std::fopen(file.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("x", f);
        std::fclose(f);
    }
    EXPECT_TRUE(FileExists(file.string()));
    // The directory exists, but it does not count as a file.
    EXPECT_FALSE(FileExists(dir.string()));
    std::filesystem::remove(file);
    EXPECT_FALSE(FileExists(file.string()));
}
