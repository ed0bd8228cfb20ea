// The dispersion term, the Sellmeier and the photonic-crystal-fibre dialogs driven by control id.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "CDialogDispersion.h"
#include "CDialogDispersionGeneral.h"
#include "CDialogPCF.h"
#include "CDialogSellmeier.h"
#include "CLumivoDoc.h"
#include "CNLSEParameter.h"
#include "CDialogReplaceCommabyDot.h"
#include "RecordingUi.h"
#include "DialogDriving.h"
#include "WidgetsTestSupport.h"

namespace lumivo {
namespace {

using namespace test;  // the field drivers

// Answers the set-up dialogs without a person: records which one opened and runs the test's change.
class TestTermDialog : public CDialogDispersionGeneral {
public:
    using CDialogDispersionGeneral::CDialogDispersionGeneral;
    std::vector<unsigned> opened;
    // This may stay empty; the set-up dialog is then just opened and closed.
    std::function<void(CMyDialog&)> onSetup;

protected:
    // The set-up dialog is shown without a modal loop, changed by the test and then closed with
    // Cancel. The tests below therefore also prove that edits reach the parameter set without an
    // OK.
    int RunSetupDialog(CMyDialog& dialog) override {
        opened.push_back(dialog.GetTemplateId());
        dialog.Show();
        if (onSetup) onSetup(dialog);
        test::ClickButton(&dialog, wxID_CANCEL);
        return dialog.GetReturnCode();
    }
};

// The dialog is not created with the fixture but by Open, so a test can first put its values into
// parameter.
class DispersionTermTest : public testing::Test {
protected:
    DispersionTermTest() : config("dispersion-term") {}
    ~DispersionTermTest() override {
        // The pointer is null when a test never opened a dialog or has already destroyed it and
        // cleared the pointer.
        if (dialog) dialog->Destroy();
    }
    // The model type is written first and the set is attached before Show, so the dialog appears
    // with the boxes that match the set.
    void Open(int type) {
        parameter.NLSE_TYPE_OF_DISPERSION = type;
        dialog = new TestTermDialog(nullptr);
        dialog->m_pParameter = &parameter;
        dialog->Show();
    }

    test::ScopedConfig config;
    test::RecordingUi ui;
    CNLSEParameter parameter;
    TestTermDialog* dialog = nullptr;
};

TEST_F(DispersionTermTest, OpensWithTheSetsModelTicked) {
    struct Case {
        int type;
        bool taylor, sellmeier, pcf;
        unsigned setup;  // template of "Setup >>"; 0: none
    };
    // Type 4 has no box of its own: no model is ticked, "Setup >>" opens nothing, and the type
    // must still come through unchanged.
    for (const Case& c : {Case{0, true, false, false, 108}, Case{1, false, true, false, 305}, Case{2, false, false, true, 292},
                          Case{4, false, false, false, 0}}) {
        SCOPED_TRACE(c.type);
        Open(c.type);
        EXPECT_EQ(Ticked(dialog, CDialogDispersionGeneral::kIdTaylor), c.taylor);
        EXPECT_EQ(Ticked(dialog, CDialogDispersionGeneral::kIdSellmeier), c.sellmeier);
        EXPECT_EQ(Ticked(dialog, CDialogDispersionGeneral::kIdPcf), c.pcf);
        EXPECT_FALSE(Ticked(dialog, CDialogDispersionGeneral::kIdHollowCore));
        EXPECT_FALSE(dialog->FindWindow(CDialogDispersionGeneral::kIdHollowCore)->IsEnabled());
        EXPECT_TRUE(Ticked(dialog, CDialogDispersionGeneral::kIdAutoX));
        test::ClickButton(dialog, CDialogDispersionGeneral::kIdSetup);
        // Open makes a new dialog for each case, so the list of opened templates starts empty and
        // holds at most the one from this click.
        EXPECT_EQ(dialog->opened, c.setup ? std::vector<unsigned>{c.setup} : std::vector<unsigned>{});
        test::ClickButton(dialog, CDialogDispersionGeneral::kIdUse);
        // The closing button's own id is the return code, and the caller decides from it whether
        // the term is switched on.
        EXPECT_EQ(dialog->GetReturnCode(), CDialogDispersionGeneral::kIdUse);
        EXPECT_EQ(parameter.NLSE_TYPE_OF_DISPERSION, c.type);
        dialog->Destroy();
        // Clearing the pointer keeps the fixture's destructor from destroying the same dialog
        // again.
        dialog = nullptr;
    }
}

TEST_F(DispersionTermTest, ModelClicksTakeEffectAtOnceAndEscKeepsThem) {
    Open(1);
    ClickCheck(dialog, CDialogDispersionGeneral::kIdTaylor);
    EXPECT_EQ(parameter.NLSE_TYPE_OF_DISPERSION, 0);
    EXPECT_FALSE(Ticked(dialog, CDialogDispersionGeneral::kIdSellmeier));
    ClickCheck(dialog, CDialogDispersionGeneral::kIdTaylor);  // a ticked box stays ticked
    EXPECT_TRUE(Ticked(dialog, CDialogDispersionGeneral::kIdTaylor));
    ClickCheck(dialog, CDialogDispersionGeneral::kIdRetarded);
    // Esc returns wxID_CANCEL but rolls nothing back, since the clicks have already been written
    // to the set.
    test::PressKey(dialog, dialog, WXK_ESCAPE);
    EXPECT_EQ(dialog->GetReturnCode(), wxID_CANCEL);
    EXPECT_EQ(parameter.NLSE_TYPE_OF_DISPERSION, 0);
    EXPECT_EQ(parameter.NLSE_FORCE_RETARDED_TIME_FRAME, 0);  // the set's default was 1

    Open(0);
    ClickCheck(dialog, CDialogDispersionGeneral::kIdPcf);
    // Declining the term closes the dialog but keeps the model just picked, so type 2 stays in the
    // set.
    test::ClickButton(dialog, CDialogDispersionGeneral::kIdDoNotUse);
    EXPECT_EQ(dialog->GetReturnCode(), CDialogDispersionGeneral::kIdDoNotUse);
    EXPECT_EQ(parameter.NLSE_TYPE_OF_DISPERSION, 2);
}

TEST_F(DispersionTermTest, ChartShowsTheChosenQuantity) {
    parameter.NLSE_DISPERSION_TAYLOR_WAVELENGTH = 1060.0;
    parameter.SetExpression(8, "0.02");
    // The set holds the trust region in metres while the chart's axis is in nanometres, so these
    // limits are 1000 and 1100 on the axis.
    parameter.NLSE_DISPERSION_LIMIT_BLUE = 1000e-9;
    parameter.NLSE_DISPERSION_LIMIT_RED = 1100e-9;
    Open(0);
    EXPECT_EQ(dialog->m_strYTitle, "D (ps/nm/km)");
    ASSERT_EQ(dialog->m_curve.wavelength.size(), 1000u);
    EXPECT_EQ(dialog->m_curve.wavelength.front(), 250.0);
    EXPECT_EQ(dialog->m_curve.wavelength.back(), 2400.0);
    EXPECT_EQ(dialog->m_curve.value.front(), 0.0);  // outside the trust region
    // By the D formula a beta2 of 0.02 gives about -33.5 at 1060, so the lower bound of -1 is not
    // taken from the curve.
    EXPECT_EQ(dialog->m_dShownYMin, -1.0);

    ClickCheck(dialog, CDialogDispersionGeneral::kIdBeta0);
    EXPECT_FALSE(Ticked(dialog, CDialogDispersionGeneral::kIdD));
    EXPECT_EQ(dialog->m_strYTitle, "beta0 (1/m)");
    // The first point lies at 250, outside the trust region, where D was cut to 0. Beta0 is not
    // cut there.
    EXPECT_NE(dialog->m_curve.value.front(), 0.0);

    ClickCheck(dialog, CDialogDispersionGeneral::kIdBeta2);
    // The limits are typed while the automatic x axis is still ticked. The click on kIdAutoX below
    // unticks it, and from then on the typed range applies.
    Type(dialog, CDialogDispersionGeneral::kIdXMin, "1000");
    Type(dialog, CDialogDispersionGeneral::kIdXMax, "1100");
    ClickCheck(dialog, CDialogDispersionGeneral::kIdAutoX);
    ClickCheck(dialog, CDialogDispersionGeneral::kIdAutoY);
    EXPECT_EQ(dialog->m_strYTitle, "beta2 (ps^2/m)");
    EXPECT_EQ(dialog->m_curve.wavelength.front(), 1000.0);
    EXPECT_EQ(dialog->m_dShownXMax, 1100.0);
    // With no higher coefficient set, beta2 is flat, so both bounds are 0.02. The shown range lies
    // inside the trust region; a point outside it could pull the minimum down to 0.
    EXPECT_NEAR(dialog->m_dShownYMin, 0.02, 1e-9);
    EXPECT_NEAR(dialog->m_dShownYMax, 0.02, 1e-9);
}

TEST_F(DispersionTermTest, TaylorSetupConvertsTheTrustRegion) {
    parameter.NLSE_DISPERSION_LIMIT_BLUE = 1000e-9;
    parameter.NLSE_DISPERSION_LIMIT_RED = 1100e-9;
    parameter.NLSE_BETA7 = 3e-12;
    Open(0);
    dialog->onSetup = [](CMyDialog& setup) {
        // The cast holds because type 0 opens the Taylor dialog, the one with template 108.
        auto& taylor = static_cast<CDialogDispersion&>(setup);
        EXPECT_EQ(Shown(&taylor, CDialogDispersion::kIdTrustFrom), "1000");
        // The index counts from beta4, so 3 is beta7 and 10 is beta14.
        EXPECT_EQ(Shown(&taylor, CDialogDispersion::kIdHigherBeta[3]), "3e-12");
        Type(&taylor, CDialogDispersion::kIdTrustTo, "1250");
        Type(&taylor, CDialogDispersion::kIdHigherBeta[10], "2e-30");
    };
    test::ClickButton(dialog, CDialogDispersionGeneral::kIdSetup);
    // The limit goes from nanometres to metres, 1250 to 1250e-9. The scaling may round the last
    // bits, so the comparison allows a few units in the last place.
    EXPECT_DOUBLE_EQ(parameter.NLSE_DISPERSION_LIMIT_RED, 1250e-9);
    EXPECT_DOUBLE_EQ(parameter.NLSE_DISPERSION_LIMIT_BLUE, 1000e-9);
    EXPECT_EQ(parameter.NLSE_BETA14, 2e-30);  // Cancel keeps the edits
}

TEST_F(DispersionTermTest, GlassSetupsCopyTheirValuesBack) {
    // Expression 13 is the pitch and 14 the hole diameter: 1 / 4 gives the ratio of 0.25 that the
    // dialog shows.
    parameter.SetExpression(13, "4");
    parameter.SetExpression(14, "1");
    Open(2);
    dialog->onSetup = [](CMyDialog& setup) {
        EXPECT_EQ(Shown(&setup, CDialogPCF::kIdHoleRatio), "0.25");
        EXPECT_EQ(Shown(&setup, CDialogPCF::kIdA), "1");
        // The two glass lists are ordered differently: entry 7 is Si3N4 here but diamond in the
        // Sellmeier dialog, where the same index is picked below.
        Pick(&setup, CDialogPCF::kIdMaterial, 7);
        Type(&setup, CDialogPCF::kIdPitch, "3.5");
    };
    test::ClickButton(dialog, CDialogDispersionGeneral::kIdSetup);
    EXPECT_EQ(parameter.GetExpression(13), "3.5");
    EXPECT_EQ(parameter.GetExpression(14), "1");
    EXPECT_EQ(parameter.NLSE_SELLMEIER_B2, 40314.0);  // Si3N4
    EXPECT_EQ(parameter.NLSE_SELLMEIER_C1, 0.01831707800836);

    ClickCheck(dialog, CDialogDispersionGeneral::kIdSellmeier);
    dialog->onSetup = [](CMyDialog& setup) {
        // Both glass dialogs work on the same Sellmeier coefficients of the set, so this one opens
        // with the B2 that the fibre dialog has just stored.
        EXPECT_EQ(Shown(&setup, CDialogSellmeier::kIdB2), "40314");
        Pick(&setup, CDialogSellmeier::kIdMaterial, 7);
    };
    test::ClickButton(dialog, CDialogDispersionGeneral::kIdSetup);
    EXPECT_EQ(parameter.NLSE_SELLMEIER_B1, 4.3356);  // Diamond
    EXPECT_EQ(parameter.NLSE_SELLMEIER_C3, 0.0);
}

TEST(GlassDialogs, PresetsInTheirOrdersAndMoreChangesNothing) {
    test::ScopedConfig config("glass");
    test::RecordingUi ui;
    auto* sellmeier = new CDialogSellmeier(nullptr);
    auto* pcf = new CDialogPCF(nullptr);
    sellmeier->Show();
    pcf->Show();
    EXPECT_EQ(static_cast<wxComboBox*>(sellmeier->FindWindow(CDialogSellmeier::kIdMaterial))->GetCount(), 12u);
    Pick(sellmeier, CDialogSellmeier::kIdMaterial, 8);
    EXPECT_EQ(sellmeier->m_dA, 9.28156);  // Germanium
    EXPECT_EQ(sellmeier->m_dB3, 0.0);
    Pick(pcf, CDialogPCF::kIdMaterial, 8);
    EXPECT_EQ(pcf->m_dB1, 4.3356);  // Diamond
    // A is changed by hand first, so picking entry 0 next shows that it restores neither the
    // preset's A nor anything else.
    Type(pcf, CDialogPCF::kIdA, "1.5");
    Pick(pcf, CDialogPCF::kIdMaterial, 0);
    EXPECT_EQ(pcf->m_dA, 1.5);
    EXPECT_EQ(pcf->m_dB1, 4.3356);

    EXPECT_EQ(Shown(pcf, CDialogPCF::kIdHoleRatio), "0.4");
    // A pitch of 0 would divide by zero, so the ratio is shown as 0.
    Type(pcf, CDialogPCF::kIdPitch, "0");
    Leave(pcf, CDialogPCF::kIdPitch);
    EXPECT_EQ(Shown(pcf, CDialogPCF::kIdHoleRatio), "0");
    Type(pcf, CDialogPCF::kIdPitch, "8");
    // The number is read up to the unit, so "2 um" counts as 2, and 2 / 8 gives 0.25.
    Type(pcf, CDialogPCF::kIdHole, "2 um");
    Leave(pcf, CDialogPCF::kIdHole);
    EXPECT_EQ(Shown(pcf, CDialogPCF::kIdHoleRatio), "0.25");

    // This second recorder is created after ui and receives the copy and its message while it is
    // in scope, so its clipboard starts empty.
    test::CRecordingUi recorded;
    SetDecimalSeparatorQuestion([](bool&) { return true; });
    test::ClickButton(pcf, CDialogPCF::kIdCopyVW);
    // The handler would outlast this test, so it is removed as soon as the copy is done.
    SetDecimalSeparatorQuestion(nullptr);
    ASSERT_EQ(recorded.clipboard.size(), 1u);
    EXPECT_EQ(recorded.clipboard[0].substr(0, 4), "0.8\t");
    EXPECT_EQ(recorded.messages.back(), "3 column(s) copied to clipboard containing [lambda (um), V, W].");

    // Esc keeps the edits for the caller.
    Type(sellmeier, CDialogSellmeier::kIdC2, "0.5");
    // C2 was typed but not left, so closing with Esc has to take over the pending text too.
    test::PressKey(sellmeier, sellmeier, WXK_ESCAPE);
    EXPECT_EQ(sellmeier->m_dC2, 0.5);
    sellmeier->Destroy();
    pcf->Destroy();
}

}  // namespace
}  // namespace lumivo

namespace lumivo {
namespace {

// The pane's "dispersion" button as the frame runs it: a modal dialog, closed by one of its buttons.
TEST(DispersionTermOpener, TheClosingButtonSwitchesTheTerm) {
    test::ScopedConfig config("dispersion-opener");
    test::RecordingUi ui;
    CLumivoDoc document;
    struct Case {
        int button;  // 0: Esc
        bool before, after;
    };
    // Esc is tried with the term both on and off, because it must keep whichever state it finds.
    // The two buttons start from the opposite of the state they set.
    for (const Case& c : {Case{CDialogDispersionGeneral::kIdUse, false, true},
                          Case{CDialogDispersionGeneral::kIdDoNotUse, true, false}, Case{0, true, true},
                          Case{0, false, false}}) {
        SCOPED_TRACE(c.button);
        CNLSEParameter& parameter = document.Parameter;
        parameter.NLSE_DISPERSION = c.before;
        parameter.NLSE_TYPE_OF_DISPERSION = 1;
        // The opener blocks in a modal loop, so the clicks are queued beforehand and run from
        // inside that loop. The captured references stay valid because the call below does not
        // return until the dialog is closed.
        wxTheApp->CallAfter([&] {
            auto* dialog = dynamic_cast<CDialogDispersionGeneral*>(wxGetActiveWindow());
            // The active window may be null or some other window during a test run, so the dialog
            // is also searched for among the top-level windows.
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* found = dynamic_cast<CDialogDispersionGeneral*>(window)) dialog = found;
            // A failed ASSERT returns from this lambda alone and not from the test body.
            ASSERT_NE(dialog, nullptr);
            test::ClickCheck(dialog, CDialogDispersionGeneral::kIdTaylor);
            if (c.button)
                test::ClickButton(dialog, c.button);
            else
                test::PressKey(dialog, dialog, WXK_ESCAPE);
        });
        const int result = OpenDispersionTermDialog(nullptr, &document, parameter);
        EXPECT_EQ(result, c.button ? c.button : wxID_CANCEL);
        EXPECT_EQ(parameter.NLSE_DISPERSION, c.after);
        // The model click counts in all four cases, even when the term is declined or the dialog
        // is left with Esc.
        EXPECT_EQ(parameter.NLSE_TYPE_OF_DISPERSION, 0);
    }
}

}  // namespace
}  // namespace lumivo
