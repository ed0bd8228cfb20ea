#pragma once
// The binary archive of the older files (".ppf", ".bpf", ".csf", older projects): little-endian
// 32-bit ints and IEEE doubles, strings in the framework's archive-string form (a wide marker
// 0xFF 0xFE 0xFF, an escaped length, UTF-16LE characters). A read past the end of the data
// throws CArchiveException(endOfFile) and leaves its target unchanged.

#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

namespace lumivo {

class CArchiveException : public std::exception {
public:
    enum Cause { none, genericException, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema };
    explicit CArchiveException(Cause cause) : m_cause(cause) {}
    const char* what() const noexcept override;
    Cause m_cause;
};

// A seekable stream of bytes under an archive.
class CByteStream {
public:
    virtual ~CByteStream() = default;
    // Reads up to count bytes; returns how many were read.
    virtual size_t Read(void* buffer, size_t count) = 0;
    // Writes all bytes or throws CArchiveException(genericException).
    virtual void Write(const void* buffer, size_t count) = 0;
    virtual uint64_t GetPosition() const = 0;
    virtual uint64_t GetLength() const = 0;
    // Moves to an absolute position; false when the position is not reachable.
    virtual bool SeekTo(uint64_t position) = 0;
    virtual void Flush() {}
};

// Bytes held in memory: read from a given buffer, or collected while writing.
class CMemoryStream : public CByteStream {
public:
    CMemoryStream() = default;
    explicit CMemoryStream(std::string bytes) : m_data(std::move(bytes)) {}
    size_t Read(void* buffer, size_t count) override;
    void Write(const void* buffer, size_t count) override;
    uint64_t GetPosition() const override { return m_position; }
    uint64_t GetLength() const override { return m_data.size(); }
    bool SeekTo(uint64_t position) override;
    const std::string& Data() const { return m_data; }

private:
    std::string m_data;
    size_t m_position = 0;
};

// Position, length and absolute seek of a stdio stream with 64-bit offsets (0, 0, false for null).
uint64_t StdioPosition(std::FILE* file);
uint64_t StdioLength(std::FILE* file);
bool StdioSeekTo(std::FILE* file, uint64_t position);

// A file on disk, with 64-bit positions. The length and the position are kept here, so that the many
// small reads of an archive ask the system for neither (finding the length by seeking to the end and
// back would also throw the read buffer away every time).
class CFileStream : public CByteStream {
public:
    enum class Mode { Read, Write, ReadWrite };
    CFileStream() = default;
    ~CFileStream() override;
    CFileStream(const CFileStream&) = delete;
    CFileStream& operator=(const CFileStream&) = delete;

    // Write creates or truncates the file; ReadWrite opens an existing file.
    bool Open(const std::string& path, Mode mode);
    bool IsOpen() const { return m_file != nullptr; }
    // Returns false when buffered data could not be written.
    bool Close();

    size_t Read(void* buffer, size_t count) override;
    void Write(const void* buffer, size_t count) override;
    uint64_t GetPosition() const override;
    // The length as of opening and this stream's own writes.
    uint64_t GetLength() const override;
    // Asks the file system for the length again, for a file another program may have changed.
    uint64_t MeasureLength();
    bool SeekTo(uint64_t position) override;
    void Flush() override;

private:
    std::FILE* m_file = nullptr;
    uint64_t m_position = 0;
    uint64_t m_length = 0;
    bool m_writable = false;
};

class CArchive {
public:
    enum Mode { store, load };
    CArchive(CByteStream& stream, Mode mode) : m_stream(stream), m_mode(mode) {}

    bool IsStoring() const { return m_mode == store; }
    bool IsLoading() const { return m_mode == load; }
    CByteStream& GetStream() { return m_stream; }
    // Bytes between the current position and the end of the data.
    uint64_t BytesRemaining() const;

    void Write(const void* buffer, size_t count);
    // Reads exactly count bytes, or throws endOfFile without touching buffer.
    void Read(void* buffer, size_t count);

    void WriteInt32(int32_t v) { Write(&v, sizeof v); }
    void WriteUInt32(uint32_t v) { Write(&v, sizeof v); }
    void WriteInt64(int64_t v) { Write(&v, sizeof v); }
    void WriteUInt16(uint16_t v) { Write(&v, sizeof v); }
    void WriteByte(uint8_t v) { Write(&v, sizeof v); }
    void WriteDouble(double v) { Write(&v, sizeof v); }
    int32_t ReadInt32();
    uint32_t ReadUInt32();
    int64_t ReadInt64();
    uint64_t ReadUInt64();
    uint16_t ReadUInt16();
    uint8_t ReadByte();
    double ReadDouble();

    // Writes a UTF-8 text as a wide archive string.
    void WriteString(std::string_view utf8);
    // Reads a wide or narrow archive string into utf8 (narrow bytes are Windows-1252). A string
    // cut short throws endOfFile and leaves utf8 as it was.
    void ReadString(std::string& utf8);

    void Flush() { m_stream.Flush(); }
    void Close() { Flush(); }

private:
    void RequireLoading() const;
    void RequireStoring() const;

    CByteStream& m_stream;
    Mode m_mode;
};

// Convenience operators in the style of the framework's archive.
inline CArchive& operator<<(CArchive& ar, int32_t v) { ar.WriteInt32(v); return ar; }
inline CArchive& operator<<(CArchive& ar, uint32_t v) { ar.WriteUInt32(v); return ar; }
inline CArchive& operator<<(CArchive& ar, double v) { ar.WriteDouble(v); return ar; }
inline CArchive& operator>>(CArchive& ar, int32_t& v) { v = ar.ReadInt32(); return ar; }
inline CArchive& operator>>(CArchive& ar, uint32_t& v) { v = ar.ReadUInt32(); return ar; }
inline CArchive& operator>>(CArchive& ar, double& v) { v = ar.ReadDouble(); return ar; }

}  // namespace lumivo
