// The plotter on a real window: it opens with its pages in order and draws, a change on a data page
// redraws, the data page hides its controls with its show box and moves a set between the axes,
// the appearance page corrects fonts and keeps one legend box, the axis pages lock their range
// fields, presets reach the pages, "back" keeps every page's edits, and the copies and the picture
// file come out as they should.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <string>
#include <vector>

#include "CChartCtrl.h"
#include "CDialogPlotter.h"
#include "CDialogReplaceCommabyDot.h"
#include "CLumivoDoc.h"
#include "CMeasuredValueTable.h"
#include "CMyPropertyPage.h"
#include "CNavigationSheet.h"
#include "CPlotterSettings.h"
#include "CValueSeries.h"
#include "ColorRef.h"
#include "DataExchange.h"
#include "ImageHandlers.h"
#include "PlotterPageRules.h"
#include "RecordingUi.h"
#include "WidgetsTestSupport.h"

namespace lumivo {
namespace {

// Drives a shown plotter dialog through synthetic control events and compares three things: the
// settings struct, the texts and states of the page controls, and the chart model. The fixture
// owns the settings and the measured series, and the dialog only points at them, so an edit made
// in a page can be read back from the settings directly. Tests switch to a page, change a control,
// send the event a user would cause, and then look at the chart. Sample indices run from 0 to 10.
constexpr int kSamples = 11;

// A recording UI whose save dialog answers with a chosen path.
class SavingUi : public test::CRecordingUi {
public:
    // Records the request before answering, so a cancelled dialog is recorded too. An empty path
    // plays the cancel: chosen becomes empty and the result is false.
    bool FileDialog(bool open, const std::string& extension, const std::string&, const std::string& filter,
                    std::string& chosen) override {
        requests.push_back((open ? "open " : "save ") + extension + " " + filter);
        chosen = path;
        return !path.empty();
    }
    std::string path;
    std::vector<std::string> requests;
};

// Answers the decimal separator question in place of its dialog, so the copy test runs without a
// user and its numbers have points.
bool AnswerDot(bool& decimalPoint) {
    decimalPoint = true;
    return true;
}

// Gives each test a new dialog over its own settings, series and document. Series row r holds r +
// 0.5 * i at sample i, so a drawn value tells which row it came from: M4 runs from 4 to 9.
class PlotterDialogTest : public testing::Test {
protected:
    void SetUp() override {
        // Sized once, before series.data() is handed to the dialog; a later resize could move the
        // elements and leave the dialog's pointer dangling.
        series.resize(kMeasuredValueRowCount);
        for (int row = 0; row < kMeasuredValueRowCount; ++row) {
            series[row].ResetToSize(kSamples);
            for (int i = 0; i < kSamples; ++i) series[row].Store(i, row + 0.5 * i);
        }
        // Only set 0 is shown, with a window ending at the last sample, so the chart starts with
        // exactly one series.
        settings.data[0].bShowData = true;
        settings.data[0].y_str_to_parse = "M4";
        settings.data[0].data_to = kSamples - 1;
        SetDecimalSeparatorQuestion(&AnswerDot);
        dialog = new CDialogPlotter(nullptr);
        // The three pointers are set before Show, so the dialog has its data when it first appears
        // and draws.
        dialog->m_pSettings = &settings;
        dialog->m_pSeries = series.data();
        dialog->m_pDoc = &document;
        dialog->Show();
        test::PumpEvents();
    }
    void TearDown() override {
        // Destroy only schedules the deletion of a top-level window; pumping events lets it happen
        // while the settings and series the dialog points at are still alive.
        dialog->Destroy();
        test::PumpEvents();
        SetDecimalSeparatorQuestion(nullptr);
    }

    CNavigationSheet* Sheet() { return dialog->GetSheet(); }
    // Shows page index as a click in the navigation list does.
    CMyPropertyPage* Page(int index) {
        // The result of the switch is not checked: a page that refuses to be left stays active,
        // yet the page asked for is still returned.
        Sheet()->SetActivePage(index);
        return Sheet()->GetPropertyPage(index);
    }
    // k counts from 0 like settings.data, so DataPage(0) is the page captioned "y-1".
    CMyPropertyPage* DataPage(int k) { return Page(CDialogPlotter::kFirstDataPage + k); }
    CChartModel& Chart() { return *dialog->GetChart(); }

    template <class T>
    T* Control(wxWindow* page, int id) {
        // A missing control and one of another class both give null here. ASSERT_NE needs a void
        // function, so the failure is reported with EXPECT_NE and the null is returned.
        auto* control = dynamic_cast<T*>(page->FindWindow(id));
        EXPECT_NE(control, nullptr) << "control " << id;
        return control;
    }
    // A click on a check box as the user makes it: the box flips, then tells its page.
    void Click(wxWindow* page, int id) {
        auto* box = Control<wxCheckBox>(page, id);
        // SetValue sends no event, so the page learns of the new state only through the event
        // built below, which carries the box and its new value.
        box->SetValue(!box->GetValue());
        wxCommandEvent event(wxEVT_CHECKBOX, id);
        event.SetEventObject(box);
        event.SetInt(box->GetValue());
        box->ProcessWindowEvent(event);
    }
    // Types text into an edit and leaves it.
    void Type(wxWindow* page, int id, const std::string& text) {
        auto* edit = Control<wxTextCtrl>(page, id);
        // ChangeValue sends no text event; the focus loss sent below is what makes the page take
        // over the text.
        edit->ChangeValue(text);
        wxFocusEvent leave(wxEVT_KILL_FOCUS, id);
        leave.SetEventObject(edit);
        edit->ProcessWindowEvent(leave);
    }

    test::CRecordingUi ui;
    CLumivoDoc document;
    CPlotterSettings settings;
    std::vector<CValueSeries> series;
    CDialogPlotter* dialog = nullptr;
};

TEST_F(PlotterDialogTest, OpensWithItsPagesInOrderAndDrawsTheShownSet) {
    std::vector<std::string> captions;
    for (int i = 0; i < Sheet()->GetPropertyPageCount(); ++i)
        captions.push_back(Sheet()->GetPropertyPage(i)->GetCaption());
    EXPECT_EQ(captions, (std::vector<std::string>{"x-axis", "y-1", "y-2", "y-3", "y-4", "y-5", "y-6", "y-7",
                                                  "left y-axis", "right y-axis", "Appearance"}));
    EXPECT_EQ(Sheet()->GetActiveIndex(), 0);
    ASSERT_EQ(Chart().GetSeriesCount(), 1);
    EXPECT_EQ(Chart().GetSeries(0).y.size(), static_cast<size_t>(kSamples));
    EXPECT_EQ(settings.fontsize_of_axis_labels, 12.0) << "fonts not set yet take the chart's own";
    EXPECT_EQ(settings.fontweight_of_names, 400);
    // The x values come from row 1, which runs from 1 to 1 + 0.5 * 10 = 6.
    EXPECT_EQ(settings.range_x_max, 1 + 0.5 * (kSamples - 1)) << "the automatic x range is written back";
    EXPECT_EQ(Control<wxChoice>(dialog, CDialogPlotter::kIdPresets)->GetSelection(), 0);

    CMyPropertyPage* page = DataPage(0);
    EXPECT_EQ(Control<wxTextCtrl>(page, kIdPlotterY)->GetValue(), "M4");
    EXPECT_EQ(Control<wxTextCtrl>(page, kIdPlotterDatapoints)->GetValue(), "11");
    EXPECT_FALSE(Control<wxTextCtrl>(page, kIdPlotterDatapoints)->IsEnabled());
    EXPECT_EQ(Control<wxChoice>(page, kIdPlotterIds)->GetSelection(), 0);
    EXPECT_EQ(Control<wxChoice>(page, kIdPlotterIds)->GetString(0).substr(0, 5), "M0 - ");
    EXPECT_EQ(Control<wxChoice>(page, kIdPlotterLineWidth)->GetString(9), "5.0 px");
    EXPECT_EQ(Control<wxChoice>(page, kIdPlotterLineStyle)->GetStringSelection(), "No Line");
}

TEST_F(PlotterDialogTest, AChangeOnADataPageRedrawsTheChart) {
    CMyPropertyPage* page = DataPage(2);
    Click(page, kIdPlotterShowData);
    EXPECT_TRUE(settings.data[2].bShowData);
    EXPECT_EQ(Chart().GetSeriesCount(), 1) << "a set with the empty window 0 .. 0 draws nothing";

    // No event follows this change, so the expression is still only in the edit when the "all"
    // button is clicked; its handler has to pick it up along with the new window.
    Control<wxTextCtrl>(page, kIdPlotterY)->ChangeValue("M5 * 2");
    test::ClickButton(page, kIdPlotterAll);
    EXPECT_EQ(settings.data[2].data_to, kSamples - 1);
    EXPECT_EQ(Control<wxTextCtrl>(page, kIdPlotterTo)->GetValue(), "10");
    ASSERT_EQ(Chart().GetSeriesCount(), 2);
    // Sample 0 of row 5 is 5, and 5 * 2 = 10.
    EXPECT_EQ(Chart().GetSeries(1).y.front(), 10.0);

    // With "to" at 10 the pair is ordered to 10 .. 12, then cut at the last index to 10 .. 10.
    // That window is empty, so the set leaves the chart.
    Type(page, kIdPlotterFrom, "12");
    EXPECT_EQ(settings.data[2].data_from, 10) << "12 .. 10 is ordered and clamped by the redraw";
    EXPECT_EQ(Control<wxTextCtrl>(page, kIdPlotterTo)->GetValue(), "10");
    EXPECT_EQ(Chart().GetSeriesCount(), 1);
    // The window now ends at 4 and the set is drawn again, which the check of series 1 at the end
    // relies on.
    test::ClickButton(page, kIdPlotterForward);
    EXPECT_EQ(settings.data[2].data_to, 4);

    auto* style = Control<wxChoice>(page, kIdPlotterLineStyle);
    style->SetSelection(4);
    // The event carries no index, so the new style can only be read from the choice itself.
    wxCommandEvent choose(wxEVT_CHOICE, kIdPlotterLineStyle);
    choose.SetEventObject(style);
    style->ProcessWindowEvent(choose);
    EXPECT_EQ(Chart().GetSeries(1).curve, ChartCurve::kStep);
}

TEST_F(PlotterDialogTest, TheShowBoxHidesTheOtherControlsAndTheAxisBoxesMoveTheSet) {
    CMyPropertyPage* page = DataPage(0);
    // IsShownOnScreen also needs the parents to be visible, so it holds only while this page is
    // the active one.
    for (int id :
         {kIdPlotterY, kIdPlotterFrom, kIdPlotterIsRight, kIdPlotterLineColour, kIdPlotterMarkerSize})
        EXPECT_TRUE(Control<wxWindow>(page, id)->IsShownOnScreen()) << id;
    EXPECT_FALSE(Control<wxWindow>(page, kIdPlotterShowDataText)->IsShown());

    // The two axis boxes exclude each other: checking one clears the other, and bIsLeft alone
    // stores the choice.
    Click(page, kIdPlotterIsRight);
    EXPECT_FALSE(settings.data[0].bIsLeft);
    EXPECT_FALSE(Control<wxCheckBox>(page, kIdPlotterIsLeft)->GetValue());
    EXPECT_TRUE(Control<wxCheckBox>(page, kIdPlotterIsRight)->GetValue());
    ASSERT_EQ(Chart().GetSeriesCount(), 1);
    EXPECT_TRUE(Chart().GetSeries(0).onRightAxis);
    Click(page, kIdPlotterIsLeft);
    EXPECT_TRUE(settings.data[0].bIsLeft);

    Click(page, kIdPlotterShowData);
    EXPECT_FALSE(settings.data[0].bShowData);
    EXPECT_EQ(Chart().GetSeriesCount(), 0);
    EXPECT_TRUE(Control<wxWindow>(page, kIdPlotterShowDataText)->IsShown());
    // The show box has to stay visible, or the set could not be switched on again from its page.
    EXPECT_TRUE(Control<wxWindow>(page, kIdPlotterShowData)->IsShown());
    for (int id : {kIdPlotterY, kIdPlotterLabel, kIdPlotterIds, kIdPlotterDatapoints, kIdPlotterFrom,
                   kIdPlotterTo, kIdPlotterAll, kIdPlotterIsLeft, kIdPlotterIsRight, kIdPlotterLineColour,
                   kIdPlotterLineWidth, kIdPlotterShowMarker, kIdPlotterMarkerFill, kIdPlotterMarkerSize})
        EXPECT_FALSE(Control<wxWindow>(page, id)->IsShownOnScreen()) << id;
}

TEST_F(PlotterDialogTest, TheAppearancePageCorrectsFontsAndKeepsOneLegendBox) {
    CMyPropertyPage* page = Page(10);
    // Values out of range are replaced, not refused: weight 50 becomes 400 and size 2 becomes 4.
    // The edit and the chart take the corrected value as well.
    Type(page, 1629, "50");
    Type(page, 1627, "2");
    EXPECT_EQ(settings.fontweight_of_labels, 400);
    EXPECT_EQ(settings.fontsize_of_axis_labels, 4.0);
    EXPECT_EQ(Control<wxTextCtrl>(page, 1629)->GetValue(), "400");
    EXPECT_EQ(Chart().Axis(ChartAxisId::kX).labelFont, (ChartFont{4.0, 400}));

    Click(page, 1695);  // "right"
    EXPECT_EQ(settings.LegendType, 4);
    EXPECT_EQ(Chart().GetLegendPlace(), ChartLegendPlace::kRight);
    // The click helper has already cleared the box when the page hears of it, so the page must
    // check it again to keep one legend place chosen.
    Click(page, 1695);  // a click on the checked box keeps it checked
    EXPECT_EQ(settings.LegendType, 4);
    // The position in kPlotterLegendBoxIds is the LegendType value, so only the box at index 4 may
    // be checked.
    for (int value = 0; value < 6; ++value)
        EXPECT_EQ(Control<wxCheckBox>(page, kPlotterLegendBoxIds[value])->GetValue(), value == 4) << value;
    Click(page, 1696);
    EXPECT_TRUE(Chart().IsLegendOverlay());
}

TEST_F(PlotterDialogTest, AxisPagesTakeARangeOnlyWithoutAutoScale) {
    CMyPropertyPage* xPage = Page(0);
    Click(xPage, 1555);
    EXPECT_EQ(settings.bShowLogX, 1);
    EXPECT_TRUE(Chart().Axis(ChartAxisId::kX).logarithmic);

    CMyPropertyPage* page = Page(8);  // left y-axis
    // Auto scale is on at the start, which locks the range field; the click on 1565 switches it
    // off and frees it.
    EXPECT_FALSE(Control<wxWindow>(page, 1566)->IsEnabled());
    Click(page, 1565);
    EXPECT_EQ(settings.auto_scale_y, 0);
    EXPECT_TRUE(Control<wxWindow>(page, 1566)->IsEnabled());
    Type(page, 1567, "30");
    EXPECT_EQ(settings.m_range_y_max, 30.0);
    EXPECT_EQ(Chart().GetDisplayRange(ChartAxisId::kLeftY).max, 30.0);
    // The bad text stays in the edit after the message, and that is why the page change below is
    // refused.
    Type(page, 1566, "x");
    EXPECT_EQ(ui.messages.back(), kTextEnterNumber);
    EXPECT_FALSE(Sheet()->SetActivePage(9)) << "a page holding a text that is no number stays";
}

TEST_F(PlotterDialogTest, APresetReachesThePagesAndTheListReturnsToItsFirstItem) {
    // This page is open while the preset is applied, so its controls must be refreshed in place;
    // page 4 is looked at only afterwards.
    CMyPropertyPage* second = DataPage(1);
    auto* presets = Control<wxChoice>(dialog, CDialogPlotter::kIdPresets);
    presets->SetSelection(2);
    wxCommandEvent choose(wxEVT_CHOICE, CDialogPlotter::kIdPresets);
    choose.SetEventObject(presets);
    presets->ProcessWindowEvent(choose);
    EXPECT_EQ(presets->GetSelection(), 0);
    EXPECT_EQ(settings.data[1].y_str_to_parse, "M30");
    EXPECT_EQ(Control<wxTextCtrl>(second, kIdPlotterY)->GetValue(), "M30");
    EXPECT_EQ(Control<wxTextCtrl>(second, kIdPlotterFrom)->GetValue(), "5");
    EXPECT_EQ(Control<wxTextCtrl>(DataPage(4), kIdPlotterY)->GetValue(), "M47 * 100");
    EXPECT_EQ(Chart().GetSeriesCount(), 5);
    EXPECT_EQ(Chart().Axis(ChartAxisId::kX).title, "Position (m)");
}

TEST_F(PlotterDialogTest, AfterALoadThePagesShowTheLoadedSettingsAndTheChartFollows) {
    CMyPropertyPage* page = DataPage(0);
    // Written straight into the settings, as a load would do, so neither controls nor chart know
    // of it until the two calls below.
    settings.data[0].y_str_to_parse = "M7";
    settings.data[0].y_label = "loaded";
    dialog->OnRefreshControls();
    dialog->UpdatePlots();
    EXPECT_EQ(Control<wxTextCtrl>(page, kIdPlotterY)->GetValue(), "M7");
    EXPECT_EQ(Control<wxTextCtrl>(page, kIdPlotterLabel)->GetValue(), "loaded");
    ASSERT_EQ(Chart().GetSeriesCount(), 1);
    EXPECT_EQ(Chart().GetSeries(0).y.front(), 7.0);
    EXPECT_EQ(Chart().GetSeries(0).name, "loaded");
}

TEST_F(PlotterDialogTest, BackKeepsTheEditsOfEveryDataPage) {
    // The two edits are kept by different routes: page 3 is left when page 5 opens, while page 5
    // is still active when the button is clicked. Neither sends an event of its own.
    Control<wxTextCtrl>(DataPage(3), kIdPlotterLabel)->ChangeValue("third");
    Control<wxTextCtrl>(DataPage(5), kIdPlotterY)->ChangeValue("M9");
    test::ClickButton(dialog, wxID_OK);
    EXPECT_EQ(settings.data[3].y_label, "third");
    EXPECT_EQ(settings.data[5].y_str_to_parse, "M9");
    EXPECT_FALSE(dialog->IsShown());
}

TEST_F(PlotterDialogTest, CopiesTheNumbersAndSavesThePictureOnWhite) {
    test::ClickButton(dialog, CDialogPlotter::kIdCopyAscii);
    ASSERT_EQ(ui.clipboard.size(), 1u);
    EXPECT_EQ(ui.clipboard[0], dialog->GetCopyText());
    // The set's name comes first, then one line per sample with x from row 1 and y from row 4: 1
    // and 4, then 1.5 and 4.5.
    EXPECT_EQ(ui.clipboard[0].substr(0, 16), "\ndata 1\n1\t4\n1.5\t");

    // The picture copy leaves the chart as "redraw" draws it.
    test::ClickButton(dialog, CDialogPlotter::kIdCopyBmp);
    EXPECT_EQ(Chart().chartAreaFill, FromWxColour(dialog->GetBackgroundColour()));
    EXPECT_EQ(Chart().plotAreaFill, settings.chart_bk_clr);

    // From here on the save dialog and the messages reach this object instead of the fixture's ui,
    // so the checks below read saving.
    SavingUi saving;
    const std::string path = (wxFileName::GetTempDir() + "/lumivo-plotter-test.png").utf8_string();
    // Removes a file left by an earlier run, so that loading it below proves this save wrote it.
    std::remove(path.c_str());
    saving.path = path;
    test::ClickButton(dialog, CDialogPlotter::kIdSaveBmp);
    ASSERT_EQ(saving.requests.size(), 1u);
    EXPECT_EQ(saving.requests[0],
              "save bmp Bitmap Files (*.bmp)|*.bmp|Png Files (*.png)|*.png|All Files (*.*)|*.*||");
    EnsurePngHandler();
    wxImage image;
    ASSERT_TRUE(image.LoadFile(wxString::FromUTF8(path)));
    EXPECT_EQ(image.GetSize(), dialog->GetChartCtrl()->GetClientSize());
    // Pixel (1, 1) lies in the margin outside the plot area, so it shows the chart's own fill,
    // which is white only in the saved picture.
    EXPECT_EQ(image.GetRed(1, 1), 255);
    EXPECT_EQ(image.GetBlue(1, 1), 255);
    EXPECT_NE(Chart().chartAreaFill, kChartWhite) << "the window's chart takes the dialog's colour again";
    std::remove(path.c_str());

    // The folder does not exist, so writing fails, and the user must get a message.
    saving.path = "/nonexistent-folder/x.bmp";
    test::ClickButton(dialog, CDialogPlotter::kIdSaveBmp);
    ASSERT_FALSE(saving.messages.empty());
    EXPECT_NE(saving.messages.back().find("could not be saved"), std::string::npos);
}

}  // namespace
}  // namespace lumivo
