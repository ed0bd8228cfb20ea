/*
 * Writes JPEG pictures as a Motion JPEG AVI file: a fixed-size header, the "movi" list of chunks
 * and a closing "idx1" index. The first AddFrame opens the file through Begin, which writes a
 * provisional header to hold the place. Later frames append chunks and collect index entries in
 * memory. Close appends the index, writes the header again with the final counts and commits the
 * file. m_length is the end of the last complete picture, and both the sizes in the header and the
 * rollback after a failed write depend on it.
 */
#include "CAviWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "CArchive.h"

namespace lumivo {

namespace {

// Offsets of the layout: RIFF header (12), the header list "hdrl" (8 + 192), the list "movi" (12).
constexpr uint32_t kHeaderListBytes = 192;
// The list starts at byte 212, its type at 220, and the first chunk at 224. Header() must produce
// exactly these 224 bytes.
constexpr uint64_t kMoviListStart = 12 + 8 + kHeaderListBytes;
constexpr uint64_t kMoviType = kMoviListStart + 8;  // index offsets count from here
constexpr uint64_t kHeaderBytes = kMoviType + 4;
constexpr uint32_t kKeyFrame = 0x10;  // AVIIF_KEYFRAME
constexpr uint32_t kHasIndex = 0x10;  // AVIF_HASINDEX
constexpr size_t kChunkHeader = 8;
constexpr size_t kIndexEntryBytes = 16;
constexpr char kVideoChunk[] = "00dc";

// Appends little-endian fields to a vector it only refers to, so the vector must outlive it.
class ByteWriter {
public:
    explicit ByteWriter(std::vector<uint8_t>& bytes) : m_bytes(bytes) {}
    void Tag(const char* fourcc) { m_bytes.insert(m_bytes.end(), fourcc, fourcc + 4); }
    void U32(uint32_t v) {
        for (int i = 0; i < 4; ++i) m_bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void U16(uint16_t v) {
        m_bytes.push_back(static_cast<uint8_t>(v));
        m_bytes.push_back(static_cast<uint8_t>(v >> 8));
    }

private:
    std::vector<uint8_t>& m_bytes;
};

// Saturates instead of wrapping, so a size too big for its field does not appear as a small one.
uint32_t Clamp32(uint64_t v) { return static_cast<uint32_t>(std::min<uint64_t>(v, 0xFFFFFFFFu)); }

}  // namespace

CAviWriter::CAviWriter(std::string path, int width, int height)
    : m_path(std::move(path)), m_width(width), m_height(height) {}

CAviWriter::~CAviWriter() { Close(); }

uint32_t CAviWriter::ImageSize(int width, int height) {
    // Rows of 24-bit pixels are rounded up to 4 bytes: width 5 needs 15 and gets 16. Negative
    // sizes count as 0.
    const uint64_t row = (static_cast<uint64_t>(std::max(width, 0)) * 24 + 31) / 32 * 4;
    return Clamp32(row * static_cast<uint64_t>(std::max(height, 0)));
}

bool CAviWriter::Fail() {
    m_ok = false;
    return false;
}

std::vector<uint8_t> CAviWriter::Header() const {
    std::vector<uint8_t> bytes;
    bytes.reserve(kHeaderBytes);
    ByteWriter out(bytes);
    // Everything after the first 8 bytes, with the index counted before it is written. One picture
    // of 1001 bytes makes m_length 224 + 8 + 1002 = 1234 and this 1250, in a file of 1258.
    const uint64_t riffBytes = m_length + 8 + kIndexEntryBytes * m_index.size() - 8;
    const uint32_t imageSize = ImageSize(m_width, m_height);
    out.Tag("RIFF");
    out.U32(Clamp32(riffBytes));
    out.Tag("AVI ");
    out.Tag("LIST");
    out.U32(kHeaderListBytes);
    out.Tag("hdrl");
    out.Tag("avih");
    out.U32(56);
    out.U32(m_rate > 0 ? static_cast<uint32_t>(std::lround(1e6 / m_rate)) : 0);  // microseconds per sample
    // Pictures sit on every tenth sample, so a second holds about a tenth of the rate, rounded up:
    // 3 for a rate of 25.
    out.U32(Clamp32(static_cast<uint64_t>(m_largestChunk) * static_cast<uint64_t>((m_rate + 9) / 10)));
    out.U32(0);  // padding granularity
    out.U32(kHasIndex);
    out.U32(static_cast<uint32_t>(m_samples));
    out.U32(0);  // initial frames
    out.U32(1);  // streams
    out.U32(imageSize);
    out.U32(static_cast<uint32_t>(m_width));
    out.U32(static_cast<uint32_t>(m_height));
    for (int i = 0; i < 4; ++i) out.U32(0);
    out.Tag("LIST");
    // The type "strl", then the "strh" and "strf" chunks with their headers: 116 bytes.
    out.U32(4 + 8 + 56 + 8 + 40);
    out.Tag("strl");
    out.Tag("strh");
    out.U32(56);
    out.Tag("vids");
    out.Tag("MJPG");
    out.U32(0);  // flags
    out.U16(0);  // priority
    out.U16(0);  // language
    out.U32(0);  // initial frames
    out.U32(1);  // scale
    out.U32(static_cast<uint32_t>(m_rate));
    out.U32(0);  // start
    out.U32(static_cast<uint32_t>(m_samples));
    out.U32(imageSize);  // suggested buffer size
    out.U32(0xFFFFFFFFu);  // quality: the codec's default
    out.U32(0);  // sample size: varies
    out.U16(0);
    out.U16(0);
    out.U16(static_cast<uint16_t>(m_width));
    out.U16(static_cast<uint16_t>(m_height));
    out.Tag("strf");
    out.U32(40);
    out.U32(40);  // BITMAPINFOHEADER
    out.U32(static_cast<uint32_t>(m_width));
    out.U32(static_cast<uint32_t>(m_height));
    out.U16(1);   // planes
    out.U16(24);  // bits per pixel
    out.Tag("MJPG");
    out.U32(imageSize);
    for (int i = 0; i < 4; ++i) out.U32(0);  // resolution and colours
    out.Tag("LIST");
    // Counts the type "movi" and all chunks; with no picture yet it is 224 - 212 - 8 = 4.
    out.U32(Clamp32(m_length - kMoviListStart - 8));
    out.Tag("movi");
    return bytes;
}

bool CAviWriter::Begin(int rate) {
    if (rate < 1 || !m_file.Open(m_path)) return Fail();
    m_rate = rate;
    // Must be set before Header(), whose list size subtracts from it and would wrap below zero.
    m_length = kHeaderBytes;
    try {
        const std::vector<uint8_t> header = Header();
        m_file.Write(header.data(), header.size());
    } catch (const CArchiveException&) {
        m_file.Discard();
        return Fail();
    }
    return true;
}

bool CAviWriter::AddFrame(const void* jpeg, size_t bytes, int width, int height, int rate) {
    if (!m_ok || m_closed) return false;
    // A negative stored size is still open and is taken from the first picture. A picture of
    // another size is refused without marking the writer as failed.
    if (width <= 0 || height <= 0 || (m_width >= 0 && m_width != width) || (m_height >= 0 && m_height != height))
        return false;
    m_width = width;
    m_height = height;
    if (m_pictures == 0 && !Begin(rate)) return false;

    const int position = 10 * m_pictures;
    // Picture k is sample 10k, and the samples between are empty chunks. The second picture goes
    // to 10 with one sample written, so 9 empty ones precede it.
    const int empty = position - m_samples;
    // RIFF chunks start at even offsets; the pad byte takes room but is not part of the stored
    // chunk size.
    const size_t padded = bytes + (bytes & 1);
    const uint64_t added = static_cast<uint64_t>(empty) * kChunkHeader + kChunkHeader + padded;
    const uint64_t entries = m_index.size() + static_cast<size_t>(empty) + 1;
    // The index still to come is included, so a picture is accepted only if the file can also be
    // closed within the limit.
    if (bytes > 0xFFFFFFFFu || m_length + added + 8 + entries * kIndexEntryBytes > m_sizeLimit) return Fail();

    const size_t indexBefore = m_index.size();
    try {
        uint64_t at = m_length;
        const auto chunk = [&](const void* data, size_t size, uint32_t flags) {
            uint8_t head[kChunkHeader];
            std::memcpy(head, kVideoChunk, 4);
            for (int i = 0; i < 4; ++i) head[4 + i] = static_cast<uint8_t>(size >> (8 * i));
            m_file.Write(head, sizeof head);
            if (size > 0) m_file.Write(data, size);
            // The empty literal's terminating zero serves as the pad byte.
            if (size & 1) m_file.Write("", 1);
            // The offset points at the chunk's header, counted from the type "movi", so the first
            // chunk gets 4.
            m_index.push_back({flags, static_cast<uint32_t>(at - kMoviType), static_cast<uint32_t>(size)});
            at += kChunkHeader + size + (size & 1);
        };
        for (int i = 0; i < empty; ++i) chunk(nullptr, 0, 0);
        chunk(jpeg, bytes, kKeyFrame);
        // Moves only once all chunks are out, so on an exception it still marks the place to cut
        // back to.
        m_length = at;
    } catch (const CArchiveException&) {
        // The pictures before stay: the part of this one is cut off.
        m_index.resize(indexBefore);
        // If the cut fails, the file's tail is unknown; a picture count of 0 makes Close discard
        // it.
        if (!m_file.RollBackTo(m_length)) m_pictures = 0;
        return Fail();
    }
    m_samples = position + 1;
    m_largestChunk = std::max(m_largestChunk, static_cast<uint32_t>(bytes));
    ++m_pictures;
    return true;
}

// The first call decides the result, and later ones, the destructor's included, just repeat it.
// After a failed AddFrame the earlier pictures are still finished here.
bool CAviWriter::Close() {
    if (m_closed) return m_closeResult;
    m_closed = true;
    if (m_pictures == 0 || !m_file.IsOpen()) {
        m_file.Discard();
        return m_closeResult = false;
    }
    try {
        std::vector<uint8_t> index;
        ByteWriter out(index);
        out.Tag("idx1");
        out.U32(static_cast<uint32_t>(m_index.size() * kIndexEntryBytes));
        for (const IndexEntry& entry : m_index) {
            out.Tag(kVideoChunk);
            out.U32(entry.flags);
            out.U32(entry.offset);
            out.U32(entry.size);
        }
        m_file.Write(index.data(), index.size());
        // Built again now that the counts, sizes and largest chunk are final; its length is
        // unchanged, so it covers exactly the provisional one.
        const std::vector<uint8_t> header = Header();
        if (!m_file.SeekTo(0)) throw CArchiveException(CArchiveException::genericException);
        m_file.Write(header.data(), header.size());
    } catch (const CArchiveException&) {
        m_file.Discard();
        return m_closeResult = false;
    }
    return m_closeResult = m_file.Commit();
}

}  // namespace lumivo
