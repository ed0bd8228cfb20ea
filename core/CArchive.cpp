/*
 * Moves typed values and strings between a program and a seekable byte stream held in memory or in
 * a stdio file. Each typed read or write ends in CArchive::Read or CArchive::Write, which check
 * the direction first and then call the stream. Reads are bounded by the stream's own length and
 * position, so these two must stay in step with the data. Failures travel as CArchiveException,
 * and a failed load moves the stream back to where the value began.
 */
#include "CArchive.h"

#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "RegularFile.h"
#include "TextCodec.h"

namespace lumivo {

// Values and UTF-16 characters are copied straight from memory with no byte swapping, so the
// machine's byte order is the format's.
static_assert(std::endian::native == std::endian::little, "the archive byte form is little-endian");

const char* CArchiveException::what() const noexcept {
    switch (m_cause) {
        case endOfFile: return "archive: end of file";
        case readOnly: return "archive: tried to write to an archive that loads";
        case writeOnly: return "archive: tried to read from an archive that stores";
        case badSchema: return "archive: bad schema";
        default: return "archive: error";
    }
}

// ---- CMemoryStream

size_t CMemoryStream::Read(void* buffer, size_t count) {
    // A request past the end is cut to what is left, and at the end it returns 0 instead of
    // throwing.
    const size_t available = m_position < m_data.size() ? m_data.size() - m_position : 0;
    const size_t n = count < available ? count : available;
    if (n) std::memcpy(buffer, m_data.data() + m_position, n);
    m_position += n;
    return n;
}

void CMemoryStream::Write(const void* buffer, size_t count) {
    // Overwrites in place and grows only past the end: 3 bytes written at position 4 of 10 leave
    // the length at 10.
    if (m_position + count > m_data.size()) m_data.resize(m_position + count);
    if (count) std::memcpy(m_data.data() + m_position, buffer, count);
    m_position += count;
}

bool CMemoryStream::SeekTo(uint64_t position) {
    // The position just past the last byte is allowed, since appending starts there.
    if (position > m_data.size()) return false;
    m_position = static_cast<size_t>(position);
    return true;
}

// ---- CFileStream

CFileStream::~CFileStream() { Close(); }

bool CFileStream::Open(const std::string& path, Mode mode) {
    Close();
    // Reading goes only to a regular file, opened so that a FIFO or a device cannot block.
    m_file =
        mode == Mode::Write ? std::fopen(path.c_str(), "wb") : OpenRegularFile(path, mode == Mode::ReadWrite);
    m_writable = mode != Mode::Read;
    m_position = 0;
    // For a file that failed to open this gives 0, so the counts stay consistent with a closed
    // stream.
    m_length = StdioLength(m_file);
    return m_file != nullptr;
}

bool CFileStream::Close() {
    m_position = 0;
    m_length = 0;
    if (!m_file) return true;
    // fclose writes out what is still buffered, so its result is the last chance to notice a
    // failed write.
    const bool ok = std::fclose(m_file) == 0;
    m_file = nullptr;
    return ok;
}

size_t CFileStream::Read(void* buffer, size_t count) {
    if (!m_file) return 0;
    const size_t got = std::fread(buffer, 1, count, m_file);
    m_position += got;
    return got;
}

void CFileStream::Write(const void* buffer, size_t count) {
    if (!m_file || std::fwrite(buffer, 1, count, m_file) != count) {
        // Part of it may have gone out: the system knows where the file stands.
        m_position = StdioPosition(m_file);
        m_length = std::max(m_length, m_position);
        throw CArchiveException(CArchiveException::genericException);
    }
    m_position += count;
    m_length = std::max(m_length, m_position);
}

uint64_t StdioPosition(std::FILE* file) {
    if (!file) return 0;
    const off_t position = ftello(file);
    return position < 0 ? 0 : static_cast<uint64_t>(position);
}

uint64_t StdioLength(std::FILE* file) {
    if (!file) return 0;
    // The position is remembered and restored, so measuring does not move the caller's place in
    // the file.
    const off_t here = ftello(file);
    if (here < 0 || fseeko(file, 0, SEEK_END) != 0) return 0;
    const off_t end = ftello(file);
    fseeko(file, here, SEEK_SET);
    return end < 0 ? 0 : static_cast<uint64_t>(end);
}

bool StdioSeekTo(std::FILE* file, uint64_t position) {
    // The range is checked before the cast, because a larger value would turn negative as a signed
    // offset.
    return file && position <= static_cast<uint64_t>(INT64_MAX) &&
           fseeko(file, static_cast<off_t>(position), SEEK_SET) == 0;
}

uint64_t CFileStream::GetPosition() const { return m_position; }

uint64_t CFileStream::GetLength() const { return m_length; }

uint64_t CFileStream::MeasureLength() {
    struct stat info {};
    if (m_file && ::fstat(::fileno(m_file), &info) == 0 && info.st_size >= 0) {
        // Bytes still in the write buffer count too.
        m_length = static_cast<uint64_t>(info.st_size);
        // fstat does not see buffered bytes, so after appending, the position can be ahead of the
        // size it reports.
        if (m_writable) m_length = std::max(m_length, m_position);
    }
    return m_length;
}

bool CFileStream::SeekTo(uint64_t position) {
    // The kept position changes only after a successful seek; a refused one leaves it as it was.
    if (!StdioSeekTo(m_file, position)) return false;
    m_position = position;
    return true;
}

void CFileStream::Flush() {
    if (m_file && std::fflush(m_file) != 0) throw CArchiveException(CArchiveException::genericException);
}

// ---- CArchive

void CArchive::RequireLoading() const {
    // The cause names what the archive is, not what was tried: reading from a storing archive
    // reports writeOnly.
    if (m_mode != load) throw CArchiveException(CArchiveException::writeOnly);
}

void CArchive::RequireStoring() const {
    if (m_mode != store) throw CArchiveException(CArchiveException::readOnly);
}

uint64_t CArchive::BytesRemaining() const {
    const uint64_t length = m_stream.GetLength();
    const uint64_t position = m_stream.GetPosition();
    // Without the comparison a position beyond the length would wrap to a huge unsigned count and
    // defeat the bounds checks built on it.
    return position < length ? length - position : 0;
}

void CArchive::Write(const void* buffer, size_t count) {
    RequireStoring();
    m_stream.Write(buffer, count);
}

void CArchive::Read(void* buffer, size_t count) {
    RequireLoading();
    if (count == 0) return;
    // Testing before the read keeps both the buffer and the position unchanged when the data is
    // known to be too short.
    if (BytesRemaining() < count) throw CArchiveException(CArchiveException::endOfFile);
    const uint64_t start = m_stream.GetPosition();
    if (m_stream.Read(buffer, count) != count) {
        // The stream delivered less than its length promised, so the position goes back to the
        // start of the value.
        m_stream.SeekTo(start);
        throw CArchiveException(CArchiveException::endOfFile);
    }
}

// Body of the fixed-size readers. Read either fills v completely or throws, so an unset v is never
// returned.
#define LUMIVO_READ_VALUE(T) \
    T v;                     \
    Read(&v, sizeof v);      \
    return v

int32_t CArchive::ReadInt32() { LUMIVO_READ_VALUE(int32_t); }
uint32_t CArchive::ReadUInt32() { LUMIVO_READ_VALUE(uint32_t); }
int64_t CArchive::ReadInt64() { LUMIVO_READ_VALUE(int64_t); }
uint64_t CArchive::ReadUInt64() { LUMIVO_READ_VALUE(uint64_t); }
uint16_t CArchive::ReadUInt16() { LUMIVO_READ_VALUE(uint16_t); }
uint8_t CArchive::ReadByte() { LUMIVO_READ_VALUE(uint8_t); }
double CArchive::ReadDouble() { LUMIVO_READ_VALUE(double); }
#undef LUMIVO_READ_VALUE

// The length counts UTF-16 units, not bytes or code points. A text of 300 units starts FF FE FF,
// then FF as escape, then 2C 01 (300 as a word), and 600 bytes of characters follow.
void CArchive::WriteString(std::string_view utf8) {
    const std::u16string wide = Utf8ToUtf16(utf8);
    const uint64_t n = wide.size();
    WriteByte(0xFF);
    WriteUInt16(0xFFFE);
    if (n < 0xFF) {
        WriteByte(static_cast<uint8_t>(n));
    } else {
        WriteByte(0xFF);
        // 0xFFFE is the wide marker and 0xFFFF the next escape, so lengths from 65534 up take the
        // 32-bit form.
        if (n < 0xFFFE) {
            WriteUInt16(static_cast<uint16_t>(n));
        } else {
            WriteUInt16(0xFFFF);
            if (n < 0xFFFFFFFFull) {
                WriteUInt32(static_cast<uint32_t>(n));
            } else {
                WriteUInt32(0xFFFFFFFFu);
                WriteInt64(static_cast<int64_t>(n));
            }
        }
    }
    Write(wide.data(), wide.size() * sizeof(char16_t));
}

void CArchive::ReadString(std::string& utf8) {
    RequireLoading();
    const uint64_t start = m_stream.GetPosition();
    try {
        // The length escapes: byte, then word (0xFFFE marks a wide string, whose length is
        // decoded again), then 32-bit, then 64-bit.
        bool wide = false;
        uint64_t length = ReadByte();
        if (length == 0xFF) {
            length = ReadUInt16();
            if (length == 0xFFFE) {
                wide = true;
                length = ReadByte();
                if (length == 0xFF) length = ReadUInt16();
            }
            // Shared by both kinds of string: a narrow length and a wide one widen in the same way
            // from here.
            if (length == 0xFFFF) {
                length = ReadUInt32();
                if (length == 0xFFFFFFFFull) length = ReadUInt64();
            }
        }
        // Bound the length by what the data still holds before allocating anything.
        const uint64_t unit = wide ? 2 : 1;
        // Dividing the remaining bytes, instead of multiplying the length, cannot overflow even
        // for a 64-bit length.
        if (length > BytesRemaining() / unit) throw CArchiveException(CArchiveException::endOfFile);
        if (wide) {
            std::u16string chars(static_cast<size_t>(length), u'\0');
            Read(chars.data(), chars.size() * 2);
            // The target is assigned only after all characters have been read, so an earlier throw
            // leaves it alone.
            utf8 = Utf16ToUtf8(chars);
        } else {
            std::string bytes(static_cast<size_t>(length), '\0');
            Read(bytes.data(), bytes.size());
            utf8 = Cp1252ToUtf8(bytes);
        }
    } catch (const CArchiveException&) {
        // Goes back before the marker and the length, so the whole string counts as unread.
        m_stream.SeekTo(start);
        throw;
    }
}

}  // namespace lumivo
