// The element loop and the worker context: frames, progress, recorded samples per element kind.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "CPropagationFile.h"
#include "CThreadInfoStruct.h"
#include "ElementActions.h"
#include "FileSizeLimit.h"
#include "MeasuredRows.h"
#include "PropagationDriver.h"
#include "PropagationWorker.h"
#include "RecordedSeries.h"
#include "RunTestSupport.h"

namespace lumivo::testing {
namespace {

// These tests run one element of a propagation in the calling thread and check what it leaves
// behind. Plain helper functions for progress, remaining time and file names are tested directly.
// The fixture tests go through a worker context that is prepared, propagated and finished in that
// order, then compare the frames in the written file with the samples in RecordedSeries. The last
// tests leave out the propagation and look at what Prepare sets up and Finish hands back.
// RecordedSeries and the progress state are shared between tests, so values from an earlier run
// stay there until something resets them.
TEST(ElementLoop, ProgressForAThousandStepsInWholeTens) {
    const int n = 1000;
    const int interval = ProgressReportInterval(n);
    std::set<int> reported;
    for (int i = 0; i < n; ++i) {
        if (i % interval != 0 || i == 0) continue;
        reported.insert(i);
        // The integer division comes first, so the percentage moves in steps of ten: step 250
        // gives 2 * 10.0 = 20, and step 90 still gives 0.
        EXPECT_EQ(ProgressPercent(i, n), (i / 100) * 10.0) << i;
    }
    EXPECT_EQ(reported.size(), 99u);
    EXPECT_EQ(*reported.begin(), 10);
    EXPECT_EQ(*reported.rbegin(), 990);
    // With few or no steps the interval stays at 1, which keeps the modulo in a loop like the one
    // above from dividing by zero.
    EXPECT_EQ(ProgressReportInterval(50), 1);
    EXPECT_EQ(ProgressReportInterval(0), 1);
    EXPECT_EQ(ProgressPercent(5, 0), 1.0);
}

TEST(ElementLoop, RemainingTimeText) {
    EXPECT_EQ(FormatRemainingTime(3600 + 120 + 5), "wait (h:m:s) 01:02:05");
    EXPECT_EQ(FormatRemainingTime(1), "wait (h:m:s) 00:00:01");
    // Hours are padded to two digits but not cut or wrapped into days, so 100 hours take three
    // digits.
    EXPECT_EQ(FormatRemainingTime(100 * 3600), "wait (h:m:s) 100:00:00");
}

TEST(ElementLoop, OnlyPropagationFileNamesAreWritten) {
    for (const char* good : {"/tmp/a.bpfx", "/tmp/a.bpf", "a.BPF", "/x.y/run.bpfx"})
        EXPECT_TRUE(IsAllowedPropagationFileName(good)) << good;
    // The ending must belong to the last path component and follow a non-empty name: "/tmp/.bpf"
    // has no name before the dot, and "/x.bpf/run" has the ending on its folder.
    for (const char* bad : {"", "/home/u/.bashrc", "/tmp/a.txt", "/tmp/a.bpfx.txt", "/tmp/.bpf", "/x.bpf/run",
                            "/tmp/a.bpfxx"})
        EXPECT_FALSE(IsAllowedPropagationFileName(bad)) << bad;
}

class ElementRun : public ::testing::Test {
protected:
    void SetUp() override {
        field = MakeGaussian();
        // The progress state outlives the fixture, so a position left by an earlier test is
        // cleared here.
        GetProgressState().SetPosition(0);
    }
    // Runs the element synchronously and returns the frames of its file.
    int RunAndCountFrames(CNLSEParameter& set, int framesToWrite) {
        set.NLSE_WRITE_FILE = true;
        set.NLSE_RECORD_WATCH = true;
        CThreadInfoStruct context;
        context.Prepare(&set, &field, false, nullptr, folder.File("loop.bpf"), &position, framesToWrite, false,
                        nullptr, false, nullptr, 0, true);
        PropagateWT(&context, nullptr, false, false, false, nullptr);
        // Read from the context while it still exists; the tests compare it with the index of the
        // last measurement.
        last_index = context.run_values.value[0];
        context.Finish(&set, nullptr);
        // The output replaces the input, so a second call in the same test continues from the
        // propagated field unless the caller restores it.
        field = context.field;
        CPropagationFile file;
        file.SetFileName(folder.File("loop.bpf"));
        // A file that cannot be opened gives -1, which no expected frame count can match.
        return file.OpenForReading() ? file.number_of_frames : -1;
    }
    // Prepare fills the series with NaN, so the samples taken are the leading entries before the
    // first NaN. The count check stops the scan when the series is full.
    int RecordedSamples() const {
        int k = 0;
        while (k < RecordedSeries[0].count && !std::isnan(RecordedSeries[0].data[k])) ++k;
        return k;
    }

    CDataArrayComplex field;
    CPropagationPosition position;
    CTempFolder folder;
    double last_index = -1.0;
};

TEST_F(ElementRun, ThousandStepsTenFrames) {
    CNLSEParameter fibre;
    SetUpFibre(fibre, 1.0, 1000, kBeta2PsSquared, "0");
    fibre.NLSE_NUMBER_OF_FRAMES_TO_WRITE = 10;
    EXPECT_EQ(RunAndCountFrames(fibre, 10), 11);
    EXPECT_EQ(RecordedSeries[0].count, 11);
    EXPECT_EQ(RecordedSamples(), 11);  // samples 0 to 10
    EXPECT_EQ(last_index, 10.0);       // the final measurement has index F
    // The last report comes at step 990, and 990 / 100 * 10 is 90; finishing the run does not
    // raise it to 100.
    EXPECT_EQ(GetProgressState().GetPosition(), 90);
    const std::string text = GetProgressState().GetText1();
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(text.rfind("wait (h:m:s) ", 0), 0u) << text;
    EXPECT_NE(text.find(", no adaptive steps done"), std::string::npos) << text;
    EXPECT_TRUE(GetProgressState().IsFinished());
}

TEST_F(ElementRun, FramesSitWhereTheSeriesTakeTheirSamples) {
    // At most F + 1 frames (F = frames to write, at most N); frame k and series entry k at the same z,
    // the last at the element's end.
    struct Case {
        int n, framesToWrite, frames;
    };
    // The cases cover an even division, 1000 steps over 300 frames and 95 over 10, which do not
    // divide evenly, and 7 steps for 10 frames, where the step count limits the result to 7 + 1 =
    // 8.
    for (const Case c : {Case{1000, 10, 11}, Case{1000, 300, 301}, Case{95, 10, 11}, Case{7, 10, 8}}) {
        CNLSEParameter fibre;
        SetUpFibre(fibre, 1.0, c.n, kBeta2PsSquared, "0");
        fibre.NLSE_NUMBER_OF_FRAMES_TO_WRITE = c.framesToWrite;
        // The position is a fixture member shared by all cases, so each one starts from a fresh
        // one.
        position = CPropagationPosition();
        ASSERT_EQ(RunAndCountFrames(fibre, c.framesToWrite), c.frames) << c.n << "/" << c.framesToWrite;
        ASSERT_EQ(RecordedSamples(), c.frames) << c.n << "/" << c.framesToWrite;
        CPropagationFile file;
        file.SetFileName(folder.File("loop.bpf"));
        ASSERT_TRUE(file.OpenForReading());
        CDataArrayComplex first;
        CDataArrayComplex second;
        for (int k = 0; k < c.frames; ++k) {
            CPropagationPosition z;
            ASSERT_TRUE(file.ReadFrame(k, &first, &second, &z));
            EXPECT_NEAR(z.GetCurrentDistance(), RecordedSeries[kCurrentPosition].data[k], 1e-12)
                << c.n << "/" << c.framesToWrite << " frame " << k;
        }
        EXPECT_NEAR(RecordedSeries[kCurrentPosition].data[c.frames - 1], 1.0, 1e-12);
    }
}

TEST_F(ElementRun, FrameThatCannotBeWrittenEndsTheFileButNotTheRun) {
    // The disk fills up during the fifth frame: the file keeps four, the run goes on to the end.
    CNLSEParameter fibre;
    SetUpFibre(fibre, 1.0, 10, kBeta2PsSquared, "0");
    fibre.NLSE_NUMBER_OF_FRAMES_TO_WRITE = 10;
    // Kept because the first run overwrites the field, and both runs must start from the same
    // input for their outputs to be comparable.
    const CDataArrayComplex input = field;
    ASSERT_EQ(RunAndCountFrames(fibre, 10), 11);
    const CDataArrayComplex expected = field;
    const uint64_t frameBytes = CPropagationFile::FrameBytes(field.GetSize(), false);
    // The header size is what remains of a complete file after its 11 frames and 4 further bytes
    // are taken off.
    const uint64_t headerBytes = std::filesystem::file_size(folder.File("loop.bpf")) - 11 * frameBytes - 4;

    field = input;
    // The text is shared state, so it is emptied to make sure the message checked below comes from
    // this run.
    GetProgressState().error_text.clear();
    int frames = 0;
    {
        // Room for the header and four and a half frames: the fourth fits whole and the fifth
        // breaks off midway.
        test::CFileSizeLimit limit(headerBytes + 4 * frameBytes + frameBytes / 2);
        frames = RunAndCountFrames(fibre, 10);
    }
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(GetProgressState().error_text,
              "Failed to write frame 5 to the propagation file; it keeps the 4 frames before it.");
    EXPECT_EQ(position.GetIteratorWithinElement(), 10);
    EXPECT_LT(MaxIntensityDeviation(field, expected), 1e-12);
    // Recording does not depend on the file, so all 11 samples are there although 4 frames were
    // kept.
    EXPECT_EQ(RecordedSamples(), 11);
}

TEST_F(ElementRun, LumpedElementWritesOneFrameAfterItsStep) {
    CNLSEParameter filter;
    filter.NLSE_TYPE_OF_PROPAGATION = kElementPolarization;
    filter.SetValue(4, 100);
    filter.NLSE_NUMBER_OF_FRAMES_TO_WRITE = 10;
    // Neither the 100 set as value 4 nor the 10 requested frames matter here: the file gets the
    // start frame and one after the single step.
    EXPECT_EQ(RunAndCountFrames(filter, 10), 2);
    EXPECT_EQ(last_index, 1.0);
    EXPECT_EQ(RecordedSamples(), 1);  // only the start values: per-frame values are a fibre's
}

TEST_F(ElementRun, KindNineWritesAFrameAfterEveryStep) {
    CNLSEParameter fibre;
    SetUpFibre(fibre, 0.1, 20, kBeta2PsSquared, "0");
    fibre.NLSE_TYPE_OF_PROPAGATION = kElementFibreOneFramePerStep;
    fibre.NLSE_NUMBER_OF_FRAMES_TO_WRITE = 5;
    // The 5 requested frames are ignored: 20 steps give 20 frames plus the one at the start.
    EXPECT_EQ(RunAndCountFrames(fibre, 5), 21);
    EXPECT_EQ(RecordedSamples(), 1);
    EXPECT_EQ(position.GetIteratorWithinElement(), 20);
}

TEST(WorkerContext, PrepareSizesTheSeriesAndLinks) {
    CNLSEParameter set;
    set.NLSE_RECORD_WATCH = true;
    set.NLSE_NUMBER_OF_FRAMES_TO_WRITE = 10;
    set.SetValue(4, 100);
    GetProgressState().SetStopRequest(true);
    CPropagationPosition position;
    // Distance, step index and round trip are made non-zero so that the checks below can tell what
    // Prepare resets from what it keeps: the position within the element returns to zero, the
    // accumulated distance and round trip stay.
    position.AddStep(2.0, 7);
    position.IncrementRoundTrip();
    CPropagationFile file;
    {
        CThreadInfoStruct context;
        context.Prepare(&set, nullptr, false, nullptr, "x.bpf", &position, 10, false, nullptr, true, nullptr, 1,
                        false);
        EXPECT_FALSE(GetProgressState().IsStopRequested());
        EXPECT_FALSE(GetProgressState().IsFinished());
        EXPECT_EQ(context.field.GetSize(), 0);
        EXPECT_EQ(context.input_spectrum.GetSize(), 0);
        EXPECT_FALSE(context.GetKeepFileOpen());  // asked for, but no file given
        EXPECT_EQ(position.GetCurrentDistance(), 0.0);
        EXPECT_EQ(position.GetIteratorWithinElement(), 0);
        EXPECT_EQ(position.GetAccumulatedDistance(), 2.0);
        EXPECT_EQ(position.GetRoundTrip(), 1);
        // The element points into the context, so Finish has to clear the pointer before the
        // context goes out of scope, or it would dangle.
        EXPECT_EQ(set.parser, &context.parser);
        ASSERT_EQ(RecordedSeries[5].count, 11);
        for (int k = 0; k < 11; ++k) EXPECT_TRUE(std::isnan(RecordedSeries[5].data[k]));
        context.Finish(&set, nullptr);
        EXPECT_EQ(set.parser, nullptr);
    }
    set.NLSE_TYPE_OF_PROPAGATION = kElementRateEquationGain;
    set.SetValue(45, 100);
    CThreadInfoStruct context;
    context.Prepare(&set, nullptr, false, nullptr, "", nullptr, 10, false, nullptr, true, &file, 0, false);
    EXPECT_TRUE(context.GetKeepFileOpen());
    EXPECT_EQ(context.open_file, &file);
    // For this element kind the series length no longer follows the 10 frames, which would give 11
    // entries.
    EXPECT_EQ(RecordedSeries[5].count, 203);
    context.Finish(&set, nullptr);
    EXPECT_FALSE(context.GetKeepFileOpen());
    // Prepare marks the shared progress state as unfinished and no propagation runs here, so the
    // test sets the flag itself.
    GetProgressState().SetFinished(true);
}

TEST(WorkerContext, FinishLeavesASecondFieldTheDocumentDoesNotUse) {
    CTestDocument document;
    // The sizes differ, 256 against 512, so the size alone shows whether Finish replaced a field:
    // the first is overwritten and the second stays.
    document.second = MakeGaussian(256);
    CNLSEParameter set;
    CThreadInfoStruct context;
    const CDataArrayComplex input = MakeGaussian(512);
    context.Prepare(&set, &input, true, &input, "", nullptr, 1, false, nullptr, false, nullptr, 0, false);
    context.Finish(&set, &document);
    EXPECT_EQ(document.first.GetSize(), 512);
    EXPECT_EQ(document.second.GetSize(), 256);
    GetProgressState().SetFinished(true);
}

}  // namespace
}  // namespace lumivo::testing
