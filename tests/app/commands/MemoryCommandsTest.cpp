// Memory and second-field commands, and the multipulse analysis.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <utility>
#include <vector>

#include "DocumentCommandTable.h"
#include "DocumentTestSupport.h"
#include "FieldCommandTestSupport.h"
#include "MemoryCommands.h"
#include "RecordingUi.h"

namespace lumivo::testing {
namespace {

// Follows fields as the commands move them between the first field, the second field and the
// memory, and then checks the multipulse analysis. Expected contents come from copies taken before
// a command runs, because swapping, exchanging and merging overwrite their sources. Undo snapshots
// are expected only for commands that change the first field, and the update requests must reset
// the ranges when the sample count changes. The analysis reads the first field and spreads its
// results over the memory, the second field and the clipboard, while the pulse search is also run
// alone on shapes without a pulse.
const bool kEstimatedPlans = (SetFftPlanning(FftPlanning::estimated), true);

TEST(MemoryCommands, AddToAWiderMemoryKeepsTheOuterSamples) {
    for (bool subtract : {false, true}) {
        CLinkedDocument linked;
        CLumivoDoc& doc = linked.document;
        FillGaussian(doc.CurrentData.FirstField, 256, 4e-12);
        // Twice the window at the same step.
        CDataArrayComplex& memory = doc.MemoryField;
        memory.SetSize(512);
        // 256 samples span 255 steps, so 512 samples need 511/255 × 4 ps, about 8.016 ps, for the
        // same step. A plain 8 ps would put the two grids out of line.
        memory.sample_axis.SetTimeWindow(512, 511.0 / 255.0 * 4e-12,
                                         doc.CurrentData.FirstField.sample_axis.GetFrequencyNull());
        // Nonzero values in both parts, so that an outer sample that was cleared instead of kept
        // would show.
        for (int i = 0; i < 512; ++i) memory.SetValue(i, 1.0, 0.5);
        OnAddToMemory(doc, subtract);

        const CDataArrayComplex& first = doc.CurrentData.FirstField;
        const double sign = subtract ? -1.0 : 1.0;
        // Memory sample i lies at the time of first-field sample i − 128 (both centred on 0).
        for (int i = 0; i < 512; ++i) {
            // Memory samples 128 to 383 map to 0 to 255; sample 384 is the first one beyond the
            // field.
            const int j = i - 128;
            const bool inside = j >= 0 && j < 256;
            EXPECT_DOUBLE_EQ(memory.GetReal(i), inside ? 1.0 + sign * first.GetReal(j) : 1.0) << i;
            EXPECT_DOUBLE_EQ(memory.GetImag(i), inside ? 0.5 + sign * first.GetImag(j) : 0.5) << i;
        }
    }
}

TEST(MemoryCommands, GetMemoryResetsTheRangesOnlyForAnotherCount) {
    for (int memorySize : {256, 128}) {
        CRecordingLinkedDocument linked;
        CRequestRecordingDoc& doc = linked.document;
        FillGaussian(doc.MemoryField, memorySize);
        OnGetMemory(doc);
        EXPECT_TRUE(SameSamples(doc.CurrentData.FirstField, doc.MemoryField));
        ASSERT_EQ(doc.requests.size(), 1u);
        EXPECT_EQ(doc.requests[0].bResetFieldRanges, memorySize != 256) << memorySize;
        // Position 0 means that the flag list starts with these names; the case with 128 samples
        // may append more.
        EXPECT_EQ(SetFlags(doc.requests[0]).find("bNewField bParameterSet bMeasure bStatistics bRedraw"), 0u);
        EXPECT_EQ(doc.UndoStack.size(), 1u);
    }
}

TEST(MemoryCommands, SetClearAndSwap) {
    CRecordingLinkedDocument linked;
    CRequestRecordingDoc& doc = linked.document;
    FillGaussian(doc.CurrentData.FirstField, 256);
    const CDataArrayComplex pulse = doc.CurrentData.FirstField;
    OnSetMemory(doc);
    EXPECT_TRUE(SameSamples(doc.MemoryField, pulse));
    EXPECT_EQ(SetFlags(doc.requests.back()), "bMeasure bMemoryTrace bRedraw");

    // A different sample count in memory makes the swap change the size of the first field, which
    // is why bResetFieldRanges is expected below.
    FillGaussian(doc.MemoryField, 128);
    const CDataArrayComplex memory = doc.MemoryField;
    OnSwapMemory(doc);
    EXPECT_TRUE(SameSamples(doc.CurrentData.FirstField, memory));
    EXPECT_TRUE(SameSamples(doc.MemoryField, pulse));
    EXPECT_EQ(SetFlags(doc.requests.back()),
              "bNewField bParameterSet bMeasure bMemoryTrace bStatistics bRedraw bResetFieldRanges "
              "bPrepareParameterSet");

    OnClearMemory(doc);
    // Clearing keeps the 256-sample pulse's replacement size out of play: the memory must hold 128
    // zeros.
    EXPECT_EQ(doc.MemoryField.GetSize(), 128);
    for (int i = 0; i < 128; ++i) EXPECT_EQ(doc.MemoryField.GetIntensity(i), 0.0);
    // Only the swap changed the first field.
    EXPECT_EQ(doc.UndoStack.size(), 1u);
}

TEST(MemoryCommands, MergeAddsTheFieldsAndSwitchesTheSecondOff) {
    CLinkedDocument linked;
    CLumivoDoc& doc = linked.document;
    FillGaussian(doc.CurrentData.FirstField, 256, 4e-12, -0.5e-12);
    FillGaussian(doc.CurrentData.SecondField, 256, 4e-12, 0.5e-12);
    // Must be set before the update below, which zeroes a second field that is out of use.
    doc.CurrentData.bUseSecondField = 1;
    const CDataArrayComplex first = doc.CurrentData.FirstField;
    const CDataArrayComplex second = doc.CurrentData.SecondField;
    const CViewUpdateRequest update = FieldUpdateRequest();
    doc.UpdateContents(&update, nullptr);

    OnExchangeFields(doc);
    EXPECT_TRUE(SameSamples(doc.CurrentData.FirstField, second));
    EXPECT_TRUE(SameSamples(doc.CurrentData.SecondField, first));

    OnMergeFields(doc);
    EXPECT_EQ(doc.CurrentData.bUseSecondField, 0);
    for (int i = 0; i < 256; ++i) {
        // The exchange has already swapped the two fields, but the sum does not depend on their
        // order, so the original copies still give the expected value.
        EXPECT_DOUBLE_EQ(doc.CurrentData.FirstField.GetReal(i), first.GetReal(i) + second.GetReal(i)) << i;
        EXPECT_EQ(doc.CurrentData.SecondField.GetIntensity(i), 0.0);
    }
    // One snapshot from the exchange and one from the merge.
    EXPECT_EQ(doc.UndoStack.size(), 2u);

    OnSetSecondPolarizationMode(doc);
    EXPECT_EQ(doc.CurrentData.SecondField.GetIntensity(0), 0.0);  // out of use: the update zeroes it again
}

// Three Gaussian pulses with tails cut to exact zeros.
void FillPulseTrain(CDataArrayComplex& field) {
    const int n = 2048;
    field.SetSize(n);
    field.sample_axis.SetTimeWindow(n, 20e-12, kSpeedOfLight / 1060e-9);
    field.sample_axis.SwitchToTime();
    // The loops below add to the real part, so the field has to start from zero.
    field.Clear();
    for (auto [centre, height] : {std::pair{-5e-12, 1.0}, {0.0, 0.5}, {6e-12, 2.0}}) {
        for (int i = 0; i < n; ++i) {
            // The field exp(-x²/2) has the intensity exp(-x²), whose rms width is 0.4 ps/√2; the
            // rows are expected to give twice that, about 0.566 ps.
            const double x = (field.sample_axis.GetValue(i) - centre) / 0.4e-12;
            // The cut at 5 widths is 2 ps from each centre, so the pulses end before their
            // neighbours start, and -2.5 ps lies in an exactly empty gap.
            if (std::fabs(x) < 5.0)
                field.SetReal(i, field.GetReal(i) + 1e-4 * height * std::exp(-0.5 * x * x));
        }
    }
    // The copy taken by the test uses max_abs and power_sum as scales for its tolerances and its
    // row filter.
    field.UpdateStatistics();
}

TEST(MemoryCommands, MultipulseAnalysisFindsThePulsesAndLeavesTheFirstField) {
    test::CRecordingUi ui;
    CLinkedDocument linked;
    CLumivoDoc& doc = linked.document;
    FillPulseTrain(doc.CurrentData.FirstField);
    CDataArrayComplex pulse = doc.CurrentData.FirstField;
    CScriptedDialogs dialogs;

    OnCopyMultipulseAnalysis(doc, dialogs);  // second field out of use: nothing
    // The command has to return before it opens a dialog.
    EXPECT_EQ(dialogs.asked, 0);

    doc.CurrentData.bUseSecondField = 1;
    OnCopyMultipulseAnalysis(doc, dialogs);
    EXPECT_TRUE(SameSamples(doc.CurrentData.FirstField, pulse));
    // The memory receives the intensity as its real part, so the bound is scaled by the squared
    // peak amplitude.
    EXPECT_NEAR(doc.MemoryField.GetReal(1024), pulse.GetIntensity(1024),
                1e-12 * pulse.max_abs * pulse.max_abs);
    ASSERT_EQ(ui.clipboard.size(), 1u);

    // The three pulses carry nearly all the energy; the rounding noise of the tails gives at most
    // tiny rows.
    std::istringstream rows(ui.clipboard[0]);
    double energy = 0.0;
    double width = 0.0;
    double centre = 0.0;
    std::vector<double> centres;
    while (rows >> energy >> width >> centre)
        if (energy > 1e-6 * pulse.power_sum) {
            // Rows arrive as energy, width and centre; only those above a millionth of the total
            // energy count as pulses, and their order must follow time.
            centres.push_back(centre);
            // Twice the rms width of the intensity exp(−t²/(0.4 ps)²).
            EXPECT_NEAR(width, 2.0 * 0.4e-12 / std::sqrt(2.0), 0.005e-12);
        }
    ASSERT_EQ(centres.size(), 3u);
    EXPECT_NEAR(centres[0], -5e-12, 0.02e-12);
    EXPECT_NEAR(centres[1], 0.0, 0.02e-12);
    EXPECT_NEAR(centres[2], 6e-12, 0.02e-12);

    // Markers: 2 at the centre of a pulse, 0 between the pulses.
    const CDataArrayComplex& markers = doc.CurrentData.SecondField;
    EXPECT_EQ(markers.GetReal(pulse.sample_axis.GetIndex(0.0, true)), 2.0);
    EXPECT_EQ(markers.GetReal(pulse.sample_axis.GetIndex(-2.5e-12, true)), 0.0);
}

TEST(MemoryCommands, PulseSearchEndsOnFlatAndMonotoneFields) {
    CDataArrayComplex field;
    FillGaussian(field, 64);
    CDataArrayComplex markers;
    for (int shape = 0; shape < 3; ++shape) {
        // The shapes are all zeros, a constant 1 and a ramp from 1 to 64. None has a peak with a
        // fall behind it, so the search must end with an empty result.
        for (int i = 0; i < 64; ++i) field.SetValue(i, shape == 0 ? 0.0 : shape == 1 ? 1.0 : 1.0 + i, 0.0);
        EXPECT_TRUE(FindPulses(field, markers).empty()) << shape;
        EXPECT_EQ(markers.GetSize(), 64);
    }
    // A single peak falling to the end of the array is found.
    for (int i = 0; i < 64; ++i) field.SetValue(i, std::exp(-0.02 * (i - 20) * (i - 20)), 0.0);
    // The peak is at sample 20 and the values still fall at sample 63, to about 9e-17, so no later
    // rise marks the pulse's end and the array's end has to close it.
    EXPECT_EQ(FindPulses(field, markers).size(), 1u);
}

}  // namespace
}  // namespace lumivo::testing
