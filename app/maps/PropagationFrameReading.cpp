// Reading a propagation file into the document's store of propagation maps (PropagationMaps.h).
//
// The file is read on the calling thread, frame by frame. Frames go into the store in blocks, so that
// each column gets a run of neighbouring rows instead of one value per frame scattered over the
// whole matrix; helper threads transform full blocks to spectra and write them while the next
// blocks are read.

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <new>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "CDataArrayComplex.h"
#include "CMapBuffer.h"
#include "CPropagationFile.h"
#include "CommonUtilities.h"
#include "MemoryBudget.h"
#include "NumberText.h"
#include "ParallelLoop.h"
#include "PropagationMaps.h"
#include "UiServices.h"

namespace lumivo {

namespace {

constexpr int kFramesPerBlock = 16;

// The fields of up to kFramesPerBlock consecutive frames and, once transformed, their spectra,
// interleaved real and imaginary parts. The slots lie one cache line more than 2n doubles apart, so
// that reading one sample of every slot does not hit the same cache set every time. The memory is a
// map buffer for its large pages: a block is filled once per read and should not cost thousands of
// page faults.
class CFrameBlock {
public:
    bool Allocate(int n) {
        m_n = static_cast<size_t>(n);
        m_stride = 2 * m_n + 8;
        return m_storage.Allocate(2 * kFramesPerBlock, static_cast<int>(m_stride));
    }

    // The field of the frame in slot; a field of another size than n holds zeros.
    void Put(int slot, const CDataArrayComplex& field) {
        m_valid[slot] = field.GetSize() == static_cast<int>(m_n);
        if (m_valid[slot])
            std::memcpy(Field(slot), field.GetSamples(), 2 * m_n * sizeof(double));
        else
            std::fill(Field(slot), Field(slot) + 2 * m_n, 0.0);
    }

    // The spectra of slots 0 .. count − 1 (TimeToFrequency without swapping halves), with work as the
    // transform array.
    void Transform(CDataArrayComplex& work, int count) {
        for (int slot = 0; slot < count; ++slot) {
            if (!m_valid[slot]) {
                std::fill(Spectrum(slot), Spectrum(slot) + 2 * m_n, 0.0);
                continue;
            }
            std::memcpy(work.GetSamples(), Field(slot), 2 * m_n * sizeof(double));
            work.TimeToFrequency(false);
            std::memcpy(Spectrum(slot), work.GetSamples(), 2 * m_n * sizeof(double));
        }
    }

    // Rows firstFrame .. firstFrame + count − 1 of the four matrices from slots 0 .. count − 1.
    void Store(PropagationMatrices& matrices, int firstFrame, int count) const {
        const size_t frames = static_cast<size_t>(matrices[kFieldReal].m_height);
        double* re = matrices[kFieldReal].m_data;
        double* im = matrices[kFieldImag].m_data;
        double* sre = matrices[kSpectrumReal].m_data;
        double* sim = matrices[kSpectrumImag].m_data;
        for (size_t i = 0; i < m_n; ++i) {
            const size_t row = i * frames + static_cast<size_t>(firstFrame);
            for (int b = 0; b < count; ++b) {
                const double* field = Field(b) + 2 * i;
                const double* spectrum = Spectrum(b) + 2 * i;
                re[row + b] = field[0];
                im[row + b] = field[1];
                sre[row + b] = spectrum[0];
                sim[row + b] = spectrum[1];
            }
        }
    }

private:
    double* Field(int slot) { return m_storage.m_data + static_cast<size_t>(slot) * m_stride; }
    double* Spectrum(int slot) {
        return m_storage.m_data + static_cast<size_t>(kFramesPerBlock + slot) * m_stride;
    }
    const double* Field(int slot) const { return m_storage.m_data + static_cast<size_t>(slot) * m_stride; }
    const double* Spectrum(int slot) const {
        return m_storage.m_data + static_cast<size_t>(kFramesPerBlock + slot) * m_stride;
    }

    size_t m_n = 0;
    size_t m_stride = 0;   // doubles from one slot to the next
    CMapBuffer m_storage;  // the fields in columns 0 .. 15, the spectra in 16 .. 31
    bool m_valid[kFramesPerBlock] = {};
};

// Blocks in turn: the reader fills one while helper threads transform and store the others, each
// block by one worker (blocks cover different rows, so they never write the same element). There are
// two blocks per helper and two more, so that a helper short of processor time does not hold up the
// reader. Without helpers (none could be started) each block is handled when it is handed over.
class CBlockPipeline {
public:
    CBlockPipeline(PropagationMatrices& matrices, int n) : m_matrices(matrices), m_n(n) {}
    ~CBlockPipeline() { Finish(); }
    CBlockPipeline(const CBlockPipeline&) = delete;
    CBlockPipeline& operator=(const CBlockPipeline&) = delete;

    // helpers threads besides the reader; false when the block memory is not there.
    bool Start(int helpers) {
        try {
            m_blocks.resize(2 * static_cast<size_t>(helpers) + 2);
            m_work.resize(static_cast<size_t>(helpers) + 1);
            // Each transform array gets its memory here, where running out can be answered: a helper
            // thread cannot hand an exception back.
            for (CDataArrayComplex& work : m_work) {
                work.SetSize(m_n);
                work.TimeToFrequency(false);
            }
        } catch (const std::bad_alloc&) {
            return false;
        }
        for (CFrameBlock& block : m_blocks)
            if (!block.Allocate(m_n)) return false;
        for (size_t b = 0; b < m_blocks.size(); ++b) m_free.push_back(static_cast<int>(b));
        for (int h = 0; h < helpers; ++h) {
            try {
                m_helpers.emplace_back([this, h] { Work(h + 1); });
            } catch (const std::system_error&) {
                break;  // the others, or the reader itself, take its share
            }
        }
        return true;
    }

    // The block to fill next. While every block is with the helpers, the reader takes a handed-over
    // block itself rather than wait: helpers short of processor time then slow it down less.
    CFrameBlock& Next() {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (m_free.empty()) {
            if (!HandleQueued(lock)) m_changed.wait(lock);
        }
        m_current = m_free.front();
        m_free.pop_front();
        return m_blocks[static_cast<size_t>(m_current)];
    }

    // Hands the block from Next over, holding frames firstFrame .. firstFrame + count − 1.
    void Submit(int firstFrame, int count) {
        const Job job{m_current, firstFrame, count};
        if (m_helpers.empty()) {
            Handle(job, 0);
            m_free.push_back(job.block);
            return;
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_queue.push_back(job);
        }
        m_changed.notify_all();
    }

    // Returns when every block handed over is in the store; the reader helps with what is left.
    void Finish() {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (HandleQueued(lock)) {
        }
        m_finishing = true;
        lock.unlock();
        m_changed.notify_all();
        for (std::thread& helper : m_helpers) helper.join();
        m_helpers.clear();
    }

private:
    struct Job {
        int block, firstFrame, count;
    };

    // On the reader, with lock held: handles the oldest handed-over block, if there is one.
    bool HandleQueued(std::unique_lock<std::mutex>& lock) {
        if (m_queue.empty()) return false;
        const Job job = m_queue.front();
        m_queue.pop_front();
        lock.unlock();
        Handle(job, 0);
        lock.lock();
        m_free.push_back(job.block);
        return true;
    }

    void Handle(const Job& job, int worker) {
        CDataArrayComplex& work = m_work[static_cast<size_t>(worker)];
        if (work.GetSize() != m_n) work.SetSize(m_n);
        CFrameBlock& block = m_blocks[static_cast<size_t>(job.block)];
        block.Transform(work, job.count);
        block.Store(m_matrices, job.firstFrame, job.count);
    }

    void Work(int worker) {
        for (;;) {
            Job job{};
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_changed.wait(lock, [&] { return !m_queue.empty() || m_finishing; });
                if (m_queue.empty()) return;
                job = m_queue.front();
                m_queue.pop_front();
            }
            Handle(job, worker);
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_free.push_back(job.block);
            }
            m_changed.notify_all();
        }
    }

    PropagationMatrices& m_matrices;
    const int m_n;
    std::vector<CFrameBlock> m_blocks;
    std::vector<CDataArrayComplex> m_work;  // one transform array per worker, 0 the reader's
    int m_current = -1;                     // the block the reader fills
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<int> m_free;  // blocks ready to be filled
    std::deque<Job> m_queue;
    bool m_finishing = false;
    std::vector<std::thread> m_helpers;
};

// Makes the four matrices n × F when they fit into the budget; otherwise, or when the memory is not
// there, all four stay empty. Matrices of that size already are kept: every element is written
// again, and a file read again after each run mostly has the same size.
bool AllocateMatrices(PropagationMatrices& matrices, int n, int frames, uint64_t memoryBudget) {
    const auto freeAll = [&] {
        for (CMapBuffer& matrix : matrices) matrix.Free();
    };
    if (n <= 0 || frames <= 0) {
        freeAll();
        return false;
    }
    const uint64_t bytes =
        BytesOf(BytesOf(static_cast<uint64_t>(n), static_cast<uint64_t>(frames)), 4 * sizeof(double));
    if (bytes > memoryBudget) {
        freeAll();
        Ui().AppendOutputText(
            FormatC("The propagation maps of %d frames of %d samples would need %.0f MB of memory, "
                    "more than the %.0f MB they may take: they stay empty.",
                    frames, n, bytes / 1048576.0, memoryBudget / 1048576.0));
        return false;
    }
    for (CMapBuffer& matrix : matrices) {
        if (!matrix.IsEmpty() && matrix.m_width == n && matrix.m_height == frames) continue;
        if (!matrix.Allocate(n, frames)) {
            freeAll();
            return false;
        }
    }
    return true;
}

void ReadFrames(const std::string& path, CDataAxisTimeFrequency& axis,
                std::vector<CPropagationPosition>& positions, PropagationMatrices& matrices,
                uint64_t memoryBudget) {
    CPropagationFile file;
    file.SetFileName(path);
    if (!file.OpenForReading()) {
        matrices[kFieldReal].Free();
        matrices[kFieldImag].Free();
        return;
    }
    positions.clear();
    const int n = file.GetDatapoints();
    const int frames = file.number_of_frames;
    CDataArrayComplex field(n);
    CDataArrayComplex second(n);  // a second field of the file is read and not used
    CBlockPipeline pipeline(matrices, n);
    // Transforming and storing a frame takes about as long as reading it: a few helpers keep up. On
    // one thread the reader does it all.
    const int helpers = std::clamp(GetParallelThreadCount() - 1, 0, 3);
    const bool storing = AllocateMatrices(matrices, n, frames, memoryBudget) && pipeline.Start(helpers);
    if (!storing) {
        for (CMapBuffer& matrix : matrices) matrix.Free();
    }

    CFrameBlock* block = storing ? &pipeline.Next() : nullptr;
    for (int k = 0; k < frames; ++k) {
        if (frames > 1 && k % 10 == 0)
            Ui().SetStatusBarText(FormatC("reading %d%%", MulDiv(k, 100, frames - 1)));
        CPropagationPosition position;
        if (!file.ReadFrame(k, &field, &second, &position)) {
            field.SetSize(n);
            field.Clear();
        }
        positions.push_back(position);
        if (k == 0) axis = field.sample_axis;
        if (!block) continue;

        // The frame is read into one field, which stays in the cache, and copied into the block.
        const int slot = k % kFramesPerBlock;
        block->Put(slot, field);
        if (slot == kFramesPerBlock - 1 || k == frames - 1) {
            pipeline.Submit(k - slot, slot + 1);
            if (k + 1 < frames) block = &pipeline.Next();
        }
    }
    pipeline.Finish();
}

}  // namespace

uint64_t DefaultPropagationMapBudget() { return MemoryBudget(0.5); }

void ReadPropagationFrames(const std::string& path, CDataAxisTimeFrequency& axis,
                           std::vector<CPropagationPosition>& positions, PropagationMatrices& matrices,
                           uint64_t memoryBudget) {
    try {
        ReadFrames(path, axis, positions, matrices, memoryBudget);
    } catch (const std::bad_alloc&) {
        // Memory ran out half-way: no map is shown rather than part of one.
        for (CMapBuffer& matrix : matrices) matrix.Free();
    } catch (const std::length_error&) {
        for (CMapBuffer& matrix : matrices) matrix.Free();
    }
}

}  // namespace lumivo
