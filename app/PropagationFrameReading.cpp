// Reading a propagation file into the document's store of propagation maps (PropagationMaps.h).
//
// The file is read on the calling thread, frame by frame. Frames go into the store in blocks, so that
// each column gets a run of neighbouring rows instead of one value per frame scattered over the
// whole matrix; a helper thread transforms each full block to spectra and writes it while the next
// block is read.

#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include "CDataArrayComplex.h"
#include "CPropagationFile.h"
#include "CommonUtilities.h"
#include "MemoryBudget.h"
#include "NumberText.h"
#include "PropagationMaps.h"
#include "UiServices.h"

namespace lumivo {

namespace {

constexpr int kFramesPerBlock = 16;

// The fields of up to kFramesPerBlock consecutive frames and, once transformed, their spectra,
// interleaved real and imaginary parts. The slots lie one cache line more than 2n doubles apart, so
// that reading one sample of every slot does not hit the same cache set every time.
class CFrameBlock {
public:
    bool Allocate(int n) {
        m_n = static_cast<size_t>(n);
        m_stride = 2 * m_n + 8;
        try {
            m_field.assign(kFramesPerBlock * m_stride, 0.0);
            m_spectrum.assign(kFramesPerBlock * m_stride, 0.0);
        } catch (const std::bad_alloc&) {
            return false;
        }
        return true;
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
                const size_t at = static_cast<size_t>(b) * m_stride + 2 * i;
                re[row + b] = m_field[at];
                im[row + b] = m_field[at + 1];
                sre[row + b] = m_spectrum[at];
                sim[row + b] = m_spectrum[at + 1];
            }
        }
    }

private:
    double* Field(int slot) { return m_field.data() + static_cast<size_t>(slot) * m_stride; }
    double* Spectrum(int slot) { return m_spectrum.data() + static_cast<size_t>(slot) * m_stride; }

    size_t m_n = 0;
    size_t m_stride = 0;  // doubles from one slot to the next
    std::vector<double> m_field;
    std::vector<double> m_spectrum;
    bool m_valid[kFramesPerBlock] = {};
};

// Two blocks in turn: the reader fills one while the helper thread transforms and stores the other.
// Without a helper thread (it could not be started) each block is handled when it is handed over.
class CBlockPipeline {
public:
    CBlockPipeline(PropagationMatrices& matrices, int n) : m_matrices(matrices), m_n(n) {}
    ~CBlockPipeline() { Finish(); }
    CBlockPipeline(const CBlockPipeline&) = delete;
    CBlockPipeline& operator=(const CBlockPipeline&) = delete;

    bool Start() {
        if (!m_blocks[0].Allocate(m_n) || !m_blocks[1].Allocate(m_n)) return false;
        try {
            m_helper = std::thread([this] { Work(); });
        } catch (const std::system_error&) {
            // Handled on the calling thread instead.
        }
        return true;
    }

    // The block to fill next; waits while the helper is still busy with it.
    CFrameBlock& Next() {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [&] { return !m_busy[m_next]; });
        return m_blocks[m_next];
    }

    // Hands the block from Next over, holding frames firstFrame .. firstFrame + count − 1.
    void Submit(int firstFrame, int count) {
        const int b = m_next;
        m_next = 1 - m_next;
        if (!m_helper.joinable()) {
            Handle(b, firstFrame, count);
            return;
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_busy[b] = true;
            m_queue.push_back({b, firstFrame, count});
        }
        m_changed.notify_all();
    }

    // Waits until every block handed over is in the store.
    void Finish() {
        if (!m_helper.joinable()) return;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_finishing = true;
        }
        m_changed.notify_all();
        m_helper.join();
    }

private:
    struct Job {
        int block, firstFrame, count;
    };

    void Handle(int b, int firstFrame, int count) {
        if (m_work.GetSize() != m_n) m_work.SetSize(m_n);
        m_blocks[b].Transform(m_work, count);
        m_blocks[b].Store(m_matrices, firstFrame, count);
    }

    void Work() {
        for (;;) {
            Job job{};
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_changed.wait(lock, [&] { return !m_queue.empty() || m_finishing; });
                if (m_queue.empty()) return;
                job = m_queue.front();
                m_queue.pop_front();
            }
            Handle(job.block, job.firstFrame, job.count);
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_busy[job.block] = false;
            }
            m_changed.notify_all();
        }
    }

    PropagationMatrices& m_matrices;
    const int m_n;
    CFrameBlock m_blocks[2];
    CDataArrayComplex m_work;  // transforms of the helper (or of the caller without one)
    int m_next = 0;            // the reader's side only
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_busy[2] = {false, false};
    std::deque<Job> m_queue;
    bool m_finishing = false;
    std::thread m_helper;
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

}  // namespace

uint64_t DefaultPropagationMapBudget() { return MemoryBudget(0.5); }

void ReadPropagationFrames(const std::string& path, CDataAxisTimeFrequency& axis,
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
    const bool storing = AllocateMatrices(matrices, n, frames, memoryBudget) && pipeline.Start();
    if (!storing) {
        for (CMapBuffer& matrix : matrices) matrix.Free();
    }

    CFrameBlock* block = storing ? &pipeline.Next() : nullptr;
    for (int k = 0; k < frames; ++k) {
        if (frames > 1 && k % 10 == 0) Ui().SetStatusBarText(FormatC("reading %d%%", MulDiv(k, 100, frames - 1)));
        CPropagationPosition position;
        if (!file.ReadFrame(k, &field, &second, &position)) {
            field.SetSize(n);
            field.Clear();
        }
        positions.push_back(position);
        if (k == 0) axis = field.sample_axis;
        if (!block) continue;

        const int slot = k % kFramesPerBlock;
        block->Put(slot, field);
        if (slot == kFramesPerBlock - 1 || k == frames - 1) {
            pipeline.Submit(k - slot, slot + 1);
            if (k + 1 < frames) block = &pipeline.Next();
        }
    }
    pipeline.Finish();
}

}  // namespace lumivo
