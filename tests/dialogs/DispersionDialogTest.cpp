// The Taylor set-up and the grating-pair dialog as a user drives them: fields typed, presets picked,
// fields left, buttons clicked, files chosen; checked through the parameter set and the members.
#include <gtest/gtest.h>
#include <wx/combo.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>

#include <cmath>
#include <string>

#include "IoTestSupport.h"
#include "CDialogDispersion.h"
#include "CDialogGratingCompressorDispersion.h"
#include "CLumivoDoc.h"
#include "CNLSEParameter.h"
#include "CParserEdit.h"
#include "CDialogReplaceCommabyDot.h"
#include "NumberText.h"
#include "RecordingUi.h"
#include "DialogDriving.h"
#include "WidgetsTestSupport.h"

namespace lumivo {
namespace {

using namespace test;  // the field drivers

// Records what reaches the user and answers the file dialogs with a chosen path.
class DialogUi : public test::CRecordingUi {
public:
    // An empty path plays the cancelled dialog: chosen is still assigned, but the false return is
    // what tells the caller that no file was picked. A test therefore sets path before it clicks a
    // button that asks for a file.
    bool FileDialog(bool open, const std::string&, const std::string&, const std::string& filter,
                    std::string& chosen) override {
        opened.push_back(open);
        filters.push_back(filter);
        chosen = path;
        return !path.empty();
    }
    std::string path;
    std::vector<bool> opened;
    std::vector<std::string> filters;
};

// The grating dialog answered without a person: the test's change, then its button.
class TestDispersionDialog : public CDialogDispersion {
public:
    using CDialogDispersion::CDialogDispersion;
    // This must be set before the grating button is clicked, because RunGratingDialog calls it
    // unchecked and an empty std::function throws std::bad_function_call. Its return value stands
    // for the dialog's return code.
    std::function<int(CDialogGratingCompressorDispersion&)> onGrating;

protected:
    int RunGratingDialog(CDialogGratingCompressorDispersion& dialog) override { return onGrating(dialog); }
};

// The members are built in the order of their declaration, so the scoped configuration, the
// recorder and the parameter set exist before the dialog is constructed. The constructor body then
// fills the dialog's members and shows it, and the tests start from a visible dialog with a centre
// of 1030, a beta1 of 0.5 and a trust region of 900 to 1200.
class DispersionDialogTest : public testing::Test {
protected:
    DispersionDialogTest() : config("dispersion") {
        parameter.NLSE_DISPERSION_TAYLOR_WAVELENGTH = 1060.0;
        // The dialog works on the fixture's own set through this pointer, which is why the tests
        // can read results from parameter without asking the dialog.
        dialog->m_pParameter = &parameter;
        dialog->m_setup.m_dCenterWavelength = 1030.0;
        dialog->m_setup.m_dBeta1 = 0.5;
        dialog->m_setup.m_dTrustFrom = 900.0;
        dialog->m_setup.m_dTrustTo = 1200.0;
        dialog->Show();
    }
    ~DispersionDialogTest() override {
        // wxWidgets top-level windows are released with Destroy rather than delete, so the raw
        // pointer needs no owner in the fixture.
        dialog->Destroy();
        // The question handler and the point-or-comma choice are set through free functions and
        // not through the dialog, so they would carry over into the next test.
        // CompensationAndCopies changes both.
        SetDecimalSeparatorQuestion(nullptr);
        SetDecimalPointChoice(true);
    }

    test::ScopedConfig config;
    DialogUi ui;
    CNLSEParameter parameter;
    TestDispersionDialog* dialog = new TestDispersionDialog(nullptr);
};

TEST_F(DispersionDialogTest, TypedTextPresetAndOkReachTheParameterSet) {
    EXPECT_EQ(Shown(dialog, CDialogDispersion::kIdCenterWavelength), "1030");
    EXPECT_EQ(static_cast<wxComboBox*>(dialog->FindWindow(CDialogDispersion::kIdPresets))->GetSelection(), 0);

    // The text is stored as typed, but D is worked out from the leading number alone: -0.02 at
    // 1030 gives about 35.51, where the product -0.04 would give about 71.02.
    Type(dialog, CDialogDispersion::kIdBeta2, "-0.02*2");
    Leave(dialog, CDialogDispersion::kIdBeta2);
    EXPECT_EQ(parameter.GetExpression(8), "-0.02*2");
    EXPECT_EQ(Shown(dialog, CDialogDispersion::kIdD), FormatC("%.15g", -1883651567.3088527 * -0.02 / (1030.0 * 1030.0)));

    // The preset replaces the higher coefficients and the trust region. The beta1 of 0.5 from the
    // fixture survives it, as the last check of this test shows.
    Pick(dialog, CDialogDispersion::kIdPresets, 3);
    EXPECT_EQ(Shown(dialog, CDialogDispersion::kIdBeta3), "9.239738697785494E-5");
    EXPECT_EQ(Shown(dialog, CDialogDispersion::kIdTrustFrom), "400");
    // No Leave follows this entry or the next, so the click on OK has to find both values without
    // the update that leaving a field brings.
    Type(dialog, CDialogDispersion::kIdBeta2, "-0.05");
    // The higher coefficients start at beta4, so index 10 is beta14 and index 0 is the beta4
    // checked below.
    Type(dialog, CDialogDispersion::kIdHigherBeta[10], "1e-30");
    test::ClickButton(dialog, wxID_OK);

    // OK hides the dialog and sets its return code, but the object lives until the fixture
    // destroys it, so its members can still be read here.
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
    EXPECT_EQ(parameter.GetExpression(8), "-0.05");
    EXPECT_EQ(parameter.GetExpression(9), "9.239738697785494E-5");
    const CTaylorDispersionSetup& s = dialog->m_setup;
    EXPECT_EQ(s.m_dCenterWavelength, 1030.0);
    EXPECT_EQ(s.m_dBeta[0], -1.12410114055413e-08);
    EXPECT_EQ(s.m_dBeta[10], 1e-30);
    EXPECT_EQ(s.m_dTrustTo, 2000.0);
    EXPECT_EQ(s.m_dBeta1, 0.5);
}

TEST_F(DispersionDialogTest, LeavingDOrTheCentreUpdatesTheOtherNumber) {
    Pick(dialog, CDialogDispersion::kIdPresets, 1);
    // The slope is kept as text so that the check after the new D can tell that S was recalculated
    // without being typed.
    const std::string slope = Shown(dialog, CDialogDispersion::kIdS);
    Type(dialog, CDialogDispersion::kIdD, "-30");
    Leave(dialog, CDialogDispersion::kIdD);
    EXPECT_EQ(Shown(dialog, CDialogDispersion::kIdD), "-30");
    EXPECT_NE(Shown(dialog, CDialogDispersion::kIdS), slope);
    // Leaving D solves D = -1883651567.3 * beta2 / λ² for beta2. The factor is negative, so a D of
    // -30 gives a positive beta2.
    EXPECT_EQ(parameter.GetExpression(8), "0.01640341019153872");

    const std::string typedSlope = Shown(dialog, CDialogDispersion::kIdS);
    // A new centre keeps beta2 and recalculates D from it: -1883651567.3 * 0.0164034 / 1550² is
    // about -12.86 instead of -30. The displayed S is left as it was.
    Type(dialog, CDialogDispersion::kIdCenterWavelength, "1550");
    Leave(dialog, CDialogDispersion::kIdCenterWavelength);
    EXPECT_EQ(Shown(dialog, CDialogDispersion::kIdS), typedSlope);
    // Both sides are compared as numbers, and the expected one first goes through the same
    // 15-digit text, so neither the notation nor the last bits of the double matter.
    EXPECT_EQ(ParseDoubleC(Shown(dialog, CDialogDispersion::kIdD)),
              ParseDoubleC(FormatC("%.15g", -1883651567.3088527 * 0.01640341019153872 / (1550.0 * 1550.0))));

    // A field that holds no number is reported and shown again with its value.
    Type(dialog, CDialogDispersion::kIdHigherBeta[0], "abc");
    // D is the field being left, yet the bad text sits in the beta4 field: leaving one field reads
    // the others as well. The value that comes back is the preset's, written with 15 significant
    // digits.
    Leave(dialog, CDialogDispersion::kIdD);
    EXPECT_EQ(ui.messages.back(), "Enter a number.");
    EXPECT_EQ(Shown(dialog, CDialogDispersion::kIdHigherBeta[0]), FormatC("%.15g", -6.116862670739135e-08));
}

// D = -2πc β2 / λ² is -0 for β2 = 0: the fields show "0", as for a β2 that holds no number.
TEST_F(DispersionDialogTest, NoDispersionShowsZeroWithoutSign) {
    Pick(dialog, CDialogDispersion::kIdPresets, 21);
    EXPECT_EQ(Shown(dialog, CDialogDispersion::kIdD), "0");
    EXPECT_EQ(Shown(dialog, CDialogDispersion::kIdS), "0");
    // Another preset is loaded before the text is typed, so the second zero is checked from a
    // different starting point. Unlike "-0.02*2" in the first test, "beta" has no leading number
    // to fall back on.
    Pick(dialog, CDialogDispersion::kIdPresets, 1);
    Type(dialog, CDialogDispersion::kIdBeta2, "beta");
    Leave(dialog, CDialogDispersion::kIdBeta2);
    EXPECT_EQ(Shown(dialog, CDialogDispersion::kIdD), "0");
}

TEST_F(DispersionDialogTest, CompensationAndCopies) {
    // The compensation wavelength equals the centre of 1030. There the higher terms of the
    // expansion vanish and the slope is beta1 itself, so cancelling it takes beta1 from 0.5 to 0.
    Type(dialog, CDialogDispersion::kIdCompensationWavelength, "1030");
    test::ClickButton(dialog, CDialogDispersion::kIdCompensate);
    EXPECT_EQ(Shown(dialog, CDialogDispersion::kIdBeta1), "0");

    // With both limits at 0 the copied table starts at 250, and the fields still read 0 after the
    // copy, so the replacement range is not written back.
    Type(dialog, CDialogDispersion::kIdTrustFrom, "0");
    Type(dialog, CDialogDispersion::kIdTrustTo, "0");
    // A static local can be used in the lambda without a capture, so the handler stays captureless
    // like the others in this test.
    static bool asked = false;
    SetDecimalSeparatorQuestion([](bool& dot) {
        asked = true;
        // Clearing dot selects the comma, and the true return lets the copy go ahead.
        dot = false;
        return true;
    });
    test::ClickButton(dialog, CDialogDispersion::kIdCopyGroupDelay);
    EXPECT_TRUE(asked);
    ASSERT_EQ(ui.clipboard.size(), 1u);
    EXPECT_EQ(ui.clipboard[0].substr(0, 4), "250\t");
    EXPECT_EQ(ui.messages.back(), "3 column(s) copied to clipboard containing [wavelength, beta2, group delay].");
    EXPECT_EQ(Shown(dialog, CDialogDispersion::kIdTrustTo), "0");

    // A cancelled question copies nothing; the comma stays the choice of the next copy.
    SetDecimalSeparatorQuestion([](bool&) { return false; });
    test::ClickButton(dialog, CDialogDispersion::kIdCopyDispersion);
    EXPECT_EQ(ui.clipboard.size(), 1u);
    // This handler accepts without touching dot, so the comma found in the second copy must come
    // from the earlier answer.
    SetDecimalSeparatorQuestion([](bool&) { return true; });
    test::ClickButton(dialog, CDialogDispersion::kIdCopyDispersion);
    ASSERT_EQ(ui.clipboard.size(), 2u);
    EXPECT_NE(ui.clipboard[1].find("252,1"), std::string::npos);
}

TEST_F(DispersionDialogTest, GratingValuesReplaceTheExpansion) {
    CLumivoDoc document;
    // The reference is bound to the document's own settings, so the checks after each run of the
    // dialog see what was written back.
    const CGratingCompressorSettings& settings = document.GratingCompressorSettings;
    dialog->m_pDoc = &document;
    dialog->onGrating = [](CDialogGratingCompressorDispersion& grating) {
        grating.Show();
        EXPECT_EQ(Shown(&grating, CDialogGratingCompressorDispersion::kIdWavelength), "1060");
        // 1e6 / 833 is 1200.48 grooves per mm, and the dialog rounds it to 1200. The period itself
        // stays 833 and is not recalculated from the rounded value.
        Type(&grating, CDialogGratingCompressorDispersion::kIdPeriod, "833");
        Leave(&grating, CDialogGratingCompressorDispersion::kIdPeriod);
        EXPECT_EQ(Shown(&grating, CDialogGratingCompressorDispersion::kIdGrooveFrequency), "1200");
        test::ClickButton(&grating, wxID_OK);
        return grating.GetReturnCode();
    };
    test::ClickButton(dialog, CDialogDispersion::kIdGratingCompressor);
    EXPECT_EQ(settings.grating_period_nm, 833.0);
    EXPECT_EQ(settings.groove_frequency_per_mm, 1200.0);
    // The expected coefficients come from a separate calculation in which the period is the one
    // changed input, so its other defaults have to agree with those the dialog starts from.
    CGratingPairDispersion grating;
    grating.m_dPeriod = 833.0;
    grating.Calculate();
    // Beta2 and beta3 pass through text with the six significant digits of %g. Beta4 below is
    // handed over as a number and is compared exactly.
    EXPECT_EQ(parameter.GetExpression(8), FormatC("%g", grating.m_dBeta2));
    EXPECT_EQ(Shown(dialog, CDialogDispersion::kIdBeta3), FormatC("%g", grating.m_dBeta3));
    // The expansion now belongs to the grating's wavelength, so the centre moves from 1030 to 1060
    // and the beta1 of 0.5 is cleared.
    EXPECT_EQ(Shown(dialog, CDialogDispersion::kIdCenterWavelength), "1060");
    EXPECT_EQ(Shown(dialog, CDialogDispersion::kIdBeta1), "0");
    EXPECT_EQ(dialog->m_setup.m_dBeta[0], grating.m_dBeta4);

    // Without a diffracted beam OK is refused and Cancel changes nothing for the caller.
    dialog->onGrating = [](CDialogGratingCompressorDispersion& grating) {
        grating.Show();
        // The period is still 833 from the first run, so wavelength over period is about 2.4. The
        // two sines of the grating equation can differ by at most 2, hence no angle fits and beta2
        // becomes nan.
        Type(&grating, CDialogGratingCompressorDispersion::kIdWavelength, "2000");
        Leave(&grating, CDialogGratingCompressorDispersion::kIdWavelength);
        EXPECT_EQ(Shown(&grating, CDialogGratingCompressorDispersion::kIdBeta2), "nan");
        test::ClickButton(&grating, wxID_OK);
        EXPECT_TRUE(grating.IsShown());
        // The refused OK leaves the dialog open, so Cancel is needed to end it and to give the
        // caller a return code.
        test::ClickButton(&grating, wxID_CANCEL);
        return grating.GetReturnCode();
    };
    const std::string beta2 = parameter.GetExpression(8);
    test::ClickButton(dialog, CDialogDispersion::kIdGratingCompressor);
    EXPECT_NE(ui.messages.back().find("no diffracted beam"), std::string::npos);
    EXPECT_EQ(settings.wavelength_nm, 1060.0);
    EXPECT_EQ(parameter.GetExpression(8), beta2);
}

TEST_F(DispersionDialogTest, SaveAndLoadThroughTheFileDialogs) {
    test::CScratchFolder folder;
    Pick(dialog, CDialogDispersion::kIdPresets, 19);
    // The name has no extension: saving adds it, and a .dsp file appears beside the .disp-xml file
    // that is loaded below.
    ui.path = folder.File("smf28");
    test::ClickButton(dialog, CDialogDispersion::kIdSave);
    EXPECT_EQ(ui.opened.back(), false);
    EXPECT_EQ(ui.filters.back(), "dispersion (*.disp-xml)|*.disp-xml||");
    // The .dsp file is checked by its exact length, so a field added to or dropped from its layout
    // shows up here.
    EXPECT_EQ(test::ReadWholeFile(folder.File("smf28.dsp")).size(), 275u);

    // A different preset is put in between, so the values seen after loading must come from the
    // file.
    Pick(dialog, CDialogDispersion::kIdPresets, 21);
    ui.path = folder.File("smf28.disp-xml");
    test::ClickButton(dialog, CDialogDispersion::kIdLoad);
    EXPECT_EQ(ui.opened.back(), true);
    EXPECT_EQ(Shown(dialog, CDialogDispersion::kIdBeta2), "-0.021927");
    EXPECT_EQ(parameter.GetExpression(8), "-0.021927");
    EXPECT_EQ(Shown(dialog, CDialogDispersion::kIdTrustFrom), "1200");
    EXPECT_EQ(Shown(dialog, CDialogDispersion::kIdCenterWavelength), "1550");
    // After loading, the list is back at entry 0 although the file was saved from preset 19: the
    // file brings back the values and not the choice.
    EXPECT_EQ(static_cast<wxComboBox*>(dialog->FindWindow(CDialogDispersion::kIdPresets))->GetSelection(), 0);

    ui.path.clear();  // cancelled: nothing happens
    test::ClickButton(dialog, CDialogDispersion::kIdLoad);
    EXPECT_EQ(Shown(dialog, CDialogDispersion::kIdTrustFrom), "1200");
}

TEST(GratingDialog, FieldsAndLittrow) {
    test::ScopedConfig config("grating");
    test::RecordingUi ui;
    auto* dialog = new CDialogGratingCompressorDispersion(nullptr);
    dialog->Show();
    EXPECT_EQ(Shown(dialog, CDialogGratingCompressorDispersion::kIdOrder), "1");
    EXPECT_FALSE(static_cast<wxTextCtrl*>(dialog->FindWindow(CDialogGratingCompressorDispersion::kIdOrder))->IsEditable());
    EXPECT_NEAR(ParseDoubleC(Shown(dialog, CDialogGratingCompressorDispersion::kIdBeta2)), -7.8409, 1e-4);
    Type(dialog, CDialogGratingCompressorDispersion::kIdGrooveFrequency, "1200");
    Leave(dialog, CDialogGratingCompressorDispersion::kIdGrooveFrequency);
    EXPECT_EQ(Shown(dialog, CDialogGratingCompressorDispersion::kIdPeriod), "833.333333333333");
    // Neither this field nor the next is left before the Littrow button is clicked, so the button
    // reads the typed period without updating the groove frequency, which 1e6 / 800 would make
    // 1250.
    Type(dialog, CDialogGratingCompressorDispersion::kIdIncidence, "10");
    Type(dialog, CDialogGratingCompressorDispersion::kIdPeriod, "800");
    test::ClickButton(dialog, CDialogGratingCompressorDispersion::kIdLittrow);
    // The Littrow angle is asin(λ / 2d): 1060 / 1600 is 0.6625, which gives 41.49 degrees in place
    // of the typed 10.
    EXPECT_NEAR(dialog->m_grating.m_dIncidence, 41.4908, 1e-4);
    EXPECT_EQ(dialog->m_grating.m_dGrooveFrequency, 1200.0);  // the period alone does not change it
    dialog->Destroy();
}

}  // namespace
}  // namespace lumivo
