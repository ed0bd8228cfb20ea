// Pulse creation and grid commands: the train of pulses, the pulse energy, the transforms and the
// doubling and halving of the windows.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "DocumentTestSupport.h"
#include "FieldCommandTestSupport.h"
#include "FieldGridCommands.h"
#include "RecordingUi.h"

namespace lumivo::testing {
namespace {

// Runs the grid and pulse commands on small documents and compares the field afterwards with a
// copy taken before, since the commands rewrite the document's field in place. Most tests fill the
// field, call the command, then check samples, axis, undo steps and, where the document records
// them, the update requests sent. Scripted dialogs supply the answers a user would type. The
// constant below exists for its side effect: its initialiser selects estimated FFT planning before
// a test body runs.
const bool kEstimatedPlans = (SetFftPlanning(FftPlanning::estimated), true);

// The statistics are refreshed first because power_sum is a stored value; this is why the field is
// taken by non-const reference.
double Energy(CDataArrayComplex& field) {
    field.UpdateStatistics();
    return field.power_sum;
}

// The old window must end up in the middle of the new one, with the step and centre frequency
// untouched.
TEST(GridCommands, DoublingTheWindowKeepsTheSamplesAndTheStep) {
    CRecordingLinkedDocument linked;
    CRequestRecordingDoc& doc = linked.document;
    FillGaussian(doc.CurrentData.FirstField, 256);
    const CDataArrayComplex old = doc.CurrentData.FirstField;

    OnDoubleTemporalRange(doc);
    const CDataArrayComplex& first = doc.CurrentData.FirstField;
    ASSERT_EQ(first.GetSize(), 512);
    EXPECT_DOUBLE_EQ(first.sample_axis.GetTimeStep(), old.sample_axis.GetTimeStep());
    EXPECT_EQ(first.sample_axis.GetFrequencyNull(), old.sample_axis.GetFrequencyNull());
    // The offset is (512 - 256) / 2 = 128, so old sample 0 moves to 128 and old 255 to 383. The
    // samples are compared exactly, as they are moved and not computed.
    for (int i = 0; i < 512; ++i) {
        const bool inside = i >= 128 && i < 384;
        EXPECT_EQ(first.GetReal(i), inside ? old.GetReal(i - 128) : 0.0) << i;
        EXPECT_EQ(first.GetImag(i), inside ? old.GetImag(i - 128) : 0.0) << i;
    }
    EXPECT_EQ(doc.UndoStack.size(), 1u);
    // Out of use, the second field is zero on the new grid.
    EXPECT_EQ(doc.CurrentData.SecondField.GetSize(), 512);
    // One command must send one combined request. The grid has changed, so the flags cover the
    // parameter set and the field ranges as well as the new field.
    ASSERT_EQ(doc.requests.size(), 1u);
    EXPECT_EQ(SetFlags(doc.requests[0]),
              "bNewField bParameterSet bMeasure bStatistics bRedraw bResetFieldRanges");
}

TEST(GridCommands, TheReplicaWritesEverySampleTwiceWrappedAround) {
    CLinkedDocument linked;
    CLumivoDoc& doc = linked.document;
    CDataArrayComplex& first = doc.CurrentData.FirstField;
    first.SetSize(256);
    first.sample_axis.SetTimeWindow(256, 4e-12, kSpeedOfLight / 1060e-9);
    // Real and imaginary parts differ for each k and are never 0, so a misplaced or unwritten
    // sample shows up.
    for (int k = 0; k < 256; ++k) first.SetValue(k, 1.0 + k, -1.0 - k);
    // In use, the second field is doubled the same way.
    doc.CurrentData.bUseSecondField = 1;
    doc.CurrentData.SecondField = first;

    OnDoubleTemporalRangeByReplica(doc);
    for (CDataArrayComplex* field : {&doc.CurrentData.FirstField, &doc.CurrentData.SecondField}) {
        ASSERT_EQ(field->GetSize(), 512);
        // Old sample k goes to 128 + k and to (384 + k) mod 512. For k = 200 that is 328 and 584 -
        // 512 = 72; for k = 255 it is 383 and 639 - 512 = 127.
        for (auto [old, a, b] : {std::tuple{0, 128, 384}, {200, 328, 72}, {255, 383, 127}}) {
            EXPECT_EQ(field->GetReal(a), 1.0 + old);
            EXPECT_EQ(field->GetReal(b), 1.0 + old);
            EXPECT_EQ(field->GetImag(b), -1.0 - old);
        }
    }
}

// Doubling the spectral range halves the time step at an unchanged window, so the sample count
// doubles while the energy stays. Halving afterwards must remove just what the doubling added.
TEST(GridCommands, SpectralDoublingPadsTheSpectrumAndHalvingTakesItBack) {
    CLinkedDocument linked;
    CLumivoDoc& doc = linked.document;
    FillGaussian(doc.CurrentData.FirstField, 256);
    CDataArrayComplex old = doc.CurrentData.FirstField;
    const double energy = Energy(old);

    OnDoubleSpectralRange(doc);
    CDataArrayComplex& first = doc.CurrentData.FirstField;
    ASSERT_EQ(first.GetSize(), 512);
    EXPECT_NEAR(first.sample_axis.GetTimeStep(), 0.5 * old.sample_axis.GetTimeStep(), 1e-27);
    EXPECT_NEAR(Energy(first), energy, 1e-12 * energy);
    // Sample 2i lies at the time of old sample i and carries half its intensity.
    first.sample_axis.SwitchToTime();
    for (int i = 64; i < 192; i += 7) {
        EXPECT_NEAR(first.sample_axis.GetValue(2 * i), old.sample_axis.GetValue(i), 1e-25);
        // The energy is a sum over samples, and twice as many now share it: half the intensity
        // each means the amplitude divided by the square root of 2.
        EXPECT_NEAR(first.GetAmplitude(2 * i), old.GetAmplitude(i) / std::sqrt(2.0), 1e-12 * old.max_abs);
    }

    OnHalveSpectralRange(doc);
    ASSERT_EQ(first.GetSize(), 256);
    EXPECT_NEAR(first.sample_axis.GetTimeStep(), old.sample_axis.GetTimeStep(), 1e-27);
    EXPECT_LT(RelativeDifference(old, first), 1e-12);

    // The reference first still names the document's field, so a copy is needed before the next
    // command shrinks it.
    const CDataArrayComplex before = first;
    OnHalveTemporalRange(doc);
    ASSERT_EQ(first.GetSize(), 128);
    EXPECT_DOUBLE_EQ(first.sample_axis.GetTimeStep(), before.sample_axis.GetTimeStep());
    // Halving the window keeps the middle half: of 256 samples, 64 to 191 remain and become 0 to
    // 127.
    EXPECT_EQ(first.GetReal(0), before.GetReal(64));
    EXPECT_EQ(first.GetImag(127), before.GetImag(191));
}

TEST(GridCommands, SizeLimitsEndTheCommandAfterTheSnapshot) {
    struct Case {
        int size;
        std::function<void(CLumivoDoc&)> command;
        // An expected size equal to the starting size marks a case in which the command must stop
        // without changing the grid.
        int expected;
    };
    // The rows sit on both sides of a limit where possible: 131072 samples may still be doubled
    // spectrally, 131073 may not; 32 may be halved in time, 16 may not.
    const Case cases[] = {
        {131073, OnDoubleSpectralRange, 131073},
        {131072, OnDoubleSpectralRange, 262144},
        {2097153, OnDoubleTemporalRange, 2097153},
        {2097153, OnDoubleTemporalRangeByReplica, 2097153},
        {31, OnHalveSpectralRange, 31},
        {16, OnHalveTemporalRange, 16},
        {32, OnHalveTemporalRange, 16},
    };
    for (const Case& c : cases) {
        CRecordingLinkedDocument linked;
        CRequestRecordingDoc& doc = linked.document;
        // The budget is raised so that the snapshot of the largest fields fits and the undo count
        // below depends on the command alone. The shift is done in size_t because 1 << 34 does not
        // fit a 32-bit int.
        doc.SetUndoMemoryBudget(size_t{1} << 34);
        doc.CurrentData.FirstField.SetSize(c.size);
        doc.CurrentData.FirstField.Clear();
        c.command(doc);
        EXPECT_EQ(doc.CurrentData.FirstField.GetSize(), c.expected) << c.size;
        // The snapshot is taken before the size is checked, so even a command that stops at the
        // limit leaves an undo step, but it sends no request.
        EXPECT_EQ(doc.UndoStack.size(), 1u) << c.size;
        EXPECT_EQ(doc.requests.size(), c.expected == c.size ? 0u : 1u) << c.size;
    }
}

TEST(GridCommands, FftThenInverseFftIsTheIdentityAndBothAreUndoable) {
    CRecordingLinkedDocument linked;
    CRequestRecordingDoc& doc = linked.document;
    FillGaussian(doc.CurrentData.FirstField, 1024, 4e-12, 0.3e-12);
    const CDataArrayComplex old = doc.CurrentData.FirstField;
    OnFft(doc);
    // Without this check two commands that do nothing would pass the round trip below.
    EXPECT_GT(RelativeDifference(old, doc.CurrentData.FirstField), 0.1);
    EXPECT_EQ(doc.CurrentData.FirstField.sample_axis.current_option, old.sample_axis.current_option);
    OnInverseFft(doc);
    // The pair must carry the normalisation between them; an unnormalised forward and inverse
    // transform would return 1024 times the field.
    EXPECT_LT(RelativeDifference(old, doc.CurrentData.FirstField), 1e-14);
    EXPECT_EQ(doc.UndoStack.size(), 2u);
    EXPECT_EQ(SetFlags(doc.requests.back()), "bNewField bMeasure bRedraw");
}

TEST(GridCommands, PulseTrainCarriesOneMicrojouleWhateverItsShape) {
    for (const CPulseTrainSettings settings :
         {CPulseTrainSettings{}, CPulseTrainSettings{1, 50.0, 0.0}, CPulseTrainSettings{4, 20.0, 100.0},
          CPulseTrainSettings{25, 500.0, 80.0}}) {
        CLinkedDocument linked;
        CLumivoDoc& doc = linked.document;
        FillGaussian(doc.CurrentData.FirstField, 2048, 4e-9);
        CScriptedDialogs dialogs;
        dialogs.trainAnswer = settings;
        OnTrainOfPulses(doc, dialogs);
        // The tolerance of 1e-18 J is 1e-12 of the microjoule. Each shape starts from a fresh
        // document, so one undo step is expected every time.
        EXPECT_NEAR(Energy(doc.CurrentData.FirstField), 1e-6, 1e-18) << settings.count;
        EXPECT_EQ(doc.UndoStack.size(), 1u);
    }
}

TEST(GridCommands, PulseTrainCentresAndHeights) {
    // A grid of exactly 1 ps steps: pulse j of the default train sits on sample 548 + 300 j.
    CDataArrayComplex field;
    field.SetSize(4096);
    // 4096 samples have 4095 intervals, hence a window of 4095 ps for a step of exactly 1 ps.
    field.sample_axis.SetTimeWindow(4096, 4095e-12, kSpeedOfLight / 1060e-9);
    CPulseTrainSettings narrow;
    // Pulses this narrow, 300 ps apart, add next to nothing to each other's peaks, so the height
    // ratios can be checked to 1e-9.
    narrow.width_ps = 10.0;
    MakePulseTrain(field, narrow);
    // Dividing by pulse 3 cancels the overall energy scaling. Its height is 1.0 * (1 - 3/10) =
    // 0.7, the divisor used below.
    const double reference = field.GetReal(548 + 3 * 300);
    for (int j = 0; j < 10; ++j) {
        const int centre = 548 + 300 * j;
        EXPECT_NEAR(field.sample_axis.GetValue(centre), (j - 5) * 300e-12, 1e-15);
        EXPECT_GT(field.GetReal(centre), field.GetReal(centre - 1));
        EXPECT_GT(field.GetReal(centre), field.GetReal(centre + 1));
        // The first three pulses are three times as high, on top of a linear fall: j = 0 gives
        // 3.0, j = 2 gives 2.4, j = 3 gives 0.7 and j = 9 gives 0.1. These are field amplitudes,
        // not intensities.
        const double height = (j < 3 ? 3.0 : 1.0) * (1.0 - j / 10.0);
        EXPECT_NEAR(field.GetReal(centre) / reference, height / 0.7, 1e-9) << j;
        EXPECT_EQ(field.GetImag(centre), 0.0);
    }
}

TEST(GridCommands, PulseEnergyScalesOnCloseAndRefusesNegativeEnergies) {
    CLinkedDocument linked;
    CLumivoDoc& doc = linked.document;
    FillGaussian(doc.CurrentData.FirstField, 256);
    const CDataArrayComplex old = doc.CurrentData.FirstField;
    const double energy = old.power_sum;

    CScriptedDialogs dialogs;
    dialogs.energyAnswer = 2.0 * energy;
    OnSetPulseEnergy(doc, dialogs);
    EXPECT_DOUBLE_EQ(dialogs.shownEnergy, energy);
    const CDataArrayComplex& first = doc.CurrentData.FirstField;
    for (int i = 0; i < 256; i += 17) {
        EXPECT_NEAR(first.GetIntensity(i), 2.0 * old.GetIntensity(i), 1e-12 * old.max_abs * old.max_abs);
        // The phase is compared only where the amplitude exceeds a thousandth of the peak, as it
        // means little in samples close to zero.
        if (old.GetAmplitude(i) > 1e-3 * old.max_abs) {
            EXPECT_NEAR(first.GetPhase(i), old.GetPhase(i), 1e-12);
        }
    }
    EXPECT_EQ(doc.UndoStack.size(), 1u);

    test::CRecordingUi ui;
    dialogs.energyAnswer = -1.0;
    const CDataArrayComplex doubled = first;
    OnSetPulseEnergy(doc, dialogs);
    EXPECT_TRUE(SameSamples(first, doubled));
    EXPECT_EQ(ui.messages, std::vector<std::string>{kNegativeEnergyMessage});
    // The count is still 1 from the accepted change: a refused energy must not leave an undo step,
    // unlike the size limits above.
    EXPECT_EQ(doc.UndoStack.size(), 1u);
}

// The energy asked for is given, to rounding, whenever the central update shows a field of it: also
// where its ratio to the pulse's energy overflows or underflows, or the sum rounds above the largest
// shown energy. An answer the field cannot take is refused with a message that says why, the field,
// the undo steps and the modified flag as they were.
TEST(GridCommands, PulseEnergyIsGivenWheneverItCanBeShownAndRefusedWithItsReasonOtherwise) {
    struct Case {
        const char* name;
        double start;         // the pulse's energy (J); 0: a field of zeros
        double answer;        // what the dialog ends with (J)
        const char* message;  // nullptr: the energy is given
    };
    // The ratios leave the range of a double, whose largest value is about 1.8e308: 1e300 /
    // 5.3e-10 and 1e299 / 5.3e-10 are about 1.9e309 and 1.89e308, and 1e-300 / 3e280 becomes 0. At
    // the other end, 1e-320 J is only about 2000 times the smallest positive double, too coarse to
    // spread over 1024 samples.
    const Case cases[] = {
        {"ratio overflows", 5.3e-10, 1e300, nullptr},
        {"ratio overflows below the limit", 5.3e-10, 1e299, nullptr},
        // On this pulse the sum of 1e300 J, scaled from 1350.9 J, rounds above 1e300.
        {"sum rounds above the limit", 1350.9, 1e300, nullptr},
        {"ratio underflows", 3e280, 1e-300, nullptr},
        {"zero energy", 1e-9, 0.0, nullptr},
        {"not a number", 1e-9, std::nan(""), kEnergyNotANumberMessage},
        {"no pulse", 0.0, 1e-9, kEnergyWithoutPulseMessage},
        {"too small for the samples", 1e-9, 1e-320, kEnergyTooSmallMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::CRecordingUi ui;
        CLinkedDocument linked;
        CLumivoDoc& doc = linked.document;
        CDataArrayComplex& first = doc.CurrentData.FirstField;
        FillGaussian(first, 1024);
        first.ScaleToPowerSum(c.start);
        if (c.start == 0.0) first.Clear();
        // As the document holds it after the central update, nothing unsaved.
        const CViewUpdateRequest everything(true);
        doc.UpdateContents(&everything, nullptr);
        // For a start of 0 the tolerance is 0 too, so the sum must then be exactly 0.
        ASSERT_NEAR(first.power_sum, c.start, 1e-14 * c.start);
        // The flag is cleared after the set-up so that IsModified below reports only what the
        // command did.
        doc.SetModifiedFlag(false);
        const CDataArrayComplex old = first;

        CScriptedDialogs dialogs;
        dialogs.energyAnswer = c.answer;
        OnSetPulseEnergy(doc, dialogs);
        if (c.message != nullptr) {
            EXPECT_EQ(ui.messages, std::vector<std::string>{c.message});
            EXPECT_TRUE(SameSamples(first, old));
            EXPECT_TRUE(doc.UndoStack.empty());
            EXPECT_FALSE(doc.IsModified());
            continue;
        }
        EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
        EXPECT_EQ(doc.UndoStack.size(), 1u);
        EXPECT_TRUE(doc.IsModified());
        // The update has run: the sum it shows is the energy asked for, the pulse's shape kept.
        EXPECT_LE(first.power_sum, kLargestShownEnergy);
        EXPECT_NEAR(first.power_sum, c.answer, 1e-14 * c.answer);
        // Collects the largest deviation over all samples, to be judged once. The expected
        // intensity is divided by the start energy before it is multiplied by the answer, because
        // answer / start itself may overflow or underflow.
        double worst = 0.0;
        for (int i = 0; i < 1024; ++i)
            worst =
                std::max(worst, std::fabs(first.GetIntensity(i) - old.GetIntensity(i) / c.start * c.answer));
        // The bound is relative to the expected peak intensity, multiplied out in the same careful
        // order; for an answer of 0 it demands exact zeros.
        EXPECT_LE(worst, 1e-14 * old.max_abs * (old.max_abs / c.start) * c.answer);
    }
}

TEST(GridCommands, SetPositionToZeroMeasuresAndRedraws) {
    CRecordingLinkedDocument linked;
    CRequestRecordingDoc& doc = linked.document;
    // The position is stepped first, since one that had never moved would pass without the command
    // doing anything.
    doc.CurrentData.Position.AddStep(0.5, 3);
    OnSetPositionToZero(doc);
    EXPECT_EQ(doc.CurrentData.Position.GetIteratorWithinElement(), 0);
    ASSERT_EQ(doc.requests.size(), 1u);
    // The field's samples are untouched, so bNewField must not be set.
    EXPECT_EQ(SetFlags(doc.requests[0]), "bMeasure bRedraw");
}

}  // namespace
}  // namespace lumivo::testing
