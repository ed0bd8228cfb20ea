#include "PropagationFrameStream.h"

#include <array>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

#include "CPropagationFile.h"

namespace lumivo {

namespace {

constexpr int kReaders = 3;
// Frames a reader may be ahead of their use: two each.
constexpr int kSlots = 2 * kReaders;
// Below this many frames threads cost more than they save.
constexpr int kFramesForReaders = 8;

// Reads and prepares frame k; false when it cannot be read, or memory runs out for it (on a reader
// thread an exception would end the program).
bool ReadPrepared(CPropagationFile& file, bool second, int k, CStreamedFrame& frame,
                  const FramePreparation& prepare) {
    frame.index = k;
    try {
        if (!file.ReadFrame(k, &frame.first, second ? &frame.second : nullptr, &frame.position)) return false;
        if (prepare) prepare(frame);
        return true;
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    return false;
}

int ReadInline(CPropagationFile& file, bool second, int first, int last, const FrameUse& use,
               const FramePreparation& prepare) {
    CStreamedFrame frame;
    int handed = 0;
    for (int k = first; k <= last; ++k) {
        if (!ReadPrepared(file, second, k, frame, prepare)) continue;
        ++handed;
        if (!use(frame)) break;
    }
    return handed;
}

struct Slot {
    CStreamedFrame frame;
    bool read = false;
    bool full = false;
};

// The readers' shared state: slot k % kSlots belongs to reader k % kReaders, so each slot's arrays are
// only ever transformed by one thread.
class ReaderPool {
public:
    ReaderPool(int first, int last, bool second, const FramePreparation& prepare)
        : m_first(first), m_last(last), m_second(second), m_prepare(prepare) {}
    ~ReaderPool() { Stop(); }

    // Opens a handle per reader and starts them; false (nothing started) when that fails.
    bool Start(const std::string& path) {
        for (int r = 0; r < kReaders; ++r) {
            auto file = std::make_unique<CPropagationFile>();
            file->SetFileName(path);
            if (!file->OpenForReading()) return false;
            m_files.push_back(std::move(file));
        }
        try {
            for (int r = 0; r < kReaders; ++r) m_threads.emplace_back([this, r] { Read(r); });
        } catch (const std::system_error&) {
            Stop();
            return false;
        }
        return true;
    }

    // The slot of frame k once it is read (read tells whether it could be).
    Slot& Wait(int k) {
        Slot& slot = SlotOf(k);
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return slot.full; });
        return slot;
    }
    void Release(Slot& slot) {
        {
            std::lock_guard lock(m_mutex);
            slot.full = false;
        }
        m_changed.notify_all();
    }
    void Stop() {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        for (std::thread& thread : m_threads) thread.join();
        m_threads.clear();
    }

private:
    Slot& SlotOf(int k) { return m_slots[static_cast<size_t>((k - m_first) % kSlots)]; }

    void Read(int reader) {
        CPropagationFile& file = *m_files[static_cast<size_t>(reader)];
        for (int k = m_first + reader; k <= m_last; k += kReaders) {
            Slot& slot = SlotOf(k);
            {
                std::unique_lock lock(m_mutex);
                m_changed.wait(lock, [&] { return m_stop || !slot.full; });
                if (m_stop) return;
            }
            const bool read = ReadPrepared(file, m_second, k, slot.frame, m_prepare);
            {
                std::lock_guard lock(m_mutex);
                slot.read = read;
                slot.full = true;
            }
            m_changed.notify_all();
        }
    }

    const int m_first, m_last;
    const bool m_second;
    const FramePreparation& m_prepare;
    std::vector<std::unique_ptr<CPropagationFile>> m_files;
    std::array<Slot, kSlots> m_slots;
    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_stop = false;
};

}  // namespace

int ForEachFrame(CPropagationFile& file, int first, int last, bool wantSecond, const FrameUse& use,
                 const FramePreparation& prepare) {
    if (first < 0) first = 0;
    if (last >= file.number_of_frames) last = file.number_of_frames - 1;
    if (last < first) return 0;
    // The binary form reads a second field whenever the file has one.
    const bool second = file.HasSecondField() && (wantSecond || !file.IsXmlForm());
    const bool readers =
        prepare && !file.IsXmlForm() && last - first + 1 >= kFramesForReaders && std::thread::hardware_concurrency() > 2;
    if (!readers) return ReadInline(file, second, first, last, use, prepare);

    ReaderPool pool(first, last, second, prepare);
    if (!pool.Start(file.GetFileName())) return ReadInline(file, second, first, last, use, prepare);
    int handed = 0;
    for (int k = first; k <= last; ++k) {
        Slot& slot = pool.Wait(k);
        bool goOn = true;
        if (slot.read) {
            ++handed;
            goOn = use(slot.frame);
        }
        pool.Release(slot);
        if (!goOn) break;
    }
    return handed;
}

int ForEachFrame(CPropagationFile& file, bool wantSecond, const FrameUse& use, const FramePreparation& prepare) {
    return ForEachFrame(file, 0, file.number_of_frames - 1, wantSecond, use, prepare);
}

}  // namespace lumivo
