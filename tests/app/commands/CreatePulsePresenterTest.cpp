// The create-pulse dialog's rules without its window, and its opener.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <utility>

#include "CreatePulsePresenter.h"
#include "DocumentTestSupport.h"
#include "FieldCommandSupport.h"
#include "FieldCommandTestSupport.h"
#include "ParameterRows.h"
#include "PulseCreation.h"
#include "RecordingUi.h"

namespace lumivo::testing {
namespace {

// Exercises the create-pulse presenter through a real document, without a window. The first tests
// check its arithmetic: the size list, the spin steps and the coupling of energy, power and
// repetition rate. The later ones regenerate pulses into the first or second field and compare
// them with fields the fixture prepared. The dialog opener is tested with a scripted callback that
// plays the user: it drives the presenter, then returns true for OK or false for Cancel. In each
// test the presenter needs its parameter set assigned before use, except where it has no document.
// Initialising this constant also switches FFT planning to estimated before the tests run.
const bool kEstimatedPlans = (SetFftPlanning(FftPlanning::estimated), true);

TEST(CreatePulsePresenter, PointCountsRoundUpToPowersOfTwoWithinTheList) {
    for (auto [stored, rounded] : {std::pair{1000, 1024},
                                   {5, 16},
                                   {2000000, 1048576},
                                   {0, 16},
                                   {-7, 16},
                                   {16, 16},
                                   {17, 32},
                                   {1048576, 1048576}}) {
        // The next power of two at or above the stored count, held between 16 and 1048576: 17
        // becomes 32, while zero and negative counts become 16. For 2000000 the next power would
        // be 2097152, which the list does not offer, so it drops to 1048576.
        EXPECT_EQ(CCreatePulsePresenter::RoundedPointCount(stored), rounded) << stored;
    }
    // An item is the exponent of the rounded size less that of the smallest size. 16 is 2^4 and
    // gives item 0; 1000 rounds to 1024, which is 2^10, and gives item 6.
    EXPECT_EQ(CCreatePulsePresenter::SizeItem(16), 0);
    EXPECT_EQ(CCreatePulsePresenter::SizeItem(1000), 6);
    EXPECT_EQ(CCreatePulsePresenter::SizeItem(1048576), 16);

    CLinkedDocument linked;
    CCreatePulsePresenter pulse(&linked.document);
    pulse.m_pParameter = &linked.document.Parameter;
    linked.document.Parameter.SetExpression(kRowPulseDataPoints, "1000");
    // Initialise does more than report the item: it writes the rounded count back to the row, so
    // the set and the list agree before a pulse is made.
    EXPECT_EQ(pulse.Initialise(), 6);
    EXPECT_EQ(linked.document.Parameter.GetExpression(kRowPulseDataPoints), "1024");
    EXPECT_EQ(pulse.SelectSize(12), 12);
    // Item 12 stands for 2^(12 + 4), which is 65536.
    EXPECT_EQ(linked.document.Parameter.GetIntValue(kRowPulseDataPoints), 65536);
}

// The list's sizes reach 2^20: seven digits, which the row must keep exactly.
TEST(CreatePulsePresenter, EveryListedGridSizeCreatesExactlyThatManySamples) {
    CLinkedDocument linked;
    CLumivoDoc& doc = linked.document;
    CCreatePulsePresenter pulse(&doc);
    pulse.m_pParameter = &doc.Parameter;
    // One document serves all sizes, so from the second round on each pulse also has to replace a
    // field of another size.
    for (int item = 0;
         item <= CCreatePulsePresenter::kMaxSizeExponent - CCreatePulsePresenter::kMinSizeExponent; ++item) {
        const int points = 1 << (item + CCreatePulsePresenter::kMinSizeExponent);
        EXPECT_EQ(pulse.SelectSize(item), item);
        // Compared as text, because a "%g" text would turn 1048576 into 1.04858e+06 and lose the
        // last digits, and the grid would no longer be a power of two.
        EXPECT_EQ(doc.Parameter.GetExpression(kRowPulseDataPoints), std::to_string(points));
        ASSERT_TRUE(pulse.RegeneratePulse(false, nullptr));
        EXPECT_EQ(doc.CurrentData.FirstField.GetSize(), points) << item;
        // Opened again, the list shows the same size.
        EXPECT_EQ(pulse.Initialise(), item);
    }
    // A stored count beyond the list becomes its largest size, exactly.
    doc.Parameter.SetExpression(kRowPulseDataPoints, "2000000");
    EXPECT_EQ(pulse.Initialise(), 16);
    EXPECT_EQ(doc.Parameter.GetExpression(kRowPulseDataPoints), "1048576");
    ASSERT_TRUE(pulse.RegeneratePulse(false, nullptr));
    EXPECT_EQ(doc.CurrentData.FirstField.GetSize(), 1048576);
}

TEST(CreatePulsePresenter, SpinSteps) {
    // The step follows the size of the value, and from 2 downwards it is finer than upwards: 2
    // goes up to 3 but down only to 1.9. A step of 1 from 1 would already reach zero. At 0 the
    // down step stays at 0, so the value cannot turn negative.
    for (auto [value, up, down] : {std::tuple{3.0, 4.0, 2.0},
                                   {2.0, 3.0, 1.9},
                                   {1.0, 2.0, 0.9},
                                   {0.5, 0.6, 0.4},
                                   {250.0, 350.0, 150.0},
                                   {0.0, 1.0, 0.0}}) {
        EXPECT_DOUBLE_EQ(CCreatePulsePresenter::PositiveStep(value, true), up) << value;
        EXPECT_DOUBLE_EQ(CCreatePulsePresenter::PositiveStep(value, false), down) << value;
    }
    // The signed rule passes through zero in both directions: 0 goes to 1 or -1. The step again
    // grows with the value, from 1 at 5 to 10 at 20.
    for (auto [value, up, down] :
         {std::tuple{0.0, 1.0, -1.0}, {5.0, 6.0, 4.0}, {-3.0, -2.0, -4.0}, {20.0, 30.0, 10.0}}) {
        EXPECT_DOUBLE_EQ(CCreatePulsePresenter::SignedStep(value, true), up) << value;
        EXPECT_DOUBLE_EQ(CCreatePulsePresenter::SignedStep(value, false), down) << value;
    }
    EXPECT_DOUBLE_EQ(CCreatePulsePresenter::VacuumLength(8.0), 8.0 * 5.99584916e-4);
    // A duration that is not a number gives the length 0 instead of passing NaN on.
    EXPECT_EQ(CCreatePulsePresenter::VacuumLength(NAN), 0.0);

    // The steps write "%g" texts: a duration of 2 ps steps down to "1.9".
    CLinkedDocument linked;
    CCreatePulsePresenter pulse(&linked.document);
    pulse.m_pParameter = &linked.document.Parameter;
    linked.document.Parameter.SetExpression(kRowPulseDuration, "2");
    pulse.StepPositiveRow(kRowPulseDuration, false);
    EXPECT_EQ(linked.document.Parameter.GetExpression(kRowPulseDuration), "1.9");
    // The shift was not set here: -1 is one signed step down from the default of 0.
    pulse.StepSignedRow(kRowPulseShift, false);
    EXPECT_EQ(linked.document.Parameter.GetExpression(kRowPulseShift), "-1");
}

TEST(CreatePulsePresenter, EnergyAndPowerFollowEachOther) {
    CLinkedDocument linked;
    CNLSEParameter& set = linked.document.Parameter;
    CCreatePulsePresenter pulse(&linked.document);
    pulse.m_pParameter = &set;
    set.NLSE_RE_USE_ENERGY_AS_MASTER = true;
    set.SetExpression(kRowPulseEnergy, "2e-9");
    set.SetExpression(kRowPulseRepetitionRate, "1e8");

    // With energy as master a rate step changes only the power.
    pulse.StepCoupledRow(kRowPulseRepetitionRate, true);
    EXPECT_DOUBLE_EQ(set.GetValue(kRowPulseRepetitionRate), 2e8);
    EXPECT_DOUBLE_EQ(set.GetValue(kRowPulseEnergy), 2e-9);
    EXPECT_DOUBLE_EQ(set.GetValue(kRowPulseAveragePower), 0.4);

    // The power follows the energy while energy is master: stepping it changes nothing.
    pulse.StepCoupledRow(kRowPulseAveragePower, true);
    EXPECT_DOUBLE_EQ(set.GetValue(kRowPulseEnergy), 2e-9);
    EXPECT_DOUBLE_EQ(set.GetValue(kRowPulseAveragePower), 0.4);

    // With power as master the energy follows a power step, and a rate step keeps the power.
    set.NLSE_RE_USE_ENERGY_AS_MASTER = false;
    // The power steps from 0.4 to 0.5, and the energy is now the derived value: 0.5 / 2e8 =
    // 2.5e-9.
    pulse.StepCoupledRow(kRowPulseAveragePower, true);
    EXPECT_DOUBLE_EQ(set.GetValue(kRowPulseAveragePower), 0.5);
    EXPECT_DOUBLE_EQ(set.GetValue(kRowPulseEnergy), 0.5 / 2e8);
    // The rate goes on to 3e8 with the power held at 0.5, so the energy falls to about 1.67e-9.
    pulse.StepCoupledRow(kRowPulseRepetitionRate, true);
    EXPECT_DOUBLE_EQ(set.GetValue(kRowPulseAveragePower), 0.5);
    EXPECT_DOUBLE_EQ(set.GetValue(kRowPulseEnergy), 0.5 / 3e8);

    // Without a rate both are 0.
    set.SetExpression(kRowPulseRepetitionRate, "0");
    // With power as master the energy would be power divided by rate. A rate of 0 must not reach
    // that division, so both rows are written as 0.
    pulse.StepCoupledRow(kRowPulseAveragePower, true);
    EXPECT_EQ(set.GetValue(kRowPulseEnergy), 0.0);
    EXPECT_EQ(set.GetValue(kRowPulseAveragePower), 0.0);
}

// A document whose fields are pulses of the current set on its grid: first the default pulse, second
// one three times as long; the second field in use.
struct Fixture {
    Fixture() {
        CLumivoDoc& doc = linked.document;
        doc.Parameter.SetExpression(kRowPulseDataPoints, "256");
        CCreatePulsePresenter pulse(&doc);
        pulse.m_pParameter = &doc.Parameter;
        pulse.Initialise();
        pulse.RegeneratePulse(false, nullptr);
        // The pulse of the default duration is made first but kept for the second field; the one
        // of duration 0.3 below becomes the first field.
        second = doc.CurrentData.FirstField;
        doc.Parameter.SetExpression(kRowPulseDuration, "0.3");
        pulse.RegeneratePulse(false, nullptr);
        doc.CurrentData.SecondField = second;
        doc.CurrentData.bUseSecondField = 1;
        first = doc.CurrentData.FirstField;
        // The shift of 0.5 and the duration of 0.3 stay in the set, so a test that regenerates
        // without editing a pulse row gets the same pulse as the one kept in created.
        doc.Parameter.SetExpression(kRowPulseShift, "0.5");
        CCreatePulsePresenter create(&doc);
        create.m_pParameter = &doc.Parameter;
        create.RegeneratePulse(false, nullptr);
        created = doc.CurrentData.FirstField;
        // Making the created pulse wrote into the document, so both fields and the use flag are
        // put back to the state the tests start from.
        doc.CurrentData.FirstField = first;
        doc.CurrentData.SecondField = second;
        doc.CurrentData.bUseSecondField = 1;
    }
    CLumivoDoc& doc() { return linked.document; }
    CLinkedDocument linked;
    CDataArrayComplex first;
    CDataArrayComplex second;
    CDataArrayComplex created;  // the pulse every mode creates
};

CDataArrayComplex Sum(const CDataArrayComplex& a, const CDataArrayComplex& b) {
    // Add works in place, so the sum starts from a copy and the fixture's fields stay usable for
    // later comparisons.
    CDataArrayComplex sum(a);
    sum.Add(b);
    return sum;
}

TEST(CreatePulsePresenter, TheFourTargets) {
    for (CreatePulseTarget target : {CreatePulseTarget::kCreateInFirst, CreatePulseTarget::kAddToFirst,
                                     CreatePulseTarget::kCreateInSecond, CreatePulseTarget::kAddToSecond}) {
        Fixture f;
        // Creating in the first field is tested with the second field out of use, the other three
        // targets with it in use. The flag must come out of the regeneration unchanged.
        f.doc().CurrentData.bUseSecondField = target == CreatePulseTarget::kCreateInFirst ? 0 : 1;
        CCreatePulsePresenter pulse(&f.doc());
        pulse.m_pParameter = &f.doc().Parameter;
        pulse.SetTarget(target);
        EXPECT_EQ(pulse.GetTarget(), target);
        pulse.Initialise();
        ASSERT_TRUE(pulse.RegeneratePulse(false, nullptr));
        const CDataArrayComplex& first = f.doc().CurrentData.FirstField;
        const CDataArrayComplex& second = f.doc().CurrentData.SecondField;
        const int kind = static_cast<int>(target);
        switch (target) {
            case CreatePulseTarget::kCreateInFirst:
                EXPECT_TRUE(SameSamples(first, f.created));
                // Out of use, the second field is zero afterwards, on the grid of the new pulse,
                // although the fixture had filled it.
                EXPECT_TRUE(SameSamples(second, ZeroCopy(f.created)));
                break;
            case CreatePulseTarget::kAddToFirst:
                // Sums are compared within 1e-9, as is the field that is not the target. Only a
                // field replaced as a whole has to match sample for sample.
                EXPECT_LT(RelativeDifference(Sum(f.created, f.first), first), 1e-9) << kind;
                EXPECT_LT(RelativeDifference(f.second, second), 1e-9) << kind;
                break;
            case CreatePulseTarget::kCreateInSecond:
                EXPECT_LT(RelativeDifference(f.first, first), 1e-9) << kind;
                EXPECT_TRUE(SameSamples(second, f.created));
                break;
            case CreatePulseTarget::kAddToSecond:
                EXPECT_LT(RelativeDifference(f.first, first), 1e-9) << kind;
                EXPECT_LT(RelativeDifference(Sum(f.created, f.second), second), 1e-9) << kind;
                break;
        }
        EXPECT_EQ(f.doc().CurrentData.bUseSecondField, target == CreatePulseTarget::kCreateInFirst ? 0 : 1);
    }
}

TEST(CreatePulsePresenter, CancelRestoresTheFieldsTheUndoStackAndTheRepetitionRate) {
    for (bool apply : {false, true}) {
        Fixture f;
        CLumivoDoc& doc = f.doc();
        // An expression rather than a plain number, so that the check at the end can tell the
        // restored text from a rewritten value.
        doc.Parameter.SetExpression(kRowPulseRepetitionRate, "2*4e7");
        const size_t undo = doc.UndoStack.size();
        CDataArrayComplex atApply;
        CScriptedDialogs dialogs;
        dialogs.createPulse = [&](CCreatePulsePresenter& pulse) {
            pulse.Initialise();
            pulse.RegeneratePulse(true, nullptr);
            doc.Parameter.SetExpression(kRowPulseDuration, "0.7");
            pulse.RegeneratePulse(true, nullptr);
            if (apply) {
                // Apply moves the point that Cancel returns to: the pulse of duration 0.7 is kept,
                // and only what follows is undone.
                pulse.Apply();
                atApply = doc.CurrentData.FirstField;
            }
            doc.Parameter.SetExpression(kRowPulseRepetitionRate, "5e7");
            // The duration steps from 0.7 to 0.8, which is the text expected at the end, since
            // Cancel does not take back pulse parameters other than the rate.
            pulse.StepPositiveRow(kRowPulseDuration, true);
            pulse.RegeneratePulse(true, nullptr);
            pulse.CancelRepetitionRate();
            return false;
        };
        OnCreatePulse(doc, dialogs);
        EXPECT_TRUE(SameSamples(doc.CurrentData.FirstField, apply ? atApply : f.first)) << apply;
        EXPECT_TRUE(SameSamples(doc.CurrentData.SecondField, f.second)) << apply;
        EXPECT_EQ(doc.CurrentData.bUseSecondField, 1);
        // Only Apply leaves a snapshot. The three regenerations add none, or Undo would step
        // through previews.
        EXPECT_EQ(doc.UndoStack.size(), undo + (apply ? 1 : 0));
        // Without Apply the original text returns. After Apply the rate returns as the value it
        // had then, 2*4e7 = 8e7, written as "8e+07".
        EXPECT_EQ(doc.Parameter.GetExpression(kRowPulseRepetitionRate), apply ? "8e+07" : "2*4e7");
        // The pulse parameters keep the last edits.
        EXPECT_EQ(doc.Parameter.GetExpression(kRowPulseDuration), "0.8");
    }
}

// While the dialog is open every regeneration marks the document modified through the update. Cancel
// puts the fields back: the flag is then as before, unless an Apply kept a state or an edit of the
// pulse stays in the set.
TEST(CreatePulsePresenter, CancelLeavesTheModifiedFlagAsItWasUnlessSomethingChanged) {
    struct Case {
        const char* name;
        bool modifiedBefore;
        bool editDuration;
        bool apply;
        bool modifiedAfter;
    };
    const Case cases[] = {
        {"nothing changed", false, false, false, false},
        {"nothing changed, modified before", true, false, false, true},
        {"a new duration kept in the set", false, true, false, true},
        {"applied", false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        CLumivoDoc& doc = f.doc();
        // Set after the fixture has built its fields, so that nothing done while building them
        // counts in the result.
        doc.SetModifiedFlag(c.modifiedBefore);
        CScriptedDialogs dialogs;
        dialogs.createPulse = [&](CCreatePulsePresenter& pulse) {
            pulse.Initialise();
            pulse.RegeneratePulse(true, nullptr);
            if (c.editDuration) doc.Parameter.SetExpression(kRowPulseDuration, "0.7");
            pulse.RegeneratePulse(true, nullptr);
            if (c.apply) pulse.Apply();
            // Holds in every case, even the one that changes nothing, so the flag checked after
            // the dialog has really been put back and was not merely left alone.
            EXPECT_TRUE(doc.IsModified());
            pulse.CancelRepetitionRate();
            return false;
        };
        OnCreatePulse(doc, dialogs);
        EXPECT_EQ(doc.IsModified(), c.modifiedAfter);
    }
}

TEST(CreatePulsePresenter, OkKeepsThePulseAndSetsTheShapeConstants) {
    test::CRecordingUi ui;
    CRecordingLinkedDocument linked;
    CRequestRecordingDoc& doc = linked.document;
    doc.Parameter.SetExpression(kRowPulseDataPoints, "512");
    doc.Parameter.SetExpression(kRowPulseDuration, "0.2");
    doc.Parameter.NLSE_PULSE_CREATE_TYPE = kPulseSech;
    CScriptedDialogs dialogs;
    dialogs.createPulse = [&](CCreatePulsePresenter& pulse) {
        EXPECT_EQ(pulse.m_pParameter, &doc.Parameter);
        pulse.Initialise();
        pulse.RegeneratePulse(true, nullptr);
        return true;
    };
    OnCreatePulse(doc, dialogs);
    EXPECT_EQ(doc.CurrentData.FirstField.GetSize(), 512);
    // Out of use, the second field of the old size became zero on the new grid without a question.
    EXPECT_EQ(doc.CurrentData.SecondField.GetSize(), 512);
    EXPECT_TRUE(ui.messages.empty());
    // OK without an Apply before it still makes the whole dialog one step of Undo.
    EXPECT_EQ(doc.UndoStack.size(), 1u);
    const CMeasuredValueTable& table = linked.measurement.current;
    // For a sech pulse the ratio of the full width at half maximum of the power to the width
    // parameter is 2 ln(1 + sqrt 2), about 1.7627. The duration of 0.2 ps thus gives about 0.1135
    // ps, which the table holds in seconds.
    EXPECT_DOUBLE_EQ(table.fwhm_to_t0, 1.762747174039086);
    EXPECT_DOUBLE_EQ(table.peak_power_factor, 1.0);
    EXPECT_DOUBLE_EQ(table.value[49], 0.2 / 1.762747174039086 * 1e-12);
    // Only the last request is checked, the one that closes the dialog; the regeneration inside it
    // may send its own before.
    EXPECT_EQ(SetFlags(doc.requests.back()),
              "bNewField bParameterSet bMeasure bStatistics bRedraw bResetFieldRanges bPrepareParameterSet");
}

TEST(CreatePulsePresenter, AFileThatCannotBeReadLeavesTheFields) {
    CRecordingLinkedDocument linked;
    CRequestRecordingDoc& doc = linked.document;
    FillGaussian(doc.CurrentData.FirstField, 128);
    const CDataArrayComplex old = doc.CurrentData.FirstField;
    doc.Parameter.NLSE_PULSE_CREATE_TYPE = kPulseFromFile;
    doc.Parameter.NLSE_PULSE_CREATE_FROM_FILENAME = "/nonexistent/pulse.lvprx";
    CCreatePulsePresenter pulse(&doc);
    pulse.m_pParameter = &doc.Parameter;
    pulse.Initialise();
    // The result is true although no pulse was read, so true does not tell a caller that the field
    // is new.
    EXPECT_TRUE(pulse.RegeneratePulse(true, nullptr));
    EXPECT_TRUE(SameSamples(doc.CurrentData.FirstField, old));
    EXPECT_EQ(doc.requests.size(), 1u);  // the update runs all the same

    CCreatePulsePresenter alone(nullptr);
    // With no document there is no field to write to, and the call returns false before it needs a
    // parameter set, which was not assigned here.
    EXPECT_FALSE(alone.RegeneratePulse(true, nullptr));
}

}  // namespace
}  // namespace lumivo::testing
