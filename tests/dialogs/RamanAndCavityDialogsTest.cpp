// The Raman response and the driven-cavity dialogs as their pane buttons open them.
#include <wx/button.h>
#include <wx/timer.h>

#include "CChartCtrl.h"
#include "ChartTestSupport.h"
#include "CDialogPulseInjection.h"
#include "CDialogTermLLE.h"
#include "CDialogTermRamanResponse.h"
#include "DialogsTestSupport.h"
#include "NumberText.h"
#include "ParameterRows.h"

namespace lumivo {
namespace {

// The 1024 given to the base is the number of grid points, so index 512 is the middle of the
// spectrum, which the Raman test reads as zero frequency.
class RamanAndCavityDialogsTest : public test::OpenerTest {
protected:
    RamanAndCavityDialogsTest() : OpenerTest("ramandlg", 1024) {}

    // Returns a reference to the chart's own model, so a reference taken once shows later redraws
    // too. The cast is not checked: id must belong to a CChartCtrl.
    static const CChartModel& Chart(wxWindow* dialog, int id) {
        return static_cast<CChartCtrl*>(dialog->FindWindow(id))->Model();
    }
    static double Number(wxWindow* dialog, int id) { return ParseDoubleC(test::TextOf(dialog, id)); }
};

TEST_F(RamanAndCavityDialogsTest, RamanDialogChartsTheResponseAndFollowsItsFields) {
    using D = CDialogTermRamanResponse;
    p.set.SetExpression(kRowRamanFraction, "0.18");
    const int result = OpenTerm<D>(1994, [](D& d) {
        auto* presets = test::Find<wxChoice>(&d, D::kIdPresets);
        EXPECT_EQ(presets->GetSelection(), 0);
        EXPECT_EQ(presets->GetStringSelection(), "select");
        EXPECT_FALSE(presets->IsEnabled());
        EXPECT_FALSE(d.FindWindow(D::kIdResponse)->IsEnabled());

        const CChartModel& time = Chart(&d, D::kIdTimeChart);
        ASSERT_NE(test::FindSeries(time, "h(t)_r"), nullptr);
        ASSERT_NE(test::FindSeries(time, "h(t)_i"), nullptr);
        EXPECT_DOUBLE_EQ(time.Axis(ChartAxisId::kX).fixedRange.min, -5000.0);
        EXPECT_DOUBLE_EQ(time.Axis(ChartAxisId::kX).fixedRange.max, 5000.0);
        const CChartModel& spectrum = Chart(&d, D::kIdSpectrumChart);
        ASSERT_NE(test::FindSeries(spectrum, "g(f)_i"), nullptr);
        const ChartSeries* gain = test::FindSeries(spectrum, "g(f)_r");
        ASSERT_NE(gain, nullptr);
        EXPECT_EQ(spectrum.Axis(ChartAxisId::kLeftY).title, "gR (m/W)");
        // Kept as a number, not as a pointer into the series, so it can be compared after the
        // chart has been redrawn.
        const double g0 = gain->y[512];

        test::ClickCheck(&d, D::kIdConvolution);
        // Looks the series up again on each call, because a redraw may replace the series and
        // leave an earlier pointer stale.
        const auto gainAtZero = [&] { return test::FindSeries(spectrum, "g(f)_r")->y[512]; };
        EXPECT_EQ(spectrum.Axis(ChartAxisId::kLeftY).title, "gR (1/m)");
        EXPECT_NE(gainAtZero(), g0);
        // Switching back must restore the unit and the value exactly, so toggling must not change
        // the response itself.
        test::ClickCheck(&d, D::kIdConvolution);
        EXPECT_EQ(spectrum.Axis(ChartAxisId::kLeftY).title, "gR (m/W)");
        EXPECT_DOUBLE_EQ(gainAtZero(), g0);

        // The gain grows with the fraction as soon as the field is left.
        test::Type(&d, D::kIdRamanFraction, "0.36");
        test::Leave(&d, D::kIdRamanFraction);
        // The gain is proportional to the fraction: 0.36 / 0.18 = 2.
        EXPECT_NEAR(gainAtZero() / g0, 2.0, 1e-12);
        EXPECT_EQ(test::FindSeries(time, "h(t)_r")->y.size(), 1024u);

        // Enter and Esc neither apply nor close.
        test::Type(&d, D::kIdN2, "2.6e-20");
        test::PressKey(&d, d.FindWindow(D::kIdN2), WXK_RETURN);
        test::PressKey(&d, d.FindWindow(D::kIdN2), WXK_ESCAPE);
        EXPECT_TRUE(d.IsModal());
        test::ClickButton(&d, wxID_CANCEL);
    });
    EXPECT_EQ(result, wxID_CANCEL);
    // Cancel leaves the Raman term off, yet the two typed expressions stay in the set. Closing the
    // dialog decides about the term, not about the edits.
    EXPECT_FALSE(p.set.NLSE_RAMAN_RESPONSE);
    EXPECT_EQ(p.set.GetExpression(kRowRamanFraction), "0.36");
    EXPECT_EQ(p.set.GetExpression(kRowN2), "2.6e-20");

    // Opened a second time without edits, so the flag turning true comes from OK alone.
    EXPECT_EQ(OpenTerm<D>(1994, [](D& d) { test::ClickButton(&d, wxID_OK); }), wxID_OK);
    EXPECT_TRUE(p.set.NLSE_RAMAN_RESPONSE);
}

TEST_F(RamanAndCavityDialogsTest, CavityQuantitiesOfTheDefaultSetAndTheirUpdates) {
    using D = CDialogTermLLE;
    p.set.NLSE_LLE = true;
    const int result = OpenTerm<D>(1807, [](D& d) {
        EXPECT_EQ(test::TextOf(&d, D::kIdRoundTripTime), "10");
        EXPECT_EQ(test::TextOf(&d, D::kIdModeSpacing), "100");
        EXPECT_NEAR(Number(&d, D::kIdCavityLength), 1420.82, 0.005);
        // The radius is the cavity length divided by 2 pi: 1420.82 / 6.2832 = 226.13.
        EXPECT_NEAR(Number(&d, D::kIdRingRadius), 226.13, 0.005);
        EXPECT_EQ(test::TextOf(&d, D::kIdPhotonLifetime), "0.05");
        EXPECT_EQ(test::TextOf(&d, D::kIdOffsetFrequency), "0");
        EXPECT_FALSE(d.FindWindow(D::kIdAddSourceOnExit)->IsEnabled());

        // A loss changes the lifetime as soon as the field is left.
        test::Type(&d, D::kIdLoss, "100");
        test::Leave(&d, D::kIdLoss);
        // The loss counts at half its value over the cavity length, given here in metres: 0.5 *
        // 100 * 1420.817e-6 = 0.0710. Added to 0.1 this gives 0.1710, and 0.0005 / 0.1710 * 10 =
        // 0.0292. Without loss the same formula yields the 0.05 checked above.
        EXPECT_NEAR(Number(&d, D::kIdPhotonLifetime), 0.0005 / (0.5 * 100 * 1420.817e-6 + 0.1) * 10, 1e-6);

        // Neither loss nor incoupling: no finite lifetime, shown as 0, and OK still closes.
        test::Type(&d, D::kIdLoss, "0");
        // With both values at 0 the denominator of the lifetime vanishes, so the dialog has to
        // catch this case instead of showing an infinite number.
        test::Type(&d, D::kIdTransmission, "0");
        test::Leave(&d, D::kIdTransmission);
        EXPECT_EQ(test::TextOf(&d, D::kIdPhotonLifetime), "0");
        test::ClickButton(&d, wxID_OK);
        EXPECT_FALSE(d.IsModal());
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_TRUE(p.set.NLSE_LLE);
    EXPECT_EQ(p.set.GetExpression(kRowLleTransmission), "0");

    // "exclude LLE" keeps the edits and switches the term off.
    OpenTerm<D>(1807, [](D& d) {
        test::Type(&d, D::kIdIndex, "1.9");
        test::Type(&d, D::kIdDetuning, "0.5");
        test::Type(&d, D::kIdScaling, "2");
        // In this dialog wxID_CANCEL belongs to "exclude LLE": it clears NLSE_LLE but does not
        // take back the three texts typed before it.
        test::ClickButton(&d, wxID_CANCEL);
    });
    EXPECT_FALSE(p.set.NLSE_LLE);
    EXPECT_EQ(p.set.GetExpression(kRowLleIndex), "1.9");
    EXPECT_EQ(p.set.GetExpression(kRowLleDetuning), "0.5");
    EXPECT_EQ(p.set.GetExpression(kRowLleScaling), "2");
}

TEST_F(RamanAndCavityDialogsTest, InjectionFromTheCavityDialogCopiesBackOnlyOnOk) {
    using D = CDialogTermLLE;
    using I = CDialogPulseInjection;
    p.set.NLSE_PI_PULSE_SHAPE = 1;
    p.set.NLSE_PI_ENERGY_SIGMA = 1e-12;
    p.set.NLSE_PULSE_INJECT_PULSE_FILENAME = "/data/pulse.txt";
    // Cancel has to come first. Both passes use the same set, and the second one expects to find
    // shape 1 again, which holds only if the cancelled pass copied nothing back.
    for (const int button : {wxID_CANCEL, wxID_OK}) {
        OpenTerm<D>(1807, [&](D& d) {
            bool injected = false;
            // A timer drives the nested dialog once its modal loop runs.
            wxTimer timer;
            timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
                auto* injection = dynamic_cast<I*>(test::OpenModalDialog());
                // Without this check a missing dialog would be dereferenced below. After the
                // return, injected stays false and the outer test fails as well.
                if (injection == nullptr) {
                    ADD_FAILURE() << "no injection dialog";
                    return;
                }
                EXPECT_EQ(test::Find<wxChoice>(injection, I::kIdShape)->GetSelection(), 1);
                test::Choose(injection, I::kIdShape, 3);
                test::Type(injection, I::kIdEnergySigma, "2e-12");
                test::Type(injection, I::kIdDuration, "0.25");
                test::ClickButton(injection, button);
                injected = true;
            });
            // Must be started before the click, because the click does not return until the nested
            // dialog has closed. A step placed after it would come too late to work that dialog.
            timer.StartOnce(20);
            test::ClickButton(&d, D::kIdInject);
            EXPECT_TRUE(injected);
            // The outer dialog is cancelled in both passes, so the button of the nested dialog
            // alone decides whether shape and energy change.
            test::ClickButton(&d, wxID_CANCEL);
        });
        EXPECT_EQ(p.set.NLSE_PI_PULSE_SHAPE, button == wxID_OK ? 3 : 1);
        EXPECT_EQ(p.set.NLSE_PI_ENERGY_SIGMA, button == wxID_OK ? 2e-12 : 1e-12);
        EXPECT_EQ(p.set.NLSE_PULSE_INJECT_PULSE_FILENAME, "/data/pulse.txt");
        // The duration is held as an expression row and reaches the set even when the nested
        // dialog is cancelled. Shape and energy, in contrast, are copied back on OK.
        EXPECT_EQ(p.set.GetExpression(kRowInjectDuration), "0.25");
    }
}

}  // namespace
}  // namespace lumivo
