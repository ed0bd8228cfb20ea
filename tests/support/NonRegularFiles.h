#pragma once
// Paths that name no regular file, for the tests of every reader: a FIFO without a writer (opening it
// for reading the usual way waits for a writer for ever), a folder and a device that never ends.
// CBlockingGuard bounds a call that might block: when it has not returned after its time, the test
// program ends with a message naming the call, so a reader that blocks fails instead of hanging.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace lumivo::test {

class CBlockingGuard {
public:
    explicit CBlockingGuard(const std::string& what, unsigned seconds = 20) {
        std::snprintf(Message(), kMessageBytes, "blocked for %u s: %s\n", seconds, what.c_str());
        struct sigaction action {};
        action.sa_handler = &CBlockingGuard::OnAlarm;
        ::sigaction(SIGALRM, &action, &m_previous);
        ::alarm(seconds);
    }
    ~CBlockingGuard() {
        ::alarm(0);
        ::sigaction(SIGALRM, &m_previous, nullptr);
    }
    CBlockingGuard(const CBlockingGuard&) = delete;
    CBlockingGuard& operator=(const CBlockingGuard&) = delete;

private:
    static constexpr size_t kMessageBytes = 512;
    static char* Message() {
        static char message[kMessageBytes];
        return message;
    }
    static void OnAlarm(int) {
        const char* message = Message();
        [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, message, std::strlen(message));
        ::_exit(1);
    }
    struct sigaction m_previous {};
};

struct SpecialPath {
    const char* kind;
    std::string path;
};

// Makes "<stem>.<extension>" in folder as a FIFO and as a folder; adds /dev/zero when there is one.
// Every reader must refuse each of them, at once.
inline std::vector<SpecialPath> MakeSpecialPaths(const std::string& folder, const std::string& stem,
                                                 const std::string& extension) {
    const std::string dot = extension.empty() ? std::string() : "." + extension;
    std::vector<SpecialPath> paths;
    const std::string fifo = folder + "/" + stem + "-fifo" + dot;
    if (::mkfifo(fifo.c_str(), 0600) == 0) paths.push_back({"FIFO", fifo});
    const std::string directory = folder + "/" + stem + "-folder" + dot;
    if (::mkdir(directory.c_str(), 0700) == 0) paths.push_back({"folder", directory});
    if (::access("/dev/zero", R_OK) == 0) paths.push_back({"device", "/dev/zero"});
    return paths;
}

// A sparse file of the given size (no disk blocks behind it), for the size bounds of readers.
inline bool MakeSparseFile(const std::string& path, off_t bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return false;
    const bool sized = ::ftruncate(fd, bytes) == 0;
    return ::close(fd) == 0 && sized;
}

}  // namespace lumivo::test
