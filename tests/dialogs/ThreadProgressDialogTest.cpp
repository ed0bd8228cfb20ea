// The "Progress" window and the run host of the program window: controls by id, Esc as Stop, the
// finished notice as a queued event, and whole runs on the worker with the window kept alive.

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/stattext.h>
#include <wx/filename.h>
#include <wx/timer.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "../app/DocumentTestSupport.h"
#include "../frame/OnScreenWaits.h"
#include "CDlgThreadProgress.h"
#include "CProgressState.h"
#include "CThreadInfoStruct.h"
#include "CWxRunHost.h"
#include "PhysicalConstants.h"
#include "PropagationDriver.h"
#include "RunObserver.h"
#include "RecordingUi.h"
#include "WidgetsTestSupport.h"

namespace lumivo {
namespace {

using testing::CLinkedDocument;

std::string Label(wxWindow* dialog, int id) {
    wxWindow* control = dialog->FindWindow(id);
    return control != nullptr ? control->GetLabel().utf8_string() : "(missing)";
}

// The progress state as a finished run leaves it, whatever a test did.
struct ProgressStateGuard {
    ~ProgressStateGuard() {
        GetProgressState().SetStopRequest(false);
        GetProgressState().SetFinished(true);
    }
};

TEST(ThreadProgressDialog, ShowsTheRunAndStopsOnEsc) {
    ProgressStateGuard guard;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "lumivo");
    CLinkedDocument linked;
    CNLSEParameter set;
    CThreadInfoStruct context;
    context.Prepare(&set, &linked.document.CurrentData.FirstField, false, nullptr, std::string(), nullptr, 10, false,
                    nullptr, false, nullptr, 0, false);
    GetProgressState().SetText1("propagating ...");
    GetProgressState().SetText2("please wait (press ESC to stop)");
    GetProgressState().SetText3("third");
    GetProgressState().SetMaximum(100);
    GetProgressState().SetPosition(20);

    auto* dialog = new CDlgThreadProgress(nullptr);
    dialog->m_pMainWindow = frame;
    EXPECT_EQ(dialog->GetTitle(), "Progress");
    EXPECT_EQ(Label(dialog, wxID_CANCEL), "Stop");
    auto* bar = dynamic_cast<wxGauge*>(dialog->FindWindow(CDlgThreadProgress::kIdProgressBar));
    ASSERT_NE(bar, nullptr);
    dialog->Show();
    dialog->Reset();
    dialog->Attach(&context, &linked.document);
    EXPECT_EQ(Label(dialog, CDlgThreadProgress::kIdLine1), "propagating ...");
    EXPECT_EQ(Label(dialog, CDlgThreadProgress::kIdLine2), "please wait (press ESC to stop)");
    EXPECT_EQ(Label(dialog, CDlgThreadProgress::kIdLine3), "third");
    EXPECT_EQ(bar->GetRange(), 100);
    EXPECT_EQ(bar->GetValue(), 20);
    EXPECT_TRUE(dialog->IsTimerRunning());

    test::PressKey(dialog, dialog, WXK_ESCAPE);
    EXPECT_TRUE(GetProgressState().IsStopRequested());
    EXPECT_FALSE(dialog->FindWindow(wxID_CANCEL)->IsEnabled());
    EXPECT_FALSE(dialog->IsTimerRunning());
    EXPECT_EQ(frame->GetTitle(), "stop pressed - infrastructure ok");

    // The worker's notice, sent from another thread as a queued event.
    GetProgressState().SetFinished(true);
    std::thread([dialog] { dialog->PostFinished(); }).join();
    test::PumpEvents();
    EXPECT_TRUE(dialog->IsFinishedMarked());
    EXPECT_EQ(frame->GetTitle(), "Thread to finish?");

    dialog->Destroy();
    frame->Destroy();
    test::PumpEvents();
}

// The progress window opens centred on the main window, not over the ribbon at the screen's corner.
TEST(ThreadProgressDialog, OpensCentredOnTheMainWindow) {
    test::ScopedConfig config("progress-placement");
    auto* frame = new wxFrame(nullptr, wxID_ANY, "lumivo", wxPoint(200, 150), wxSize(800, 600));
    frame->Show();
    // A window manager frames and places each window in its own time: the dialog is centred on the
    // main window as it is shown, and compared once the server shows it too.
    ASSERT_TRUE(test::SettleUntil([frame] { return test::ShownWhereItIs(*frame); }))
        << "the X server does not show the main window where it is";
    wxWindow* previousTop = wxTheApp->GetTopWindow();
    wxTheApp->SetTopWindow(frame);
    auto* dialog = new CDlgThreadProgress(nullptr);
    dialog->m_pMainWindow = frame;
    dialog->Show();
    EXPECT_TRUE(test::SettleUntil([dialog] { return test::ShownWhereItIs(*dialog); }))
        << "the X server does not show the dialog where it is";
    const wxRect rect = dialog->GetRect();
    const wxRect main = frame->GetRect();
    EXPECT_NEAR(rect.x + rect.width / 2, main.x + main.width / 2, 2);
    EXPECT_NEAR(rect.y + rect.height / 2, main.y + main.height / 2, 2);
    dialog->Destroy();
    wxTheApp->SetTopWindow(previousTop);
    frame->Destroy();
    test::PumpEvents();
}

// A Gaussian of 100 fs in a 1 m fibre with dispersion only, run in many steps so that the run lasts
// a while even on a fast machine.
void SetUpFibreRun(CLumivoDoc& doc, int steps) {
    CDataArrayComplex& field = doc.CurrentData.FirstField;
    const int n = 2048;
    field.SetSize(n);
    const double dt = field.sample_axis.SetTimeWindow(n, 10e-12, kSpeedOfLight / 1060e-9);
    field.sample_axis.SwitchToTime();
    for (int i = 0; i < n; ++i) {
        const double t = (i - n / 2) * dt / 100e-15;
        field.SetValue(i, 1e-6 * std::exp(-0.5 * t * t), 0.0);
    }
    field.UpdateStatistics();
    CNLSEParameter& fibre = doc.Parameter;
    fibre.NLSE_TYPE_OF_PROPAGATION = 0;
    fibre.SetExpression(3, "1");
    fibre.SetValue(4, steps);
    fibre.SetExpression(8, "0.02");
    fibre.SetExpression(24, "0");
    fibre.NLSE_NUMBER_OF_FRAMES_TO_WRITE = 10;
    fibre.NLSE_LIVE = true;
    fibre.NLSE_WRITE_FILE = false;
}


TEST(WxRunHost, RunsOnTheWorkerWithTheWindowAliveAndStopsOnEsc) {
    ProgressStateGuard guard;
    test::CRecordingUi ui;
    const std::string home = wxFileName::CreateTempFileName("lumivo-run").utf8_string();
    wxRemoveFile(home);
    wxMkdir(home);
    setenv("XDG_DATA_HOME", home.c_str(), 1);

    auto* frame = new wxFrame(nullptr, wxID_ANY, "lumivo");
    frame->Show();
    CLinkedDocument linked;
    CLumivoDoc& doc = linked.document;
    constexpr int kSteps = test::StepsOfAWatchedRun(4000);
    SetUpFibreRun(doc, kSteps);
    const double inputSample = doc.CurrentData.FirstField.GetReal(1024);
    CWxRunHost host(frame, &doc);

    bool sawDialog = false;
    bool frameDisabled = false;
    bool fieldMoved = false;
    {
        test::RunObserver observer([&] {
            CDlgThreadProgress* dialog = host.GetProgressDialog();
            if (dialog == nullptr || GetProgressState().IsFinished()) return;
            sawDialog = sawDialog || (dialog->IsShown() && dialog->GetTemplateId() == 295);
            frameDisabled = frameDisabled || !frame->IsEnabled();
            fieldMoved = fieldMoved || doc.CurrentData.FirstField.GetReal(1024) != inputSample;
        });
        RunPropagationDriver(doc, host);
    }
    EXPECT_TRUE(sawDialog);
    EXPECT_TRUE(frameDisabled);
    EXPECT_TRUE(fieldMoved);  // the live copy showed the running field
    EXPECT_TRUE(frame->IsEnabled());
    EXPECT_EQ(frame->GetTitle(), "lumivo");
    EXPECT_EQ(host.GetProgressDialog(), nullptr);
    ASSERT_FALSE(ui.output.empty());
    EXPECT_EQ(ui.output.back().rfind("duration of last propagation: ", 0), 0u) << ui.output.back();
    EXPECT_EQ(doc.CurrentData.Position.GetIteratorWithinElement(), kSteps) << ui.output.back();

    // Esc in the dialog of a second run ends it early with the steps done so far.
    ui.output.clear();
    {
        test::RunObserver observer([&] {
            CDlgThreadProgress* dialog = host.GetProgressDialog();
            if (dialog == nullptr || GetProgressState().IsFinished() || GetProgressState().GetPosition() < 10) return;
            test::PressKey(dialog, dialog, WXK_ESCAPE);  // a tenth into the run
        });
        RunPropagationDriver(doc, host);
    }
    const int steps = doc.CurrentData.Position.GetIteratorWithinElement();
    EXPECT_GT(steps, 0);
    EXPECT_LT(steps, kSteps);
    ASSERT_FALSE(ui.output.empty());
    EXPECT_NE(ui.output.back().find(" steps"), std::string::npos) << ui.output.back();
    EXPECT_EQ(frame->GetTitle(), "lumivo");

    frame->Destroy();
    test::PumpEvents();
    unsetenv("XDG_DATA_HOME");
    wxFileName::Rmdir(home, wxPATH_RMDIR_RECURSIVE);
}

}  // namespace
}  // namespace lumivo
