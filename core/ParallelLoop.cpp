/*
 * Threads take chunk numbers from one shared atomic counter until it passes the last chunk, so
 * faster threads simply take more of them. The stored thread count is not consulted by the loop,
 * which goes by its threads argument.
 */
#include "ParallelLoop.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace lumivo {

namespace {

std::atomic<int> g_threadCount{0};

}  // namespace

void SetParallelThreadCount(int count) { g_threadCount.store(count > 0 ? count : 0); }

int GetParallelThreadCount() {
    const int set = g_threadCount.load();
    if (set > 0) return set;
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

void ParallelForChunks(int count, int chunkSize, int threads,
                       const std::function<void(int begin, int end, int slot)>& body) {
    if (count <= 0) return;
    chunkSize = std::max(chunkSize, 1);
    // Rounds up without adding to count, which could overflow: count 10 and chunkSize 4 give 9 / 4
    // + 1 = 3 chunks.
    const int chunks = (count - 1) / chunkSize + 1;
    threads = std::clamp(threads, 1, chunks);
    std::atomic<int> next{0};
    const auto work = [&](int slot) {
        for (int c = next.fetch_add(1); c < chunks; c = next.fetch_add(1)) {
            const long begin = static_cast<long>(c) * chunkSize;
            body(static_cast<int>(begin), static_cast<int>(std::min<long>(begin + chunkSize, count)), slot);
        }
    };
    std::vector<std::thread> helpers;
    helpers.reserve(static_cast<size_t>(threads - 1));
    for (int slot = 1; slot < threads; ++slot) {
        try {
            helpers.emplace_back(work, slot);
        } catch (const std::system_error&) {
            break;
        }
    }
    // The calling thread works too, so the loop completes even with no helper; the joins must
    // precede the return because helpers use next and body by reference.
    work(0);
    for (std::thread& helper : helpers) helper.join();
}

}  // namespace lumivo
