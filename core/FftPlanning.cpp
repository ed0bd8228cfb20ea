#include "FftPlanning.h"

#include <fcntl.h>
#include <fftw3.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <unordered_map>

namespace lumivo {

namespace {

constexpr size_t kBufferAlignment = 128;

// Sizes from this on get measured plans. Below it FFTW_MEASURE costs up to 0.1 s per size and
// direction and its plans ran no faster than estimated ones (within timing noise); from 2^12 on
// measured plans run 1.3 to 3 times faster.
constexpr int kMeasuredPlanMinSize = 2048;

// Every call into FFTW's planner (plan creation and destruction, wisdom) holds this lock; execution
// needs none. Nothing holds it for long: no plan is measured in this process. Never destroyed, so that
// the measuring thread may still use it while the process ends.
std::mutex& PlannerMutex() {
    static auto* mutex = new std::mutex();
    return *mutex;
}

std::atomic<FftPlanning> g_planning{FftPlanning::measured};
std::atomic<uint64_t> g_measurements{0};

// Two scratch buffers of n samples, released on scope exit. Their pages are never touched by the
// planner when wisdom answers, so the allocation costs next to nothing.
struct ScratchPair {
    explicit ScratchPair(int n) : in(AllocateFieldBuffer(n)) {
        try {
            out = AllocateFieldBuffer(n);
        } catch (...) {
            FreeFieldBuffer(in);
            throw;
        }
    }
    ~ScratchPair() {
        FreeFieldBuffer(out);
        FreeFieldBuffer(in);
    }
    ScratchPair(const ScratchPair&) = delete;
    ScratchPair& operator=(const ScratchPair&) = delete;
    double* in = nullptr;
    double* out = nullptr;
};

// Caller holds PlannerMutex (or is the measuring child).
FftPlanPair PlanOn(const ScratchPair& scratch, int n, unsigned flags) {
    auto* in = reinterpret_cast<fftw_complex*>(scratch.in);
    auto* out = reinterpret_cast<fftw_complex*>(scratch.out);
    FftPlanPair plans;
    plans.forward = fftw_plan_dft_1d(n, in, out, FFTW_FORWARD, flags);
    plans.backward = fftw_plan_dft_1d(n, in, out, FFTW_BACKWARD, flags);
    return plans;
}

bool IsComplete(const FftPlanPair& plans) { return plans.forward != nullptr && plans.backward != nullptr; }

// Caller holds PlannerMutex.
void DestroyLocked(FftPlanPair& plans) {
    if (plans.forward) fftw_destroy_plan(plans.forward);
    if (plans.backward) fftw_destroy_plan(plans.backward);
    plans = FftPlanPair();
}

// One measured plan pair per size, kept for the life of the process: the live pair keeps the twiddle
// tables that all plans of the size share (recomputing them took tens of ms at 2^18). Under
// PlannerMutex; never destroyed.
std::unordered_map<int, FftPlanPair>& MeasuredSizes() {
    static auto* sizes = new std::unordered_map<int, FftPlanPair>();
    return *sizes;
}

// Whether measured plans for n can be had from wisdom alone, which is instant; keeps the first pair.
// Caller holds PlannerMutex.
bool HaveMeasuredLocked(const ScratchPair& scratch, int n) {
    auto& sizes = MeasuredSizes();
    if (sizes.find(n) != sizes.end()) return true;
    FftPlanPair keep = PlanOn(scratch, n, FFTW_MEASURE | FFTW_WISDOM_ONLY);
    if (!IsComplete(keep)) {
        DestroyLocked(keep);
        return false;
    }
    sizes.emplace(n, keep);
    return true;
}

// The body of the child process that measures the plans of n samples and writes the wisdom to fd. It
// runs on a copy of the process made while no thread was inside FFTW, and ends with _exit.
[[noreturn]] void MeasureInChild(int n, int fd, pid_t parent) {
    // Ends with the thread that waits for it, and so with the program.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) ::_exit(2);
    char* text = nullptr;
    try {
        const ScratchPair scratch(n);
        const FftPlanPair plans = PlanOn(scratch, n, FFTW_MEASURE);
        if (!IsComplete(plans)) ::_exit(3);
        text = fftw_export_wisdom_to_string();
    } catch (...) {
        ::_exit(4);
    }
    if (text == nullptr) ::_exit(5);
    size_t left = std::char_traits<char>::length(text);
    const char* p = text;
    while (left > 0) {
        const ssize_t written = ::write(fd, p, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) ::_exit(6);
        p += written;
        left -= static_cast<size_t>(written);
    }
    ::_exit(0);
}

// The wisdom of the measured plans of n samples, made in a child process so that no thread of the
// program waits for the measurement; empty when it could not be made.
std::string MeasureWisdom(int n) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return {};
    const pid_t parent = ::getpid();
    pid_t child = -1;
    {
        // The copy of the process must not catch another thread inside FFTW.
        std::lock_guard<std::mutex> lock(PlannerMutex());
        child = ::fork();
        if (child == 0) MeasureInChild(n, fds[1], parent);
    }
    ::close(fds[1]);
    std::string wisdom;
    if (child > 0) {
        char buffer[4096];
        for (;;) {
            const ssize_t got = ::read(fds[0], buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            wisdom.append(buffer, static_cast<size_t>(got));
        }
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) wisdom.clear();
    }
    ::close(fds[0]);
    return wisdom;
}

// The sizes waiting for their measured plans, measured one after the other on a thread of their own.
// Never destroyed: the thread may still run while the process ends.
class CMeasurementQueue {
public:
    // Asks once per size; later requests of a size change nothing.
    void Request(int n) {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_states.emplace(n, State::waiting).second) return;
        m_pending.push_back(n);
        if (!m_running) {
            try {
                std::thread(&CMeasurementQueue::Run, this).detach();
                m_running = true;
            } catch (const std::system_error&) {
                m_pending.clear();
                for (auto& entry : m_states)
                    if (entry.second == State::waiting) entry.second = State::failed;
            }
        }
        m_changed.notify_all();
    }

    // True once the measured plans of n exist, false when they could not be made or on timeout.
    bool Wait(int n, std::chrono::milliseconds timeout) {
        Request(n);
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait_for(lock, timeout, [&] { return m_states[n] != State::waiting; });
        return m_states[n] == State::measured;
    }

private:
    enum class State { waiting, measured, failed };

    void Run() {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_changed.wait(lock, [&] { return !m_pending.empty(); });
            const int n = m_pending.front();
            m_pending.pop_front();
            lock.unlock();
            const bool measured = Measure(n);
            lock.lock();
            m_states[n] = measured ? State::measured : State::failed;
            m_changed.notify_all();
        }
    }

    // Makes the measured plans of n available to every array; false when they could not be made (the
    // arrays then keep their estimated plans).
    static bool Measure(int n) {
        try {
            const ScratchPair scratch(n);
            {
                std::lock_guard<std::mutex> lock(PlannerMutex());
                if (HaveMeasuredLocked(scratch, n)) return true;  // imported wisdom was quicker
            }
            const std::string wisdom = MeasureWisdom(n);
            if (wisdom.empty()) return false;
            std::lock_guard<std::mutex> lock(PlannerMutex());
            if (!fftw_import_wisdom_from_string(wisdom.c_str()) || !HaveMeasuredLocked(scratch, n))
                return false;
        } catch (const std::bad_alloc&) {
            return false;
        }
        g_measurements.fetch_add(1);
        return true;
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<int> m_pending;
    std::unordered_map<int, State> m_states;
    bool m_running = false;
};

CMeasurementQueue& Measurements() {
    static auto* queue = new CMeasurementQueue();
    return *queue;
}

bool UsesMeasuredPlans(int n) {
    return n >= kMeasuredPlanMinSize && g_planning.load() == FftPlanning::measured;
}

}  // namespace

void SetFftPlanning(FftPlanning planning) { g_planning.store(planning); }

std::unique_lock<std::mutex> LockFftPlanner() { return std::unique_lock<std::mutex>(PlannerMutex()); }

FftPlanning GetFftPlanning() { return g_planning.load(); }

std::string ExportFftWisdom() {
    std::lock_guard<std::mutex> lock(PlannerMutex());
    char* text = fftw_export_wisdom_to_string();
    if (text == nullptr) return {};
    std::string wisdom(text);
    std::free(text);
    return wisdom;
}

bool ImportFftWisdom(const std::string& wisdom) {
    {
        std::lock_guard<std::mutex> lock(PlannerMutex());
        if (!fftw_import_wisdom_from_string(wisdom.c_str())) return false;
    }
    // Arrays with estimated plans look again whether their size now has measured plans.
    g_measurements.fetch_add(1);
    return true;
}

bool WaitForMeasuredFftPlans(int n, std::chrono::milliseconds timeout) {
    if (!UsesMeasuredPlans(n)) return false;
    return Measurements().Wait(n, timeout);
}

double* AllocateFieldBuffer(int n) {
    size_t bytes = static_cast<size_t>(n) * 2 * sizeof(double);
    bytes = (bytes + kBufferAlignment - 1) / kBufferAlignment * kBufferAlignment;
    void* p = std::aligned_alloc(kBufferAlignment, bytes);
    if (p == nullptr) throw std::bad_alloc();
    return static_cast<double*>(p);
}

void FreeFieldBuffer(double*& p) {
    std::free(p);
    p = nullptr;
}

FftPlanPair CreateFftPlans(int n) {
    const ScratchPair scratch(n);
    FftPlanPair plans;
    bool measureLater = false;
    {
        std::lock_guard<std::mutex> lock(PlannerMutex());
        if (UsesMeasuredPlans(n) && HaveMeasuredLocked(scratch, n))
            plans = PlanOn(scratch, n, FFTW_MEASURE | FFTW_WISDOM_ONLY);
        if (!IsComplete(plans)) {
            DestroyLocked(plans);
            plans = PlanOn(scratch, n, FFTW_ESTIMATE);
            measureLater = UsesMeasuredPlans(n);
            plans.estimated_for_now = measureLater;
        }
        if (!IsComplete(plans)) {
            DestroyLocked(plans);
            throw std::bad_alloc();
        }
    }
    if (measureLater) Measurements().Request(n);
    return plans;
}

void DestroyFftPlans(FftPlanPair& plans) {
    if (!plans.forward && !plans.backward) return;
    std::lock_guard<std::mutex> lock(PlannerMutex());
    DestroyLocked(plans);
}

uint64_t GetFftMeasurementCount() { return g_measurements.load(std::memory_order_relaxed); }

bool UpgradeFftPlans(int n, FftPlanPair& plans) {
    if (!plans.estimated_for_now) return false;
    try {
        const ScratchPair scratch(n);
        std::lock_guard<std::mutex> lock(PlannerMutex());
        if (!HaveMeasuredLocked(scratch, n)) return false;
        FftPlanPair measured = PlanOn(scratch, n, FFTW_MEASURE | FFTW_WISDOM_ONLY);
        if (!IsComplete(measured)) {
            DestroyLocked(measured);
            return false;
        }
        DestroyLocked(plans);
        plans = measured;
        return true;
    } catch (const std::bad_alloc&) {
        return false;  // the estimated plans serve on
    }
}

}  // namespace lumivo
