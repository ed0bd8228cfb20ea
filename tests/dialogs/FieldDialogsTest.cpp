// The dialogs of the field commands, opened as the commands open them, on a document with a recording
// view and panes: controls found by id, values typed, buttons pressed, the document checked.

#include <wx/choice.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>

#include <algorithm>
#include <cmath>
#include <string>

// The dialog helpers before the document helpers, whose namespace lumivo::testing would hide gtest's.
// clang-format off
#include "DialogsTestSupport.h"
#include "../app/DocumentTestSupport.h"
// clang-format on
#include "../app/FieldCommandTestSupport.h"
#include "../frame/FrameTestSupport.h"
#include "CDialogConstantPhase.h"
#include "CDialogConvolution.h"
#include "CDialogCopySpectrum.h"
#include "CDialogCreatePulse.h"
#include "CDialogEnergyNoise.h"
#include "CDialogFitParabolic.h"
#include "CDialogGratingCompressorDispersion.h"
#include "CDialogMultiPuls.h"
#include "CDialogPhaseShifts.h"
#include "CDialogPulsEnergy.h"
#include "CDialogRecompressParameter.h"
#include "CDialogReplaceCommabyDot.h"
#include "CFieldCommandDialogs.h"
#include "CreatePulsePresenter.h"
#include "FieldCommands.h"
#include "FieldCopies.h"
#include "FieldGridCommands.h"
#include "ImageHandlers.h"
#include "ParameterRows.h"

namespace lumivo {
namespace {

const bool kEstimatedPlans = (SetFftPlanning(FftPlanning::estimated), true);

// The members come into being in declaration order, so the configuration is in place before the
// message recorder, the document and the dialogs, and it is torn down after them. The test
// framework makes a new fixture for each test, so undo stack, log and messages start afresh.
class FieldDialogsTest : public ::testing::Test {
protected:
    FieldDialogsTest() : config("fielddlg") {
        EnsurePngHandler();
        // The question is answered in code with the dot, so number entry cannot stop at a prompt
        // that nobody would answer. The handler outlives the call that sets it, which is why the
        // destructor has to remove it.
        SetDecimalSeparatorQuestion([](bool& dot) {
            dot = true;
            return true;
        });
    }
    ~FieldDialogsTest() override { SetDecimalSeparatorQuestion(nullptr); }

    CLumivoDoc& doc() { return linked.document; }
    CDataArrayComplex& first() { return linked.document.CurrentData.FirstField; }
    // This counts since the document was built, including redraws caused by opening a dialog. Take
    // the difference between two calls to judge a single action.
    int ViewRedraws() const {
        return static_cast<int>(std::count(linked.log.begin(), linked.log.end(), "view.UpdateAllViews"));
    }

    test::ScopedConfig config;
    test::RecordingUi ui;
    testing::CLinkedDocument linked;
    // The dialogs ask this function for their parent and get none, so they open without a main
    // window. The cast gives the lambda the return type wxWindow* instead of nullptr_t.
    CFieldCommandDialogs dialogs{[] { return static_cast<wxWindow*>(nullptr); }};
};

// Sends what a click on a spin button's arrow sends.
void Spin(wxWindow* dialog, int id, bool up) {
    // A missing control makes this a silent no-op, so the fault shows up in the caller's next
    // expectation. Slide does the same.
    auto* spin = test::Find<wxSpinButton>(dialog, id);
    if (spin == nullptr) return;
    // Up and down are separate event types in wxWidgets. The event carries no position, so a
    // handler can rely only on the direction and the id.
    wxSpinEvent event(up ? wxEVT_SPIN_UP : wxEVT_SPIN_DOWN, id);
    event.SetEventObject(spin);
    // The handlers run before this call returns, so the caller can check the new text on its next
    // line.
    spin->ProcessWindowEvent(event);
}

// Moves a slider as the user would.
void Slide(wxWindow* dialog, int id, int position) {
    auto* slider = test::Find<wxSlider>(dialog, id);
    if (slider == nullptr) return;
    // Setting the value in code sends no event, so one is sent by hand below. The control moves
    // first, so that a handler sees the same position whether it reads the slider or the event.
    slider->SetValue(position);
    wxCommandEvent event(wxEVT_SLIDER, id);
    event.SetEventObject(slider);
    event.SetInt(position);
    slider->ProcessWindowEvent(event);
}

// The comparison is exact, without a tolerance, so it suits fields that were restored or left
// untouched, not recalculated ones. A NaN sample makes a field differ even from itself. Only the
// samples count, not the axes.
bool Same(const CDataArrayComplex& a, const CDataArrayComplex& b) {
    // This must come before the loop, which indexes both arrays with the size of the first.
    if (a.GetSize() != b.GetSize()) return false;
    for (int i = 0; i < a.GetSize(); ++i)
        if (a.GetReal(i) != b.GetReal(i) || a.GetImag(i) != b.GetImag(i)) return false;
    return true;
}

// The sum is a stored statistic, so it is refreshed before being read. That is why the field
// cannot be const.
double Energy(CDataArrayComplex& field) {
    field.UpdateStatistics();
    return field.power_sum;
}

// Follows one pulse through many edits in a single open dialog: the field in the document must
// change along with the controls, and OK must keep the last state as one step.
TEST_F(FieldDialogsTest, CreatePulseRegeneratesWhileOpenAndKeepsThePulseOnOk) {
    using D = CDialogCreatePulse;
    // 1000 is deliberately not a power of two. Opening the dialog has to turn it into 1024, which
    // is entry 6 of the size list.
    doc().Parameter.SetExpression(kRowPulseDataPoints, "1000");
    doc().Parameter.SetExpression(kRowPulseDuration, "0.2");
    test::RunOpener<D>(
        [&] {
            // The command returns nothing, while RunOpener expects a result from its opener, hence
            // the plain 0 after it.
            OnCreatePulse(doc(), dialogs);
            return 0;
        },
        [&](D& d) {
            // Opening rounded the points and created the pulse.
            EXPECT_EQ(test::Find<wxChoice>(&d, D::kIdSize)->GetSelection(), 6);
            EXPECT_EQ(first().GetSize(), 1024);
            // The tolerance is relative to the value: 1e-21 on 1e-9 allows an error of one part in
            // 1e12.
            EXPECT_NEAR(Energy(first()), 1e-9, 1e-21);
            test::SaveScreenshot(&d, "create-pulse");

            // One click down lowers the duration by 0.01, from 0.2 to 0.19. The shift below moves
            // by a whole unit instead.
            Spin(&d, D::kIdSpinDuration, false);
            EXPECT_EQ(test::TextOf(&d, D::kIdDuration), "0.19");
            Spin(&d, D::kIdSpinShift, false);
            EXPECT_EQ(test::TextOf(&d, D::kIdShift), "-1");

            test::Type(&d, D::kIdEnergy, "4e-9");
            // The typed energy is checked only after the field has been left, as a user would
            // finish an entry.
            test::Leave(&d, D::kIdEnergy);
            EXPECT_NEAR(Energy(first()), 4e-9, 1e-20);
            // The power follows the energy: 0.4 is 4e-9 times 1e8. It is greyed because the energy
            // is the master value here.
            EXPECT_EQ(test::TextOf(&d, D::kIdPower), "0.4");
            EXPECT_FALSE(d.FindWindow(D::kIdPower)->IsEnabled());
            // Exactly one of energy and power may lead. Ticking the power's box must clear the
            // energy's box and swap which field can be edited.
            test::ClickCheck(&d, D::kIdPowerMaster);
            EXPECT_TRUE(d.FindWindow(D::kIdPower)->IsEnabled());
            EXPECT_FALSE(d.FindWindow(D::kIdEnergy)->IsEnabled());
            EXPECT_FALSE(test::IsChecked(&d, D::kIdEnergyMaster));
            test::ClickCheck(&d, D::kIdCw);
            EXPECT_FALSE(d.FindWindow(D::kIdRepetitionRate)->IsEnabled());

            // A pulse from a file hides the grid of the dialog and shows the file.
            test::Choose(&d, D::kIdType, D::kShapeFromFile);
            // The spin button is in the list because it is a control of its own: hiding the
            // duration field alone would leave its arrows on screen.
            for (int id : {D::kIdSize, D::kIdHalfInterval, D::kIdDuration, D::kIdWavelength,
                           D::kIdArrayWavelength, D::kIdSpinDuration, D::kIdVacuumLength})
                EXPECT_FALSE(d.FindWindow(id)->IsShown()) << id;
            EXPECT_TRUE(d.FindWindow(D::kIdFileName)->IsShown());
            EXPECT_TRUE(d.FindWindow(D::kIdChooseFile)->IsShown());
            EXPECT_FALSE(d.FindWindow(D::kIdCreateSecond)->IsShown());
            test::SaveScreenshot(&d, "create-pulse-from-file");
            // Going back to a calculated shape must undo the hiding, otherwise the dialog would be
            // stuck in its file layout.
            test::Choose(&d, D::kIdType, 1);
            EXPECT_TRUE(d.FindWindow(D::kIdDuration)->IsShown());
            EXPECT_FALSE(d.FindWindow(D::kIdFileName)->IsShown());

            // Entry 2 stands for 64 points and entry 6 for 1024, so entry n means 2 to the power n
            // + 4. The field is resized at once, before OK.
            test::Choose(&d, D::kIdSize, 2);
            EXPECT_EQ(first().GetSize(), 64);
            test::ClickButton(&d, wxID_OK);
        });
    EXPECT_EQ(first().GetSize(), 64);
    EXPECT_EQ(doc().Parameter.NLSE_PULSE_CREATE_TYPE, 1);
    // The parameter holds the text left by the spin button, not the 0.2 set at the start.
    EXPECT_EQ(doc().Parameter.GetExpression(kRowPulseDuration), "0.19");
    // The pulse was regenerated several times while the dialog was open, yet the whole session
    // must cost the user a single undo.
    EXPECT_EQ(doc().UndoStack.size(), 1u);
    // The value equals 2 ln(1 + sqrt 2), the ratio of full width at half maximum to T0 for a sech
    // squared pulse.
    EXPECT_DOUBLE_EQ(linked.measurement.current.fwhm_to_t0, 1.762747174039086);
}

// Cancel treats its parts differently: the field and the repetition rate return to their old
// state, while the typed duration stays.
TEST_F(FieldDialogsTest, CreatePulseCancelPutsTheFieldsBack) {
    using D = CDialogCreatePulse;
    testing::FillGaussian(first(), 256);
    // The copy has to be taken before the command runs, because merely opening the dialog already
    // replaces the field.
    const CDataArrayComplex old = first();
    // An expression rather than a plain number, so the check at the end can tell the restored text
    // from a recalculated 8e7.
    doc().Parameter.SetExpression(kRowPulseRepetitionRate, "2*4e7");
    test::RunOpener<D>(
        [&] {
            OnCreatePulse(doc(), dialogs);
            return 0;
        },
        [&](D& d) {
            EXPECT_FALSE(Same(first(), old));
            test::Type(&d, D::kIdRepetitionRate, "5e7");
            test::Leave(&d, D::kIdRepetitionRate);
            test::Type(&d, D::kIdDuration, "0.3");
            test::Leave(&d, D::kIdDuration);
            // Adding to the first field and creating it anew exclude each other, so ticking one
            // clears the other.
            test::ClickCheck(&d, D::kIdAddFirst);
            EXPECT_FALSE(test::IsChecked(&d, D::kIdCreateFirst));
            test::ClickButton(&d, wxID_CANCEL);
        });
    EXPECT_TRUE(Same(first(), old));
    EXPECT_TRUE(doc().UndoStack.empty());
    EXPECT_EQ(doc().Parameter.GetExpression(kRowPulseRepetitionRate), "2*4e7");
    // Unlike the repetition rate, the duration keeps what was typed although the dialog was
    // cancelled.
    EXPECT_EQ(doc().Parameter.GetExpression(kRowPulseDuration), "0.3");
}

// The two halves depend on their order: the energy dialog must open showing the 1e-6 that the
// train left in the field.
TEST_F(FieldDialogsTest, PulseTrainAndPulseEnergy) {
    testing::FillGaussian(first(), 2048, 2e-9);
    test::RunOpener<CDialogMultiPuls>(
        [&] {
            OnTrainOfPulses(doc(), dialogs);
            return 0;
        },
        [&](CDialogMultiPuls& d) {
            EXPECT_EQ(test::TextOf(&d, CDialogMultiPuls::kIdCount), "10");
            EXPECT_EQ(test::TextOf(&d, CDialogMultiPuls::kIdWidth), "200");
            EXPECT_EQ(test::TextOf(&d, CDialogMultiPuls::kIdSeparation), "300");
            test::SaveScreenshot(&d, "pulse-train");
            test::Type(&d, CDialogMultiPuls::kIdCount, "3");
            test::Type(&d, CDialogMultiPuls::kIdWidth, "50");
            test::ClickButton(&d, wxID_OK);
        });
    EXPECT_NEAR(Energy(first()), 1e-6, 1e-18);

    // Cancel scales too, with what was typed.
    test::RunOpener<CDialogPulsEnergy>(
        [&] {
            OnSetPulseEnergy(doc(), dialogs);
            return 0;
        },
        [&](CDialogPulsEnergy& d) {
            EXPECT_NEAR(std::stod(test::TextOf(&d, CDialogPulsEnergy::kIdEnergy)), 1e-6, 1e-18);
            test::SaveScreenshot(&d, "pulse-energy");
            test::Type(&d, CDialogPulsEnergy::kIdEnergy, "2.5e-6");
            test::ClickButton(&d, wxID_CANCEL);
        });
    EXPECT_NEAR(Energy(first()), 2.5e-6, 1e-18);
}

// The energy field shows the whole value: all 15 digits and the exponent, not a field-wide piece of it.
TEST_F(FieldDialogsTest, PulseEnergyShowsTheWholeValue) {
    // The values cover 15 digits with a short exponent, the longest text with a three-digit
    // exponent, and a short number.
    for (double energy : {1.00000000045397e-9, 1.23456789012345e-300, 2.5e-6}) {
        testing::FillGaussian(first(), 512, 2e-9);
        first().ScaleToPowerSum(energy);
        test::RunOpener<CDialogPulsEnergy>(
            [&] {
                OnSetPulseEnergy(doc(), dialogs);
                return 0;
            },
            [&](CDialogPulsEnergy& d) {
                auto* field = test::Find<wxTextCtrl>(&d, CDialogPulsEnergy::kIdEnergy);
                ASSERT_NE(field, nullptr);
                const wxString text = field->GetValue();
                // Fifteen significant digits round by at most about 5e-15 of the value, so a
                // relative 1e-13 passes rounding but fails if digits are cut off.
                EXPECT_NEAR(std::stod(text.utf8_string()), energy, 1e-13 * energy);
                EXPECT_NE(text.Find('e'), wxNOT_FOUND) << text;
                // Converts the pixel width of the text into the width the whole control needs,
                // borders included, so that it can be compared with the control's real size.
                const int needed = field->GetSizeFromTextSize(field->GetTextExtent(text).x).x;
                EXPECT_LE(needed, field->GetSize().x) << text;
                if (energy == 1.00000000045397e-9) test::SaveScreenshot(&d, "pulse-energy-whole-value");
                test::ClickButton(&d, wxID_CANCEL);
            });
    }
}

// A train without pulses, pulses without width and a pulse without energy are refused: OK keeps the
// dialog open with the message, no field of the dialog is kept, and the field stays as it was.
TEST_F(FieldDialogsTest, PulseTrainAndPulseEnergyRefuseImpossibleValues) {
    // One bad entry: the control it goes into, the text typed and the exact message expected.
    struct Case {
        int id;
        const char* text;
        const char* message;
    };
    const char* const kAboveZero = "Enter a number greater than 0.";
    // "-0" is listed because it parses to negative zero, which compares equal to zero and so is
    // not greater than 0.
    for (const Case& c :
         {Case{CDialogMultiPuls::kIdCount, "0", "Enter an integer between 1 and 2147483647."},
          Case{CDialogMultiPuls::kIdCount, "-3", "Enter an integer between 1 and 2147483647."},
          Case{CDialogMultiPuls::kIdWidth, "0", kAboveZero},
          Case{CDialogMultiPuls::kIdWidth, "-0", kAboveZero},
          Case{CDialogMultiPuls::kIdWidth, "-50", kAboveZero}}) {
        // The field is filled anew for each case, so a change made by one case cannot hide or
        // cause a failure in the next.
        testing::FillGaussian(first(), 512, 2e-9);
        const CDataArrayComplex old = first();
        // Without clearing, the count of one message below would include refusals from earlier
        // cases.
        ui.messages.clear();
        test::RunOpener<CDialogMultiPuls>(
            [&] {
                OnTrainOfPulses(doc(), dialogs);
                return 0;
            },
            [&](CDialogMultiPuls& d) {
                // A good separation typed with the bad value is not kept either.
                test::Type(&d, CDialogMultiPuls::kIdSeparation, "120");
                test::Type(&d, c.id, c.text);
                test::ClickButton(&d, wxID_OK);
                EXPECT_TRUE(d.IsModal()) << c.text;
                ASSERT_EQ(ui.messages.size(), 1u) << c.text;
                EXPECT_EQ(ui.messages[0], c.message);
                // 10, 200 and 300 are the values the dialog opens with. The separation of 120 was
                // valid, so finding 300 here shows that nothing is stored until every field has
                // passed.
                EXPECT_EQ(d.m_settings.count, 10);
                EXPECT_EQ(d.m_settings.width_ps, 200.0);
                EXPECT_EQ(d.m_settings.separation_ps, 300.0);
                // Cancel leaves the field alone in this dialog, whereas the energy dialog below
                // scales even then.
                test::ClickButton(&d, wxID_CANCEL);
            });
        EXPECT_TRUE(Same(first(), old)) << c.id << " " << c.text;
    }

    // The energy dialog scales also on Cancel: after a refused energy it scales to the one it had.
    for (const char* text : {"0", "-0", "-2.5e-6"}) {
        testing::FillGaussian(first(), 512, 2e-9);
        const double energy = Energy(first());
        ui.messages.clear();
        test::RunOpener<CDialogPulsEnergy>(
            [&] {
                OnSetPulseEnergy(doc(), dialogs);
                return 0;
            },
            [&](CDialogPulsEnergy& d) {
                const double shown = d.m_dEnergy;  // read back from the field as it opened
                // The shown energy has been through text with 15 digits, so it may differ from the
                // field's energy in the last places.
                EXPECT_NEAR(shown, energy, 1e-14 * energy);
                test::Type(&d, CDialogPulsEnergy::kIdEnergy, text);
                test::ClickButton(&d, wxID_OK);
                EXPECT_TRUE(d.IsModal()) << text;
                ASSERT_EQ(ui.messages.size(), 1u) << text;
                EXPECT_EQ(ui.messages[0], kAboveZero);
                // The refused text must not reach the member, since Cancel scales the field to
                // whatever it holds.
                EXPECT_EQ(d.m_dEnergy, shown);
                test::ClickButton(&d, wxID_CANCEL);
            });
        EXPECT_NEAR(Energy(first()), energy, 1e-12 * energy) << text;
        // A NaN or infinite peak would mean that the refused energy had been used for scaling
        // after all.
        EXPECT_TRUE(std::isfinite(first().max_abs)) << text;
    }
}

// After the refusal the same dialog must still accept a corrected value, and only that value
// reaches the document. The upper limit in the message, 16777216, is 2 to the power 24.
TEST_F(FieldDialogsTest, SpectrumCopyRefusesFewerThanTwoPoints) {
    test::RunOpener<CDialogCopySpectrum>(
        [&] {
            OnCopySpectrumWavelength(doc(), dialogs);
            return 0;
        },
        [&](CDialogCopySpectrum& d) {
            EXPECT_EQ(test::TextOf(&d, CDialogCopySpectrum::kIdStart), "350");
            EXPECT_EQ(test::TextOf(&d, CDialogCopySpectrum::kIdEnd), "1750");
            test::SaveScreenshot(&d, "copy-spectrum");
            test::Type(&d, CDialogCopySpectrum::kIdPoints, "1");
            test::ClickButton(&d, wxID_OK);
            EXPECT_TRUE(d.IsModal());
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0], "Enter an integer between 2 and 16777216.");
            test::Type(&d, CDialogCopySpectrum::kIdPoints, "64");
            test::ClickButton(&d, wxID_OK);
        });
    EXPECT_EQ(doc().CopySpectrumSettings.points, 64);
}

// The dialog is opened directly, without a command, so its settings can be read from the object
// once it has closed.
TEST_F(FieldDialogsTest, EnergyNoiseRefusesFluctuationsBeyondAHundredPercentAndSingleRuns) {
    CDialogEnergyNoise dialog(nullptr);
    test::RunOpener<CDialogEnergyNoise>(
        [&] { return dialog.ShowModal(); },
        [&](CDialogEnergyNoise& d) {
            EXPECT_EQ(test::TextOf(&d, CDialogEnergyNoise::kIdRuns), "128");
            EXPECT_FALSE(d.FindWindow(CDialogEnergyNoise::kIdSaveSlices)->IsEnabled());
            test::SaveScreenshot(&d, "energy-noise");
            // The 128 runs are still valid at this point, so the first message can only concern
            // the fluctuation. The next attempt corrects that and spoils the runs instead.
            test::Type(&d, CDialogEnergyNoise::kIdFluctuation, "101");
            test::ClickButton(&d, wxID_OK);
            EXPECT_TRUE(d.IsModal());
            test::Type(&d, CDialogEnergyNoise::kIdFluctuation, "2.5");
            test::Type(&d, CDialogEnergyNoise::kIdRuns, "1");
            test::ClickButton(&d, wxID_OK);
            EXPECT_TRUE(d.IsModal());
            test::Type(&d, CDialogEnergyNoise::kIdRuns, "16");
            test::ClickCheck(&d, CDialogEnergyNoise::kIdShotNoiseTotal);
            test::ClickButton(&d, wxID_OK);
        });
    // OK was pressed three times and refused twice. The order of the messages shows which entry
    // caused each refusal.
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0], "Enter a number between 0 and 100.");
    EXPECT_EQ(ui.messages[1], "Enter an integer between 2 and 2147483647.");
    EXPECT_EQ(dialog.m_settings.number_of_runs, 16);
    EXPECT_DOUBLE_EQ(dialog.m_settings.energy_fluctuation_percent, 2.5);
    EXPECT_EQ(dialog.m_settings.shot_noise_total_energy, 1);
}

// The grating dialog answered without a window: OK with its computed values.
class CAnsweredRecompress : public CDialogRecompressParameter {
public:
    using CDialogRecompressParameter::CDialogRecompressParameter;

protected:
    // Stands in for a nested modal dialog, which would otherwise wait for input. The wavelength
    // has to be set before Calculate so that beta2 belongs to 1030, and returning true counts as
    // OK.
    bool RunGratingDialog(CDialogGratingCompressorDispersion& grating) override {
        grating.m_grating.m_dWavelength = 1030.0;
        grating.Calculate();
        beta2 = grating.m_grating.m_dBeta2;
        return true;
    }

public:
    // Stays zero until the hook above has run, so a value other than zero later proves that the
    // button reached it.
    double beta2 = 0.0;
};

TEST_F(FieldDialogsTest, RecompressionSetUpFromPrismPairOrGratingCompressor) {
    CAnsweredRecompress dialog(nullptr);
    // Set before the dialog opens: the grating settings are checked in this document at the end.
    dialog.m_pDoc = &doc();
    test::RunOpener<CAnsweredRecompress>([&] { return dialog.ShowModal(); },
                                         [&](CAnsweredRecompress& d) {
                                             test::SaveScreenshot(&d, "recompression");
                                             // The typed 7 only has to be overwritten, which shows
                                             // that the prism pair button fills the field by
                                             // itself.
                                             test::Type(&d, CDialogRecompressParameter::kIdBeta2, "7");
                                             test::ClickButton(&d, CDialogRecompressParameter::kIdPrismPair);
                                             EXPECT_EQ(test::TextOf(&d, CDialogRecompressParameter::kIdBeta2),
                                                       "-0.0046567");
                                             test::ClickButton(&d, wxID_OK);
                                         });
    EXPECT_DOUBLE_EQ(dialog.m_settings.beta3_ps3_per_m, -1.81516e-5);
    EXPECT_DOUBLE_EQ(dialog.m_settings.wavelength_nm, 1060.0);

    // The same object is shown a second time and starts from the prism pair's values, so the
    // wavelength must change from 1060 to 1030.
    test::RunOpener<CAnsweredRecompress>([&] { return dialog.ShowModal(); },
                                         [&](CAnsweredRecompress& d) {
                                             test::ClickButton(
                                                 &d, CDialogRecompressParameter::kIdGratingCompressor);
                                             test::ClickButton(&d, wxID_OK);
                                         });
    EXPECT_DOUBLE_EQ(dialog.m_settings.wavelength_nm, 1030.0);
    EXPECT_DOUBLE_EQ(dialog.m_settings.beta2_ps2_per_m, dialog.beta2);
    EXPECT_NE(dialog.beta2, 0.0);
    EXPECT_DOUBLE_EQ(doc().GratingCompressorSettings.wavelength_nm, 1030.0);
}

// The three tools end differently without OK: the constant phase keeps its result on Cancel, the
// phase shift is taken back, and the convolution keeps its result on Esc.
TEST_F(FieldDialogsTest, SliderToolsWorkFromTheirWorkingCopy) {
    testing::FillGaussian(first(), 256, 8e-12);
    const CDataArrayComplex old = first();

    test::RunOpener<CDialogConstantPhase>(
        [&] {
            dialogs.RunConstantPhase(doc());
            return 0;
        },
        [&](CDialogConstantPhase& d) {
            test::SaveScreenshot(&d, "constant-phase");
            Slide(&d, CDialogConstantPhase::kIdSlider, 25);
            // Position 50 alone turns the phase by half a cycle and flips the sign. If the moves
            // added up, 25 and then 50 would give three quarters of a cycle and the check after
            // closing would fail.
            Slide(&d, CDialogConstantPhase::kIdSlider, 50);
            test::ClickButton(&d, wxID_CANCEL);
        });
    // Looks at every eleventh sample. The tolerance is scaled by the peak because the samples in
    // the wings are close to zero, where a relative error would be too strict.
    for (int i = 0; i < 256; i += 11) EXPECT_NEAR(first().GetReal(i), -old.GetReal(i), 1e-15 * old.max_abs);

    const CDataArrayComplex negated = first();
    test::RunOpener<CDialogPhaseShifts>(
        [&] {
            dialogs.RunPhaseShifts(doc());
            return 0;
        },
        [&](CDialogPhaseShifts& d) {
            test::SaveScreenshot(&d, "phase-shifts");
            Slide(&d, CDialogPhaseShifts::kIdSlider, 40);
            EXPECT_FALSE(Same(first(), negated));
            test::ClickButton(&d, wxID_CANCEL);
        });
    EXPECT_TRUE(Same(first(), negated));

    const double energy = Energy(first());
    test::RunOpener<CDialogConvolution>(
        [&] {
            // The constant phase kept its change and still left no undo step, so the stack must be
            // empty when the third tool starts.
            EXPECT_TRUE(linked.document.UndoStack.empty());
            dialogs.RunConvolution(doc(), first());
            return 0;
        },
        [&](CDialogConvolution& d) {
            test::SaveScreenshot(&d, "convolution");
            Slide(&d, CDialogConvolution::kIdSlider, 600);
            // Esc is sent to the slider, the control a user would have just moved, and must still
            // close the dialog.
            test::PressKey(&d, d.FindWindow(CDialogConvolution::kIdSlider), WXK_ESCAPE);
        });
    // The convolution may reshape the pulse but must preserve its energy. The next check makes
    // sure that it changed something at all.
    EXPECT_NEAR(Energy(first()), energy, 1e-12 * energy);
    EXPECT_FALSE(Same(first(), negated));
}

TEST_F(FieldDialogsTest, ParabolicFitRedrawsOnceForTenIterations) {
    testing::FillGaussian(first(), 256, 8e-12);
    // The first value is a, which the dialog shows as -1. The fit has to move it away from there.
    doc().FitParabolicSettings = {-1.0, 1.0, 0.0};
    test::RunOpener<CDialogFitParabolic>(
        [&] {
            dialogs.RunFitParabolic(doc());
            return 0;
        },
        [&](CDialogFitParabolic& d) {
            EXPECT_EQ(test::TextOf(&d, CDialogFitParabolic::kIdA), "-1");
            EXPECT_FALSE(d.FindWindow(CDialogFitParabolic::kIdFitA)->IsEnabled());
            test::SaveScreenshot(&d, "parabolic-fit");
            // Opening the dialog may already have redrawn the view, so the button's effect is
            // measured from this count.
            const int before = ViewRedraws();
            test::ClickButton(&d, CDialogFitParabolic::kIdIterate10);
            // Ten iterations must cause one redraw at the end, not one for each iteration.
            EXPECT_EQ(ViewRedraws(), before + 1);
            EXPECT_EQ(doc().bShowParabolicFit, 1);
            EXPECT_NE(test::TextOf(&d, CDialogFitParabolic::kIdChi2), "0");
            test::PressKey(&d, d.FindWindow(CDialogFitParabolic::kIdA), WXK_ESCAPE);
        });
    // Closing turns the display of the fit off, but the fitted coefficients and the curve, with
    // one point per sample of the field, stay in the document.
    EXPECT_EQ(doc().bShowParabolicFit, 0);
    EXPECT_NE(doc().FitParabolicSettings.a, -1.0);
    EXPECT_GT(doc().FitParabolicSettings.chi2, 0.0);
    EXPECT_EQ(doc().ParabolicFit.GetSize(), 256);
}

}  // namespace
}  // namespace lumivo
