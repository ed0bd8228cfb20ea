#pragma once
// A file written under a temporary name beside its target and put in place only when complete, so
// that a failed or interrupted write never destroys the file the user had. Used for the archive
// parameter file, the cross-section file and the binary propagation file.

#include <cstdio>
#include <string>

#include "CArchive.h"

namespace lumivo {

class CReplacingFileStream : public CByteStream {
public:
    CReplacingFileStream() = default;
    // Removes the temporary file unless Commit put it in place.
    ~CReplacingFileStream() override;
    CReplacingFileStream(const CReplacingFileStream&) = delete;
    CReplacingFileStream& operator=(const CReplacingFileStream&) = delete;

    // Creates the temporary file. An existing target (through a symbolic link, the file it names)
    // must be a writable regular file; its permissions carry over. False when nothing can be written.
    bool Open(const std::string& path);
    bool IsOpen() const { return m_file != nullptr; }
    // The temporary file, for writers that print through stdio (null when not open).
    std::FILE* Handle() const { return m_file; }
    // Writes out, syncs and renames the temporary over the target. False when any write failed or
    // the rename did not happen; the target is then untouched and the temporary removed.
    bool Commit();
    // Drops the temporary file; the target is untouched.
    void Discard();
    // Cuts the temporary file back to its first length bytes and clears a failed write, so that a
    // writer can drop a part it could not write completely and go on from what it wrote before (a
    // full disk keeps the records already written). Bytes still buffered are dropped. False when the
    // file cannot be cut; it is then discarded.
    bool RollBackTo(uint64_t length);

    // Reading is not offered: Read returns 0.
    size_t Read(void* buffer, size_t count) override;
    // Throws CArchiveException(genericException) when the bytes cannot be written.
    void Write(const void* buffer, size_t count) override;
    uint64_t GetPosition() const override;
    uint64_t GetLength() const override;
    bool SeekTo(uint64_t position) override;
    void Flush() override;

private:
    std::FILE* m_file = nullptr;
    std::string m_temporaryPath;
    std::string m_targetPath;
    bool m_failed = false;
};

}  // namespace lumivo
