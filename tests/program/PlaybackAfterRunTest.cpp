// "Playback" as the user reaches it after a run: the ribbon's "Start" runs the element with its
// progress window, Evaluation → "Playback" plays the run's own file, and Esc pressed through the X
// server ends it, though the run left no window of the program with the keyboard focus.
#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "CLumivoDoc.h"
#include "CLumivoNewView.h"
#include "CProgressState.h"
#include "CWndDockedComment.h"
#include "HandledInput.h"
#include "IEvaluationHost.h"
#include "ProgramTestSupport.h"

namespace lumivo {
namespace {

using test::SettleUntil;

constexpr unsigned kIdStart = 32813;
constexpr unsigned kIdPlayback = 32965;

// The program's own evaluation host, with the playback's Esc check watched: a real Esc goes through
// the X server at the fifth poll, and a playback the key did not end is ended by the test long after
// (a busy machine may hold the key back for seconds).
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
            m_escapeSent = std::chrono::steady_clock::now();
        }
        if (m_host.EscapePressed()) {
            stoppedByEsc = ended = true;
            return true;
        }
        givenUp = polls > 5 && std::chrono::steady_clock::now() - m_escapeSent > test::kPatience;
        ended = givenUp;
        return givenUp;
    }

    int polls = 0;
    bool stoppedByEsc = false;
    bool givenUp = false;
    bool ended = false;

private:
    IEvaluationHost& m_host;
    std::chrono::steady_clock::time_point m_escapeSent;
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

    // How many runs have ended: each closes with this line in the message pane.
    size_t RunsEnded() const {
        const wxString text = m_frame->GetCommentPane()->GetEdit()->GetValue();
        size_t count = 0;
        for (size_t at = text.find("duration of last propagation: "); at != wxString::npos;
             at = text.find("duration of last propagation: ", at + 1))
            ++count;
        return count;
    }

    // The ribbon's "Start" clicked with the pointer; returns when the run has ended. The progress
    // state is finished before the click as after the run: the sign of this run is its closing line.
    void RunFromTheRibbon() {
        const size_t ended = RunsEnded();
        ASSERT_TRUE(test::WaitUntilXShows(*m_frame)) << "the X server shows no main window";
        test::ClickAt(test::RibbonButton(*m_frame, kIdStart));
        EXPECT_TRUE(SettleUntil([&] {
            return RunsEnded() > ended && GetProgressState().IsFinished() && m_frame->IsEnabled();
        })) << "the click on Start ran nothing, or the run did not end";
        ASSERT_TRUE(GetProgressState().IsFinished());
        ASSERT_TRUE(m_frame->IsEnabled());
        ASSERT_FALSE(m_doc->last_bpf_filename_used.empty()) << "the run wrote no file";
        test::PumpIdle();
    }

    // Evaluation → "Playback" chosen with the keyboard, as the user does, with the pointer over the
    // main window; returns when the playback has ended.
    void PlaybackFromTheMenu() {
        wxMenuBar* bar = m_frame->GetMenuBar();
        ASSERT_NE(bar, nullptr);
        const int index = bar->FindMenu("Evaluation");
        ASSERT_NE(index, wxNOT_FOUND);
        const wxMenu* evaluation = bar->GetMenu(static_cast<size_t>(index));
        const wxRect frame = m_frame->GetScreenRect();
        wxUIActionSimulator input;
        input.MouseMove(frame.GetPosition() + wxPoint(frame.width / 2, frame.height / 2));
        // Without a window manager nothing gives the main window the keyboard.
        test::GiveKeyboardFocus(*m_frame);
        test::MenuSteps menus;
        input.Char('v', wxMOD_ALT);
        EXPECT_TRUE(SettleUntil([&] { return menus.Opened(evaluation); }))
            << "Alt+V opened no Evaluation menu";
        input.Char(WXK_DOWN);
        EXPECT_TRUE(SettleUntil([&] { return menus.Highlighted(ToWxId(kIdPlayback)); }))
            << "Down did not choose Playback";
        input.Char(WXK_RETURN);
        // The playback runs inside the command: it has ended when the command returns.
        EXPECT_TRUE(SettleUntil([&] { return m_watched->ended; })) << "Enter played nothing";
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
    EXPECT_FALSE(m_watched->givenUp);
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
    test::FocusOn(view);
    ASSERT_EQ(wxWindow::FindFocus(), view);

    RunFromTheRibbon();
    if (HasFatalFailure()) return;
    SettleUntil([view] { return wxWindow::FindFocus() == view; });
    EXPECT_EQ(wxWindow::FindFocus(), view);
}

}  // namespace
}  // namespace lumivo
