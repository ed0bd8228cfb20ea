// The one opening of files for reading: regular files only, and never a wait on a FIFO.

#include <fcntl.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <string>

#include "CArchive.h"
#include "CDataArrayComplex.h"
#include "CPropagationFile.h"
#include "CXmlArchive.h"
#include "CommonUtilities.h"
#include "IoTestSupport.h"
#include "RegularFile.h"
#include "NonRegularFiles.h"
#include "TextLineReader.h"

using namespace lumivo;
using namespace lumivo::test;

namespace {

TEST(RegularFile, OpensARegularFileForBlockingReadsAndWrites) {
    CScratchFolder folder;
    const std::string path = folder.File("plain.txt");
    WriteWholeFile(path, "0123456789");
    for (const bool readWrite : {false, true}) {
        std::FILE* file = OpenRegularFile(path, readWrite);
        ASSERT_NE(file, nullptr) << readWrite;
        // Reads block again once the file is open: a short read means the end, not "try later".
        const int flags = ::fcntl(::fileno(file), F_GETFL);
        EXPECT_EQ(flags & O_NONBLOCK, 0) << readWrite;
        EXPECT_EQ(flags & O_ACCMODE, readWrite ? O_RDWR : O_RDONLY);
        EXPECT_NE(::fcntl(::fileno(file), F_GETFD) & FD_CLOEXEC, 0);
        char text[4] = {};
        EXPECT_EQ(std::fread(text, 1, 3, file), 3u);
        EXPECT_EQ(std::string(text), "012");
        if (readWrite) {
            EXPECT_GE(std::fputs("x", file), 0);
        }
        std::fclose(file);
    }
    EXPECT_EQ(ReadWholeFile(path), "012x456789");
    EXPECT_TRUE(CanOpenRegularFile(path));
}

TEST(RegularFile, RefusesMissingSpecialAndOversizedFilesAtOnceWithTheReason) {
    CScratchFolder folder;
    struct Case {
        std::string kind;
        std::string path;
        int error;
    };
    std::vector<Case> cases = {{"missing", folder.File("none"), ENOENT}, {"empty name", "", ENOENT}};
    for (const SpecialPath& special : MakeSpecialPaths(folder.Path(), "special", "txt"))
        cases.push_back(
            {special.kind, special.path, std::string(special.kind) == "folder" ? EISDIR : ENODEV});
    ASSERT_GE(cases.size(), 4u) << "no FIFO or folder could be made";

    for (const Case& c : cases) {
        for (const bool readWrite : {false, true}) {
            CBlockingGuard guard("OpenRegularFile of a " + c.kind);
            errno = 0;
            EXPECT_EQ(OpenRegularFile(c.path, readWrite), nullptr) << c.kind;
            EXPECT_EQ(errno, c.error) << c.kind << " " << readWrite;
        }
        EXPECT_FALSE(CanOpenRegularFile(c.path)) << c.kind;
    }

    const std::string ten = folder.File("ten");
    WriteWholeFile(ten, "0123456789");
    errno = 0;
    EXPECT_EQ(OpenRegularFile(ten, false, 9), nullptr);
    EXPECT_EQ(errno, EFBIG);
    std::FILE* file = OpenRegularFile(ten, false, 10);
    EXPECT_NE(file, nullptr);
    if (file) std::fclose(file);
}

// Every reader of the field data core, on a FIFO, a folder and a device: refused, and at once.
TEST(RegularFile, EveryReaderRefusesWhatIsNoRegularFile) {
    CScratchFolder folder;
    struct Reader {
        const char* name;
        const char* extension;
        std::function<bool(const std::string&)> reads;  // true when the reader accepted the path
    };
    const Reader readers[] = {
        {"CFileStream read", "bin",
         [](const std::string& p) {
             CFileStream stream;
             return stream.Open(p, CFileStream::Mode::Read);
         }},
        {"CFileStream read-write", "bin",
         [](const std::string& p) {
             CFileStream stream;
             return stream.Open(p, CFileStream::Mode::ReadWrite);
         }},
        {"CTextLineReader", "txt", [](const std::string& p) { return CTextLineReader(p).IsOpen(); }},
        {"FileExists", "txt", [](const std::string& p) { return FileExists(p); }},
        {"CXmlArchive::LoadFile", "xml",
         [](const std::string& p) {
             CXmlArchive archive;
             const int code = archive.LoadFile(p);
             EXPECT_EQ(code, tinyxml2::XML_ERROR_FILE_COULD_NOT_BE_OPENED) << p;
             EXPECT_NE(archive.LastOpenError(), 0) << p;
             return code == 0;
         }},
        {"LoadAsciiPulse", "txt",
         [](const std::string& p) { return CDataArrayComplex(8).LoadAsciiPulse(p); }},
        {"LoadAsciiSpectrum", "txt",
         [](const std::string& p) { return CDataArrayComplex(8).LoadAsciiSpectrum(p); }},
        {"LoadAsciiSpectrumWithPhase", "txt",
         [](const std::string& p) { return CDataArrayComplex(8).LoadAsciiSpectrumWithPhase(p); }},
        {"propagation file", "bpf",
         [](const std::string& p) {
             CPropagationFile file;
             file.SetFileName(p);
             return file.OpenForReading();
         }},
        {"XML propagation file", "bpfx",
         [](const std::string& p) {
             CPropagationFile file;
             file.SetFileName(p);
             return file.OpenForReading();
         }},
    };
    int stem = 0;
    for (const Reader& reader : readers) {
        const auto paths = MakeSpecialPaths(folder.Path(), "r" + std::to_string(stem++), reader.extension);
        ASSERT_GE(paths.size(), 2u);
        for (const SpecialPath& special : paths) {
            CBlockingGuard guard(std::string(reader.name) + " of a " + special.kind);
            EXPECT_FALSE(reader.reads(special.path)) << reader.name << " accepted a " << special.kind;
        }
    }
}

TEST(XmlArchiveSize, FilesLargerThanAnyTheProgramWritesAreRefusedUnread) {
    // Two fields of the most samples, Base64-coded, are the bulk of the largest file written.
    EXPECT_EQ(CXmlArchive::kMaxFieldTextBytes, 357913944u);
    EXPECT_GE(CXmlArchive::kMaxFileBytes, 2 * CXmlArchive::kMaxFieldTextBytes + (1u << 20));
    EXPECT_LT(CXmlArchive::kMaxFileBytes, uint64_t{2} << 30);

    CScratchFolder folder;
    const std::string path = folder.File("huge.xml");
    for (const uint64_t bytes : {CXmlArchive::kMaxFileBytes + 1, uint64_t{2} << 30}) {
        ASSERT_TRUE(MakeSparseFile(path, static_cast<off_t>(bytes)));
        CXmlArchive archive;
        EXPECT_EQ(archive.LoadFile(path), tinyxml2::XML_ERROR_FILE_COULD_NOT_BE_OPENED) << bytes;
        EXPECT_EQ(archive.LastOpenError(), EFBIG) << bytes;
        EXPECT_FALSE(archive.IsLoaded());
    }

    // Propagation files grow with their frames and have no such bound; one this large is read only
    // when it begins as the program writes it, so 2 GiB of zeros is refused unread.
    ASSERT_TRUE(MakeSparseFile(folder.File("zeros.bpfx"), off_t{2} << 30));
    {
        CXmlArchive archive;
        EXPECT_EQ(archive.LoadFile(folder.File("zeros.bpfx"), kAnyFileSize),
                  tinyxml2::XML_ERROR_FILE_READ_ERROR);
        EXPECT_EQ(archive.LastOpenError(), 0);
        CPropagationFile file;
        file.SetFileName(folder.File("zeros.bpfx"));
        EXPECT_FALSE(file.OpenForReading());
    }

    // A file the program writes loads as before, and a later load of a good file clears the error.
    WriteWholeFile(path, "<lumivo></lumivo>");
    CXmlArchive archive;
    EXPECT_EQ(archive.LoadFile(path), 0);
    EXPECT_EQ(archive.LastOpenError(), 0);
}

}  // namespace
