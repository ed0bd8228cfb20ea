// The lumped-element dialogs as "Setup >" opens them for each element type: typed settings come back
// only with OK, rows bound to the set are stored either way.
#include <wx/button.h>

#include "CDialogCustomFilter.h"
#include "CDialogNOLM.h"
#include "CDialogPolarizationManipulation.h"
#include "CDialogPulseInjection.h"
#include "CDialogSaturableLoss.h"
#include "CDialogZDependence.h"
#include "CDlgManipulation.h"
#include "DialogsTestSupport.h"
#include "NumberText.h"
#include "ParameterRows.h"

namespace lumivo {
namespace {

// Each test fills p.set, opens an element's dialog by its type number and acts on it in a lambda
// that runs while the dialog is open. Afterwards it compares the set with what OK or Cancel should
// have left there.
class ElementSetupDialogsTest : public test::OpenerTest {
protected:
    ElementSetupDialogsTest() : OpenerTest("elementdlg") {
        // The handler notes each question and replies with answer, so a test can check both the
        // path that was taken over and the filter that was offered.
        ui.services().SetFileDialogHandler([this](bool open, const std::string& extension, const std::string& name,
                                                  const std::string& filter, std::string& chosen) {
            asked.push_back({open, extension, name, filter});
            chosen = answer;
            // An empty answer counts as a cancelled file dialog.
            return !answer.empty();
        });
    }

    // These are the arguments of one file question as the dialog passed them, kept for checks
    // after it has closed.
    struct FileQuestion {
        bool open;
        std::string extension, name, filter;
    };

    std::vector<FileQuestion> asked;
    std::string answer;
};

TEST_F(ElementSetupDialogsTest, SaturableAbsorberLimitsItsReflectivitiesAndKeepsOneModel) {
    using D = CDialogSaturableLoss;
    // These values set the limits used below: an R0 of 80 leaves 20 for the fast model's dR, and a
    // dR of 30 leaves at most 70 for the sin² model's R0.
    p.set.NLSE_FSAM_R0 = 80.0;
    p.set.NLSE_SAM_SIN_DR = 30.0;
    EXPECT_EQ(OpenElement<D>(1, [](D& d) {
                  EXPECT_NEAR(ParseDoubleC(test::TextOf(&d, D::kIdSaturationEnergy)), 0.06283, 1e-5);
                  EXPECT_FALSE(d.FindWindow(D::kIdTauB)->IsShown());
                  EXPECT_FALSE(d.FindWindow(D::kIdStrengthA)->IsShown());
                  struct Case {
                      int id;
                      const char* typed;
                      const char* shown;
                  };
                  // R0 and dR together may not exceed 100, and neither may be negative. The cases
                  // build on each other: 30 is cut to 100 - 80 = 20, -5 is raised to 0, 250 is cut
                  // to 100 - 30 = 70, and then a dR of 20 fits beside 70. The 250 has to come
                  // before the last case, which lowers the dR that limits it.
                  for (const Case& c : {Case{D::kIdFastDR, "30", "20"}, Case{D::kIdSinR0, "-5", "0"},
                                        Case{D::kIdSinR0, "250", "70"}, Case{D::kIdSinDR, "20", "20"}}) {
                      test::Type(&d, c.id, c.typed);
                      test::Leave(&d, c.id);
                      EXPECT_EQ(test::TextOf(&d, c.id), c.shown) << c.typed;
                  }
                  // A smaller spot lowers the saturation energy as soon as it is left.
                  test::Type(&d, D::kIdSpot, "5");
                  test::Leave(&d, D::kIdSpot);
                  // The energy drops to a quarter, about 0.0157, as an area does when its diameter
                  // is halved.
                  EXPECT_NEAR(ParseDoubleC(test::TextOf(&d, D::kIdSaturationEnergy)), 0.06283 / 4, 1e-5);

                  const auto models = [&d] {
                      return std::vector<bool>{test::IsChecked(&d, D::kIdTimeConstants), test::IsChecked(&d, D::kIdFast),
                                               test::IsChecked(&d, D::kIdSinSquared)};
                  };
                  EXPECT_EQ(models(), (std::vector<bool>{true, false, false}));
                  test::ClickCheck(&d, D::kIdFast);
                  EXPECT_EQ(models(), (std::vector<bool>{false, true, false}));
                  test::ClickCheck(&d, D::kIdSinSquared);
                  // The second click on the ticked box must not clear it, so one model remains
                  // chosen.
                  test::ClickCheck(&d, D::kIdSinSquared);
                  EXPECT_EQ(models(), (std::vector<bool>{false, false, true}));
                  test::ClickButton(&d, wxID_OK);
              }),
              wxID_OK);
    EXPECT_EQ(p.set.NLSE_FSAM_DELTA_R, 20.0);
    EXPECT_EQ(p.set.NLSE_SAM_SIN_R0, 70.0);
    EXPECT_TRUE(p.set.NLSE_SAM_SIN_SQUARED);
    // Both flags of the time-constant model have to be off once the sin² model is stored, or the
    // set would name two models at once.
    EXPECT_FALSE(p.set.NLSE_BSAMWTB);
    EXPECT_FALSE(p.set.NLSE_BSAMWOTB);
    // The spot size is stored as the typed text in its expression row and not as a number.
    EXPECT_EQ(p.set.GetExpression(kRowSamFocalSpot), "5");

    // A stored R0 above 100 leaves no room for dR, and never a negative one.
    p.set.NLSE_FSAM_R0 = 150.0;
    OpenElement<D>(1, [](D& d) {
        // 100 - 150 is -50, which is raised to 0, so the typed 30 becomes 0 and not a negative
        // value.
        test::Type(&d, D::kIdFastDR, "30");
        test::Leave(&d, D::kIdFastDR);
        EXPECT_EQ(test::TextOf(&d, D::kIdFastDR), "0");
        test::ClickButton(&d, wxID_CANCEL);
    });
    // The field had already changed to 0 when Cancel was clicked, so the 20 stored by the first
    // part shows that this field is written with OK alone.
    EXPECT_EQ(p.set.NLSE_FSAM_DELTA_R, 20.0);
}

TEST_F(ElementSetupDialogsTest, InjectionShowsItsFileOnlyForFileShapesAndTakesTheShapeOnlyWithOk) {
    using D = CDialogPulseInjection;
    p.set.NLSE_PI_PULSE_SHAPE = 1;
    // A value other than 0 is needed here to tell whether zeroing the deviations in the dialog
    // reaches the set despite Cancel.
    p.set.NLSE_PI_FWHM_SIGMA = 0.01;
    answer = "/data/inject.txt";
    OpenElement<D>(2, [&](D& d) {
        EXPECT_FALSE(d.FindWindow(D::kIdFileName)->IsShown());
        test::Choose(&d, D::kIdShape, D::kShapeFromFile);
        EXPECT_TRUE(d.FindWindow(D::kIdFileName)->IsShown());
        EXPECT_TRUE(d.FindWindow(D::kIdChooseFile)->IsShown());
        test::ClickButton(&d, D::kIdChooseFile);
        EXPECT_EQ(test::TextOf(&d, D::kIdFileName), "/data/inject.txt");
        // Going back to a shape without a file must hide the name and its button again, even
        // though a path has been chosen.
        test::Choose(&d, D::kIdShape, 0);
        EXPECT_FALSE(d.FindWindow(D::kIdFileName)->IsShown());
        EXPECT_FALSE(d.FindWindow(D::kIdChooseFile)->IsShown());
        // Energy and transmission are bound to expression rows, so they are stored in spite of the
        // Cancel below, whereas shape, deviations and file name are not.
        test::Type(&d, D::kIdEnergy, "2e-9");
        test::Type(&d, D::kIdTransmission, "30");
        test::ClickButton(&d, D::kIdZeroDeviations);
        EXPECT_EQ(test::TextOf(&d, D::kIdDurationSigma), "0");
        test::ClickButton(&d, wxID_CANCEL);
    });
    // Just one question was asked: choosing the file shape opens no file dialog by itself, the
    // button does.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_FALSE(asked[0].open);
    EXPECT_EQ(asked[0].filter, "file (*.*)|*.*||");
    EXPECT_EQ(p.set.NLSE_PI_PULSE_SHAPE, 1);
    EXPECT_EQ(p.set.NLSE_PI_FWHM_SIGMA, 0.01);
    EXPECT_EQ(p.set.NLSE_PULSE_INJECT_PULSE_FILENAME, "");
    EXPECT_EQ(p.set.GetExpression(kRowInjectEnergy), "2e-9");
    EXPECT_EQ(p.set.GetExpression(kRowInjectTransmission), "30");

    OpenElement<D>(2, [](D& d) {
        test::Choose(&d, D::kIdShape, 4);
        test::ClickButton(&d, wxID_OK);
    });
    EXPECT_EQ(p.set.NLSE_PI_PULSE_SHAPE, 4);
}

TEST_F(ElementSetupDialogsTest, CustomFilterAndZDependenceChooseTheirFiles) {
    p.set.NLSE_CUSTOM_FILTER_FILENAME = "/data/old-filter.txt";
    // OK without choosing a file must write back the name the dialog opened with and not an empty
    // one.
    OpenElement<CDialogCustomFilter>(3, [](CDialogCustomFilter& d) { test::ClickButton(&d, wxID_OK); });
    EXPECT_EQ(p.set.NLSE_CUSTOM_FILTER_FILENAME, "/data/old-filter.txt");
    answer = "/data/filter.txt";
    OpenElement<CDialogCustomFilter>(3, [](CDialogCustomFilter& d) {
        test::ClickButton(&d, CDialogCustomFilter::kIdChooseFile);
        test::ClickButton(&d, wxID_OK);
    });
    EXPECT_EQ(p.set.NLSE_CUSTOM_FILTER_FILENAME, "/data/filter.txt");
    EXPECT_TRUE(asked.back().open);
    EXPECT_EQ(asked.back().filter, "All|*.*|Text|*.TXT|Data|*.DAT||");

    answer = "/data/b.ppfx";
    OpenElement<CDialogZDependence>(8, [](CDialogZDependence& d) {
        // The second button is used so that a mix-up of the two files would be noticed: FILE1 must
        // stay empty.
        test::ClickButton(&d, CDialogZDependence::kIdChoose2);
        EXPECT_EQ(test::TextOf(&d, CDialogZDependence::kIdFile2), "/data/b.ppfx");
        test::ClickButton(&d, wxID_OK);
    });
    EXPECT_EQ(p.set.NLSE_Z_DEPENDENCE_FILE2, "/data/b.ppfx");
    EXPECT_EQ(p.set.NLSE_Z_DEPENDENCE_FILE1, "");
    EXPECT_EQ(asked.back().name, "parameter");
    EXPECT_EQ(asked.back().extension, "ppfx");
    EXPECT_EQ(asked.back().filter, "parameter file (*.ppfx)|*.ppfx|old parameter file (*.ppf)|*.ppf|All Files (*.*)|*.*||");
}

TEST_F(ElementSetupDialogsTest, ManipulationShowsTheDefaultsAndStoresTheDelayButNotItsBox) {
    using D = CDlgManipulation;
    // The second pass starts with the delay of 2.5 that the first one stored, and the box must
    // still come up unticked.
    for (const char* delay : {"2.5", "3.5"}) {
        OpenElement<D>(5, [&](D& d) {
            for (auto [id, text] : {std::pair{D::kIdTemporalRe, "1"}, {D::kIdTemporalIm, "0"}, {D::kIdTemporalHelper, "0"},
                                    {D::kIdSpectralRe, "1"}, {D::kIdSpectralIm, "0"}, {D::kIdSpectralHelper, "0"}})
                EXPECT_EQ(test::TextOf(&d, id), text) << id;
            EXPECT_FALSE(test::IsChecked(&d, D::kIdDelayPulse));
            test::ClickCheck(&d, D::kIdDelayPulse);
            test::Type(&d, D::kIdDelay, delay);
            // Both boxes are ticked and then cancelled, so their flags stay false while the delay
            // text beside them is kept.
            test::ClickCheck(&d, D::kIdCenterPulse);
            test::ClickButton(&d, wxID_CANCEL);
        });
        EXPECT_EQ(p.set.GetExpression(kRowManipulationDelay), delay);
        EXPECT_FALSE(p.set.NLSE_CENTER_PULSE);
        EXPECT_FALSE(p.set.NLSE_MANIPULATION_USE_DELAY);
    }
    OpenElement<D>(5, [](D& d) {
        test::Type(&d, D::kIdDoublePulseDelay, "1.25");
        // A formula is kept as text, character for character. It is stored with OK, together with
        // the box that switches it on.
        test::Type(&d, D::kIdTemporalRe, "cos(t*1e12)");
        test::ClickCheck(&d, D::kIdTemporal);
        test::ClickButton(&d, wxID_OK);
    });
    EXPECT_TRUE(p.set.NLSE_COMPLEX_MUL_TEMP);
    EXPECT_EQ(p.set.NLSE_COMPLEX_MUL_TEMP_RE, "cos(t*1e12)");
    EXPECT_EQ(p.set.GetExpression(kRowManipulationDoublePulseDelay), "1.25");
}

TEST_F(ElementSetupDialogsTest, PolarizationPresetsKeepTheAngleAndCancelStoresNothing) {
    using D = CDialogPolarizationManipulation;
    OpenElement<D>(6, [](D& d) {
        // Rotation and matrix are not bound rows, so Cancel drops the angle as well as the preset.
        test::Type(&d, D::kIdRotation, "45");
        test::ClickButton(&d, D::kIdHalfWave);
        test::Type(&d, D::kId21Re, "0.5");
        test::ClickButton(&d, wxID_CANCEL);
    });
    EXPECT_EQ(p.set.NLSE_POL_11I, 0.0);
    EXPECT_EQ(p.set.NLSE_POL_21R, 0.0);
    EXPECT_EQ(p.set.NLSE_POLARIZATION_ELEMENT_ROTATION_ANGLE, 0.0);

    OpenElement<D>(6, [](D& d) {
        test::Type(&d, D::kIdRotation, "45");
        // This entry comes before the preset here, so the half-wave button has to overwrite the
        // 0.5 with 0 while it leaves the angle of 45 alone.
        test::Type(&d, D::kId21Re, "0.5");
        test::ClickButton(&d, D::kIdHalfWave);
        EXPECT_EQ(test::TextOf(&d, D::kIdRotation), "45");
        test::ClickButton(&d, wxID_OK);
    });
    // The pairs are real and imaginary parts of elements 11, 12, 21 and 22, so the matrix is
    // diagonal with -i and +i. The two differ by a factor of -1, which is the half-wave
    // retardation.
    const double expected[] = {0, -1, 0, 0, 0, 0, 0, 1};
    const double stored[] = {p.set.NLSE_POL_11R, p.set.NLSE_POL_11I, p.set.NLSE_POL_12R, p.set.NLSE_POL_12I,
                             p.set.NLSE_POL_21R, p.set.NLSE_POL_21I, p.set.NLSE_POL_22R, p.set.NLSE_POL_22I};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(stored[k], expected[k]) << k;
    EXPECT_EQ(p.set.NLSE_POLARIZATION_ELEMENT_ROTATION_ANGLE, 45.0);
}

TEST_F(ElementSetupDialogsTest, LoopMirrorPortsFollowTheSecondField) {
    using D = CDialogNOLM;
    // The steps below depend on starting with the second port chosen, so the test stops here if
    // the default differs.
    ASSERT_TRUE(p.set.NLSE_NOLM_OUTPUT_IN_SECOND_PORT);
    OpenElement<D>(7, [](D& d) {
        // With a single field the ports exclude each other, so ticking the input port clears the
        // output port.
        test::ClickCheck(&d, D::kIdInputPort);
        EXPECT_TRUE(test::IsChecked(&d, D::kIdInputPort));
        EXPECT_FALSE(test::IsChecked(&d, D::kIdOutputPort));
        // The only chosen port stays chosen.
        test::ClickCheck(&d, D::kIdInputPort);
        EXPECT_TRUE(test::IsChecked(&d, D::kIdInputPort));
        test::ClickButton(&d, wxID_OK);
    });
    EXPECT_TRUE(p.set.NLSE_NOLM_OUTPUT_IN_INPUT_PORT);
    EXPECT_FALSE(p.set.NLSE_NOLM_OUTPUT_IN_SECOND_PORT);

    // With a second field both ports may be chosen together. The dialog opens with the input port
    // ticked, as stored by the first part.
    document.UseSecondField(true);
    OpenElement<D>(7, [](D& d) {
        test::ClickCheck(&d, D::kIdOutputPort);
        EXPECT_TRUE(test::IsChecked(&d, D::kIdInputPort));
        EXPECT_TRUE(test::IsChecked(&d, D::kIdOutputPort));
        // The input port can be unticked because the output port is still chosen. The click after
        // it tries to clear the last one and is ignored.
        test::ClickCheck(&d, D::kIdInputPort);
        EXPECT_FALSE(test::IsChecked(&d, D::kIdInputPort));
        test::ClickCheck(&d, D::kIdOutputPort);
        EXPECT_TRUE(test::IsChecked(&d, D::kIdOutputPort));
        test::ClickButton(&d, wxID_OK);
    });
    EXPECT_FALSE(p.set.NLSE_NOLM_OUTPUT_IN_INPUT_PORT);
    EXPECT_TRUE(p.set.NLSE_NOLM_OUTPUT_IN_SECOND_PORT);
}

TEST_F(ElementSetupDialogsTest, LoopMirrorCancelKeepsTheFilesButStoresR) {
    using D = CDialogNOLM;
    // Array indexes in the dialog count from 0 and the set's names from 1: kIdFiles[2] belongs to
    // FILE_03, kIdPassThrough[1] to E2 and kIdPassThrough[4] to E5.
    p.set.NLSE_NOLM_FILE_03 = "/data/old.ppfx";
    p.set.NLSE_NOLM_PV_THROUGH_E2 = true;
    answer = "/data/new.ppfx";
    OpenElement<D>(7, [](D& d) {
        EXPECT_TRUE(test::IsChecked(&d, D::kIdPassThrough[1]));
        test::ClickButton(&d, D::kIdChooseFiles[2]);
        EXPECT_EQ(test::TextOf(&d, D::kIdFiles[2]), "/data/new.ppfx");
        // The splitting ratio is bound to an expression row and survives Cancel, unlike the file
        // name chosen just before.
        test::Type(&d, D::kIdSplittingRatio, "0.3");
        test::ClickButton(&d, wxID_CANCEL);
    });
    EXPECT_EQ(p.set.NLSE_NOLM_FILE_03, "/data/old.ppfx");
    EXPECT_EQ(p.set.GetExpression(kRowNolmSplittingRatio), "0.3");
    EXPECT_EQ(asked.back().filter, "parameter file (*.ppfx)|*.ppfx|old parameter file (*.ppf)|*.ppf|All Files (*.*)|*.*||");

    OpenElement<D>(7, [](D& d) {
        test::ClickButton(&d, D::kIdChooseFiles[2]);
        // E5 is switched on without touching E2, which was already on, so the checks below cover a
        // changed flag and a kept one.
        test::ClickCheck(&d, D::kIdPassThrough[4]);
        test::ClickButton(&d, wxID_OK);
    });
    EXPECT_EQ(p.set.NLSE_NOLM_FILE_03, "/data/new.ppfx");
    EXPECT_TRUE(p.set.NLSE_NOLM_PV_THROUGH_E2);
    EXPECT_TRUE(p.set.NLSE_NOLM_PV_THROUGH_E5);
}

}  // namespace
}  // namespace lumivo
