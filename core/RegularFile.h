#pragma once
// The one way the program opens a file named by a user, a file dialog or another file for reading:
// only a regular file is opened, and opening never waits. A FIFO, a folder or a device would
// otherwise block the program in the open or the first read, or pass for an empty file.

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

namespace lumivo {

inline constexpr uint64_t kAnyFileSize = std::numeric_limits<uint64_t>::max();

// A descriptor for reading (or reading and writing with readWrite) of the regular file at path, with
// O_CLOEXEC and blocking reads; -1 otherwise, errno telling why: the open's own error, EISDIR for a
// folder, ENODEV for any other file that is not a regular file, EFBIG for a file of more than
// maxBytes bytes. The file is opened with O_NONBLOCK, which a FIFO without a writer needs to open at
// once, checked with fstat on the opened descriptor (no window between check and open), and only
// then switched to blocking reads.
int OpenRegularFileDescriptor(const std::string& path, bool readWrite = false,
                              uint64_t maxBytes = kAnyFileSize);

// The same as a stdio stream, "rb" (or "r+b" with readWrite); null with errno set otherwise.
std::FILE* OpenRegularFile(const std::string& path, bool readWrite = false, uint64_t maxBytes = kAnyFileSize);

// Whether path names a regular file that can be opened for reading (it is opened and closed again).
bool CanOpenRegularFile(const std::string& path);

// Whether the open file has a hole: a range the file system keeps no data for, which reads as zero
// bytes and costs nothing to make. False where the file system cannot tell.
bool HasHole(int fd);

// Why a file could not be opened, from the errno of the opening, for a message that goes on after
// "could not be opened: ": the system's text, or for a FIFO, socket or device (ENODEV) that it is not
// a regular file.
std::string OpenErrorText(int error);

}  // namespace lumivo
