// The gain and the mode-field/beam dialogs as their pane buttons open them.
#include <wx/button.h>

#include "CChartCtrl.h"
#include "CDialogGain.h"
#include "CDialogMFD.h"
#include "DialogsTestSupport.h"
#include "NumberText.h"
#include "ParameterRows.h"
#include "RecordingUi.h"

namespace lumivo {
namespace {

// The 64 given to the base is the grid size that two tests below count on: gain_spectrum has 64
// values after OK, and the copied shape has 64 lines.
class GainAndBeamDialogsTest : public test::OpenerTest {
protected:
    GainAndBeamDialogsTest() : OpenerTest("gaindlg", 64, 1e-12, 1000e-9) {}
};

TEST_F(GainAndBeamDialogsTest, GainFileAndSaturationSwitchTheirFields) {
    using D = CDialogGain;
    // Set while saturation is off, so the dialog has to show the expression in a disabled field
    // and OK has to leave its text unchanged.
    p.set.SetExpression(kRowGainSaturation, "2e-9");
    const int result = OpenTerm<D>(1766, [](D& d) {
        const int profile[] = {D::kIdWidth1, D::kIdCenter1, D::kIdCenter2, D::kIdWidth2, D::kIdShape2, D::kIdShape1,
                               D::kIdRatio};
        for (int id : profile) EXPECT_TRUE(d.FindWindow(id)->IsEnabled()) << id;
        // The box is ticked and then cleared, so the profile fields must come back as well as go
        // grey.
        test::ClickCheck(&d, D::kIdUseFile);
        for (int id : profile) EXPECT_FALSE(d.FindWindow(id)->IsEnabled()) << id;
        test::ClickCheck(&d, D::kIdUseFile);
        for (int id : profile) EXPECT_TRUE(d.FindWindow(id)->IsEnabled()) << id;

        EXPECT_FALSE(d.FindWindow(D::kIdSaturationEnergy)->IsEnabled());
        EXPECT_EQ(test::TextOf(&d, D::kIdSaturationEnergy), "2e-9");
        test::ClickCheck(&d, D::kIdSaturable);
        EXPECT_TRUE(d.FindWindow(D::kIdSaturationEnergy)->IsEnabled());
        // Cleared again before OK: NLSE_SATURABLE_GAIN must end up false while the energy
        // expression stays for later use.
        test::ClickCheck(&d, D::kIdSaturable);
        test::Type(&d, D::kIdCenter1, "1030");
        test::ClickButton(&d, wxID_OK);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(p.set.GetExpression(kRowGainSaturation), "2e-9");
    EXPECT_FALSE(p.set.NLSE_SATURABLE_GAIN);
    EXPECT_EQ(p.set.NLSE_GAIN_CENTER, 1030.0);
    // After OK the set is prepared: the gain profile lies on the field's grid.
    EXPECT_EQ(p.set.gain_spectrum.GetSize(), 64);

    // The second opening reads 1030 back from the set. Here Cancel drops the typed 1100, unlike
    // the beam dialog below, whose edits reach the set even on Cancel.
    OpenTerm<D>(1766, [](D& d) {
        EXPECT_EQ(test::TextOf(&d, D::kIdCenter1), "1030");
        test::Type(&d, D::kIdCenter1, "1100");
        test::ClickButton(&d, wxID_CANCEL);
    });
    EXPECT_EQ(p.set.NLSE_GAIN_CENTER, 1030.0);
}

TEST_F(GainAndBeamDialogsTest, CopiedConstShapeIsTheGainEverywhere) {
    using D = CDialogGain;
    test::CRecordingUi recording;
    // With shape 0 and ratio 0 the gain is flat, so the text after the first tab must be the same
    // "2.5\t0" on 64 lines.
    p.set.SetExpression(kRowGain, "2.5");
    p.set.NLSE_GAIN_SHAPE = 0;
    p.set.NLSE_GAIN_RATIO_TO_FIRST_PEAK = 0.0;
    OpenTerm<D>(1766, [](D& d) {
        test::ClickButton(&d, D::kIdCopyShape);
        test::ClickButton(&d, wxID_CANCEL);
    });
    ASSERT_EQ(recording.clipboard.size(), 1u);
    std::string text = recording.clipboard[0];
    int lines = 0;
    // Cuts one line off the front per pass, so find can start from the beginning again. Text after
    // the last "\r\n" would not be counted. A line without a tab is compared whole, because npos +
    // 1 wraps to 0.
    for (size_t at = 0; (at = text.find("\r\n")) != std::string::npos; text.erase(0, at + 2), ++lines) {
        const std::string line = text.substr(0, at);
        const size_t tab = line.find('\t');
        EXPECT_EQ(line.substr(tab + 1), "2.5\t0") << line;
    }
    EXPECT_EQ(lines, 64);
    EXPECT_EQ(recording.messages.size(), 1u);
}

TEST_F(GainAndBeamDialogsTest, BeamModelShowsItsChartAndComputesTheEigenmode) {
    using D = CDialogMFD;
    // The settings have to be in place before opening, as the checks on which fields are enabled
    // follow from them.
    p.set.NLSE_USE_BPM = true;
    p.set.SetExpression(kRowBpmDistance, "5");
    p.set.SetExpression(kRowBpmFocalLength, "1");
    OpenTerm<D>(1826, [](D& d) {
        auto* chart = dynamic_cast<CChartCtrl*>(d.FindWindow(D::kIdChart));
        ASSERT_NE(chart, nullptr);
        EXPECT_TRUE(chart->IsShown());
        EXPECT_FALSE(d.FindWindow(D::kIdModeFieldDiameter)->IsEnabled());
        EXPECT_TRUE(d.FindWindow(D::kIdBeamDiameter)->IsEnabled());
        EXPECT_FALSE(d.FindWindow(D::kIdInitialFocalLength)->IsEnabled());
        EXPECT_EQ(chart->Model().GetSeries(0).x.size(), 101u);

        // 5 m between optics of 1 m focal length: no stable mode, nothing changes.
        test::ClickButton(&d, D::kIdEigenmode);
        EXPECT_EQ(test::TextOf(&d, D::kIdBeamDiameter), "2500.0 * 1e-6");
        // A train of equal lenses is stable for a spacing L below 4f, so 5 m fails with f = 1 m
        // and 1 m works. At the lens w^2 = lambda/pi * 2f / sqrt(4f/L - 1). A wavelength of
        // 1000e-9 m gives 3.676e-7 m^2, hence the diameter 2w = 0.0012125 m. The phase front
        // radius there is 2f = 2 m.
        test::Type(&d, D::kIdDistance, "1");
        test::ClickButton(&d, D::kIdEigenmode);
        EXPECT_NEAR(ParseDoubleC(test::TextOf(&d, D::kIdBeamDiameter)), 0.0012125, 1e-7);
        EXPECT_NEAR(ParseDoubleC(test::TextOf(&d, D::kIdPhaseFront)), 2.0, 1e-4);

        // One step plots the two starting points only.
        test::ClickCheck(&d, D::kIdNonlinearFocusing);
        test::Type(&d, D::kIdSteps, "1");
        test::Leave(&d, D::kIdSteps);
        ASSERT_EQ(chart->Model().GetSeriesCount(), 2);
        for (int k = 0; k < 2; ++k) EXPECT_EQ(chart->Model().GetSeries(k).x, std::vector<double>{0.0});

        test::ClickCheck(&d, D::kIdInitialFocusing);
        EXPECT_TRUE(d.FindWindow(D::kIdInitialFocalLength)->IsEnabled());
        // Leaving the beam model greys the focal length although initial focusing is still ticked.
        // The field therefore depends on both boxes, and the tick itself survives in the set.
        test::ClickCheck(&d, D::kIdUseBeam);
        EXPECT_FALSE(chart->IsShown());
        EXPECT_TRUE(d.FindWindow(D::kIdModeFieldDiameter)->IsEnabled());
        EXPECT_FALSE(d.FindWindow(D::kIdBeamDiameter)->IsEnabled());
        EXPECT_FALSE(d.FindWindow(D::kIdInitialFocalLength)->IsEnabled());
        test::ClickButton(&d, wxID_CANCEL);
    });
    // Everything is in the set, Cancel or not.
    EXPECT_FALSE(p.set.NLSE_USE_BPM);
    EXPECT_TRUE(p.set.NLSE_USE_BPM_INITIAL_FOCUSING);
    EXPECT_TRUE(p.set.NLSE_USE_BPM_NONLINEAR_FOCUSING);
    EXPECT_EQ(p.set.GetExpression(kRowSteps), "1");
    // The diameter comes from the eigenmode button, not from typing, so computed values reach the
    // set in the same way as typed ones.
    EXPECT_NEAR(p.set.GetValue(kRowBpmInitialBeamDiameter), 0.0012125, 1e-7);
}

}  // namespace
}  // namespace lumivo
