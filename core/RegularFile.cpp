/*
 * Opens a path only if it leads to a regular file within a size limit. The checks run on the open
 * descriptor, so they concern the very file that is used afterwards, even if the path changes
 * meanwhile. Failures leave their reason in errno.
 */
#include "RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace lumivo {

namespace {

int CloseWithError(int fd, int error) {
    ::close(fd);
    // Set after the close, which may itself change errno.
    errno = error;
    return -1;
}

}  // namespace

int OpenRegularFileDescriptor(const std::string& path, bool readWrite, uint64_t maxBytes) {
    if (path.empty()) {
        errno = ENOENT;
        return -1;
    }
    const int access = readWrite ? O_RDWR : O_RDONLY;
    // Without O_NONBLOCK, opening a pipe that has no writer would wait here before its type could
    // be checked; the flag is removed again below.
    const int fd = ::open(path.c_str(), access | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0) return CloseWithError(fd, errno);
    if (S_ISDIR(info.st_mode)) return CloseWithError(fd, EISDIR);
    if (!S_ISREG(info.st_mode)) return CloseWithError(fd, ENODEV);
    if (info.st_size < 0 || static_cast<uint64_t>(info.st_size) > maxBytes) return CloseWithError(fd, EFBIG);
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return CloseWithError(fd, errno);
    return fd;
}

std::FILE* OpenRegularFile(const std::string& path, bool readWrite, uint64_t maxBytes) {
    const int fd = OpenRegularFileDescriptor(path, readWrite, maxBytes);
    if (fd < 0) return nullptr;
    std::FILE* file = ::fdopen(fd, readWrite ? "r+b" : "rb");
    // A failed fdopen does not take over the descriptor, so it is closed here; on success fclose
    // releases both.
    if (!file) CloseWithError(fd, errno);
    return file;
}

bool CanOpenRegularFile(const std::string& path) {
    const int fd = OpenRegularFileDescriptor(path);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

bool HasHole(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || info.st_size <= 0) return false;
    // A file system that keeps no holes reports the end of the file as the first one.
    const off_t hole = ::lseek(fd, 0, SEEK_HOLE);
    ::lseek(fd, 0, SEEK_SET);
    // A failed seek gives −1 and counts as no hole.
    return hole >= 0 && hole < info.st_size;
}

std::string OpenErrorText(int error) {
    return error == ENODEV ? "It is not a regular file" : std::strerror(error);
}

}  // namespace lumivo
