// CWxUiServices: texts reach the message pane and the status bar on the UI thread whatever thread
// sends them; message boxes and file dialogs are answered by handlers; the clipboard.
#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/thread.h>

#include <atomic>
#include <thread>

#include "CWxUiServices.h"
#include "WidgetsTestSupport.h"
#include "WidgetsWaits.h"

namespace lumivo {
namespace {

// Puts a CWxUiServices wired to a real pane and status bar in place as the services Ui() hands
// out, and restores the former ones afterwards. The tests run on the UI thread; RunOnWorker
// supplies the second thread.
class UiServicesTest : public testing::Test {
protected:
    UiServicesTest() {
        frame->CreateStatusBar(2);
        services.SetMessageOutput(pane);
        services.SetStatusFrame(frame);
        previous = InstallUiServices(&services);
    }
    // The former services go back first: the member services dies with the fixture, and Ui() must
    // not lead to it after that. Destroying the frame takes its child windows along, so the pane
    // needs no delete of its own.
    ~UiServicesTest() override {
        InstallUiServices(previous);
        frame->Destroy();
    }

    // Waits, processing the UI thread's events, until the worker has finished and what it queued for
    // the UI thread has run.
    void RunOnWorker(std::function<void()> work) {
        // Atomic because the worker sets it while the UI thread polls it.
        std::atomic<bool> done{false};
        std::thread worker([&] {
            work();
            done = true;
        });
        // The events must be processed while waiting: joining at once would hang a worker whose
        // call waits for an answer from the UI thread. EXPECT rather than ASSERT lets a failed
        // wait go on to join, since destroying a joinable std::thread ends the program.
        EXPECT_TRUE(test::SettleUntil([&done] { return done.load(); })) << "the worker did not finish";
        worker.join();
        // A finished worker may have left calls in the UI thread's queue; they have to run before
        // the test looks at the windows.
        EXPECT_TRUE(test::SettleUntilQueuedCallsRan());
    }

    // Declared before pane, whose initialiser takes it as the parent.
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "main");
    wxTextCtrl* pane = new wxTextCtrl(frame, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
    CWxUiServices services;
    IUiServices* previous = nullptr;
};

TEST_F(UiServicesTest, MessagePaneAppendsLinesAtOnceOnTheUiThread) {
    pane->SetValue("start\n");
    // With the insertion point at the start, text written at the cursor would land before "start";
    // the test thus tells appending from inserting.
    pane->SetInsertionPoint(0);
    Ui().AppendOutputText("first");
    Ui().AppendOutputText("zweite Zeile \xC2\xB5m");
    // Compared with no wait in between, so the lines must be in the pane when the calls return.
    // The two escaped bytes are one UTF-8 character and must come back as such.
    EXPECT_EQ(pane->GetValue().utf8_string(), "start\nfirst\nzweite Zeile \xC2\xB5m\n");
}

TEST_F(UiServicesTest, TextsFromAWorkerArriveOnTheUiThread) {
    RunOnWorker([] {
        // Three numbered lines, so that the comparison also fails when the order of sending is
        // lost.
        for (int i = 0; i < 3; ++i) Ui().AppendOutputText("line " + std::to_string(i));
        Ui().SetStatusBarText("propagation finished");
    });
    EXPECT_EQ(pane->GetValue(), "line 0\nline 1\nline 2\n");
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "propagation finished");
}

TEST_F(UiServicesTest, TextsForAClosedPaneAreDropped) {
    // A child window is deleted at once, and the services are not told through SetMessageOutput:
    // they have to notice by themselves that the pane is gone.
    pane->Destroy();
    Ui().AppendOutputText("nobody listens");
    RunOnWorker([] { Ui().AppendOutputText("nor here"); });
    // There is no text left to compare; the test passes when both ways of sending get through
    // without touching the deleted pane.
    SUCCEED();
}

// Lines of the start-up, sent before the message pane exists, appear in the first pane given.
TEST(UiServicesStart, LinesBeforeTheFirstPaneAreKeptForIt) {
    // A services object of its own, because the fixture hands over its pane before a test can send
    // anything.
    CWxUiServices services;
    services.AppendOutputText("early one");
    services.AppendOutputText("early two");
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "main");
    auto* pane = new wxTextCtrl(frame, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
    services.SetMessageOutput(pane);
    services.AppendOutputText("later");
    EXPECT_EQ(pane->GetValue().utf8_string(), "early one\nearly two\nlater\n");

    // Once a pane was given, texts without one are dropped, not kept for the next.
    services.SetMessageOutput(nullptr);
    services.AppendOutputText("dropped");
    auto* next = new wxTextCtrl(frame, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
    services.SetMessageOutput(next);
    EXPECT_EQ(next->GetValue().utf8_string(), "");
    frame->Destroy();
}

TEST_F(UiServicesTest, MessageBoxFromAWorkerIsAnsweredOnTheUiThread) {
    std::atomic<bool> onUiThread{false};
    // The handler stands in for the box and its return value for the button pressed. Its checks
    // show that text, caption and style cross the threads unchanged.
    services.SetMessageBoxHandler([&](const std::string& text, const std::string& caption, unsigned style) {
        onUiThread = wxIsMainThread();
        EXPECT_EQ(text, "Overwrite?");
        EXPECT_EQ(caption, "Lumivo");
        EXPECT_EQ(style, kMbYesNo | kMbIconQuestion);
        return static_cast<int>(kIdNo);
    });
    int answer = 0;
    // A plain int is enough for answer: the worker writes it before it ends, and it is read only
    // after the join.
    RunOnWorker([&] { answer = Ui().MessageBox("Overwrite?", "Lumivo", kMbYesNo | kMbIconQuestion); });
    EXPECT_EQ(answer, kIdNo);
    EXPECT_TRUE(onUiThread);
}

TEST_F(UiServicesTest, FileDialogIsAnsweredByItsHandler) {
    // Plays a user who picks a name: it fills chosen and returns true, and both must reach the
    // caller.
    services.SetFileDialogHandler([](bool open, const std::string& extension, const std::string& name,
                                     const std::string& filter, std::string& chosen) {
        EXPECT_FALSE(open);
        EXPECT_EQ(extension, "csf");
        EXPECT_EQ(name, "peaks.csf");
        EXPECT_EQ(filter, "cross section (*.csf)|*.csf||");
        chosen = "/tmp/peaks.csf";
        return true;
    });
    std::string chosen;
    EXPECT_TRUE(Ui().FileDialog(false, "csf", "peaks.csf", "cross section (*.csf)|*.csf||", chosen));
    EXPECT_EQ(chosen, "/tmp/peaks.csf");
}

TEST(FileDialogText, FilterAndDefaultExtension) {
    // The closing "||" goes, while the single bars between descriptions and patterns stay.
    EXPECT_EQ(CWxUiServices::ToWxFileFilter("cross section (*.csf)|*.csf||"), "cross section (*.csf)|*.csf");
    EXPECT_EQ(CWxUiServices::ToWxFileFilter("a|*.a|b|*.b;*.c||"), "a|*.a|b|*.b;*.c");
    EXPECT_EQ(CWxUiServices::WithDefaultExtension("/data/run", "bpfx"), "/data/run.bpfx");
    // A name that has an extension keeps it, even when it differs from the default.
    EXPECT_EQ(CWxUiServices::WithDefaultExtension("/data/run.bpf", "bpfx"), "/data/run.bpf");
    // The dot in the directory name does not count as an extension, and a default given with its
    // own dot does not get a second one.
    EXPECT_EQ(CWxUiServices::WithDefaultExtension("/data.d/run", ".ppfx"), "/data.d/run.ppfx");
    EXPECT_EQ(CWxUiServices::WithDefaultExtension("/data/run", ""), "/data/run");
}

TEST_F(UiServicesTest, ClipboardTextComesBack) {
    ASSERT_TRUE(Ui().CopyTextToClipboard("1,5e-12\t2\r\n"));
    // Holds the clipboard open for GetData and closes it at the end of the test.
    wxClipboardLocker locker;
    ASSERT_TRUE(!!locker);
    wxTextDataObject data;
    ASSERT_TRUE(wxTheClipboard->GetData(data));
    EXPECT_EQ(data.GetText().utf8_string(), "1,5e-12\t2\r\n");
}

TEST_F(UiServicesTest, ClipboardFromAWorkerIsUsedOnTheUiThread) {
    bool copied = false;
    RunOnWorker([&] { copied = Ui().CopyTextToClipboard("from the worker"); });
    EXPECT_TRUE(copied);
    wxClipboardLocker locker;
    wxTextDataObject data;
    ASSERT_TRUE(wxTheClipboard->GetData(data));
    EXPECT_EQ(data.GetText(), "from the worker");
}

TEST_F(UiServicesTest, ClipboardPicture) {
    wxBitmap picture(16, 8, 24);
    EXPECT_TRUE(services.CopyBitmapToClipboard(picture));
    // An invalid bitmap is refused by the return value.
    EXPECT_FALSE(services.CopyBitmapToClipboard(wxNullBitmap));
}

}  // namespace
}  // namespace lumivo
