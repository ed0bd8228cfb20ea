#pragma once
// A RIFF AVI file of one Motion-JPEG video stream ("vids", "MJPG"), written picture by picture from
// JPEG data that the caller encodes. Picture k lies at sample 10k of a stream whose rate (samples per
// second, scale 1) the first picture gives: the nine samples between two pictures are empty, indexed
// chunks, so a rate of 10 × frames per second shows the pictures 1/(frames per second) apart. The file
// is written under a temporary name and replaces a file at its path only when Close completes it;
// before the first picture nothing is created.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "CReplacingFileStream.h"

namespace lumivo {

class CAviWriter {
public:
    // The largest file RIFF's 32-bit chunk sizes can describe.
    static constexpr uint64_t kMaxFileBytes = 0xFFFFFFFFu;

    // A width or height below 0 is taken from the first picture.
    CAviWriter(std::string path, int width, int height);
    // Completes the file (Close).
    ~CAviWriter();
    CAviWriter(const CAviWriter&) = delete;
    CAviWriter& operator=(const CAviWriter&) = delete;

    // Appends one picture of width × height pixels at sample 10 × (pictures so far). A picture of
    // another size than the first is dropped (false) and the film goes on. A file that cannot be
    // created or written, a rate below 1, or a picture that would take the file past its size limit
    // end the film: false, and every later picture is refused (IsOK is false); the pictures before
    // stay in the file.
    bool AddFrame(const void* jpeg, size_t bytes, int width, int height, int rate);
    // Whether no failure has ended the film.
    bool IsOK() const { return m_ok; }
    int GetFrameCount() const { return m_pictures; }

    // Writes the index and the final header and puts the file in place of any file at the path. False
    // when there is no picture or the file could not be completed (a file at the path then stays).
    // Later calls do nothing and return the first result.
    bool Close();

    // The "image size" of the stream's format: rows of 24-bit pixels padded to whole 32-bit words.
    static uint32_t ImageSize(int width, int height);
    // The size a file may reach (tests make films stop early with a small one).
    void SetSizeLimit(uint64_t bytes) { m_sizeLimit = bytes; }

private:
    struct IndexEntry {
        uint32_t flags;
        uint32_t offset;  // of the chunk, from the list type "movi"
        uint32_t size;
    };

    bool Begin(int rate);
    std::vector<uint8_t> Header() const;
    bool Fail();

    std::string m_path;
    int m_width;
    int m_height;
    int m_rate = 0;
    int m_pictures = 0;
    int m_samples = 0;  // samples written, empty ones included
    uint32_t m_largestChunk = 0;
    bool m_ok = true;
    bool m_closed = false;
    bool m_closeResult = false;
    uint64_t m_sizeLimit = kMaxFileBytes;
    uint64_t m_length = 0;  // bytes of the file up to the end of its last complete picture
    std::vector<IndexEntry> m_index;
    CReplacingFileStream m_file;
};

}  // namespace lumivo
