#pragma once
// One sampled complex field, a pulse or its spectrum, on its time/frequency axis. The array owns its
// samples, a work buffer and an FFT plan pair of its own (made at its first transform, by the thread
// that transforms it, see FftPlanning.h), so every array transforms itself without shared state. A sample's
// re² + im² is the energy it carries (J), so power_sum is the pulse energy in both domains. The spectrum is
// stored centred and in reversed index order: spectral sample k holds transform output (n/2 − k)
// mod n, at the frequency f0 + (k − n/2)/(n·dt).
//
// Which domain the samples are in is told by the mode of sample_axis; callers switch it after every
// transform. The cached statistics are refreshed only by UpdateStatistics. Element access does not
// check indices: callers keep 0 <= i < n and pass second arrays of at least n samples.

#include <string>

#include "CDataAxis.h"
#include "CDataAxisTimeFrequency.h"
#include "FftPlanning.h"

namespace lumivo {

class CXmlArchive;

// What LoadAsciiSpectrum met in its file, for a caller that tells the user why nothing was loaded.
struct SpectrumLoadReport {
    int openError = 0;      // errno of an open that failed, 0 once the file is open
    bool notText = false;   // a line longer than a text file of data has
    bool anyValue = false;  // a line gives a wavelength and a value (and no line is too long)
    bool onGrid = false;    // a line put a value on the array's grid
};

class CDataArrayComplex {
public:
    // ---- Construction, copying and size ----
    CDataArrayComplex();
    explicit CDataArrayComplex(int n);
    // Deep copies: every copy gets buffers of its own, and plans of its own once it is transformed.
    CDataArrayComplex(const CDataArrayComplex& other);
    CDataArrayComplex& operator=(const CDataArrayComplex& other);
    // Moves take the buffers and plans; the source is left empty (size 0).
    CDataArrayComplex(CDataArrayComplex&& other) noexcept;
    CDataArrayComplex& operator=(CDataArrayComplex&& other) noexcept;
    virtual ~CDataArrayComplex();

    // As operator= followed by Clear, without reading other's samples.
    void AssignZeros(const CDataArrayComplex& other);
    // As operator=, but for arrays of one size the sample buffers are exchanged instead of copied:
    // other is left with this array's former samples (and its own axes and statistics). For a source
    // that is refilled before it is read again.
    void AssignBySwap(CDataArrayComplex& other);
    // Samples, repetition rate, tag and statistics; not the axes.
    void CopySamplesAndStatistics(const CDataArrayComplex& other);
    // As operator=, but the samples are written past the caches: for copies that are kept and not read
    // soon (undo snapshots), so that storing one neither evicts the working data nor reads the target's
    // old samples into the cache first.
    void AssignForStorage(const CDataArrayComplex& other);
    // Releases buffers and plans; the array is empty afterwards.
    void Free();
    // Re-sizes (a negative n counts as 0). With the current n the samples, work buffer and plans stay;
    // a new sample buffer is not initialised. Resets the display range of sample_axis to 0..1 either way.
    void SetSize(int n);
    int GetSize() const { return n; }
    bool HasData() const { return samples != nullptr; }
    // Zeroes the samples; resets the extremes but keeps power_sum, min_nonzero_abs and max_component.
    void Clear();

    // ---- Element access (no bounds checks) ----
    double GetReal(int i) const { return samples[2 * i]; }
    double GetImag(int i) const { return samples[2 * i + 1]; }
    void SetReal(int i, double x) { samples[2 * i] = x; }
    void SetImag(int i, double x) { samples[2 * i + 1] = x; }
    void SetValue(int i, double re, double im) {
        samples[2 * i] = re;
        samples[2 * i + 1] = im;
    }
    void SetPolar(int i, double amplitude, double phase);
    // Interleaved samples: real part of sample k at 2k, imaginary part at 2k + 1 (null when empty).
    // Valid until the next transform, SetSize or Free: a transform may exchange the sample and work
    // buffers instead of copying its result back.
    double* GetSamples() { return samples; }
    const double* GetSamples() const { return samples; }

    // ---- Statistics ----
    void UpdateStatistics();

    // ---- Transforms (both directions scaled by 1/sqrt(n), so a round trip is the identity) ----
    // The swap flag exchanges the halves of the time samples, so that time 0 is transform sample 0.
    void TimeToFrequency(bool swap);
    // TimeToFrequency(false) of samples that already carry its scale and alternating signs, s·(−1)^t·x_t,
    // for loops that fold them into a pass of their own: the transform alone. Even n only; false,
    // doing nothing, for an odd or empty array.
    bool TimeToFrequencyPresigned();
    void FrequencyToTime(bool swap);
    // Reorders the centred spectrum into transform order in the work buffer (creating it when absent).
    void SpectrumToTransformOrder();
    // The scaled backward transform from the work buffer into the samples, for code that prepared the
    // work buffer itself. SpectrumToTransformOrder followed by this is FrequencyToTime(false).
    void ComputeBackwardFromWork();
    // A spectral factor applied without forming the spectrum: the unscaled forward transform into the
    // work buffer, its product with factors, and the unscaled backward transform back into the samples.
    // The factors (interleaved) are in the order SpectrumToTransformOrder gives a centred spectrum and
    // carry the 1/n of the round trip; then this equals TimeToFrequency(false), a product of the
    // centred spectrum with the factors times n, and FrequencyToTime(false), in one pass over the
    // samples instead of five. For a caller that applies the same factor many times. work, when given,
    // stands in for the array's own work buffer (2n doubles from another array's GetSamples or
    // GetWork, so aligned alike): arrays that take turns can share one and keep the caches warm.
    void MultiplySpectrumInTransformOrder(const double* factors, double* work = nullptr);
    // The same with source's samples going in instead of this array's own (source has this array's
    // size); this array receives the result, source is left as it was.
    void MultiplySpectrumInTransformOrderFrom(const CDataArrayComplex& source, const double* factors,
                                              double* work = nullptr);
    // Two arrays through the same spectral factor at once: a receives the result of
    // MultiplySpectrumInTransformOrder on itself, targetB the result of
    // MultiplySpectrumInTransformOrderFrom for sourceB (sourceB may be targetB; a is neither). All
    // arrays have one size; work is a work buffer as above. The results are those of the two single
    // calls; one pass over the factors serves both, and a's samples hold sourceB's spectrum while
    // a's own is in work, so the pair needs no second work buffer.
    static void MultiplySpectraInTransformOrder(CDataArrayComplex& a, const CDataArrayComplex& sourceB,
                                                CDataArrayComplex& targetB, const double* factors, double* work);
    // Exchanges sample i and sample n/2 + i for i < n/2.
    void SwapHalves();
    // The work buffer (2n doubles), created when absent together with the plan pair, so that after it
    // the transforms allocate nothing; null for an empty array. Valid as GetSamples.
    double* GetWork();
    // The scale s = 1/sqrt(n) that each direction applies (0 for an empty array).
    double GetTransformScale() const { return m_scale; }

    // ---- Field analysis ----
    double GetIntensity(int i) const;
    double GetAmplitude(int i) const;
    double GetPhase(int i) const;
    double GetNormalizedIntensity(int i) const;
    double GetNormalizedAmplitude(int i) const;
    double GetNormalizedReal(int i) const;
    double GetNormalizedImag(int i) const;
    double GetRealAt(double x, bool normalized);
    double GetIntensityAt(double x, bool normalized);
    double GetIntensityCubic(int i, double t) const;
    double GetFwhm(double& left, double& right);
    void GetMoments(double& mean, double& m2, double& m3, double& m4);
    void SetUnwrappedPhase(const CDataArrayComplex& source);
    // The max_real an array would have after SetUnwrappedPhase(*this), without building that array.
    double GetMaxUnwrappedPhase() const;
    void ToAutocorrelation();
    double GetPhotonNumber();

    // ---- Field manipulations ----
    void Add(const CDataArrayComplex& b);
    CDataArrayComplex& AddConstant(double re, double im);
    double AddReal(int i, double x);
    double AddImag(int i, double x);
    void AddScaled(const CDataArrayComplex& b, double x);
    void AddLinearCombination(const CDataArrayComplex& a, double fa, const CDataArrayComplex& b, double fb,
                              const CDataArrayComplex& c, double fc);
    void Multiply(const CDataArrayComplex& b);
    CDataArrayComplex& MultiplyByImaginary(double x);
    void MultiplyByExp(const CDataArrayComplex& op, double h);
    double ScaleSample(int i, double x);
    void RotatePhase(double phi);
    void RotateSamplePhase(int i, double phi);
    CDataArrayComplex& Conjugate();
    CDataArrayComplex& Scale(double x);
    // Scales every sample by one factor so that the sum of |A|² becomes p, to rounding, and updates the
    // statistics; also where samples square beyond the range of a double or p / power_sum overflows or
    // underflows. A field of zeros or with a sample that is not a number stays as it is; p of 0, below
    // 0 or not finite, or an infinite sample, scale by 0.
    void ScaleToPowerSum(double p);
    void CopyValues(const CDataArrayComplex& b);
    // Exchanges the samples with b's without copying them; false (and nothing exchanged) when the
    // sizes differ. Statistics, axis and everything else stay with each array.
    bool SwapSamples(CDataArrayComplex& b);
    void ShiftInTime(double x, bool absolute);
    // Switches b's sample axis to time mode.
    void AddResampled(CDataArrayComplex& b);
    void AddQuantumNoise();
    void AddPhaseDiffusion();
    void RandomizeSpectralPhase();

    // ---- Field import and export ----
    bool LoadAsciiPulse(const std::string& path);
    // report, when given, tells what the file held; true with onGrid false leaves the samples as they
    // were (the callers' cleared array).
    bool LoadAsciiSpectrum(const std::string& path, SpectrumLoadReport* report = nullptr);
    bool LoadAsciiSpectrumWithPhase(const std::string& path);
    // axisKind: 0 time, 1 frequency, 2 wavelength, 3 current mode, 4 no x column, other: sample number.
    // xValues/xCount: an optional series of x values (x of row k is xValues[k], 0 beyond xCount).
    void CopyToClipboard(int axisKind, bool normalized, bool intensity, int first, int last, bool raw,
                         bool compact, bool decimalPoint, bool firstColumn, bool secondColumn,
                         const std::string& label, bool quiet, const double* xValues = nullptr,
                         int xCount = 0);

    // ---- Field records ----
    // Binds the records "Field-Axis", "Field-Variables" and "Field-Data" for writing or reading.
    static void RegisterXml(CDataArrayComplex& array, CXmlArchive& archive, int index, int sub_index,
                            int field);
    // Binds only the "Field-Axis" record, straight to an axis (reading a whole field re-sizes it, which
    // resets the axis's display settings).
    static void RegisterAxisXml(CDataAxisTimeFrequency& axis, CXmlArchive& archive, int index, int sub_index,
                                int field);

    // ---- Data (read directly by the measuring code and the plots) ----
    int tag = 0;
    double power_sum = 0.0;
    double repetition_rate = 1e8;
    CDataAxisTimeFrequency sample_axis;
    CDataAxis value_axis;
    double max_phase = 0.0;
    double max_real = 1.0;
    double min_real = 0.0;
    double max_abs_imag = 1.0;
    double max_abs = 1.0;
    double min_nonzero_abs = 1e300;
    double max_component = 1.0;

private:
    friend class CXmlArchive;

    // Creates the plan pair at the first transform: most arrays (copies, temporaries, recorded
    // fields) are never transformed and so never pay for planning.
    void EnsurePlans();
    void ReleasePlans();
    // Takes other's buffers, plans, statistics and axes, leaving other empty; this holds none.
    void TakeFrom(CDataArrayComplex& other) noexcept;
    // Repetition rate, tag and statistics.
    void CopyStatistics(const CDataArrayComplex& other) noexcept;
    void ReleaseBuffers();

    int n = 0;
    double* work = nullptr;
    double* samples = nullptr;
    FftPlanPair m_plans;
    uint64_t m_measurementsSeen = 0;  // GetFftMeasurementCount when the plans were last looked at
    double m_scale = 0.0;
};

// Same as array.SetValue(i, re, im).
void SetFieldSample(CDataArrayComplex& array, int i, double re, double im);

}  // namespace lumivo
