// A propagation as the user starts it: "Start" in the program window runs the element on the worker
// with the "Progress" dialog, the main view follows the running field, and afterwards shows the
// trace, the spectrum and the propagation maps of the run; Esc ends a second run early.

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "CDlgThreadProgress.h"
#include "CLumivoDoc.h"
#include "CLumivoNewView.h"
#include "CProgressState.h"
#include "CWndDockedComment.h"
#include "CWxRunHost.h"
#include "DocumentCommandTable.h"
#include "ProgramTestSupport.h"
#include "RunObserver.h"

namespace lumivo {
namespace {

// The frame's panes, with an element-parameter pane whose set is the document's own.
class CPanesWithParameterPane : public IDocumentPanes {
public:
    explicit CPanesWithParameterPane(IDocumentPanes& frame) : m_frame(frame) {}
    bool HasParameterPane() override { return true; }
    bool HasPendingParameterEdits() override { return false; }
    void RefreshParameterPane(bool, bool, bool) override {}
    bool HasGraphPane() override { return m_frame.HasGraphPane(); }
    void UpdateGraph(bool rebuild) override { m_frame.UpdateGraph(rebuild); }
    void RecalculateGraph() override { m_frame.RecalculateGraph(); }
    void UpdateValues(bool changed) override { m_frame.UpdateValues(changed); }
    bool HasViewPropertiesPane() override { return m_frame.HasViewPropertiesPane(); }
    void InitPropList(const std::string& reason) override { m_frame.InitPropList(reason); }

private:
    IDocumentPanes& m_frame;
};


// A private data folder for the settings bundle and the run's file.
class ScopedDataFolder {
public:
    ScopedDataFolder() {
        m_path = wxFileName::CreateTempFileName("lumivo-data").utf8_string();
        wxRemoveFile(m_path);
        wxMkdir(m_path);
        const char* previous = std::getenv("XDG_DATA_HOME");
        m_hadPrevious = previous != nullptr;
        if (m_hadPrevious) m_previous = previous;
        setenv("XDG_DATA_HOME", m_path.c_str(), 1);
    }
    ~ScopedDataFolder() {
        if (m_hadPrevious)
            setenv("XDG_DATA_HOME", m_previous.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE);
    }

private:
    std::string m_path;
    std::string m_previous;
    bool m_hadPrevious = false;
};

// With LUMIVO_SCREENSHOT_DIR set, the view's panels drawn into a picture of the given size.
void SaveViewPicture(CLumivoNewView& view, int width, int height, const std::string& name) {
    const char* folder = std::getenv("LUMIVO_SCREENSHOT_DIR");
    if (folder == nullptr) return;
    wxBitmap bitmap(width, height);
    {
        wxMemoryDC memory(bitmap);
        view.RenderToDC(memory, wxRect(0, 0, width, height));
    }
    bitmap.ConvertToImage().SaveFile(wxString::FromUTF8(std::string(folder) + "/" + name + ".png"), wxBITMAP_TYPE_PNG);
    view.DropCachedBitmap();
}

constexpr int kSteps = test::StepsOfAWatchedRun(1000);
constexpr int kFrames = 100;

TEST(MainViewRun, StartShowsTheRunLiveAndItsMapsAfterwards) {
    ScopedDataFolder data;
    test::ScopedConfig config("lumivo-main-view-run");
    test::RecordingUi ui;
    ScopedApplication app;
    app.Start();
    CMainFrame* frame = app->GetMainFrame();
    CLumivoDoc& doc = *app->GetDocument();
    CLumivoNewView* view = app->GetView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(doc.View, static_cast<IDocumentView*>(view));
    CPanesWithParameterPane panes(*frame);
    doc.SetPanes(&panes);

    // A Gaussian of 200 fs and 1 nJ at 1060 nm, made by the pulse creation, into 1 m of fibre.
    CNLSEParameter& fibre = doc.Parameter;
    ASSERT_TRUE(fibre.CreatePulse(doc.CurrentData.FirstField, 4096, 0.2, 0.0, 0.0, 0, 0.0, 1e-9, 10.0, 0.0, 0.0,
                                  1060.0, 1060.0, 0.0, false, 1e8, false, false, std::string(), true));
    fibre.NLSE_TYPE_OF_PROPAGATION = 0;
    fibre.SetExpression(3, "1");
    fibre.SetValue(4, kSteps);
    fibre.SetExpression(8, "0.02");
    fibre.SetExpression(24, "0");
    fibre.NLSE_NUMBER_OF_FRAMES_TO_WRITE = kFrames;
    fibre.NLSE_LIVE = true;
    fibre.NLSE_WRITE_FILE = false;
    // Terms the step leaves out: the message pane says so once.
    fibre.NLSE_RAMAN_RESPONSE = true;
    fibre.NLSE_SELF_STEEPENING = true;
    CViewUpdateRequest full = FullUpdateRequest();
    doc.UpdateContents(&full, nullptr);
    test::PumpIdle();
    const double input = doc.CurrentData.FirstField.GetReal(2048);

    bool sawDialog = false;
    bool fieldMoved = false;
    int liveDraws = 0;
    bool grabbed = false;
    {
        test::RunObserver observer([&] {
            CDlgThreadProgress* dialog = app->GetRunHost()->GetProgressDialog();
            if (dialog == nullptr || GetProgressState().IsFinished()) return;
            sawDialog = sawDialog || (dialog->IsShown() && dialog->GetTemplateId() == 295);
            fieldMoved = fieldMoved || doc.CurrentData.FirstField.GetReal(2048) != input;
            if (doc.bLiveCopyDrawn != 0 && fieldMoved) ++liveDraws;
            // The screen halfway through the run, dialog and live view, for the developer.
            if (!grabbed && GetProgressState().GetPosition() >= 50) {
                grabbed = true;
                test::SaveScreenArea(wxRect(0, 0, 1280, 1024), "main-view-during-run");
            }
        });
        frame->Router().Route(32813);
    }
    test::PumpIdle();
    EXPECT_TRUE(sawDialog);
    EXPECT_TRUE(fieldMoved);
    EXPECT_GT(liveDraws, 0);  // the view drew a live copy
    EXPECT_EQ(frame->GetTitle(), "lumivo");
    const std::string messages = frame->GetCommentPane()->GetEdit()->GetValue().utf8_string();
    EXPECT_NE(messages.find("duration of last propagation: "), std::string::npos) << messages;
    const std::string unapplied = "not part of this propagation: Raman response, self-steepening\n";
    const size_t at = messages.find(unapplied);
    EXPECT_NE(at, std::string::npos) << messages;
    EXPECT_EQ(messages.find(unapplied, at + 1), std::string::npos) << messages;
    EXPECT_EQ(doc.CurrentData.Position.GetIteratorWithinElement(), kSteps);
    // Panels 3 and 4 show the temporal and spectral maps: one row per frame and the first.
    EXPECT_EQ(view->CMainViewContent::GetTemporalMap(2).m_height, kFrames + 1);
    EXPECT_EQ(view->CMainViewContent::GetSpectralMap(3).m_height, kFrames + 1);
    view->Refresh();
    view->Update();
    EXPECT_TRUE(view->HasCachedBitmap());
    test::SaveScreenshot(frame, "main-view-after-run");
    SaveViewPicture(*view, 1600, 900, "main-view-1600x900");
    SaveViewPicture(*view, 1200, 800, "main-view-1200x800");

    // Esc a tenth into a second run: the frames so far.
    {
        test::RunObserver observer([&] {
            CDlgThreadProgress* dialog = app->GetRunHost()->GetProgressDialog();
            if (dialog == nullptr || GetProgressState().IsFinished() || GetProgressState().GetPosition() < 10) return;
            test::PressKey(dialog, dialog, WXK_ESCAPE);
        });
        frame->Router().Route(32813);
    }
    test::PumpIdle();
    const int steps = doc.CurrentData.Position.GetIteratorWithinElement();
    EXPECT_GT(steps, 0);
    EXPECT_LT(steps, kSteps);
    const int rows = view->CMainViewContent::GetTemporalMap(2).m_height;
    EXPECT_GT(rows, 1);
    EXPECT_LT(rows, kFrames + 1);
    EXPECT_EQ(frame->GetTitle(), "lumivo");
    EXPECT_TRUE(frame->IsEnabled());

    doc.SetPanes(frame);
}

}  // namespace
}  // namespace lumivo
