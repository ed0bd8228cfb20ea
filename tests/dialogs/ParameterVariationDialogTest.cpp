/*
 * Runs the parameter variation dialog on a small fibre set-up and checks that its pages, buttons
 * and plots agree with the document. The fixture prepares a short pulse and a three-point scan of
 * the fibre length; Open shows the dialog modally and passes it to a lambda that works the
 * controls and has to close it. Test and dialog share doc.ParameterVariationSettings, so the
 * effect of a click can be read from the record at once. The tests also write results straight
 * into that record and have them drawn without a run.
 */
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbook.h>
#include <wx/textctrl.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "CChartCtrl.h"
#include "CDialogParameterVariation.h"
#include "CDialogReplaceCommabyDot.h"
#include "CLumivoDoc.h"
#include "CParameterVariationPage.h"
#include "CParameterVariationSettings.h"
#include "CParameterVariationSurfaceCtrl.h"
#include "CPropertyPagePV2ndParameter.h"
#include "CPropertyPagePVPlotAppearance.h"
#include "CPropertyPagePVPlotContent.h"
#include "DialogsTestSupport.h"
// The screenshots of the main-frame tests, read from the X server.
#include "../frame/FrameTestSupport.h"
// The short test pulse of the document tests.
#include "../app/DocumentTestSupport.h"
#include "ElementActions.h"
#include "ParameterRows.h"
#include "PhysicalConstants.h"
#include "RecordingUi.h"

using namespace lumivo;

namespace {

// The page indices in the order the dialog adds them.
enum Page { kInitial = 0, kFirst = 1, kSecond = 2, kContent = 3, kAppearance = 4 };

// Gives each test its own document, recorder and configuration, so settings changed through one
// dialog do not reach the next test.
class ParameterVariationDialog : public ::testing::Test {
protected:
    void SetUp() override {
        lumivo::testing::FillShortGaussian(doc.CurrentData.FirstField, 256);
        CNLSEParameter& p = doc.Parameter;
        p.NLSE_TYPE_OF_PROPAGATION = kElementFibre;
        p.NLSE_DISPERSION_TAYLOR_WAVELENGTH = 1060.0;
        p.SetValue(kRowSteps, 4);
        p.SetExpression(kRowBeta2, "0.02");
        CParameterVariationSettings& s = doc.ParameterVariationSettings;
        s.SelectionToVary1 = kRowFiberLength;
        // Three points from 0.01 to 0.03 give 0.01, 0.02 and 0.03. The run test relies on the last
        // as x[2] and on the first at the start of the copied text.
        s.datapoints1 = 3;
        s.start1 = 0.01;
        s.end1 = 0.03;
    }

    // Opens the dialog modally on the document's record and runs drive inside it; drive closes it.
    void Open(const std::function<void(CDialogParameterVariation&)>& drive, bool multiElement = false) {
        test::RunOpener<CDialogParameterVariation>(
            [&] {
                // The mode is passed to the opener instead of being set in the record, because the
                // opener itself writes bMultiElementVariation.
                OpenParameterVariationDialog(nullptr, doc, multiElement);
                return 0;
            },
            drive);
    }

    // Escape ends the modal loop, so this has to be the last step of a drive lambda; Open does not
    // return before the dialog is closed.
    static void Close(CDialogParameterVariation& dialog) { test::PressKey(&dialog, &dialog, WXK_ESCAPE); }
    static CParameterVariationPage* Show(CDialogParameterVariation& dialog, Page page) {
        // The same index selects the tab and fetches the page, so the Page values must follow the
        // order in which the dialog adds its pages.
        dialog.GetPageControl()->SetSelection(page);
        return dialog.GetPage(page);
    }
    CParameterVariationSettings& settings() { return doc.ParameterVariationSettings; }

    // Members are built in this order and destroyed in reverse, so the configuration and the
    // recorder exist before the document and outlive it.
    test::ScopedConfig config{"lumivo-pv-dialog"};
    test::CRecordingUi ui;
    CLumivoDoc doc;
};

TEST_F(ParameterVariationDialog, PagesOfTheDialog) {
    // The steps below need this start: the second axis must be visible before it is switched off,
    // and "surface" must be ticked before "series" clears it.
    settings().b2DVariation = 1;
    settings().bSeries = 0;
    settings().bSurface = 1;
    Open([this](CDialogParameterVariation& dialog) {
        ASSERT_EQ(dialog.GetPageCount(), 5);
        const char* titles[] = {"Initial Conditions", "1st Parameter", "2nd Parameter", "Plot Content",
                                "Appearance"};
        for (int k = 0; k < 5; ++k) EXPECT_EQ(dialog.GetPageControl()->GetPageText(k), titles[k]);

        // The look-up replaces the whole result text.
        CParameterVariationPage* content = Show(dialog, kContent);
        test::Choose(content, CPropertyPagePVPlotContent::kIdLookUp, 95);
        EXPECT_EQ(settings().str_result, "P2");
        EXPECT_EQ(test::TextOf(content, CPropertyPagePVPlotContent::kIdResult), "P2");
        test::Choose(content, CPropertyPagePVPlotContent::kIdLookUp, 7);
        EXPECT_EQ(settings().str_result, "M7");
        test::SaveScreenshot(&dialog, "parameter-variation-content");

        // Clearing "use 2nd parameter" hides the second axis; the range labels stay.
        CParameterVariationPage* second = Show(dialog, kSecond);
        using P2 = CPropertyPagePV2ndParameter;
        EXPECT_TRUE(second->FindWindow(P2::kIdExpression)->IsShown());
        // One click has two effects to check: the flag in the shared record drops to 0, and the
        // controls of the second axis disappear. The check box itself has to stay, or the axis
        // could not be switched on again.
        test::ClickCheck(second, P2::kIdUseSecond);
        EXPECT_EQ(settings().b2DVariation, 0);
        for (const int id : {P2::kIdParameter, P2::kIdExpression, P2::kIdStart, P2::kIdEnd, P2::kIdPoints,
                             P2::kIdEquals, P2::kIdWithY, P2::kIdUnit, P2::kIdLogSteps})
            EXPECT_FALSE(second->FindWindow(id)->IsShown()) << id;
        EXPECT_FALSE(second->FindWindow(P2::kIdSelectElements)->IsShown());
        EXPECT_TRUE(second->FindWindow(P2::kIdUseSecond)->IsShown());
        EXPECT_TRUE(second->FindWindowByLabel("datapoints")->IsShown());

        // "series" clears "surface", whose box cannot be clicked.
        CParameterVariationPage* appearance = Show(dialog, kAppearance);
        using PA = CPropertyPagePVPlotAppearance;
        // The box is disabled but still mirrors bSurface, so it starts ticked. Both the record and
        // the box are checked after the click, since they could drift apart.
        EXPECT_FALSE(appearance->FindWindow(PA::kIdSurface)->IsEnabled());
        EXPECT_TRUE(test::Find<wxCheckBox>(appearance, PA::kIdSurface)->GetValue());
        test::ClickCheck(appearance, PA::kIdSeries);
        EXPECT_EQ(settings().bSeries, 1);
        EXPECT_EQ(settings().bSurface, 0);
        EXPECT_FALSE(test::Find<wxCheckBox>(appearance, PA::kIdSurface)->GetValue());
        Close(dialog);
    });
}

TEST_F(ParameterVariationDialog, ARunFromTheDialogDrawsItsPoints) {
    settings().bUseBaseFile = 1;  // a new dialog opens without a base file
    settings().BaseFileName = "/somewhere/old.pv-xml";
    Open([this](CDialogParameterVariation& dialog) {
        EXPECT_EQ(settings().bUseBaseFile, 0);
        EXPECT_FALSE(test::Find<wxCheckBox>(&dialog, CDialogParameterVariation::kIdUseBaseFile)->GetValue());
        EXPECT_FALSE(dialog.FindWindow(CDialogParameterVariation::kIdReload)->IsShown());
        EXPECT_TRUE(dialog.FindWindow(CDialogParameterVariation::kIdStart)->IsShown());
        EXPECT_FALSE(dialog.FindWindow(CDialogParameterVariation::kIdSetup)->IsShown());
        // The chart is empty before the run, so the single series found after Start must come from
        // it.
        EXPECT_EQ(dialog.GetChartCtrl()->Model().GetSeriesCount(), 0);

        // The run is over when the click returns, which is why the chart can be read on the next
        // line without waiting.
        test::ClickButton(&dialog, CDialogParameterVariation::kIdStart);
        const CChartModel& model = dialog.GetChartCtrl()->Model();
        ASSERT_EQ(model.GetSeriesCount(), 1);
        EXPECT_EQ(model.GetSeries(0).x.size(), 3u);
        EXPECT_NEAR(model.GetSeries(0).x[2], 0.03, 1e-12);
        EXPECT_TRUE(dialog.IsEnabled());
        EXPECT_EQ(model.Axis(ChartAxisId::kX).title, doc.Parameter.GetName(kRowFiberLength) + " (m)");
        // Copy ASCII in the comma format turns every decimal point into a comma.
        SetDecimalSeparatorQuestion([](bool& point) {
            // False selects the comma for the copy below.
            point = false;
            return true;
        });
        test::ClickButton(&dialog, CDialogParameterVariation::kIdCopyAscii);
        // Both settings are made through free functions outside the fixture, so they have to be
        // put back here or the comma format could carry over into later tests.
        SetDecimalSeparatorQuestion(nullptr);
        SetDecimalPointChoice(true);
        ASSERT_EQ(ui.clipboard.size(), 1u);
        // The first scan point, 0.01, appears as "0,01"; the fifth character is the tab that ends
        // the column.
        EXPECT_EQ(ui.clipboard[0].substr(0, 5), "0,01\t");

        // Results of two rows, to look at.
        settings().b2DVariation = 1;
        settings().datapoints2 = 3;
        // Replaces the three results of the run by a grid of 12 by 3 points, which the loops below
        // fill by hand.
        settings().AllocateResults(12, 3);
        for (int ix = 0; ix < 12; ++ix) {
            for (int iy = 0; iy < 3; ++iy) {
                settings().GridX.At(ix, iy) = 0.01 * (ix + 1);
                settings().GridY.At(ix, iy) = iy + 1;
                // Three saturating curves scaled by 1, 2 and 3: each starts at 0 for ix = 0, and
                // at ix = 1 the third is 3 * (1 - exp(-0.3)) = 0.78.
                settings().MeasuredEnd.data[ix][iy][7] = (iy + 1) * (1.0 - std::exp(-0.3 * ix));
                // Row 0 is complete, while rows 1 and 2 stop after ten points. That marks 12 + 10
                // + 10 = 32 of the 36 points as done, like a run that is still under way.
                settings().SetPointDone(ix, iy, ix < 10 || iy == 0 ? 1 : 0);
            }
        }
        // Done once the values and the done marks are in place, and before the chart is drawn.
        // Writing into the record does not redraw anything, hence the explicit update that
        // follows.
        settings().BuildParserGrids(12, 3);
        dialog.UpdateResultChart();
        Show(dialog, kFirst);
        test::SaveScreenshot(&dialog, "parameter-variation");
        settings().b2DVariation = 0;

        // "save / load" shows the base-file controls; a cancelled file choice keeps the typed name.
        test::ClickCheck(&dialog, CDialogParameterVariation::kIdUseBaseFile);
        EXPECT_TRUE(dialog.FindWindow(CDialogParameterVariation::kIdReload)->IsShown());
        test::Type(&dialog, CDialogParameterVariation::kIdBaseFile, "/typed/base.pv-xml");
        test::ClickButton(&dialog, CDialogParameterVariation::kIdSelectBaseFile);
        EXPECT_EQ(settings().BaseFileName, "/typed/base.pv-xml");
        EXPECT_EQ(settings().bUseBaseFile, 1);

        // "Reload" of a multi-element variation only says it cannot.
        settings().bMultiElementVariation = true;
        test::ClickButton(&dialog, CDialogParameterVariation::kIdReload);
        // The recorder has been collecting since the test began, so a size of 1 also shows that
        // the run, the copy and the cancelled file choice left no message.
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0], CDialogParameterVariation::kTextReloadMultiElement);
        Close(dialog);
    });
    // The results belong to the document and not to the dialog, so they are still there after it
    // has closed.
    EXPECT_TRUE(settings().IsPointDone(2, 0));
}

TEST_F(ParameterVariationDialog, MultiElementModeAndASurface) {
    // Entered before opening, because the dialog builds its element names from this table. The
    // name shows the index and the file name without its folder: "Element 1 - amp.ppfx".
    doc.ElementFileTable.file_elements[1] = "/set-ups/amp.ppfx";
    settings().b2DVariation = 1;
    settings().bSeries = 0;
    settings().bSurface = 1;
    // The results are stored before the dialog opens, so it has to draw them on opening, without a
    // run.
    settings().AllocateResults(3, 2);
    for (int ix = 0; ix < 3; ++ix) {
        for (int iy = 0; iy < 2; ++iy) {
            settings().GridX.At(ix, iy) = ix;
            settings().GridY.At(ix, iy) = iy;
            // Numbers the points from 0 to 5, so no two of them share a value.
            settings().MeasuredEnd.data[ix][iy][7] = ix + 3.0 * iy;
            settings().SetPointDone(ix, iy, 1);
        }
    }
    settings().BuildParserGrids(3, 2);
    Open(
        [this](CDialogParameterVariation& dialog) {
            EXPECT_TRUE(dialog.FindWindow(CDialogParameterVariation::kIdSetup)->IsShown());
            EXPECT_TRUE(dialog.FindWindow(CDialogParameterVariation::kIdStartMultiple)->IsShown());
            EXPECT_FALSE(dialog.FindWindow(CDialogParameterVariation::kIdStart)->IsShown());
            EXPECT_EQ(settings().ElementNames1[1], "Element 1 - amp.ppfx");
            EXPECT_TRUE(settings().ElementAvailable1[1]);
            // With two parameters, "surface" set and "series" clear, the surface takes the place
            // of the chart; one of the two controls is shown and the other hidden.
            EXPECT_TRUE(dialog.GetSurfaceCtrl()->IsShown());
            EXPECT_FALSE(dialog.GetChartCtrl()->IsShown());
            // One cell for each stored point: 3 * 2 = 6.
            EXPECT_EQ(dialog.GetSurfaceCtrl()->GetSurface().cells.size(), 6u);
            CParameterVariationPage* first = Show(dialog, kFirst);
            EXPECT_TRUE(first->FindWindow(2063)->IsShown());
            test::SaveScreenshot(&dialog, "parameter-variation-surface");
            Close(dialog);
        },
        true);
    // The command that opened it set the flag; the single-element command clears it again.
    EXPECT_TRUE(settings().bMultiElementVariation);
    // Opened without the second argument, so multiElement is false and the same document returns
    // to the single-element buttons.
    Open([](CDialogParameterVariation& dialog) {
        EXPECT_TRUE(dialog.FindWindow(CDialogParameterVariation::kIdStart)->IsShown());
        Close(dialog);
    });
    EXPECT_FALSE(settings().bMultiElementVariation);
}

}  // namespace
