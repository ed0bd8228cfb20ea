/*
 * Passes the frames of a file to a callback in order while a helper thread reads ahead into a ring
 * of four slots. The full flag of a slot, changed only under the mutex, decides which thread owns
 * its frame, so reading and evaluating need no lock. Short ranges, and a helper that cannot be
 * started, fall back to a plain loop on the calling thread.
 */
#include "PropagationFrameStream.h"

#include <array>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "CPropagationFile.h"

namespace lumivo {

namespace {

// Frames read ahead of their use: enough to keep the reader busy while one frame is worked on.
constexpr int kSlots = 4;
// Below this many frames a helper thread costs more than it saves.
constexpr int kFramesForHelper = 3;

struct Slot {
    CStreamedFrame frame;
    bool read = false;  // whether the frame could be read
    bool full = false;  // handed from the reader to the user
};

class FrameReader {
public:
    // The second field of a file that is not in XML form is read even when wantSecond is false;
    // without a second field ReadFrame gets a null pointer.
    FrameReader(CPropagationFile& file, bool wantSecond)
        : m_file(file), m_second(file.HasSecondField() && (wantSecond || !file.IsXmlForm())) {}

    bool Read(CStreamedFrame& frame, int k) {
        frame.index = k;
        return m_file.ReadFrame(k, &frame.first, m_second ? &frame.second : nullptr, &frame.position);
    }

private:
    CPropagationFile& m_file;
    const bool m_second;
};

int ReadInline(FrameReader& reader, int first, int last, const std::function<bool(CStreamedFrame&)>& use) {
    CStreamedFrame frame;
    int handed = 0;
    for (int k = first; k <= last; ++k) {
        if (!reader.Read(frame, k)) continue;
        // Counted before the call, so the frame at which use stops is included.
        ++handed;
        if (!use(frame)) break;
    }
    return handed;
}

}  // namespace

int ForEachFrame(CPropagationFile& file, int first, int last, bool wantSecond,
                 const std::function<bool(CStreamedFrame&)>& use) {
    // The range is cut to the file: −3 .. 100 of 10 frames becomes 0 .. 9, and an empty file ends
    // with 0 below.
    if (first < 0) first = 0;
    if (last >= file.number_of_frames) last = file.number_of_frames - 1;
    if (last < first) return 0;
    FrameReader reader(file, wantSecond);
    if (last - first + 1 < kFramesForHelper) return ReadInline(reader, first, last, use);

    std::array<Slot, kSlots> slots;
    std::mutex mutex;
    std::condition_variable changed;
    bool stop = false;
    // Frames four apart share a slot: with first = 5, frames 5 and 9 both use slot 0, so 9 has to
    // wait until 5 is released.
    const auto slotOf = [&](int k) -> Slot& { return slots[static_cast<size_t>((k - first) % kSlots)]; };

    std::thread helper;
    try {
        helper = std::thread([&] {
            for (int k = first; k <= last; ++k) {
                Slot& slot = slotOf(k);
                {
                    std::unique_lock lock(mutex);
                    changed.wait(lock, [&] { return stop || !slot.full; });
                    if (stop) return;
                }
                const bool read = reader.Read(slot.frame, k);
                {
                    std::lock_guard lock(mutex);
                    slot.read = read;
                    slot.full = true;
                }
                changed.notify_all();
            }
        });
    } catch (const std::system_error&) {
        // No frame has been read yet, so the loop can start from first.
        return ReadInline(reader, first, last, use);
    }

    // Stops and joins the reader on every way out, an exception of use included.
    struct Join {
        std::thread& thread;
        std::mutex& mutex;
        std::condition_variable& changed;
        bool& stop;
        ~Join() {
            {
                std::lock_guard lock(mutex);
                stop = true;
            }
            changed.notify_all();
            thread.join();
        }
    } join{helper, mutex, changed, stop};

    int handed = 0;
    for (int k = first; k <= last; ++k) {
        Slot& slot = slotOf(k);
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return slot.full; });
        }
        bool goOn = true;
        // An unreadable frame skips use but still has its slot released below; otherwise the
        // helper would wait for that slot forever.
        if (slot.read) {
            ++handed;
            goOn = use(slot.frame);
        }
        {
            std::lock_guard lock(mutex);
            slot.full = false;
        }
        changed.notify_all();
        if (!goOn) break;
    }
    return handed;
}

int ForEachFrame(CPropagationFile& file, bool wantSecond, const std::function<bool(CStreamedFrame&)>& use) {
    return ForEachFrame(file, 0, file.number_of_frames - 1, wantSecond, use);
}

}  // namespace lumivo
