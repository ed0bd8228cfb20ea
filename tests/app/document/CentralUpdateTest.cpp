// The central update: which windows it calls in which order, and what it computes from the fields.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "CLumivoDoc.h"
#include "DocumentTestSupport.h"
#include "MeasuredRows.h"
#include "PhysicalConstants.h"

namespace lumivo::testing {
namespace {

// Drives UpdateContents with requests whose flags are switched on singly or together, and checks
// the calls it logs and the data it derives. Each test builds its own linked document, whose fake
// view and panes write to one shared log, so the order between view and panes can be compared as
// well. The numerical tests fill the first and second field, send a request and then read the
// banks, spectra, display ranges or measured values. Fields must be filled before the request,
// because the derived arrays follow only from an update. The constant here exists for its side
// effect: its initialiser selects estimated FFT planning before the tests run.
const bool kEstimatedPlans = (SetFftPlanning(FftPlanning::estimated), true);

const std::string kPropList = "panes.InitPropList(InitPropList from Modified)";

// One row of the call table: set switches flags on a request that starts with none, and expected
// is the complete log, so an empty list means that nothing may be called.
struct CallCase {
    const char* name;
    std::function<void(CViewUpdateRequest&)> set;
    CallLog expected;
};

// The last row fixes the overall order: selectors, content, parameter pane, graph, values, redraw
// and finally the property list. Flags also act on one another: bGraph alone logs
// RecalculateGraph, but with every flag set UpdateGraph(1) appears in its place, and bGraphRebuild
// alone logs nothing.
TEST(CentralUpdate, CallsTheViewAndPanesInStepOrder) {
    const std::vector<CallCase> cases = {
        {"graph data without graph", [](CViewUpdateRequest& r) { r.bGraphRebuild = true; }, {}},
        {"graph", [](CViewUpdateRequest& r) { r.bGraph = true; }, {"panes.RecalculateGraph"}},
        {"parameter without a set",
         [](CViewUpdateRequest& r) { r.bParameterSet = true; },
         {"panes.RefreshParameterPane(1,0,0)", kPropList}},
        {"prepared parameter without a set",
         [](CViewUpdateRequest& r) { r.bPrepareParameterSet = true; },
         {"panes.RefreshParameterPane(1,0,0)"}},
        {"redraw",
         [](CViewUpdateRequest& r) { r.bRedraw = true; },
         {"view.DropCachedBitmap", "view.UpdateAllViews"}},
        {"memory trace",
         [](CViewUpdateRequest& r) { r.bMemoryTrace = true; },
         {"view.RecreateContent(-1,1,0,1,1,memory)"}},
        {"map ranges",
         [](CViewUpdateRequest& r) { r.bResetMapRanges = true; },
         {"view.ResetTimeSelector(2,100)", "view.ResetSpectrumSelector(3,100)"}},
        {"every flag",
         [](CViewUpdateRequest& r) { r = CViewUpdateRequest(true); },
         {"view.ResetTimeSelector(0,256)", "view.ResetSpectrumSelector(1,256)",
          "view.ResetTimeSelector(2,100)", "view.ResetSpectrumSelector(3,100)",
          "view.RecreateContent(-1,1,0,1,1,memory)", "view.RecreateContent(-1,0,1,0,0)",
          "panes.RefreshParameterPane(1,0,0)", "panes.UpdateGraph(1)", "panes.UpdateValues",
          "view.DropCachedBitmap", "view.UpdateAllViews", kPropList}},
    };
    for (const CallCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh document for each row starts with an empty log and keeps the state left by one
        // request out of the next row.
        CLinkedDocument linked;
        // Gives the map selectors a length other than the 256 samples of the field, so the log
        // tells the two pairs of resets apart: (0,256) and (1,256) against (2,100) and (3,100).
        linked.document.MapAxis.datapoints = 100;
        CViewUpdateRequest request(false);
        c.set(request);
        linked.document.UpdateContents(&request, nullptr);
        // Compares the whole log, so an extra call, a missing one or two swapped ones fail the
        // row.
        EXPECT_EQ(linked.log, c.expected);
    }
}

TEST(CentralUpdate, MeasuringTakesPendingEditsFirst) {
    CLinkedDocument linked;
    // With edits pending the pane refresh is logged with 1 as its last argument, where the table
    // above has 0; it must come before UpdateValues, so that edits are taken before values are
    // shown.
    linked.panes.pendingEdits = true;
    linked.document.CurrentData.FirstField.SetValue(128, 1e-6, 0.0);
    CViewUpdateRequest request(false);
    request.bNewField = true;
    request.bMeasure = true;
    linked.document.UpdateContents(&request, nullptr);
    EXPECT_EQ(linked.log, (CallLog{"view.RecreateContent(-1,1,0,1,1,memory)",
                                   "panes.RefreshParameterPane(1,0,1)", "panes.UpdateValues"}));
    // The energy is the sum of the squared magnitudes: the single sample of 1e-6 gives 1e-12, with
    // a tolerance of one part in 1e12.
    EXPECT_NEAR(linked.measurement.current.value[kEnergy], 1e-12, 1e-24);
}

// Without a view even a request with every flag must return before it changes anything: no call,
// no modified flag, and a bank that keeps its initial single sample instead of receiving the 256
// of the field.
TEST(CentralUpdate, DoesNothingBeforeTheViewLinks) {
    CLinkedDocument linked;
    linked.document.LinkView(nullptr);
    linked.document.CurrentData.FirstField.SetValue(3, 1.0, 0.0);
    const CViewUpdateRequest everything(true);
    linked.document.UpdateContents(&everything, nullptr);
    EXPECT_TRUE(linked.log.empty());
    EXPECT_FALSE(linked.document.IsModified());
    EXPECT_EQ(linked.document.FieldBank[0].GetSize(), 1);
}

// The flag alone is not enough: with a null set beta_array stays empty, and only the second call,
// which passes the set, fills it with 256 entries, as many as the field has samples.
TEST(CentralUpdate, GivenSetIsPreparedOnlyWhenGiven) {
    CLinkedDocument linked;
    CLumivoDoc& doc = linked.document;
    CViewUpdateRequest request(false);
    request.bParameterSet = true;
    doc.UpdateContents(&request, nullptr);
    EXPECT_EQ(doc.Parameter.beta_array.GetSize(), 0);
    doc.UpdateContents(&request, &doc.Parameter);
    EXPECT_EQ(doc.Parameter.beta_array.GetSize(), 256);
}

// The modified flag follows changes of the fields and the element only: a redraw after an edit keeps
// the unsaved project marked modified, and only "New" (or opening and saving) clears it.
TEST(CentralUpdate, ModifiedFlagMarksChangesAndSurvivesRedraws) {
    CLinkedDocument linked;
    CLumivoDoc& doc = linked.document;
    CViewUpdateRequest redraw(false);
    redraw.bRedraw = true;
    doc.UpdateContents(&redraw, nullptr);
    EXPECT_FALSE(doc.IsModified());

    // Pointers to members let one body try the three flags in turn, each of which must mark the
    // document on its own.
    for (auto flag : {&CViewUpdateRequest::bNewField, &CViewUpdateRequest::bStatistics,
                      &CViewUpdateRequest::bPrepareParameterSet}) {
        // Clears what the previous turn left, otherwise the second and third flag would pass
        // without doing anything.
        doc.SetModifiedFlag(false);
        CViewUpdateRequest change(false);
        change.*flag = true;
        doc.UpdateContents(&change, nullptr);
        EXPECT_TRUE(doc.IsModified());
        doc.UpdateContents(&redraw, nullptr);
        // A property grid update, like the redraw before it, must neither set the flag by itself
        // nor clear one that is already set.
        CViewUpdateRequest grid(false);
        grid.bPropertyGrid = true;
        doc.UpdateContents(&grid, nullptr);
        EXPECT_TRUE(doc.IsModified());
    }
    doc.OnNewDocument();
    EXPECT_FALSE(doc.IsModified());
}

CViewUpdateRequest NewFieldRequest() {
    CViewUpdateRequest request(false);
    request.bNewField = true;
    return request;
}

// Writes amplitude·exp(-x²/2) around sample n/2, so the intensity falls to 1/e at widthSamples
// from the centre. The phase grows by phaseSlope per sample, counted from sample 0. The count
// comes from the field, so a caller that wants another grid must set the size first.
void FillGaussian(CDataArrayComplex& field, double amplitude, double widthSamples, double phaseSlope) {
    const int n = field.GetSize();
    for (int i = 0; i < n; ++i) {
        const double x = (i - n / 2) / widthSamples;
        field.SetPolar(i, amplitude * std::exp(-0.5 * x * x), phaseSlope * i);
    }
}

// Adds up the intensities itself instead of reading power_sum, which gives the tests a figure
// independent of the statistics they check.
double Energy(const CDataArrayComplex& field) {
    double sum = 0.0;
    for (int i = 0; i < field.GetSize(); ++i) sum += field.GetIntensity(i);
    return sum;
}

TEST(CentralUpdate, SecondFieldOutOfUseIsZeroedAndTheBankHoldsTheFirst) {
    CLinkedDocument linked;
    CLumivoDoc& doc = linked.document;
    // The second field gets a clearly non-zero pulse, so the zeros expected below can only come
    // from the update.
    FillGaussian(doc.CurrentData.FirstField, 1e-4, 8.0, 0.1);
    FillGaussian(doc.CurrentData.SecondField, 3e-4, 4.0, 0.0);
    const double firstEnergy = Energy(doc.CurrentData.FirstField);
    const CViewUpdateRequest request = NewFieldRequest();
    doc.UpdateContents(&request, nullptr);

    const CDataArrayComplex& second = doc.CurrentData.SecondField;
    ASSERT_EQ(second.GetSize(), 256);
    EXPECT_EQ(Energy(second), 0.0);
    EXPECT_EQ(second.power_sum, 0.0);
    // The zeroed field still takes over the time axis of the first one, so both stay on the same
    // grid.
    EXPECT_EQ(second.sample_axis.time_intervall, doc.CurrentData.FirstField.sample_axis.time_intervall);
    for (int i = 0; i < 256; ++i) {
        // Exact equality is right here, since with one field in use the bank holds its samples
        // unchanged, with no arithmetic in between.
        ASSERT_EQ(doc.FieldBank[0].GetReal(i), doc.CurrentData.FirstField.GetReal(i));
        ASSERT_EQ(doc.FieldBank[0].GetImag(i), doc.CurrentData.FirstField.GetImag(i));
    }
    // Both spectra keep the energy (the transforms are unitary); the phase slope of 0.1 rad per sample
    // is a linear temporal phase, which the unwrapped phase follows (below 1 % of the peak it holds).
    EXPECT_NEAR(doc.SpectrumBank[0].power_sum, firstEnergy, 1e-12 * firstEnergy);
    EXPECT_NEAR(doc.FirstSpectrum.power_sum, firstEnergy, 1e-12 * firstEnergy);
    EXPECT_NEAR(doc.TemporalPhase.GetReal(129) - doc.TemporalPhase.GetReal(128), 0.1, 1e-9);
    EXPECT_EQ(doc.SecondSpectrum.power_sum, 0.0);
}

// A new field is measured from the spectrum, phase and autocorrelation its derivation made; the values
// must be those of measuring the bank from scratch (with the second field in use nothing is reused).
TEST(CentralUpdate, NewFieldIsMeasuredAsFromScratch) {
    for (int useSecond : {0, 1}) {
        SCOPED_TRACE(useSecond);
        CLinkedDocument linked;
        CLumivoDoc& doc = linked.document;
        doc.CurrentData.bUseSecondField = useSecond;
        // The slope of 0.1 gives the first field a temporal phase; a real positive pulse would
        // have none, and the phase row could not pass the check for non-zero values below.
        FillGaussian(doc.CurrentData.FirstField, 1e-4, 8.0, 0.1);
        FillGaussian(doc.CurrentData.SecondField, 3e-4, 4.0, 0.0);
        CViewUpdateRequest request = NewFieldRequest();
        request.bMeasure = true;
        doc.UpdateContents(&request, nullptr);

        // Measures a copy, so that the reference calculation works on its own samples and its own
        // spectrum and leaves the results of the update as they are.
        CDataArrayComplex bank(doc.FieldBank[0]);
        CDataArrayComplex spectrum;
        CMeasuredValueTable scratch;
        scratch.MeasureAll(bank, spectrum, &doc.MemoryField, nullptr, &doc.CurrentData.Position, true);
        const CMeasuredValueTable& measured = linked.measurement.current;
        for (int row : {kEnergy, kMaxPhase, kPhotonNumber, kSpectralFwhmHz, kSpectralRmsHz, kAutocorrelationFwhm,
                        kAutocorrelationRms, kSpectralMaxPhase, kTimeBandwidthProduct}) {
            // Two rows that were both left at zero would agree, so each reference value must first
            // prove to be non-zero.
            EXPECT_NE(scratch.value[row], 0.0) << row;
            EXPECT_DOUBLE_EQ(measured.value[row], scratch.value[row]) << row;
        }
        // The bank's spectrum is the whole bank's (the sum, with the second field in use).
        EXPECT_NEAR(doc.SpectrumBank[0].power_sum, spectrum.power_sum, 1e-12 * spectrum.power_sum);
    }
}

// The shown spectrum is the transform of the first field without exchanging its halves, for even and
// odd sample counts (an even count derives it from the bank's spectrum).
TEST(CentralUpdate, ShownSpectrumIsTheUnswappedTransform) {
    for (int n : {256, 255}) {
        SCOPED_TRACE(n);
        CLinkedDocument linked;
        CLumivoDoc& doc = linked.document;
        CDataArrayComplex& first = doc.CurrentData.FirstField;
        // The size has to come before the axis and the pulse: FillGaussian reads it to place the
        // centre, at sample 128 for 256 samples and at 127 for 255.
        first.SetSize(n);
        first.sample_axis.SetTimeWindow(n, 4e-12, 2.8e14);
        FillGaussian(first, 1e-4, 6.0, 0.2);
        const CViewUpdateRequest request = NewFieldRequest();
        doc.UpdateContents(&request, nullptr);

        CDataArrayComplex transformed(first);
        transformed.TimeToFrequency(false);
        // The tolerance is relative to the peak of the spectrum, because bins far out in the wings
        // are close to zero and carry rounding errors of the size of the peak's.
        const double peak = doc.FirstSpectrum.max_abs;
        ASSERT_EQ(doc.FirstSpectrum.GetSize(), n);
        for (int k = 0; k < n; ++k) {
            ASSERT_NEAR(doc.FirstSpectrum.GetReal(k), transformed.GetReal(k), 1e-13 * peak) << k;
            ASSERT_NEAR(doc.FirstSpectrum.GetImag(k), transformed.GetImag(k), 1e-13 * peak) << k;
        }
        EXPECT_EQ(doc.FirstSpectrum.sample_axis.current_option, CDataAxisTimeFrequency::modeFrequency);
        EXPECT_EQ(doc.FirstSpectrum.sample_axis.FrequencyNull, 2.8e14);
    }
}

// Both pulses have the same shape, so amplitudes 1 and 2 add to 3 and the energies stand as 1 : 4
// : 9. This request does not measure, and the bank's spectrum then holds the first field alone;
// with bMeasure set, as in the test of measured values above, it covers the sum.
TEST(CentralUpdate, SecondFieldInUseAddsToTheBankButNotToItsSpectrum) {
    CLinkedDocument linked;
    CLumivoDoc& doc = linked.document;
    doc.CurrentData.bUseSecondField = 1;
    FillGaussian(doc.CurrentData.FirstField, 1e-4, 8.0, 0.0);
    FillGaussian(doc.CurrentData.SecondField, 2e-4, 8.0, 0.0);
    const CViewUpdateRequest request = NewFieldRequest();
    doc.UpdateContents(&request, nullptr);

    EXPECT_NEAR(doc.FieldBank[0].GetReal(128), 3e-4, 1e-18);
    const double firstEnergy = Energy(doc.CurrentData.FirstField);
    EXPECT_NEAR(doc.FieldBank[0].power_sum, 9.0 * firstEnergy, 1e-9 * firstEnergy);
    EXPECT_NEAR(doc.SpectrumBank[0].power_sum, firstEnergy, 1e-12 * firstEnergy);
    EXPECT_NEAR(doc.SecondSpectrum.power_sum, 4.0 * firstEnergy, 1e-12 * firstEnergy);
    EXPECT_GT(doc.AutocorrelationSecond.power_sum, 0.0);
}

// Fields of 512 and 256 samples cannot be added sample by sample, so the second is brought to the
// grid of the first and zeroed. Its own window of 9 ps gives way to the 4 ps of the first, while
// the flag that puts it in use stays set.
TEST(CentralUpdate, SecondFieldOfAnotherSizeBecomesAZeroedCopyEvenInUse) {
    CLinkedDocument linked;
    CLumivoDoc& doc = linked.document;
    doc.CurrentData.bUseSecondField = 1;
    CDataArrayComplex& second = doc.CurrentData.SecondField;
    second.SetSize(512);
    second.sample_axis.SetTimeWindow(512, 9e-12, 2e14);
    FillGaussian(second, 1e-4, 8.0, 0.0);
    const CViewUpdateRequest request = NewFieldRequest();
    doc.UpdateContents(&request, nullptr);

    ASSERT_EQ(second.GetSize(), 256);
    EXPECT_EQ(Energy(second), 0.0);
    EXPECT_DOUBLE_EQ(second.sample_axis.time_intervall, 4e-12);
    EXPECT_EQ(doc.CurrentData.bUseSecondField, 1);
}

TEST(CentralUpdate, EnergiesThatCannotBeShown) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The limit lies between 1e300 and 2e300: a finite sum can be too large as well. Zero counts
    // as showable, so an empty field is accepted.
    for (double energy : {nan, -1.0, 2e300, inf}) EXPECT_FALSE(IsShowableEnergy(energy)) << energy;
    for (double energy : {0.0, 1e-20, 1e300}) EXPECT_TRUE(IsShowableEnergy(energy)) << energy;

    // Samples whose sum is NaN or 2e300 clear the field; its neighbour stays.
    for (double sample : {nan, std::sqrt(2e300)}) {
        CLinkedDocument linked;
        CLumivoDoc& doc = linked.document;
        // The square of sqrt(2e300) is still a finite double, so this case tests the limit itself
        // and not an overflow to infinity.
        doc.CurrentData.FirstField.SetValue(10, sample, 0.0);
        doc.CurrentData.SecondField.SetValue(20, 1e-6, 0.0);
        doc.CurrentData.bUseSecondField = 1;
        const CViewUpdateRequest request = NewFieldRequest();
        doc.UpdateContents(&request, nullptr);
        EXPECT_EQ(doc.CurrentData.FirstField.GetReal(10), 0.0);
        EXPECT_EQ(doc.CurrentData.FirstField.power_sum, 0.0);
        EXPECT_EQ(doc.CurrentData.SecondField.GetReal(20), 1e-6);
    }
}

TEST(CentralUpdate, AutomaticDecibelRangesOfCurvePanels) {
    CLinkedDocument linked;
    CLumivoDoc& doc = linked.document;
    CViewSettings& view = doc.ViewSettings;
    // The panels differ in one condition each: 0 and 1 have log and auto scale, 2 lacks auto scale
    // and 3 lacks log scale. Only the first two may be changed.
    view.scale_log = {true, true, true, false};
    view.content_id = {kContentField, kContentSpectrum, kContentSpectrum, kContentField};
    view.auto_scale_y_axis = {true, true, false, true};
    // 5 and 77 are start values that the calculation does not produce here, so finding them
    // afterwards shows that a panel was left alone.
    view.scale_ref.fill(5.0);
    view.scale_dyn_range.fill(77.0);
    // Two samples of amplitude 1 and 0.1: intensities 1 and 0.01, 20 dB apart; their spectrum
    // |1 + 0.1 i e^(iφ)|² runs from 0.81 to 1.21 (φ = π/2 lies on the grid). One non-zero sample has a
    // flat spectrum: a single level, which gets 30 dB.
    CDataArrayComplex& first = doc.CurrentData.FirstField;
    first.SetValue(100, 1.0, 0.0);
    // At a distance of 40 samples the phase between the two contributions turns by 40k/256 cycles
    // in bin k: 1.25 turns at k = 8 and 3.75 at k = 24. Both extremes of the spectrum are
    // therefore hit exactly.
    first.SetValue(140, 0.0, 0.1);
    CViewUpdateRequest request = NewFieldRequest();
    doc.UpdateContents(&request, nullptr);
    // 10·log10(1 / 0.01) is 20 dB. The other 254 samples are zero and must be left out of the
    // minimum, or the ratio would have no finite value.
    EXPECT_NEAR(view.scale_dyn_range[0], 20.0, 1e-12);
    EXPECT_EQ(view.scale_ref[0], 0.0);
    EXPECT_NEAR(view.scale_dyn_range[1], 10.0 * std::log10(1.21 / 0.81), 1e-9);

    first.Clear();
    first.SetValue(100, 1e-3, 0.0);
    doc.UpdateContents(&request, nullptr);
    EXPECT_EQ(view.scale_dyn_range[1], 30.0);
    EXPECT_EQ(view.scale_ref[1], 0.0);
    // Without auto scale or without log scale a panel keeps its range.
    EXPECT_EQ(view.scale_dyn_range[2], 77.0);
    EXPECT_EQ(view.scale_ref[2], 5.0);
    EXPECT_EQ(view.scale_dyn_range[3], 77.0);
}

TEST(CentralUpdate, SpectrogramAndMapRanges) {
    CLinkedDocument linked;
    CLumivoDoc& doc = linked.document;
    CViewSettings& view = doc.ViewSettings;
    // Panels 0 and 1 show spectrograms, but only 0 gets map data; 2 takes its map from the view,
    // and 3 shows a curve and so has no map at all.
    view.content_id = {kContentSpectrogram, kContentSpectrogram, kContentTemporalPropagation, kContentField};
    view.scale_log = {true, true, false, false};
    view.scale_log2D = {false, false, true, true};
    view.scale_min_2D.fill(7.0);
    view.scale_dyn_range_2D.fill(7.0);
    CMapBuffer& map = doc.SpectrogramMaps[0];
    ASSERT_TRUE(map.Allocate(2, 2));
    // NaN and zero have no place on a decibel scale. The update has to pass over both, which
    // leaves 1e-4 and 1 as the extremes and gives 10·log10(1e4) = 40 dB.
    map.At(0, 0) = std::numeric_limits<double>::quiet_NaN();
    map.At(0, 1) = 1e-4;
    map.At(1, 0) = 0.0;
    map.At(1, 1) = 1.0;
    CMapBuffer& temporal = linked.view.temporalMaps[2];
    // This map gets only its extremes and no samples, since the range is taken from them: 1 / 1e-3
    // is 30 dB.
    temporal.m_min = 1e-3;
    temporal.m_max = 1.0;

    CViewUpdateRequest request(false);
    request.bDecibelRanges = true;
    doc.UpdateContents(&request, nullptr);

    EXPECT_EQ(map.m_min, 1e-4);
    EXPECT_EQ(map.m_max, 1.0);
    EXPECT_NEAR(view.scale_dyn_range[0], 40.0, 1e-12);
    EXPECT_EQ(view.scale_dyn_range[1], 30.0);  // no map data
    EXPECT_EQ(view.scale_min_2D[0], 0.0);      // linear 2-D scale
    EXPECT_EQ(view.scale_max_2D[0], 100.0);
    EXPECT_NEAR(view.scale_dyn_range_2D[2], 30.0, 1e-12);
    EXPECT_EQ(view.scale_dyn_range_2D[3], 30.0);  // not a map panel
}

TEST(CentralUpdate, MemoryFieldIsShownByNearestSample) {
    CLinkedDocument linked;
    CLumivoDoc& doc = linked.document;
    doc.ViewSettings.display_memory = true;
    // The current grid: 256 samples over 4 ps. The memory: 64 samples over 2 ps, a coarser grid whose
    // samples fall between the current ones, each holding its own index.
    CDataArrayComplex& memory = doc.MemoryField;
    const int m = 64;
    memory.SetSize(m);
    const double memoryStep = memory.sample_axis.SetTimeWindow(m, 2e-12, kSpeedOfLight / 1060e-9);
    memory.sample_axis.SwitchToTime();
    // The real part is the index and the imaginary part its negative, so each shown value tells
    // which memory sample it was taken from; an interpolated value would not match.
    for (int j = 0; j < m; ++j) memory.SetValue(j, j, -j);

    CViewUpdateRequest request(false);
    request.bMemoryTrace = true;
    doc.UpdateContents(&request, nullptr);

    const CDataArrayComplex& shown = doc.MemoryShown;
    ASSERT_EQ(shown.GetSize(), 256);
    const double step = 4e-12 / 255.0;
    int inside = 0;
    for (int i = 0; i < 256; ++i) {
        // Time zero lies on sample 128 of the current grid and on sample 32 of the memory. Shown
        // sample 130 is two steps, or about one memory step, after zero and so must hold memory
        // sample 33.
        const double t = (i - 128) * step;
        const int j = static_cast<int>(std::lround(t / memoryStep)) + m / 2;
        if (j >= 0 && j < m) {
            ++inside;
            ASSERT_EQ(shown.GetReal(i), j) << i;
            ASSERT_EQ(shown.GetImag(i), -j) << i;
        } else {
            // Beyond the memory's window the trace is zero; the outermost sample is not repeated.
            ASSERT_EQ(shown.GetReal(i), 0.0) << i;
            ASSERT_EQ(shown.GetImag(i), 0.0) << i;
        }
    }
    // The memory spans half the window, so about 128 shown samples lie inside it. The bounds keep
    // the loop from passing with nearly all samples in one branch.
    EXPECT_GT(inside, 120);
    EXPECT_LT(inside, 136);

    // A memory on the current grid shows the current spectrum sample for sample.
    FillGaussian(doc.CurrentData.FirstField, 1e-4, 8.0, 0.3);
    // The assignment brings the grid along with the samples, so the memory now has 256 samples
    // over 4 ps and needs no resampling.
    memory = doc.CurrentData.FirstField;
    // The request still has bMemoryTrace set from above; adding bNewField makes the same update
    // derive the first field's spectrum, with which the memory's is compared.
    request.bNewField = true;
    doc.UpdateContents(&request, nullptr);
    ASSERT_EQ(doc.MemorySpectrumShown.GetSize(), 256);
    const double peak = doc.FirstSpectrum.max_abs;
    for (int k = 0; k < 256; ++k) {
        ASSERT_NEAR(doc.MemorySpectrumShown.GetReal(k), doc.FirstSpectrum.GetReal(k), 1e-13 * peak) << k;
        ASSERT_NEAR(doc.MemorySpectrumShown.GetImag(k), doc.FirstSpectrum.GetImag(k), 1e-13 * peak) << k;
    }
}

}  // namespace
}  // namespace lumivo::testing
