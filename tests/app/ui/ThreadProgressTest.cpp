// The rules of the progress dialog: texts and bar from the progress state, the live copy of the
// running field into the document, Stop and the end of a run.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CProgressState.h"
#include "CThreadInfoStruct.h"
#include "CThreadProgress.h"
#include "DocumentTestSupport.h"

namespace lumivo::testing {
namespace {

class CRecordingProgress : public CThreadProgress {
public:
    std::vector<std::string> titles;
    std::vector<std::string> shown;  // line 1 each time the lines were shown
    int maximum = -1;
    int position = -1;
    bool timerRunning = false;
    bool stopEnabled = true;
    bool exists = true;

protected:
    bool WindowExists() override { return exists; }
    void ShowLines() override { shown.push_back(m_strLine1); }
    void SetProgressBar(int max, int pos) override {
        maximum = max;
        position = pos;
    }
    void StartTimer(int milliseconds) override { timerRunning = milliseconds == kTimerMilliseconds; }
    void StopTimer() override { timerRunning = false; }
    void DisableStopButton() override { stopEnabled = false; }
    void SetMainWindowTitle(const std::string& title) override { titles.push_back(title); }
};

// A run as the driver prepares it (finished flag cleared), on the linked document's field; the
// worker's part is played by the test. The progress state is left as a finished run leaves it.
class ThreadProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        CDataArrayComplex& field = linked.document.CurrentData.FirstField;
        for (int i = 0; i < field.GetSize(); ++i) field.SetValue(i, 0.0, 0.0);
        set.NLSE_LIVE = true;
        context.Prepare(&set, &field, false, nullptr, std::string(), nullptr, 10, false, nullptr, false, nullptr, 0,
                        false);
        CProgressState& progress = GetProgressState();
        progress.SetText1("propagating ...");
        progress.SetText2("please wait (press ESC to stop)");
        progress.SetMaximum(100);
        progress.SetPosition(30);
    }
    void TearDown() override {
        GetProgressState().SetStopRequest(false);
        GetProgressState().SetFinished(true);
    }
    // What the worker does after a step when the element asks for live display.
    void WorkerStep(double value) {
        for (int i = 0; i < context.field.GetSize(); ++i) context.field.SetValue(i, value, 0.0);
        context.PublishLiveFields();
    }
    double DocumentSample() { return linked.document.CurrentData.FirstField.GetReal(3); }

    CLinkedDocument linked;
    CNLSEParameter set;
    CThreadInfoStruct context;
    CRecordingProgress dialog;
};

TEST_F(ThreadProgressTest, AttachShowsTheStateAndStartsTheTimer) {
    linked.document.bLiveCopyDrawn = 0;
    dialog.Reset();
    EXPECT_EQ(dialog.m_strLine1, "please wait ...");
    dialog.Attach(&context, &linked.document);
    EXPECT_EQ(dialog.m_strLine1, "propagating ...");
    EXPECT_EQ(dialog.m_strLine2, "please wait (press ESC to stop)");
    EXPECT_EQ(dialog.maximum, 100);
    EXPECT_EQ(dialog.position, 30);
    EXPECT_TRUE(dialog.timerRunning);
    EXPECT_EQ(linked.document.bLiveCopyDrawn, 1);  // the first live copy may come
    EXPECT_FALSE(dialog.IsFinishedMarked());

    // A window that does not exist yet shows no lines.
    CRecordingProgress hidden;
    hidden.exists = false;
    hidden.Attach(&context, &linked.document);
    EXPECT_TRUE(hidden.shown.empty());
}

TEST_F(ThreadProgressTest, RunFinishedBeforeAttachIsHandledAtOnceWithoutLiveCopies) {
    WorkerStep(2.0);
    GetProgressState().SetFinished(true);
    dialog.Attach(&context, &linked.document);
    EXPECT_TRUE(dialog.IsFinishedMarked());
    EXPECT_FALSE(dialog.timerRunning);
    EXPECT_EQ(dialog.GetContext(), nullptr);
    EXPECT_EQ(dialog.titles, (std::vector<std::string>{"Thread to finish?", "Thread is about to end"}));
    dialog.OnTimer();
    EXPECT_EQ(DocumentSample(), 0.0);
}

TEST_F(ThreadProgressTest, LiveCopyFollowsTheElementAndTheView) {
    dialog.Attach(&context, &linked.document);

    // Before the worker's first step there is nothing to copy.
    dialog.OnTimer();
    EXPECT_EQ(DocumentSample(), 0.0);
    EXPECT_EQ(linked.document.bLiveCopyDrawn, 1);

    WorkerStep(2.0);
    linked.log.clear();
    dialog.OnTimer();
    EXPECT_EQ(DocumentSample(), 2.0);
    EXPECT_EQ(linked.document.bLiveCopyDrawn, 0);
    EXPECT_NE(std::find(linked.log.begin(), linked.log.end(), "view.DropCachedBitmap"), linked.log.end());

    // The view has not drawn the copy yet: no copy, but the texts are refreshed.
    WorkerStep(3.0);
    GetProgressState().SetText1("wait (h:m:s) 00:00:01, no adaptive steps done");
    GetProgressState().SetPosition(40);
    dialog.OnTimer();
    EXPECT_EQ(DocumentSample(), 2.0);
    EXPECT_EQ(dialog.m_strLine1, "wait (h:m:s) 00:00:01, no adaptive steps done");
    EXPECT_EQ(dialog.position, 40);

    linked.document.bLiveCopyDrawn = 1;  // the view drew it
    dialog.OnTimer();
    EXPECT_EQ(DocumentSample(), 3.0);

    // Without live display the document keeps its field until the end of the run.
    set.NLSE_LIVE = false;
    linked.document.bLiveCopyDrawn = 1;
    WorkerStep(4.0);
    dialog.OnTimer();
    EXPECT_EQ(DocumentSample(), 3.0);
}

TEST_F(ThreadProgressTest, StopDisablesTheButtonKillsTheTimerAndAsksTheWorkerToStop) {
    dialog.Attach(&context, &linked.document);
    dialog.OnStop();
    EXPECT_FALSE(dialog.stopEnabled);
    EXPECT_FALSE(dialog.timerRunning);
    EXPECT_TRUE(GetProgressState().IsStopRequested());
    EXPECT_EQ(dialog.titles, (std::vector<std::string>{"stop pressed", "stop pressed - infrastructure ok"}));

    // The next event the dialog handles sets the finished mark; the lines no longer change, the bar
    // follows only status notices.
    dialog.BeforeEvent();
    EXPECT_TRUE(dialog.IsFinishedMarked());
    EXPECT_EQ(dialog.titles.back(), "Thread to finish?");
    GetProgressState().SetText1("changed");
    GetProgressState().SetPosition(70);
    dialog.OnStatus();
    EXPECT_EQ(dialog.m_strLine1, "propagating ...");
    EXPECT_EQ(dialog.position, 70);
}

TEST_F(ThreadProgressTest, StopAfterTheRunEndedFinishesAtOnce) {
    dialog.Attach(&context, &linked.document);
    GetProgressState().SetFinished(true);
    dialog.OnStop();
    EXPECT_TRUE(dialog.IsFinishedMarked());
    EXPECT_EQ(dialog.titles, (std::vector<std::string>{"stop pressed", "stop pressed - infrastructure ok",
                                                       "finishing Thread", "Thread to finish?",
                                                       "Thread is about to end", "Thread to finish?"}));
}

}  // namespace
}  // namespace lumivo::testing
