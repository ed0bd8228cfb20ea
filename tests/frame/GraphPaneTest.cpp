// The measured-graph pane in the main window: registered as pane 103 with its toggle and accessor,
// built from the recorded series by the document's update and by the row lists (the same rows
// again change nothing), log boxes that switch the axes, and its four buttons routed through the
// frame: text copy, picture file, zoom reset.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/image.h>

#include <cstdio>
#include <vector>

#include "CChartCtrl.h"
#include "CDialogReplaceCommabyDot.h"
#include "CIntSeries.h"
#include "CMainFrame.h"
#include "CMeasuredValueTable.h"
#include "CValueSeries.h"
#include "CWndDockedGraph.h"
#include "FrameTestSupport.h"
#include "ImageHandlers.h"
#include "PaneAccessors.h"
#include "RecordingUi.h"

namespace lumivo {
namespace {

// Takes the place of the question about the decimal separator: it writes false to its argument, so
// numbers are copied with a comma (0.5 becomes "0,5"), and returns true.
bool AnswerComma(bool& decimalPoint) {
    decimalPoint = false;
    return true;
}

// Opens a real main window for each test and points its graph pane at series and marks that the
// fixture owns, so a test decides what is drawn. The recorded rows differ in length on purpose:
// row 1, the first x row, has three values and row 0, the first y row, has four, which brings out
// how a shorter row is filled up.
class GraphPane : public testing::Test {
protected:
    void SetUp() override {
        // Both vectors get their final size before the pane receives their data pointers. A later
        // resize could move the elements and leave the pane pointing at freed memory.
        series.resize(kMeasuredValueRowCount);
        marks.resize(kMeasuredValueRowCount);
        Record(0, {10, 20, 30, 40});
        Record(1, {0.5, 1.5, 2.5});
        Record(2, {1, 10, 100, 1000});
        frame = new CMainFrame();
        frame->Show();
        pane = GetDockedGraphPane();
        // A failure here ends SetUp and the test body is skipped, but TearDown still runs; the
        // frame is already assigned by then.
        ASSERT_NE(pane, nullptr);
        pane->m_pSeries = series.data();
        pane->m_pMarks = marks.data();
        test::PumpIdle();
    }
    void TearDown() override {
        frame->Close(true);
        // wxWidgets deletes a closed top-level window later, in idle time, so this runs while the
        // vectors the pane points to still exist.
        test::PumpIdle();
        // The question is not part of the fixture and would outlast it; resetting it keeps one
        // test's answer out of the next.
        SetDecimalSeparatorQuestion(nullptr);
    }
    // Gives a row's values and marks the same length, then stores the values by index. Calling it
    // again replaces the row without pointing the pane anew, because the elements of the two
    // vectors stay where they are.
    void Record(int row, const std::vector<double>& values) {
        series[row].ResetToSize(static_cast<int>(values.size()));
        marks[row].ResetToSize(static_cast<int>(values.size()));
        for (size_t i = 0; i < values.size(); ++i) series[row].Store(static_cast<int>(i), values[i]);
    }
    const ChartSeries& Drawn() { return pane->GetChartCtrl()->Model().GetSeries(0); }
    // Chooses a row in a list as the user does.
    void Choose(int listId, int row) {
        auto* list = static_cast<wxChoice*>(pane->FindWindow(listId));
        // SetSelection sends no event in wxWidgets, so the event is built by hand and sent through
        // the list, from where it can travel up to the pane.
        list->SetSelection(row);
        wxCommandEvent event(wxEVT_CHOICE, listId);
        event.SetEventObject(list);
        event.SetInt(row);
        list->ProcessWindowEvent(event);
    }
    // Flips the box, so a second call restores its first state. SetValue sends no event either;
    // the one built here carries the new state.
    void Click(int boxId) {
        auto* box = static_cast<wxCheckBox*>(pane->FindWindow(boxId));
        box->SetValue(!box->GetValue());
        wxCommandEvent event(wxEVT_CHECKBOX, boxId);
        event.SetEventObject(box);
        event.SetInt(box->GetValue());
        box->ProcessWindowEvent(event);
    }

    // Members exist before SetUp and outlive TearDown, so configuration and recorded dialogs cover
    // the window's whole life.
    test::ScopedConfig config{"lumivo-graph-pane"};
    test::CRecordingUi ui;
    std::vector<CValueSeries> series;
    std::vector<CIntSeries> marks;
    CMainFrame* frame = nullptr;
    CWndDockedGraph* pane = nullptr;
};

TEST_F(GraphPane, IsPane103WithItsToggleListsAndRowsAtStart) {
    EXPECT_EQ(pane, frame->GetGraphPane());
    EXPECT_TRUE(frame->HasGraphPane());
    EXPECT_TRUE(frame->IsPaneShown(103));
    EXPECT_TRUE(frame->Router().Route(152));
    EXPECT_FALSE(frame->IsPaneShown(103));
    EXPECT_TRUE(frame->Router().Route(152));
    EXPECT_TRUE(frame->IsPaneShown(103));

    for (int id : {CWndDockedGraph::kIdRowX, CWndDockedGraph::kIdRowY}) {
        auto* list = static_cast<wxChoice*>(pane->FindWindow(id));
        // Stops the test before entries 0 and 93 are read from a list that is too short.
        ASSERT_EQ(list->GetCount(), static_cast<unsigned>(kMeasuredValueRowCount));
        EXPECT_TRUE(list->GetString(0).StartsWith("M0 - "));
        EXPECT_TRUE(list->GetString(93).StartsWith("P0 - "));
    }
    EXPECT_EQ(static_cast<wxChoice*>(pane->FindWindow(CWndDockedGraph::kIdRowX))->GetSelection(), 1);
    EXPECT_EQ(static_cast<wxChoice*>(pane->FindWindow(CWndDockedGraph::kIdRowY))->GetSelection(), 0);
    EXPECT_NE(pane->FindWindow(CWndDockedGraph::kIdChart), nullptr);
}

TEST_F(GraphPane, TheUpdateAndTheRowListsRebuildTheChartAndTheSameRowsChangeNothing) {
    frame->UpdateGraph(true);
    // Row 1 has three values against four in row 0, so x is filled with 0.0 at index 3.
    EXPECT_EQ(Drawn().x, (std::vector<double>{0.5, 1.5, 2.5, 0.0}));
    EXPECT_EQ(Drawn().y, (std::vector<double>{10, 20, 30, 40}));
    EXPECT_EQ(marks[0].data[3], 1);

    // The name serves as a probe: a rebuild sets it back to "data", so "kept" survives only if
    // choosing the present row rebuilt nothing.
    pane->GetChartCtrl()->Model().GetSeries(0).name = "kept";
    Choose(CWndDockedGraph::kIdRowX, 1);
    EXPECT_EQ(Drawn().name, "kept") << "the same rows again";
    Choose(CWndDockedGraph::kIdRowX, 2);
    EXPECT_EQ(pane->nRowX, 2);
    EXPECT_EQ(Drawn().name, "data");
    EXPECT_EQ(Drawn().x, (std::vector<double>{1, 10, 100, 1000}));
    EXPECT_EQ(pane->GetChartCtrl()->Model().Axis(ChartAxisId::kX).fixedRange, (ChartRange{1, 1000}));

    Click(CWndDockedGraph::kIdLogX);
    EXPECT_TRUE(pane->bLogX);
    EXPECT_TRUE(pane->GetChartCtrl()->Model().Axis(ChartAxisId::kX).logarithmic);
    frame->UpdateGraph(true);
    EXPECT_TRUE(pane->GetChartCtrl()->Model().Axis(ChartAxisId::kX).logarithmic) << "a rebuild keeps log x";
    Click(CWndDockedGraph::kIdLogX);
    EXPECT_FALSE(pane->GetChartCtrl()->Model().Axis(ChartAxisId::kX).logarithmic);

    // After a change of the look the frame rebuilds the pane and shows its members again.
    pane->nRowY = 2;
    // The row was set directly, without a list event, so chart and list learn of it through this
    // call.
    frame->RefreshViewAndGraph();
    EXPECT_EQ(Drawn().y, (std::vector<double>{1, 10, 100, 1000}));
    EXPECT_EQ(static_cast<wxChoice*>(pane->FindWindow(CWndDockedGraph::kIdRowY))->GetSelection(), 2);
}

TEST_F(GraphPane, ButtonsReachThePaneThroughTheFrame) {
    SetDecimalSeparatorQuestion(&AnswerComma);
    test::ClickButton(pane, CWndDockedGraph::kIdCopyAscii);
    ASSERT_EQ(ui.clipboard.size(), 1u);
    EXPECT_EQ(ui.clipboard[0], "0,5\t10\r\n1,5\t20\r\n2,5\t30\r\n") << "n lines of the x row";

    // The copy follows the length of the x row. With three x values the fourth y value, 40, was
    // left out; with five, the missing fifth y value is written as 0.
    Record(1, {0.5, 1.5, 2.5, 3.5, 4.5});
    test::ClickButton(pane, CWndDockedGraph::kIdCopyAscii);
    EXPECT_EQ(ui.clipboard[1], "0,5\t10\r\n1,5\t20\r\n2,5\t30\r\n3,5\t40\r\n4,5\t0\r\n");

    pane->GetChartCtrl()->SetClientSize(400, 300);
    frame->UpdateGraph(true);
    const ChartFrame& shown = pane->GetChartCtrl()->GetFrame();
    CChartModel& chart = pane->GetChartCtrl()->Model();
    const DeviceRect& plot = shown.plot;
    // The zoom itself must succeed, or the check after the button would pass without proving
    // anything.
    ASSERT_TRUE(chart.Zoom({plot.left + 10, plot.top + 10, plot.left + 60, plot.top + 60}, shown));
    test::ClickButton(pane, CWndDockedGraph::kIdZoomOut);
    EXPECT_FALSE(chart.IsZoomed());
}

// Answers the file dialog without showing it: notes the filter, hands back the path set beforehand
// and reports a confirmed choice.
class SavingUi : public test::CRecordingUi {
public:
    bool FileDialog(bool, const std::string&, const std::string&, const std::string& filter,
                    std::string& chosen) override {
        filters.push_back(filter);
        chosen = path;
        return true;
    }
    std::string path;
    std::vector<std::string> filters;
};

TEST_F(GraphPane, SaveBmpWritesThePictureOnWhite) {
    SavingUi saving;
    saving.path = (wxFileName::GetTempDir() + "/lumivo-graph-pane-test.bmp").utf8_string();
    // Removes what an earlier run may have left, so the picture loaded below can only come from
    // this test.
    std::remove(saving.path.c_str());
    frame->UpdateGraph(true);
    test::ClickButton(pane, CWndDockedGraph::kIdSaveBmp);
    ASSERT_EQ(saving.filters.size(), 1u);
    EXPECT_EQ(saving.filters[0], "Bitmap Files (*.bmp)|*.bmp|Png Files (*.png)|*.png|All Files (*.*)|*.*||");
    wxImage image;
    ASSERT_TRUE(image.LoadFile(wxString::FromUTF8(saving.path), wxBITMAP_TYPE_BMP));
    EXPECT_EQ(image.GetSize(), pane->GetChartCtrl()->GetClientSize());
    EXPECT_EQ(image.GetGreen(0, 0), 255);
    test::SaveScreenshot(frame, "graph-pane");
    std::remove(saving.path.c_str());
}

}  // namespace
}  // namespace lumivo
