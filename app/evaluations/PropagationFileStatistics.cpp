/*
 * Computes statistics over the frames of one open propagation file. The functions hand
 * ForEachFrame a callback that takes the frames in ascending order, and those working on spectra
 * add a preparation that does the transform. The preparation may run on reader threads, while the
 * callback runs on the calling thread, so the running sums need no lock and neighbouring frames
 * meet in order. Once the frames are through, the sums are turned into the result.
 */
#include "PropagationFileStatistics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "CPropagationFile.h"
#include "FieldDifference.h"
#include "PropagationFrameStream.h"

namespace lumivo {

namespace {

// The frame's first field when it has the file's sample count, else null.
CDataArrayComplex* FieldOf(CStreamedFrame& frame, int n) {
    // The pointer is not const because SpectralCoherence swaps the samples out of the frame.
    return frame.first.GetSize() == n && n > 0 ? &frame.first : nullptr;
}

// The preparation of the spectral statistics: a frame of the file's sample count becomes its spectrum.
FramePreparation ToSpectrum(int n) {
    // Several reader threads may call this at once, so it captures n by value and touches nothing
    // but its own frame. A frame of another size stays untransformed and is dropped later by
    // FieldOf.
    return [n](CStreamedFrame& frame) {
        if (frame.first.GetSize() == n) frame.first.TimeToFrequency(false);
    };
}

// An array of n zero samples on the file's grid.
void ZeroOnFileGrid(const CPropagationFile& file, int n, CDataArrayComplex& array) {
    array.SetSize(n);
    array.Clear();
    array.sample_axis = file.GetAxis();
}

}  // namespace

double FieldEnergy(const CDataArrayComplex& field) {
    // Four partial sums: one running sum would wait for every addition before the next.
    const double* v = field.GetSamples();
    const int count = 2 * field.GetSize();
    double sum[4] = {0.0, 0.0, 0.0, 0.0};
    int i = 0;
    for (; i + 4 <= count; i += 4)
        for (int j = 0; j < 4; ++j) sum[j] += v[i + j] * v[i + j];
    // The count is even, so either nothing or one complex sample is left. With 3 samples, count is
    // 6: the block above takes indices 0 to 3 and this loop 4 and 5.
    for (; i < count; ++i) sum[0] += v[i] * v[i];
    return (sum[0] + sum[1]) + (sum[2] + sum[3]);
}

bool AverageSpectralAmplitude(CPropagationFile& file, CDataArrayComplex& result) {
    const int n = file.GetDatapoints();
    std::vector<double> sum(static_cast<size_t>(std::max(n, 0)), 0.0);
    int used = 0;
    ForEachFrame(
        file, false,
        [&](CStreamedFrame& frame) {
            CDataArrayComplex* s = FieldOf(frame, n);
            if (s == nullptr) return true;
            // The copy gives result the first frame's grid; its sample values are replaced after
            // the stream ends.
            if (used == 0) result = *s;
            // The amplitudes, taken by the preparation, are in the real parts.
            const double* v = s->GetSamples();
            for (int i = 0; i < n; ++i) sum[i] += v[2 * i];
            ++used;
            return true;
        },
        [n](CStreamedFrame& frame) {
            // The size test protects the loop below, which writes through v for n samples.
            if (frame.first.GetSize() != n) return;
            frame.first.TimeToFrequency(false);
            double* v = frame.first.GetSamples();
            // Only the real part is overwritten; the imaginary part keeps its old value, so the
            // samples are no longer a valid spectrum and the callback must read just the real
            // parts.
            for (int i = 0; i < n; ++i) v[2 * i] = std::sqrt(v[2 * i] * v[2 * i] + v[2 * i + 1] * v[2 * i + 1]);
        });
    if (used == 0) return false;
    for (int i = 0; i < n; ++i) result.SetPolar(i, sum[i] / used, 0.0);
    result.FrequencyToTime(true);
    return true;
}

bool SpectralCoherence(CPropagationFile& file, CDataArrayComplex& g12) {
    const int n = file.GetDatapoints();
    const size_t size = static_cast<size_t>(std::max(n, 0));
    std::vector<double> xr(size, 0.0), xi(size, 0.0), p1(size, 0.0), p2(size, 0.0);
    CDataArrayComplex previous;
    int used = 0;
    ForEachFrame(
        file, false,
        [&](CStreamedFrame& frame) {
        CDataArrayComplex* s = FieldOf(frame, n);
        if (s == nullptr) return true;
        // The first usable frame has no partner and is only stored. Left-out frames are bridged:
        // if frame 5 cannot be read, frames 4 and 6 form a pair.
        if (used > 0) {
            const double* a = previous.GetSamples();
            const double* b = s->GetSamples();
            for (size_t i = 0; i < size; ++i) {
                const double ar = a[2 * i], ai = a[2 * i + 1], br = b[2 * i], bi = b[2 * i + 1];
                xr[i] += ar * br + ai * bi;
                xi[i] += ar * bi - ai * br;
                p1[i] += ar * ar + ai * ai;
                p2[i] += br * br + bi * bi;
            }
        }
        // The spectrum is kept as the next pair's first one; its buffer goes back to the reader.
        if (!previous.SwapSamples(*s)) previous = *s;
        ++used;
        return true;
        },
        ToSpectrum(n));
    if (used == 0) return false;
    ZeroOnFileGrid(file, n, g12);
    for (size_t i = 0; i < size; ++i)
        g12.SetValue(static_cast<int>(i), std::fabs(std::hypot(xr[i], xi[i]) / std::sqrt(p2[i] * p1[i])), 0.0);
    return true;
}

bool RadioFrequencySpectrum(CPropagationFile& file, CDataArrayComplex& rf) {
    const int frames = file.number_of_frames;
    if (frames < 1) return false;
    // The length is rounded up to a power of two: 5 frames give 8, while 8 frames stay at 8. The
    // places beyond the last frame keep the zeros from Clear.
    int m = 1;
    while (m < frames) m *= 2;
    rf.SetSize(m);
    rf.Clear();
    double rate = 0.0;
    // Energies are stored at the frame's own number, so an unreadable frame leaves a zero in its
    // place instead of shifting the later ones in time.
    ForEachFrame(file, false, [&](CStreamedFrame& frame) {
        // The energy alone: the other statistics are not needed here.
        rf.SetValue(frame.index, FieldEnergy(frame.first), 0.0);
        rate = frame.first.repetition_rate;
        return true;
    });
    rf.TimeToFrequency(false);
    rf.UpdateStatistics();
    // Written as a negation so that NaN, as well as zero and negative rates, takes the default.
    if (!(rate > 0.0)) rate = 8e7;
    rf.sample_axis.SetFrequencyWindow(m, rate, 0.0);
    rf.sample_axis.SetFrequencyOptions(1e5, 1e6, 6, 0, "Frequency", "Hz");
    for (int i = 0; i < m; ++i) rf.SetValue(i, 10.0 * std::log10(rf.GetIntensity(i)), 0.0);
    // The level must be taken before the loop, which sets bin m / 2 itself to 0. Subtracting
    // decibels divides the powers: a bin at -30 with the carrier at 40 becomes -70.
    const double carrier = rf.GetReal(m / 2);
    for (int i = 0; i < m; ++i) rf.SetReal(i, rf.GetReal(i) - carrier);
    return true;
}

bool AverageField(CPropagationFile& file, CDataArrayComplex& result) {
    const int n = file.GetDatapoints();
    std::vector<double> sum(2 * static_cast<size_t>(std::max(n, 0)), 0.0);
    int used = 0;
    ForEachFrame(file, false, [&](CStreamedFrame& frame) {
        CDataArrayComplex* a = FieldOf(frame, n);
        if (a == nullptr) return true;
        if (used == 0) result = *a;
        const double* v = a->GetSamples();
        // Real and imaginary parts are summed separately, so fields of opposite phase cancel; this
        // is what makes the mean coherent.
        for (size_t k = 0; k < sum.size(); ++k) sum[k] += v[k];
        ++used;
        return true;
    });
    if (used == 0) return false;
    for (int t = 0; t < n; ++t) {
        const double re = sum[2 * t], im = sum[2 * t + 1];
        const double phase = std::fabs(re) > 1e-90 && std::fabs(im) > 1e-90 ? std::atan2(im, re) : 0.0;
        // The amplitude is divided by the frame count, while the phase does not depend on it: a
        // sum of 3 + 4i over 2 frames gives amplitude 2.5.
        result.SetPolar(t, std::sqrt(re * re + im * im) / used, phase);
    }
    return true;
}

double LastFieldsChange(CPropagationFile& file, int count) {
    const int frames = file.number_of_frames;
    const int n = file.GetDatapoints();
    // With 10 frames and count 3, frame 9 is compared with frames 6 to 8. The test also keeps the
    // first index of that range at 1 or above.
    if (!(count > 0 && count + 1 < frames)) return 0.0;
    CStreamedFrame last;
    // A pass over one frame fetches the last field; a return of 0 means that it could not be read.
    // Moving the field out is fine, as this pass does not use the frame again.
    if (ForEachFrame(file, frames - 1, frames - 1, false, [&](CStreamedFrame& frame) {
            last.first = std::move(frame.first);
            return true;
        }) == 0 ||
        last.first.GetSize() != n)
        return 0.0;
    double sum = 0.0;
    int used = 0;
    ForEachFrame(file, frames - 1 - count, frames - 2, false, [&](CStreamedFrame& frame) {
        if (CDataArrayComplex* a = FieldOf(frame, n)) {
            sum += RelativeIntensityDifference(last.first, *a);
            ++used;
        }
        return true;
    });
    // The mean is over the fields actually compared, which can be fewer than count.
    return used > 0 ? sum / used : 0.0;
}

bool IntensityExtremes(CPropagationFile& file, bool spectral, CDataArrayComplex& result) {
    const int n = file.GetDatapoints();
    // Starting at minus and plus infinity lets the first frame set both limits. A start at 0 would
    // hold the lowest intensity at 0 for good.
    std::vector<double> highest(static_cast<size_t>(std::max(n, 0)), -std::numeric_limits<double>::infinity());
    std::vector<double> lowest(highest.size(), std::numeric_limits<double>::infinity());
    int used = 0;
    // For fields the preparation is empty, which makes ForEachFrame read on the calling thread.
    ForEachFrame(
        file, false,
        [&](CStreamedFrame& frame) {
        CDataArrayComplex* a = FieldOf(frame, n);
        if (a == nullptr) return true;
        const double* v = a->GetSamples();
        for (int o = 0; o < n; ++o) {
            const double intensity = v[2 * o] * v[2 * o] + v[2 * o + 1] * v[2 * o + 1];
            highest[o] = std::max(highest[o], intensity);
            lowest[o] = std::min(lowest[o], intensity);
        }
        ++used;
        return true;
        },
        spectral ? ToSpectrum(n) : FramePreparation());
    if (used == 0) return false;
    ZeroOnFileGrid(file, n, result);
    for (int o = 0; o < n; ++o) result.SetValue(o, highest[o], lowest[o]);
    return true;
}

}  // namespace lumivo
