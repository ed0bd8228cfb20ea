/*
 * Collects output in a temporary file next to the target and renames it over the target once
 * everything is on disk. Open creates the temporary, Write and Flush fill it, and Commit or
 * Discard ends it; a non-null m_file marks the time between. A failed Write or Flush sets
 * m_failed, which makes Commit refuse until RollBackTo has cut the file back to a good length.
 */
#include "CReplacingFileStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

namespace lumivo {

namespace {

// Keeps the trailing slash so that a name can be appended directly: "/data/run.x" gives "/data/",
// and "run.x" gives an empty string, the current directory.
std::string DirectoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

CReplacingFileStream::~CReplacingFileStream() { Discard(); }

bool CReplacingFileStream::Open(const std::string& path) {
    Discard();
    // Replace the file a symbolic link names, not the link, and stay on its file system so that the
    // final rename is atomic.
    std::string target = path;
    struct stat existing {};
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (exists) {
        if (char* resolved = ::realpath(path.c_str(), nullptr)) {
            target = resolved;
            std::free(resolved);
        }
        // A rename needs write permission on the directory only, so without this check a read-only
        // file would be replaced.
        if (!S_ISREG(existing.st_mode) || ::access(target.c_str(), W_OK) != 0) return false;
    }
    const std::string directory = DirectoryOf(target);
    std::string base = target.substr(directory.size());
    if (base.empty()) return false;
    // Shortens the temporary name only, leaving room for the process id, counter and suffix; the
    // target keeps its own name.
    if (base.size() > 200) base = "lumivo";
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temporary = directory + "." + base + "." + std::to_string(::getpid()) + "-" +
                                      std::to_string(++counter) + ".tmp";
        // O_EXCL refuses a name that is already taken, and the loop then tries the next counter
        // value.
        const int fd = ::open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return false;
        }
        if (exists) ::fchmod(fd, existing.st_mode & 07777);
        m_file = ::fdopen(fd, "w+b");
        if (!m_file) {
            ::close(fd);
            ::unlink(temporary.c_str());
            return false;
        }
        m_temporaryPath = temporary;
        m_targetPath = target;
        m_failed = false;
        return true;
    }
    return false;
}

bool CReplacingFileStream::Commit() {
    if (!m_file) return false;
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // incomplete contents.
    bool ok = !m_failed && std::fflush(m_file) == 0 && !std::ferror(m_file) && ::fsync(::fileno(m_file)) == 0;
    // fclose stands first so that it runs even when ok is already false.
    ok = std::fclose(m_file) == 0 && ok;
    m_file = nullptr;
    ok = ok && ::rename(m_temporaryPath.c_str(), m_targetPath.c_str()) == 0;
    if (!ok) ::unlink(m_temporaryPath.c_str());
    m_temporaryPath.clear();
    m_targetPath.clear();
    return ok;
}

void CReplacingFileStream::Discard() {
    if (!m_file) return;
    std::fclose(m_file);
    m_file = nullptr;
    ::unlink(m_temporaryPath.c_str());
    m_temporaryPath.clear();
    m_targetPath.clear();
}

bool CReplacingFileStream::RollBackTo(uint64_t length) {
    if (!m_file) return false;
    // Closing writes out what it can of the buffer; the cut below removes it again.
    std::fclose(m_file);
    m_file = nullptr;
    const int fd = ::open(m_temporaryPath.c_str(), O_RDWR | O_CLOEXEC);
    // ftruncate pads a shorter file with zeros, so length must not exceed what has reached the
    // file.
    if (fd >= 0 && ::ftruncate(fd, static_cast<off_t>(length)) == 0) m_file = ::fdopen(fd, "r+b");
    // The seek makes the next write continue at the cut: after a rollback to 5000, it starts at
    // byte 5000.
    if (!m_file || !StdioSeekTo(m_file, length)) {
        if (m_file)
            std::fclose(m_file);
        else if (fd >= 0)
            ::close(fd);
        m_file = nullptr;
        ::unlink(m_temporaryPath.c_str());
        m_temporaryPath.clear();
        m_targetPath.clear();
        return false;
    }
    m_failed = false;
    return true;
}

size_t CReplacingFileStream::Read(void*, size_t) { return 0; }

void CReplacingFileStream::Write(const void* buffer, size_t count) {
    if (!m_file || std::fwrite(buffer, 1, count, m_file) != count) {
        // Remembered beyond the exception, so that a caller that catches it still cannot commit a
        // file with a gap.
        m_failed = true;
        throw CArchiveException(CArchiveException::genericException);
    }
}

uint64_t CReplacingFileStream::GetPosition() const { return StdioPosition(m_file); }

uint64_t CReplacingFileStream::GetLength() const { return StdioLength(m_file); }

bool CReplacingFileStream::SeekTo(uint64_t position) { return StdioSeekTo(m_file, position); }

void CReplacingFileStream::Flush() {
    if (m_file && std::fflush(m_file) != 0) {
        m_failed = true;
        throw CArchiveException(CArchiveException::genericException);
    }
}

}  // namespace lumivo
