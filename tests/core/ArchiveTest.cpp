/*
 * Checks an archive's byte format and its behaviour at the end of data, over memory and file
 * streams. The string tests go through two helpers that store into a fresh memory stream and load
 * from given bytes, so exact encodings and round trips can be checked separately. Number tests
 * store and load through separate archives. The file test carries one file through write, reopen,
 * overwrite and archive reading, so each step depends on the position and contents left by the one
 * before.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "CArchive.h"

using namespace lumivo;

namespace {

std::string StoreString(const std::string& text) {
    CMemoryStream stream;
    CArchive ar(stream, CArchive::store);
    ar.WriteString(text);
    // The data is taken while the archive still exists, so WriteString must already have passed
    // its bytes to the stream.
    return stream.Data();
}

std::string LoadString(const std::string& bytes) {
    CMemoryStream stream(bytes);
    CArchive ar(stream, CArchive::load);
    std::string text;
    ar.ReadString(text);
    return text;
}

}  // namespace

TEST(ArchiveString, WideFormAndLengthEscapes) {
    // "LV6.0003": marker, one length byte, UTF-16LE characters: 20 bytes.
    const std::string tag = StoreString("LV6.0003");
    ASSERT_EQ(tag.size(), 20u);
    EXPECT_EQ(tag.substr(0, 4), std::string("\xFF\xFE\xFF\x08", 4));
    // The explicit count keeps the embedded zero bytes, where a plain C string would end.
    EXPECT_EQ(tag.substr(4, 4), std::string("L\0V\0", 4));

    struct Case {
        size_t length;
        size_t headerBytes;
    };
    // The lengths sit on both sides of each switch: 254 still fits the single length byte, 255
    // adds two bytes (4 + 2 = 6), and 65534 adds four more (6 + 4 = 10).
    for (const Case c : {Case{0, 4}, Case{254, 4}, Case{255, 6}, Case{65533, 6}, Case{65534, 10}, Case{70000, 10}}) {
        const std::string text(c.length, 'x');
        const std::string bytes = StoreString(text);
        EXPECT_EQ(bytes.size(), c.headerBytes + 2 * c.length) << c.length;
        EXPECT_EQ(LoadString(bytes), text) << c.length;
    }
}

TEST(ArchiveString, NonAsciiRoundTripAndNarrowForm) {
    const std::string text = "\xC2\xB5m \xE2\x82\xAC \xF0\x9F\x98\x80";  // µm € and a character beyond the BMP
    EXPECT_EQ(LoadString(StoreString(text)), text);
    // The narrow form: a length byte, then Windows-1252 bytes.
    EXPECT_EQ(LoadString(std::string("\x03" "a\x80\xB5", 4)), "a\xE2\x82\xAC\xC2\xB5");
}

TEST(ArchiveString, CutShortThrowsEndOfFileAndKeepsTarget) {
    const std::string bytes = StoreString("hello");
    // "hello" takes 4 + 2 * 5 = 14 bytes, so cuts 0 to 3 end inside the header and 4 to 13 inside
    // the characters.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        CMemoryStream stream(bytes.substr(0, cut));
        CArchive ar(stream, CArchive::load);
        std::string target = "previous";
        try {
            ar.ReadString(target);
            FAIL() << "no exception at cut " << cut;
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
        }
        EXPECT_EQ(target, "previous");
    }
}

TEST(ArchiveString, HugeDeclaredLengthFailsWithoutAllocating) {
    // Wide marker, 64-bit length escape claiming 2^62 characters, then nothing.
    std::string bytes("\xFF\xFE\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 10);
    // Little-endian, so the final 0x40 is the top byte: 0x40 << 56 = 2^62.
    bytes += std::string("\x00\x00\x00\x00\x00\x00\x00\x40", 8);
    EXPECT_THROW(LoadString(bytes), CArchiveException);
}

TEST(ArchiveNumbers, LittleEndianRoundTripAndEndOfFile) {
    CMemoryStream stream;
    {
        CArchive ar(stream, CArchive::store);
        ar << int32_t{-2} << 1.5;
        EXPECT_THROW(ar.ReadInt32(), CArchiveException);
    }
    EXPECT_EQ(stream.Data().substr(0, 4), std::string("\xFE\xFF\xFF\xFF", 4));
    CMemoryStream in(stream.Data());
    CArchive ar(in, CArchive::load);
    int32_t i = 0;
    double d = 0;
    ar >> i >> d;
    EXPECT_EQ(i, -2);
    EXPECT_EQ(d, 1.5);
    double untouched = 7.0;
    try {
        // The int and the double used up all 12 bytes, so this read finds nothing and must leave
        // its target alone.
        ar >> untouched;
        FAIL();
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    }
    EXPECT_EQ(untouched, 7.0);
}

TEST(FileStream, KeepsItsPositionAndLengthThroughReadsWritesAndSeeks) {
    const std::string path = ::testing::TempDir() + "lumivo-file-stream-" + std::to_string(::getpid());
    {
        CFileStream out;
        ASSERT_TRUE(out.Open(path, CFileStream::Mode::Write));
        EXPECT_EQ(out.GetLength(), 0u);
        out.Write("abcdef", 6);
        EXPECT_EQ(out.GetPosition(), 6u);
        EXPECT_EQ(out.GetLength(), 6u);
        ASSERT_TRUE(out.Close());
    }
    CFileStream file;
    ASSERT_TRUE(file.Open(path, CFileStream::Mode::ReadWrite));
    EXPECT_EQ(file.GetLength(), 6u);
    char two[2];
    ASSERT_EQ(file.Read(two, 2), 2u);
    EXPECT_EQ(file.GetPosition(), 2u);
    ASSERT_TRUE(file.SeekTo(4));
    // Overwrites "ef" and extends the file by one byte, giving "abcdXYZ".
    file.Write("XYZ", 3);
    EXPECT_EQ(file.GetPosition(), 7u);
    EXPECT_EQ(file.GetLength(), 7u);
    ASSERT_TRUE(file.SeekTo(5));
    // Zero filling terminates the two bytes read, so they can be compared as a string.
    char rest[8] = {};
    EXPECT_EQ(file.Read(rest, sizeof rest), 2u) << "a read at the end stops there";
    EXPECT_EQ(std::string(rest), "YZ");
    EXPECT_EQ(file.GetPosition(), 7u);
    // 2^63 is beyond a signed 64-bit offset; the refused seek must not move the position.
    EXPECT_FALSE(file.SeekTo(uint64_t{1} << 63));
    EXPECT_EQ(file.GetPosition(), 7u);
    file.Flush();
    EXPECT_EQ(file.MeasureLength(), 7u);

    // An archive on it reads to the end of the data and no further.
    ASSERT_TRUE(file.SeekTo(0));
    CArchive ar(file, CArchive::load);
    EXPECT_EQ(ar.BytesRemaining(), 7u);
    EXPECT_EQ(ar.ReadInt32(), 0x64636261);
    EXPECT_THROW(ar.ReadInt32(), CArchiveException);
    // The failed read needed four bytes and must not consume the three that are left.
    EXPECT_EQ(ar.BytesRemaining(), 3u);
    file.Close();
    std::remove(path.c_str());
}
