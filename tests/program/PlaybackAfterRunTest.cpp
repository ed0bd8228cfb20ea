// "Playback" as the user reaches it after a run: the ribbon's "Start" runs the element with its
// progress window, Evaluation → "Playback" plays the run's own file, and Esc pressed through the X
// server ends it, though the run left no window of the program with the keyboard focus.
#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "CLumivoDoc.h"
#include "CLumivoNewView.h"
#include "CProgressState.h"
#include "IEvaluationHost.h"
#include "ProgramTestSupport.h"

namespace lumivo {
namespace {

using test::Settle;

constexpr unsigned kIdStart = 32813;
// Polls of the Esc check after which the test ends a playback that Esc did not end.
constexpr int kPollsBeforeGivingUp = 400;

// The program's own evaluation host, with the playback's Esc check watched: a real Esc goes through
// the X server at the fifth poll, and a playback the key did not end is ended after many more.
class CWatchedEscape : public IEvaluationHost {
public:
    explicit CWatchedEscape(IEvaluationHost& host) : m_host(host) {}
    bool AskDecimalPoint(bool& decimalPoint) override { return m_host.AskDecimalPoint(decimalPoint); }
    bool EditMatrixProperties(CMatrixProperties& values) override {
        return m_host.EditMatrixProperties(values);
    }
    bool EditRMSChange(CRMSChangeSettings& settings) override { return m_host.EditRMSChange(settings); }
    bool EditAVIOptions(CAVIOptionsSettings& settings) override { return m_host.EditAVIOptions(settings); }
    bool EditEnergyNoise(CEnergyNoiseSettings& settings) override { return m_host.EditEnergyNoise(settings); }
    void OpenSliceWindow(CLumivoDoc& doc, const std::string& path) override {
        m_host.OpenSliceWindow(doc, path);
    }
    std::unique_ptr<IMovieRecorder> StartMovie(const std::string& path) override {
        return m_host.StartMovie(path);
    }
    bool EscapePressed() override {
        // The screen while the frames play, for the developer to look at.
        if (++polls == 3) {
            const wxRect screen = wxDisplay(0u).GetGeometry();
            const char* wm = std::getenv("LUMIVO_WM");
            test::SaveScreenArea(screen, "playback-after-run-" + std::to_string(screen.width) + "x" +
                                             std::to_string(screen.height) +
                                             (wm != nullptr && *wm != '\0' ? std::string("-") + wm : ""));
        }
        if (polls == 5) {
            wxUIActionSimulator keyboard;
            keyboard.Char(WXK_ESCAPE);
        }
        if (m_host.EscapePressed()) {
            stoppedByEsc = true;
            return true;
        }
        return polls >= kPollsBeforeGivingUp;
    }

    int polls = 0;
    bool stoppedByEsc = false;

private:
    IEvaluationHost& m_host;
};

class PlaybackAfterRun : public ProgramWindowTest {
protected:
    PlaybackAfterRun() : ProgramWindowTest("lumivo-playback-after-run") {}

    void SetUp() override {
        ProgramWindowTest::SetUp();
        if (HasFatalFailure()) return;
        // The file dialog of "Playback" answers with the file of the last run.
        m_ui.services().SetFileDialogHandler(
            [this](bool, const std::string&, const std::string&, const std::string&, std::string& path) {
                ++m_fileDialogs;
                path = m_doc->last_bpf_filename_used;
                return !path.empty();
            });
        ASSERT_NE(GetEvaluationHost(), nullptr);
        m_watched = std::make_unique<CWatchedEscape>(*GetEvaluationHost());
        m_previousHost = SetEvaluationHost(m_watched.get());
    }
    void TearDown() override {
        if (m_watched) SetEvaluationHost(m_previousHost);
        ProgramWindowTest::TearDown();
    }

    // The ribbon's "Start" clicked with the pointer; returns when the run has ended.
    void RunFromTheRibbon() {
        test::ClickAt(test::RibbonButton(*m_frame, kIdStart));
        for (int i = 0; i < 100 && !(GetProgressState().IsFinished() && m_frame->IsEnabled()); ++i) Settle();
        ASSERT_TRUE(GetProgressState().IsFinished());
        ASSERT_TRUE(m_frame->IsEnabled());
        ASSERT_FALSE(m_doc->last_bpf_filename_used.empty()) << "the run wrote no file";
        test::PumpIdle();
    }

    // Evaluation → "Playback" chosen with the keyboard, as the user does, with the pointer over the
    // main window; returns when the playback has ended.
    void PlaybackFromTheMenu() {
        const wxRect frame = m_frame->GetScreenRect();
        wxUIActionSimulator input;
        input.MouseMove(frame.GetPosition() + wxPoint(frame.width / 2, frame.height / 2));
        // Without a window manager nothing gives the main window the keyboard.
        test::GiveKeyboardFocus(*m_frame);
        input.Char('v', wxMOD_ALT);
        Settle();
        input.Char(WXK_DOWN);
        Settle();
        input.Char(WXK_RETURN);
        for (int i = 0; i < 50 && m_watched->polls == 0; ++i) Settle();
        Settle();
    }

    std::unique_ptr<CWatchedEscape> m_watched;
    IEvaluationHost* m_previousHost = nullptr;
    int m_fileDialogs = 0;
};

TEST_F(PlaybackAfterRun, EscEndsThePlaybackOfTheRunsFile) {
    RunFromTheRibbon();
    if (HasFatalFailure()) return;
    const CDataArrayComplex before = m_doc->CurrentData.FirstField;

    PlaybackFromTheMenu();
    EXPECT_EQ(m_fileDialogs, 1);
    ASSERT_GT(m_watched->polls, 0) << "the playback did not start";
    EXPECT_TRUE(m_watched->stoppedByEsc)
        << "Esc did not end the playback; the test did after " << m_watched->polls << " frames";
    EXPECT_LT(m_watched->polls, kPollsBeforeGivingUp);
    // The field that was current before the playback is back.
    EXPECT_EQ(m_doc->CurrentData.FirstField.GetSize(), before.GetSize());
    EXPECT_TRUE(m_frame->IsEnabled());
}

// A run disables the main window, and the toolkit takes the keyboard focus from it; after the run the
// keys go where they went before, not nowhere until the next click.
TEST_F(PlaybackAfterRun, TheKeyboardGoesBackWhereItWasBeforeTheRun) {
    CLumivoNewView* view = m_app->GetView();
    ASSERT_NE(view, nullptr);
    test::GiveKeyboardFocus(*m_frame);
    view->SetFocus();
    Settle();
    ASSERT_EQ(wxWindow::FindFocus(), view);

    RunFromTheRibbon();
    if (HasFatalFailure()) return;
    for (int i = 0; i < 10 && wxWindow::FindFocus() != view; ++i) Settle();
    EXPECT_EQ(wxWindow::FindFocus(), view);
}

}  // namespace
}  // namespace lumivo
