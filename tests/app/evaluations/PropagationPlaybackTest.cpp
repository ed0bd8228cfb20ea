// Frames of a propagation file back in the document: slices through the slice window's rules, playback
// until stopped, re-recording of the measured values.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CHeadlessRunHost.h"
#include "CLumivoDoc.h"
#include "DocumentTestSupport.h"
#include "EvaluationTestSupport.h"
#include "FieldCommandTestSupport.h"
#include "IoTestSupport.h"
#include "PropagationFileCommands.h"
#include "PropagationFrameStream.h"
#include "PropagationPlayback.h"
#include "RecordedSeries.h"

using namespace lumivo;
using namespace lumivo::test;
using lumivo::testing::CRecordingLinkedDocument;
using lumivo::testing::SameSamples;
using lumivo::testing::SetFlags;

namespace {

// Sample 0 identifies the frame: its level is 1 for frame 0, 2 for frame 1 and so on, and the
// slope of 0.1 per sample keeps the samples of one frame apart.
std::vector<CDataArrayComplex> Frames(int count, int n = 16) {
    std::vector<CDataArrayComplex> frames;
    for (int k = 0; k < count; ++k) frames.push_back(LevelField(n, [k](int i) { return 1.0 + k + 0.1 * i; }));
    return frames;
}

class PlaybackTest : public ::testing::Test {
protected:
    // Level 7 differs from sample 0 of the frames used here, so a frame left behind in the
    // document shows up. The second-field flag is set so that a test can see it come back after
    // playback.
    PlaybackTest() {
        doc.CurrentData.FirstField = LevelField(16, [](int) { return 7.0; });
        doc.CurrentData.bUseSecondField = 1;
    }
    std::string Write(const std::string& name, const std::vector<CDataArrayComplex>& frames) {
        const std::string path = folder.File(name);
        EXPECT_TRUE(WritePropagationFile(path, frames));
        return path;
    }
    // One string for each update request, in the order they were sent, so the size of the result
    // also tells how many updates ran.
    std::vector<std::string> Flags() const {
        std::vector<std::string> flags;
        for (const CViewUpdateRequest& r : linked.document.requests) flags.push_back(SetFlags(r));
        return flags;
    }

    CScratchFolder folder;
    CEvaluationUi ui;
    CRecordingLinkedDocument linked;
    CLumivoDoc& doc = linked.document;
};

// The stop question is asked once for each frame, after the frame has been shown. The fifth answer
// ends the run at frames 0, 1, 2, 0, 1, and the update for the restored field makes six requests.
// The first frame of each pass carries two extra flags, for the parameter set.
TEST_F(PlaybackTest, StoppedAfterAFrameTheFirstFieldAndTheFlagReturn) {
    const std::string path = Write("three.bpf", Frames(3));
    const double before = doc.CurrentData.FirstField.GetReal(0);
    int frames = 0;
    PlayPropagationFile(doc, path, [&] { return ++frames == 5; });  // in the second pass
    EXPECT_EQ(doc.CurrentData.FirstField.GetReal(0), before);
    EXPECT_EQ(doc.CurrentData.bUseSecondField, 1);
    const std::string shown = "bNewField bMeasure bRedraw";
    const std::string first = "bNewField bParameterSet bMeasure bRedraw bPrepareParameterSet";
    EXPECT_EQ(Flags(), (std::vector<std::string>{first, shown, shown, first, shown, shown}));
    // The position stays that of the last frame shown.
    EXPECT_DOUBLE_EQ(doc.CurrentData.Position.GetCurrentDistance(), 0.1);
}

TEST_F(PlaybackTest, AnEmptyFileRunsOnlyTheFinalUpdate) {
    const std::string path = folder.File("empty.bpf");
    {
        CPropagationFile file;
        file.SetFileName(path);
        // Opened for writing and closed with no frame appended, which leaves a readable file of
        // zero frames. The field passed here only describes the grid.
        ASSERT_TRUE(file.OpenForWriting(false, Frames(1)[0], nullptr));
        ASSERT_TRUE(file.Close());
    }
    int polls = 0;
    PlayPropagationFile(doc, path, [&] { return ++polls > 0; });
    // Playback has to end by itself here: with no frame to show, the stop question is never asked,
    // and a loop that waited for its answer would not return.
    EXPECT_EQ(polls, 0);
    EXPECT_EQ(Flags(), (std::vector<std::string>{"bNewField bMeasure bRedraw"}));
    PlayPropagationFile(doc, folder.File("missing.bpf"), [] { return true; });
    // A missing file also runs the final update, the second request in the list.
    EXPECT_EQ(Flags().size(), 2u);
}

TEST_F(PlaybackTest, AnotherSampleCountResetsTheRangesOnEveryFrame) {
    const std::string path = Write("wide.bpfx", Frames(2, 32));
    // The run stops at the second frame. The third request, which brings back the 16 samples after
    // 32, needs the range reset just as the two frames do.
    PlayPropagationFile(doc, path, [n = 0]() mutable { return ++n == 2; });
    const std::vector<std::string> flags = Flags();
    ASSERT_EQ(flags.size(), 3u);
    for (const std::string& f : flags) EXPECT_NE(f.find("bResetFieldRanges"), std::string::npos) << f;
    EXPECT_EQ(doc.CurrentData.FirstField.GetSize(), 16);
}

TEST_F(PlaybackTest, ReRecordingFillsEverySeriesWithOneSamplePerFrame) {
    // The series get room for seven samples, more than the file has frames, so the count of 3
    // below comes from the frames and not from the size.
    SizeRecordedSeries(7);
    ui.paths = {Write("three.bpfx", Frames(3))};
    OnRerecordMeasurements(doc);
    for (int row : {0, 1, 10, 100})
        EXPECT_EQ(RecordedSeries[row].count, 3) << row;
    // M0 holds the frame number; the energy follows the frames (1, 2, 3 and a slope).
    EXPECT_EQ(RecordedSeries[0].data[2], 2.0);
    EXPECT_EQ(RecordedSeries[0].max, 2.0);
    // A single update follows the whole pass, not one for each frame.
    EXPECT_EQ(Flags(), (std::vector<std::string>{"bMeasure bGraph bGraphRebuild"}));
    // A file that cannot be opened leaves the series and runs the update only.
    ui.paths = {folder.File("missing.bpf")};
    OnRerecordMeasurements(doc);
    EXPECT_EQ(RecordedSeries[0].count, 3);
    EXPECT_EQ(Flags().size(), 2u);
    // The series are global, so they are emptied again for the tests that run after this one.
    SizeRecordedSeries(0);
}

// Adds a run host to the playback fixture, through which a test can switch the main window's
// enabled state that Apply depends on.
class SliceTest : public PlaybackTest {
protected:
    SliceTest() { doc.SetRunHost(&runHost); }
    CHeadlessRunHost runHost;
};

TEST_F(SliceTest, SlicesAreClampedReadIntoTheDocumentAndFollowAGrowingFile) {
    const std::string path = Write("slices.bpf", Frames(3));
    CSliceSelection slices(&doc, path);
    // Starts with the opposite of the expected answer, so the check below proves that Open writes
    // it.
    bool axisChanged = true;
    ASSERT_TRUE(slices.Open(axisChanged));
    EXPECT_FALSE(axisChanged);
    EXPECT_EQ(slices.GetCount(), 3);
    // Slices count from 1 while frames count from 0: slice 2 is frame 1, whose first sample has
    // the level 2.
    EXPECT_EQ(slices.Clamp(0), 1);
    EXPECT_EQ(slices.Clamp(1000), 3);
    ASSERT_TRUE(slices.Apply(2, false));
    EXPECT_DOUBLE_EQ(doc.CurrentData.FirstField.GetIntensity(0) * 1e12, 2.0);
    EXPECT_EQ(Flags().back(), "bNewField bParameterSet bMeasure bRedraw");
    // Apply refuses a number past the end and does not clamp it; a caller that wants the nearest
    // slice has to call Clamp first.
    EXPECT_FALSE(slices.Apply(4, false));

    // While a run keeps the main window disabled no slice is read.
    runHost.EnableMainWindow(false);
    EXPECT_FALSE(slices.Apply(1, false));
    runHost.EnableMainWindow(true);

    // The file grows: a reload reaches the new slices; it shrinks: the old count is not read past.
    slices.Close();
    Write("slices.bpf", Frames(5));
    ASSERT_TRUE(slices.Reload(axisChanged));
    EXPECT_EQ(slices.GetCount(), 5);
    EXPECT_EQ(doc.last_bpf_filename_used, path);
    ASSERT_TRUE(slices.Apply(5, false));
    // This time the file is replaced without a Close before it, and Reload still has to take up
    // the new count. Slice 5, valid a moment ago, is then refused.
    Write("slices.bpf", Frames(2));
    ASSERT_TRUE(slices.Reload(axisChanged));
    EXPECT_EQ(slices.Clamp(5), 2);
    EXPECT_FALSE(slices.Apply(5, false));
}

TEST_F(SliceTest, AnotherGridResetsTheRangesAndAFailedReadChangesNothing) {
    CSliceSelection wide(&doc, Write("wide.bpfx", Frames(2, 32)));
    bool axisChanged = false;
    ASSERT_TRUE(wide.Open(axisChanged));
    // The file has 32 samples and the document 16. Open only reports the difference; the caller
    // hands the answer on to Apply, which then asks for the range reset.
    EXPECT_TRUE(axisChanged);
    ASSERT_TRUE(wide.Apply(1, axisChanged));
    EXPECT_NE(Flags().back().find("bResetFieldRanges"), std::string::npos);
    CSliceSelection missing(&doc, folder.File("missing.bpf"));
    EXPECT_FALSE(missing.Open(axisChanged));
    EXPECT_FALSE(missing.Apply(1, false));
}

TEST_F(SliceTest, AFrameWhoseSamplesDoNotDecodeIsRefusedAndLeftOut) {
    // Frame 1's sample record empty, cut to half or no base64: that frame cannot be read, as a cut
    // frame cannot. The slice is refused, playback and the frame stream go on without it.
    const std::string good = ReadWholeFile(Write("three.bpfx", Frames(3)));
    const std::string valueStart = "<binary-complex-values type=\"field\">";
    // Finds the frame by its zero-based index, so this is the middle frame, or slice 2, and then
    // steps past the opening tag to the first character of the samples.
    const size_t from = good.find(valueStart, good.find("<Field-Data index=\"1\"")) + valueStart.size();
    const size_t to = good.find("</binary-complex-values>", from);
    ASSERT_NE(to, std::string::npos);
    const std::string samples = good.substr(from, to - from);
    for (const std::string& damaged : {std::string(), samples.substr(0, samples.size() / 2),
                                       std::string("these are no samples")}) {
        SCOPED_TRACE(damaged);
        const std::string path = folder.File("damaged.bpfx");
        WriteWholeFile(path, good.substr(0, from) + damaged + good.substr(to));
        // Each kind of damage starts with an empty list, since the counts below cover one round
        // only.
        linked.document.requests.clear();

        CSliceSelection slices(&doc, path);
        bool axisChanged = true;
        ASSERT_TRUE(slices.Open(axisChanged));
        // The damaged frame still counts as a slice, so the numbers of the frames behind it do not
        // shift.
        EXPECT_EQ(slices.GetCount(), 3);
        ASSERT_TRUE(slices.Apply(1, false));
        // Taken as a copy, so that a refused slice which had already overwritten part of the field
        // would be noticed.
        const CDataArrayComplex shown = doc.CurrentData.FirstField;
        EXPECT_FALSE(slices.Apply(2, false));
        EXPECT_TRUE(SameSamples(doc.CurrentData.FirstField, shown));
        EXPECT_EQ(Flags().size(), 1u);
        EXPECT_TRUE(slices.Apply(3, false));
        slices.Close();

        // One pass shows frames 0 and 2.
        linked.document.requests.clear();
        // The damaged frame is not shown, but the stop question is asked for it too: frames 0, 1
        // and 2 make three polls. Were it asked only after shown frames, the run would go into a
        // second pass and send a fourth request.
        PlayPropagationFile(doc, path, [n = 0]() mutable { return ++n == 3; });
        EXPECT_EQ(Flags().size(), 3u);  // two frames and the final update

        CPropagationFile file;
        file.SetFileName(path);
        ASSERT_TRUE(file.OpenForReading());
        std::vector<int> handed;
        // The result counts the frames handed over, while each of them keeps its index in the
        // file: two frames, numbered 0 and 2.
        EXPECT_EQ(ForEachFrame(file, false,
                               [&handed](CStreamedFrame& frame) {
                                   handed.push_back(frame.index);
                                   return true;
                               }),
                  2);
        EXPECT_EQ(handed, (std::vector<int>{0, 2}));
    }
}

// The undo step is taken once, when the window opens, so the field from before the command can be
// brought back whichever slices are looked at later.
TEST_F(SliceTest, TheCommandTakesAnUndoStepAndOpensTheWindow) {
    CFakeEvaluationHost host;
    const std::string path = Write("slices.bpf", Frames(3));
    ui.paths = {path};
    OnLoadSlice(doc);
    EXPECT_EQ(host.sliceWindows, std::vector<std::string>{path});
    EXPECT_EQ(doc.UndoStack.size(), 1u);
    EXPECT_EQ(doc.LastEvaluationFile, path);
}

}  // namespace
