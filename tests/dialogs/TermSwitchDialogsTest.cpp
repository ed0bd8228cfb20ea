// The term switches and the free parameters, opened as the pane opens them: the expressions bound
// by row are stored whichever button ends the dialog, the opener sets the term's flag from the
// result and copies its typed fields back as the result asks.
#include <wx/button.h>

#include "CDialogFreeParameters.h"
#include "CDialogModeCoupling.h"
#include "CDialogSaturationFluence.h"
#include "CDialogTermSPM.h"
#include "CDialogTermSelfSteepening.h"
#include "DialogsTestSupport.h"
#include "ParameterRows.h"

namespace lumivo {
namespace {

// Drives each term dialog through a real opening: OpenTerm gets a number for the dialog and a
// callback that reads, types and clicks in it, and hands back the id of the button that ended it.
// Checks inside the callback see the controls, while checks after it see what reached the
// parameter set p.set. Within one test the set carries over from one opening to the next, so the
// later blocks depend on the state the earlier ones leave and can't be reordered freely.
class TermSwitchDialogsTest : public test::OpenerTest {
protected:
    TermSwitchDialogsTest() : OpenerTest("termdlg") {}
};

TEST_F(TermSwitchDialogsTest, ExcludeSpmKeepsTheNewN2AndTheDisabledSaturationTravelsUnchanged) {
    p.set.NLSE_SPM = true;
    p.set.NLSE_SATURATE_N2 = true;
    p.set.SetExpression(kRowN2Saturation, "5.5");
    const int result = OpenTerm<CDialogTermSPM>(1464, [](CDialogTermSPM& d) {
        EXPECT_EQ(test::TextOf(&d, CDialogTermSPM::kIdN2), "3.2e-20");
        EXPECT_EQ(test::TextOf(&d, CDialogTermSPM::kIdSaturation), "5.5");
        EXPECT_TRUE(test::IsChecked(&d, CDialogTermSPM::kIdSaturate));
        // Both saturation controls show the stored state but can't be edited, so the flag and
        // "5.5" have to come back exactly as they went in.
        EXPECT_FALSE(d.FindWindow(CDialogTermSPM::kIdSaturate)->IsEnabled());
        EXPECT_FALSE(d.FindWindow(CDialogTermSPM::kIdSaturation)->IsEnabled());
        // The cancel button carries its own label here: it switches the term off and does not
        // discard the edits, which is why the typed n2 is expected in the set afterwards.
        EXPECT_EQ(test::TextOf(&d, wxID_CANCEL), "exclude SPM");
        test::Type(&d, CDialogTermSPM::kIdN2, "2.6e-20");
        test::Type(&d, CDialogTermSPM::kIdRamanFraction, "0.18");
        test::ClickButton(&d, wxID_CANCEL);
    });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_FALSE(p.set.NLSE_SPM);
    EXPECT_EQ(p.set.GetExpression(kRowN2), "2.6e-20");
    EXPECT_DOUBLE_EQ(p.set.GetValue(kRowRamanFraction, true), 0.18);
    EXPECT_TRUE(p.set.NLSE_SATURATE_N2);
    EXPECT_EQ(p.set.GetExpression(kRowN2Saturation), "5.5");

    // Starts from the excluded state left above and types nothing, so OK alone has to turn SPM
    // back on without touching the saturation pair.
    EXPECT_EQ(OpenTerm<CDialogTermSPM>(1464, [](CDialogTermSPM& d) { test::ClickButton(&d, wxID_OK); }), wxID_OK);
    EXPECT_TRUE(p.set.NLSE_SPM);
    EXPECT_TRUE(p.set.NLSE_SATURATE_N2);
    EXPECT_EQ(p.set.GetExpression(kRowN2Saturation), "5.5");
}

TEST_F(TermSwitchDialogsTest, SelfSteepeningStoresItsTextWhateverTheResult) {
    p.set.SetExpression(kRowTauShock, "3");
    OpenTerm<CDialogTermSelfSteepening>(1999, [](CDialogTermSelfSteepening& d) {
        EXPECT_EQ(test::TextOf(&d, CDialogTermSelfSteepening::kIdShockTime), "3");
        // An empty text is accepted by OK: it replaces "3", evaluates to 0, and the term is still
        // switched on.
        test::Type(&d, CDialogTermSelfSteepening::kIdShockTime, "");
        test::ClickButton(&d, wxID_OK);
    });
    EXPECT_TRUE(p.set.NLSE_SELF_STEEPENING);
    EXPECT_EQ(p.set.GetExpression(kRowTauShock), "");
    EXPECT_EQ(p.set.GetValue(kRowTauShock), 0.0);

    OpenTerm<CDialogTermSelfSteepening>(1999, [](CDialogTermSelfSteepening& d) {
        test::Type(&d, CDialogTermSelfSteepening::kIdShockTime, "1.5");
        // The flag is still true from the first opening, so Esc has to clear it, yet "1.5" is
        // stored all the same.
        test::PressKey(&d, d.FindWindow(CDialogTermSelfSteepening::kIdShockTime), WXK_ESCAPE);
    });
    EXPECT_FALSE(p.set.NLSE_SELF_STEEPENING);
    EXPECT_EQ(p.set.GetExpression(kRowTauShock), "1.5");
}

TEST_F(TermSwitchDialogsTest, SaturationFluenceIsStoredOnlyWithOk) {
    // Flag and fluence are set beforehand so that a cancelled opening shows both effects: the flag
    // drops to false, while 30 survives the typed 12.
    p.set.NLSE_TEMP_GAIN_SATURATION = true;
    p.set.NLSE_GAIN_EPS_SAT = 30.0;
    EXPECT_EQ(OpenTerm<CDialogSaturationFluence>(1996,
                                              [](CDialogSaturationFluence& d) {
                                                  EXPECT_EQ(test::TextOf(&d, CDialogSaturationFluence::kIdFluence), "30");
                                                  test::Type(&d, CDialogSaturationFluence::kIdFluence, "12");
                                                  test::PressKey(&d, d.FindWindow(CDialogSaturationFluence::kIdFluence),
                                                                 WXK_ESCAPE);
                                              }),
              wxID_CANCEL);
    EXPECT_FALSE(p.set.NLSE_TEMP_GAIN_SATURATION);
    EXPECT_EQ(p.set.NLSE_GAIN_EPS_SAT, 30.0);

    // OK: the fluence and the saturation energy over the mode area (10 µm) follow.
    p.set.NLSE_SATURATION_ENERGY = 0.0;
    // The cancelled opening left the flag false, so finding it true afterwards proves that this OK
    // set it.
    OpenTerm<CDialogSaturationFluence>(1996, [](CDialogSaturationFluence& d) {
        test::Type(&d, CDialogSaturationFluence::kIdFluence, "12");
        test::ClickButton(&d, wxID_OK);
    });
    EXPECT_TRUE(p.set.NLSE_TEMP_GAIN_SATURATION);
    // (10 µm)² is 1e-6 cm², so in µJ the powers of ten cancel and 12·π/4 = 9.42478 remains.
    // Rounding to 9.4248 shifts it by about 2e-5, inside the tolerance of 1e-4.
    EXPECT_EQ(p.set.NLSE_GAIN_EPS_SAT, 12.0);
    // 12 J/cm² over π/4·(10 µm)²: 9.4248 µJ, kept to four decimals.
    EXPECT_NEAR(p.set.NLSE_SATURATION_ENERGY, 12.0 * kPi / 4, 1e-4);

    // A text that is no number keeps the dialog open.
    OpenTerm<CDialogSaturationFluence>(1996, [&](CDialogSaturationFluence& d) {
        test::Type(&d, CDialogSaturationFluence::kIdFluence, "twelve");
        test::ClickButton(&d, wxID_OK);
        // The refused OK leaves the modal loop running, so the same callback can correct the text;
        // the second OK, with "13", is what ends the dialog.
        EXPECT_TRUE(d.IsModal());
        EXPECT_EQ(ui.messages.size(), 1u);
        test::Type(&d, CDialogSaturationFluence::kIdFluence, "13");
        test::ClickButton(&d, wxID_OK);
    });
    EXPECT_EQ(p.set.NLSE_GAIN_EPS_SAT, 13.0);
}

TEST_F(TermSwitchDialogsTest, ModeCouplingStoresItsRowsAndItsFlagAndShowsNothingInTheDerivedFields) {
    // OK has to come first: the click on the check box toggles it, so the first pass turns the
    // fast-terms flag on and the second turns it off again.
    for (const int button : {wxID_OK, wxID_CANCEL}) {
        const int result = OpenTerm<CDialogModeCoupling>(1451, [&](CDialogModeCoupling& d) {
            for (int id : {CDialogModeCoupling::kIdPhaseMismatch, CDialogModeCoupling::kIdBirefringence,
                           CDialogModeCoupling::kIdOscillationPeriod}) {
                EXPECT_EQ(test::TextOf(&d, id), "");
                EXPECT_FALSE(d.FindWindow(id)->IsEnabled());
            }
            EXPECT_EQ(test::TextOf(&d, CDialogModeCoupling::kIdCouplingB), "2/3");
            // Each pass types its own text, so the second can't succeed on the value stored by the
            // first.
            test::Type(&d, CDialogModeCoupling::kIdBeatLength, button == wxID_OK ? "0.002" : "0.003");
            test::ClickCheck(&d, CDialogModeCoupling::kIdNeglectFastTerms);
            test::ClickButton(&d, button);
        });
        EXPECT_EQ(result, button);
        // The flag is true after OK and false after Cancel, however its name reads.
        EXPECT_EQ(p.set.NLSE_NO_COUPLING, button == wxID_OK);
        EXPECT_EQ(p.set.GetExpression(kRowCouplingBeatLength), button == wxID_OK ? "0.002" : "0.003");
        EXPECT_EQ(p.set.NLSE_POL_COUPLING_FAST_OSCILLATING_TERMS, button == wxID_OK);
    }
}

TEST_F(TermSwitchDialogsTest, FreeParametersAreStoredOnCancel) {
    OpenTerm<CDialogFreeParameters>(2004, [](CDialogFreeParameters& d) {
        test::Type(&d, CDialogFreeParameters::kIdA, "1.5");
        test::Type(&d, CDialogFreeParameters::kIdB, "2*a");
        test::Type(&d, CDialogFreeParameters::kIdC, "7");
        test::ClickButton(&d, wxID_CANCEL);
    });
    EXPECT_EQ(p.set.GetExpression(kRowFreeA), "1.5");
    // The expression is kept as typed and not replaced by its value.
    EXPECT_EQ(p.set.GetExpression(kRowFreeB), "2*a");
    EXPECT_EQ(p.set.GetExpression(kRowFreeC), "7");
    EXPECT_DOUBLE_EQ(p.set.GetValue(kRowFreeC, true), 7.0);
}

}  // namespace
}  // namespace lumivo
