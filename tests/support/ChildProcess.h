#pragma once
// Runs a reader in a forked child process, so that a reader that ends the program, runs out of
// memory under an address-space limit or hangs only ends the child, and tells how the child ended
// and how much memory the reader took.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>

namespace lumivo::test {

// Whether RLIMIT_AS can limit this process: AddressSanitizer reserves terabytes of address space
// for its shadow memory at start, so under it an address-space limit cannot be set; ThreadSanitizer's
// allocator ends the process when the limit refuses it memory instead of failing the allocation.
constexpr bool kAddressSpaceCanBeLimited =
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    false;
#else
    true;
#endif

// The address space the process maps now, in bytes (0 when it cannot be read).
inline uint64_t MappedBytes() {
    long pages = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
        std::fclose(statm);
    }
    return static_cast<uint64_t>(pages) * static_cast<uint64_t>(::sysconf(_SC_PAGESIZE));
}

struct ChildResult {
    bool exited = false;      // the child returned from read and exited normally
    bool readResult = false;  // what read returned
    uint64_t grownBytes = 0;  // how far the child's peak resident memory grew during read
    std::string Describe() const {
        if (!exited) return "the child did not end normally";
        return std::string("read gave ") + (readResult ? "true" : "false") + ", resident memory grew by " +
               std::to_string(grownBytes >> 20) + " MiB";
    }
};

// Runs read in a child process, with the address space limited to addressLimit bytes when that is
// given (only where kAddressSpaceCanBeLimited), and ended after timeoutSeconds of processor time:
// processor time, not wall time, so that a loaded machine gives the same verdict. A child that waits
// instead of working is ended after a generous wall time.
inline ChildResult RunInChild(const std::function<bool()>& read, uint64_t addressLimit = 0,
                              unsigned timeoutSeconds = 20) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        const rlimit processorTime{timeoutSeconds, timeoutSeconds + 1};
        if (::setrlimit(RLIMIT_CPU, &processorTime) != 0) ::_exit(6);
        ::alarm(20 * timeoutSeconds + 120);
        if (addressLimit != 0) {
            const rlimit limit{addressLimit, addressLimit};
            if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(3);
        }
        rusage before{};
        ::getrusage(RUSAGE_SELF, &before);
        bool result = false;
        try {
            result = read();
        } catch (...) {
            // An exception must not reach the test framework, which would run the other tests here.
            ::_exit(5);
        }
        rusage after{};
        ::getrusage(RUSAGE_SELF, &after);
        // ru_maxrss is in KiB.
        const uint64_t report[2] = {result ? 1u : 0u,
                                    static_cast<uint64_t>(after.ru_maxrss - before.ru_maxrss) * 1024};
        const bool sent = ::write(pipeEnds[1], report, sizeof report) == static_cast<ssize_t>(sizeof report);
        // No exit handlers: the child shares the parent's test state.
        ::_exit(sent ? 0 : 4);
    }
    ::close(pipeEnds[1]);
    ChildResult result;
    if (child < 0) {
        ::close(pipeEnds[0]);
        return result;
    }
    uint64_t report[2] = {};
    const bool received = ::read(pipeEnds[0], report, sizeof report) == static_cast<ssize_t>(sizeof report);
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    result.exited = received && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    result.readResult = report[0] != 0;
    result.grownBytes = report[1];
    return result;
}

}  // namespace lumivo::test
