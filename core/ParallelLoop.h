#pragma once
// The program's parallel loop: the indices of a loop handed out in chunks, in order, to a few
// threads, the calling thread among them. Used where a result is the same whatever thread computes
// which part (map resampling, spectrograms): each index writes its own output only.

#include <functional>

namespace lumivo {

// Threads that the parallel loops use from now on; 0 or less means one per hardware thread.
void SetParallelThreadCount(int count);
// Threads a parallel loop uses now: the set count, or the hardware's; at least 1.
int GetParallelThreadCount();

// Runs body(begin, end, slot) over [0, count) in chunks of chunkSize indices (at least 1), each
// chunk taken by whichever of up to threads threads is free. slot is 0 on the calling thread and
// 1 .. threads − 1 on the helpers, so per-thread work arrays can be indexed by it. Returns when
// every chunk is done. A helper thread that cannot be started leaves its share to the others. body
// must not throw.
void ParallelForChunks(int count, int chunkSize, int threads,
                       const std::function<void(int begin, int end, int slot)>& body);

}  // namespace lumivo
