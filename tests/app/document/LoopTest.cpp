/*
 * Checks the loop over a document's optical elements: frame and convergence rules, button
 * pictures, element commands, the loop run, the round trip into one file, and the search for the
 * best compressor distance. Most tests on the Loop fixture fill `elements` and `loaded`, set flags
 * in the document's ElementFileTable, call RunMultiElementLoop, then read the position, the undo
 * stack, the recorded UI text and the files in a folder of their own. The round trip into one file
 * reads its elements from saved files instead, and these tests keep a CFakeLoopDialogs alive
 * around the call. Output is cleared before a run whose lines are counted afresh.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "CCommandRouter.h"
#include "CHeadlessRunHost.h"
#include "CProgressState.h"
#include "CPropagationFile.h"
#include "DocumentTestSupport.h"
#include "ElementActions.h"
#include "ElementTable.h"
#include "GratingCompressorSearch.h"
#include "PropagationDriver.h"
#include "CThreadInfoStruct.h"
#include "LoopRules.h"
#include "ParameterFileLoader.h"
#include "ParameterRows.h"
#include "PhysicalConstants.h"
#include "RecordingUi.h"
#include "UnappliedSettings.h"

using namespace lumivo;
using namespace lumivo::testing;
namespace fs = std::filesystem;

namespace {

// Number of samples in the test pulse; SetUp gives the second field the same size, and the field
// comparison reads the middle sample, 128.
constexpr int kPoints = 256;

// Frames a writer receives over a whole loop of `loops` round trips.
int SliceFrames(int loops, int slices, bool consider, std::vector<int>* roundTrips = nullptr) {
    // One counter serves the whole loop and is handed to TakeSliceTurn on each round trip. The
    // spacing between frames lives in it, so a counter restarted inside the loop would lose track
    // of how many round trips were passed over.
    int counter = 0;
    int frames = 0;
    for (int r = 0; r < loops; ++r) {
        if (TakeSliceTurn(counter, consider, loops, slices)) {
            ++frames;
            // Round trips are recorded counting from one, so r = 10 is stored as 11.
            if (roundTrips) roundTrips->push_back(r + 1);
        }
    }
    return frames;
}

// With `consider` off, each round trip gives a frame. With it on, 100 loops and 10 slices give a
// spacing of 10, and ten round trips pass before the first frame, so frames come at 11, 21 and so
// on to 91: nine, not ten. With 100 slices the spacing is 1 and just the first round trip is
// passed over, leaving 99. More slices than loops, zero slices or a negative number give a frame
// on each round trip.
TEST(LoopRules, SlicesPerWriter) {
    struct Case {
        int loops, slices;
        bool consider;
        int frames;
    };
    for (const Case c : {Case{100, 100, false, 100}, Case{100, 100, true, 99}, Case{100, 10, true, 9},
                         Case{10, 100, true, 10}, Case{100, 0, true, 100}, Case{100, -3, true, 100}})
        EXPECT_EQ(SliceFrames(c.loops, c.slices, c.consider), c.frames) << c.loops << "/" << c.slices;
    std::vector<int> at;
    SliceFrames(100, 10, true, &at);
    EXPECT_EQ(at, (std::vector<int>{11, 21, 31, 41, 51, 61, 71, 81, 91}));
}

// The percentage is capped at 100 once the change is at or below the level, so 1e-9 against 1e-6
// reads the same as 1e-6. Above the level, a change 1000 times larger costs a factor of ten: 1e-3
// gives 10 % and 1.0 gives 1 %. The stable count is printed as passed in and leaves the percentage
// alone.
TEST(LoopRules, ConvergenceTextAndStability) {
    EXPECT_EQ(ConvergenceText(1e-6, 1e-6, 4), "converged: 100.0 %, No.stable = 4");
    EXPECT_EQ(ConvergenceText(1e-9, 1e-6, 0), "converged: 100.0 %, No.stable = 0");
    EXPECT_EQ(ConvergenceText(1.0, 1e-6, 0), "converged: 1.0 %, No.stable = 0");
    EXPECT_NEAR(ConvergencePercent(1e-3, 1e-6), 10.0, 1e-9);
    // No change at all has to count as stable: a loop in which no element runs relies on it to end
    // by convergence.
    EXPECT_TRUE(IsStableChange(0.0, 1e-6));
    EXPECT_FALSE(IsStableChange(1.0, 1e-6));
    // A field that blew up is not converged (a change that is not a number used to count as stable).
    EXPECT_FALSE(IsStableChange(std::nan(""), 1e-6));
    EXPECT_FALSE(IsStableChange(INFINITY, 1e-6));
}

// The sum is one starting frame plus the frames of each direction used: 1 + 10 for "a", 2 x 20 for
// "b" because it runs both ways, nothing for "c" because it runs in neither, and nothing for the
// -7 of "d". That makes 51; letting the negative count through would give 44.
TEST(LoopRules, RoundtripFrameSumReadsNegativeCountsAsZero) {
    RoundtripRows rows;
    rows[0] = {"a", true, false, 1.0, 10};
    rows[1] = {"b", true, true, 0.0, 20};
    rows[2] = {"c", false, false, 0.0, 99};
    rows[3] = {"d", false, true, 0.0, -7};
    EXPECT_EQ(RoundtripFrameSum(rows), 51);
    EXPECT_EQ(RoundtripFrames(-7), 0);
}

// The columns after the file flag are f, b, uf, ub, sf and sb. Without a file, or with neither f
// nor b, the picture is 4 whatever the other flags say. With f alone, setting ub and sb still
// gives the plain 5, and with b alone, setting uf and sf still gives 25.
TEST(ElementTable, ButtonPictureAndText) {
    struct Case {
        bool file, f, b, uf, ub, sf, sb;
        int image;
    };
    // With f and b both set the pictures start at 9, but no sum of one weight per flag reproduces
    // them. The rows with one flag give sf 1, uf 2 and ub 4, and the row with all four set (24)
    // leaves 8 for sb. The last row would then be 9 + 4 + 1 + 8 = 22, while the table expects 23.
    for (const Case c : {Case{false, true, true, true, true, true, true, 4}, Case{true, false, false, 1, 1, 1, 1, 4},
                         Case{true, true, false, 0, 1, 0, 1, 5}, Case{true, true, false, 1, 0, 1, 0, 8},
                         Case{true, false, true, 1, 0, 1, 0, 25}, Case{true, false, true, 0, 1, 0, 1, 28},
                         Case{true, true, true, 0, 0, 0, 0, 9}, Case{true, true, true, 0, 1, 0, 0, 13},
                         Case{true, true, true, 0, 0, 1, 0, 10}, Case{true, true, true, 1, 0, 0, 0, 11},
                         Case{true, true, true, 1, 0, 1, 1, 20}, Case{true, true, true, 1, 1, 1, 1, 24},
                         Case{true, true, true, 0, 1, 1, 1, 23}})
        EXPECT_EQ(ElementButtonImageIndex(c.file, c.f, c.b, c.uf, c.ub, c.sf, c.sb), c.image)
            << c.f << c.b << c.uf << c.ub << c.sf << c.sb;
    // The slot index counts from zero and the label from one, so slot 2 reads "Element 3". A
    // display name replaces the label entirely.
    EXPECT_EQ(ElementButtonText("", 2), "Element 3");
    EXPECT_EQ(ElementButtonText("amp1", 2), "amp1");
}

// A host that asks for a stop while the first element runs.
class CStoppingHost : public CHeadlessRunHost {
public:
    // The request is raised before the base class starts to pump, so the element already under way
    // sees it. Raising it afterwards would let that element finish as usual.
    void PumpUntilFinished() override {
        if (stop) GetProgressState().SetStopRequest(true);
        CHeadlessRunHost::PumpUntilFinished();
    }
    // Off by default, so tests that don't ask for a stop get the plain headless host.
    bool stop = false;
};

// Stands in for the loop's dialogs. The constructor installs the object and keeps the one it
// replaced, and the destructor puts that one back, so nested instances have to be destroyed in
// reverse order, as local variables are.
class CFakeLoopDialogs : public ILoopDialogs {
public:
    CFakeLoopDialogs() : m_previous(SetLoopDialogs(this)) {}
    ~CFakeLoopDialogs() override { SetLoopDialogs(m_previous); }
    bool EditLoopSettings(CLumivoDoc&) override { return confirm; }
    bool EditRoundtrip(RoundtripRows& edited) override {
        // The rows are copied before the overrides below are applied, so `rows` shows what the
        // document offered and not what the test then entered.
        rows = edited;
        for (int i = 0; i < kLoopElementCount; ++i)
            if (frames[i] >= 0) edited[i].frames = frames[i];
        return confirm;
    }
    bool confirm = true;
    RoundtripRows rows;
    // Frame counts to enter per slot; -1 leaves the offered count alone. Zero can't serve as that
    // marker because it is a real entry, which leaves an element out.
    std::array<int, kLoopElementCount> frames{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

private:
    ILoopDialogs* m_previous;
};

// Gives each test a linked document with a short pulse, a headless host, a recording UI and empty
// element sets with nothing loaded.
class Loop : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep parallel test processes and different tests out
        // of each other's folders. Anything left under the same name by an earlier process is
        // removed first.
        folder = fs::temp_directory_path() / ("lumivo-loop-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        CLumivoDoc& doc = d.document;
        doc.SetRunHost(&host);
        FillShortGaussian(doc.CurrentData.FirstField, kPoints);
        doc.CurrentData.SecondField.SetSize(kPoints);
        // Convergence would otherwise be able to end a loop early; with it off, the round trips
        // counted by the tests are the ones they ask for.
        doc.StopIfConverged = 0;
    }
    void TearDown() override { fs::remove_all(folder); }

    static void MakeAbsorber(CNLSEParameter& p) { p.NLSE_TYPE_OF_PROPAGATION = kElementSaturableAbsorber; }
    // A short fibre of 0.01 in ten steps. `frames` is the count the element asks to write per
    // pass, which the totals for the round trip into one file build on.
    static void MakeFibre(CNLSEParameter& p, int frames) {
        p.NLSE_TYPE_OF_PROPAGATION = kElementFibre;
        p.NLSE_DISPERSION_TAYLOR_WAVELENGTH = 1060.0;
        p.SetExpression(kRowFiberLength, "0.01");
        p.SetValue(kRowSteps, 10);
        p.SetExpression(8, "0.02");
        p.NLSE_NUMBER_OF_FRAMES_TO_WRITE = frames;
    }
    std::string Base() const { return (folder / "base.bpfx").string(); }

    lumivo::test::CRecordingUi ui;
    // Declared before `d`, so it is destroyed after the document, which was given its address in
    // SetUp.
    CStoppingHost host;
    CLinkedDocument d;
    fs::path folder;
    CLumivoDoc::ElementSets elements;
    // All false at first. The convergence test also passes this array for the use and save flags,
    // which means that no element runs and nothing is saved.
    CLumivoDoc::SlotFlags loaded{};
};

// Returns -1 for a file that can't be opened, so an absent file isn't mistaken for one holding no
// frames.
int FramesIn(const fs::path& path) {
    CPropagationFile file;
    file.SetFileName(path.string());
    if (!file.OpenForReading()) return -1;
    return file.number_of_frames;
}

// Two kinds of file come out of one loop. A slot with its save flag set gets one file for the
// whole loop, named by slot and direction, with one frame per round trip: three here for slot 2.
// An element that writes its own file gets a new one per round trip and direction, so the fibre
// leaves 3 x 2 files. File names count slots from one.
TEST_F(Loop, WritersAndOwnFilesAreNamedBySlotDirectionAndRoundTrip) {
    CLumivoDoc& doc = d.document;
    doc.ME_number_of_loops = 3;
    MakeAbsorber(elements[1]);
    MakeFibre(elements[0], 2);
    elements[0].NLSE_WRITE_FILE = true;
    loaded[0] = loaded[1] = true;
    auto& t = doc.ElementFileTable;
    t.buse_in_forward_loop[0] = t.buse_in_backward_loop[0] = true;
    t.buse_in_forward_loop[1] = true;
    t.bSave_fw[1] = true;
    const size_t undo = doc.UndoStack.size();

    const bool stopped = doc.RunMultiElementLoop(elements, loaded, t.buse_in_forward_loop, t.buse_in_backward_loop,
                                                 t.bSave_fw, t.bSave_bw, Base(), false, false, 1, false);
    EXPECT_FALSE(stopped);
    EXPECT_EQ(FramesIn(folder / "base_el_2_fw.bpfx"), 3);
    // The fibre ran in both directions but has no save flag, so its own files don't bring a loop
    // file with them.
    EXPECT_FALSE(fs::exists(folder / "base_el_1_fw.bpfx"));
    for (int r = 1; r <= 3; ++r)
        for (const char* direction : {"fw", "bw"})
            EXPECT_TRUE(fs::exists(folder / ("base_inside_el1_l" + std::to_string(r) + "_" + direction + ".bpfx")))
                << r << direction;
    EXPECT_EQ(doc.CurrentData.Position.iterator_roundtrip, 3);
    // A loop with a base name (a parameter-variation point) pushes no undo entry.
    EXPECT_EQ(doc.UndoStack.size(), undo);
    EXPECT_EQ(ui.output.front(), "file structure of loop:");
}

// The first run has no save flag set and finishes without a message. The second differs by one
// save flag, which makes the loop need a base file name, since the name passed in is empty.
TEST_F(Loop, NoFilesNoDialogAndACancelledBaseDialogRunsNothing) {
    CLumivoDoc& doc = d.document;
    doc.ME_number_of_loops = 2;
    MakeAbsorber(elements[0]);
    loaded[0] = true;
    auto& t = doc.ElementFileTable;
    t.buse_in_forward_loop[0] = true;
    // Moves the position away from zero on purpose. The loop must then report 2 round trips, which
    // shows that it starts counting afresh and doesn't add to what was there.
    doc.CurrentData.Position.AddStep(1.0, 1);
    doc.RunMultiElementLoop(elements, loaded, t.buse_in_forward_loop, t.buse_in_backward_loop, t.bSave_fw,
                            t.bSave_bw, "", true, true, 0, false);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(doc.CurrentData.Position.iterator_roundtrip, 2);
    EXPECT_EQ(doc.UndoStack.size(), 1u);
    EXPECT_TRUE(host.IsMainWindowEnabled());

    // Saving asks for a base file; cancelling it runs nothing and pushes nothing, but clears the position.
    t.bSave_fw[0] = true;
    doc.CurrentData.Position.AddStep(1.0, 1);
    const CDataArrayComplex before = doc.CurrentData.FirstField;
    doc.RunMultiElementLoop(elements, loaded, t.buse_in_forward_loop, t.buse_in_backward_loop, t.bSave_fw,
                            t.bSave_bw, "", true, true, 0, false);
    ASSERT_EQ(ui.messages.size(), 1u);
    // Still the single entry of the first run: the cancelled one pushed nothing.
    EXPECT_EQ(doc.UndoStack.size(), 1u);
    EXPECT_EQ(doc.CurrentData.Position.iterator_roundtrip, 0);
    EXPECT_EQ(doc.CurrentData.Position.accumulated_distance, 0.0);
    EXPECT_EQ(doc.CurrentData.FirstField.GetReal(kPoints / 2), before.GetReal(kPoints / 2));
}

// Element 1 runs forward only and element 2 backward only, so a stop during the forward pass
// leaves the backward pass with work that must not start. The round trip under way is still
// counted, which is why the position reads 1 out of 5.
TEST_F(Loop, StopInTheForwardPassSkipsTheBackwardPassAndEndsTheLoop) {
    CLumivoDoc& doc = d.document;
    doc.ME_number_of_loops = 5;
    MakeAbsorber(elements[0]);
    MakeAbsorber(elements[1]);
    loaded[0] = loaded[1] = true;
    auto& t = doc.ElementFileTable;
    t.buse_in_forward_loop[0] = t.buse_in_backward_loop[1] = true;
    host.stop = true;
    const bool stopped = doc.RunMultiElementLoop(elements, loaded, t.buse_in_forward_loop,
                                                 t.buse_in_backward_loop, t.bSave_fw, t.bSave_bw, Base(), false,
                                                 false, 0, false);
    EXPECT_TRUE(stopped);
    EXPECT_EQ(doc.CurrentData.Position.iterator_roundtrip, 1);
    // The progress state isn't part of the fixture, and TearDown doesn't touch it, so the request
    // is withdrawn here.
    GetProgressState().SetStopRequest(false);
}

TEST_F(Loop, ConvergenceNeedsTheWholeRingAndABlownUpFieldNeverConverges) {
    CLumivoDoc& doc = d.document;
    doc.StopIfConverged = 1;
    doc.ME_ConvergenceMinimumAverage = 4;
    doc.ME_number_of_loops = 50;
    // No element runs: the field never changes, so each round trip is stable; the ring of four ends it.
    doc.RunMultiElementLoop(elements, loaded, loaded, loaded, loaded, loaded, Base(), false, false, 1, false);
    EXPECT_EQ(doc.CurrentData.Position.iterator_roundtrip, 4);

    doc.ME_ConvergenceMinimumAverage = 0;  // a ring of at least one entry
    doc.RunMultiElementLoop(elements, loaded, loaded, loaded, loaded, loaded, Base(), false, false, 1, false);
    EXPECT_EQ(doc.CurrentData.Position.iterator_roundtrip, 1);

    // One sample that is not a number spoils the comparison of the whole field. The ring is set to
    // a single entry, the easiest condition to meet, so if such a change counted as stable the
    // loop would end after 1 round trip instead of running all 6.
    doc.CurrentData.FirstField.SetValue(3, NAN, 0.0);
    doc.ME_ConvergenceMinimumAverage = 1;
    doc.ME_number_of_loops = 6;
    doc.RunMultiElementLoop(elements, loaded, loaded, loaded, loaded, loaded, Base(), false, false, 1, false);
    EXPECT_EQ(doc.CurrentData.Position.iterator_roundtrip, 6);
}

// Counts the output lines that begin with the lead text; rfind with position 0 tests the start of
// the line alone, so the phrase further along a line doesn't count.
int UnappliedLines(const std::vector<std::string>& output) {
    int count = 0;
    for (const std::string& line : output) count += line.rfind(kUnappliedSettingsLead, 0) == 0 ? 1 : 0;
    return count;
}

// A loop says once, before its first round trip, what its elements leave out; a loop with a base name
// runs a point of a parameter variation, which says it itself.
TEST_F(Loop, SaysOnceWhatItsElementsLeaveOut) {
    CLumivoDoc& doc = d.document;
    doc.ME_number_of_loops = 3;
    MakeFibre(elements[0], 1);
    MakeFibre(elements[1], 1);
    MakeFibre(elements[4], 1);
    elements[0].NLSE_RAMAN_RESPONSE = true;
    elements[1].NLSE_RAMAN_RESPONSE = true;
    elements[1].NLSE_SELF_STEEPENING = true;
    // Loaded but in neither direction: it does not run.
    elements[4].NLSE_SELF_STEEPENING = true;
    // Slot 4 is loaded like the others but has no direction set, so its self-steepening must not
    // add "element 5" to the line. Element 1 runs both ways and is still named once, and the
    // effects of several elements share one line.
    loaded[0] = loaded[1] = loaded[4] = true;
    auto& t = doc.ElementFileTable;
    t.buse_in_forward_loop[0] = t.buse_in_backward_loop[0] = true;
    t.buse_in_backward_loop[1] = true;

    doc.RunMultiElementLoop(elements, loaded, t.buse_in_forward_loop, t.buse_in_backward_loop, t.bSave_fw,
                            t.bSave_bw, "", true, true, 0, false);
    EXPECT_EQ(doc.CurrentData.Position.iterator_roundtrip, 3);
    EXPECT_EQ(UnappliedLines(ui.output), 1);
    const std::string line =
        "not part of this propagation: Raman response (elements 1, 2), self-steepening (element 2)";
    EXPECT_NE(std::find(ui.output.begin(), ui.output.end(), line), ui.output.end());

    // Without this the line from the run before would still be there and the count of 0 would
    // fail.
    ui.output.clear();
    doc.RunMultiElementLoop(elements, loaded, t.buse_in_forward_loop, t.buse_in_backward_loop, t.bSave_fw,
                            t.bSave_bw, Base(), false, false, 1, false);
    EXPECT_EQ(UnappliedLines(ui.output), 0);

    // Nothing left out, nothing said.
    elements[0].NLSE_RAMAN_RESPONSE = false;
    elements[1].NLSE_RAMAN_RESPONSE = elements[1].NLSE_SELF_STEEPENING = false;
    ui.output.clear();
    doc.RunMultiElementLoop(elements, loaded, t.buse_in_forward_loop, t.buse_in_backward_loop, t.bSave_fw,
                            t.bSave_bw, "", true, true, 0, false);
    EXPECT_EQ(UnappliedLines(ui.output), 0);
    // The duration is the last thing a loop writes, so it also shows that the run came to its end.
    EXPECT_EQ(ui.output.back().rfind("duration of loop: ", 0), 0u);
}

// A row an element reads whose text does not evaluate is named once before the first round trip, with
// the element's number; the elements carry the document's parser, as when they are loaded from files.
TEST_F(Loop, NamesOnceTheRowsOfItsElementsThatDoNotEvaluate) {
    CLumivoDoc& doc = d.document;
    doc.ME_number_of_loops = 2;
    MakeFibre(elements[0], 1);
    MakeFibre(elements[1], 1);
    // The parser has to be set by hand because these elements are built in memory and not read
    // from files.
    for (CNLSEParameter& element : elements) element.parser = &doc.Parser;
    elements[1].SetExpression(kRowLoss, "0.1x");
    loaded[0] = loaded[1] = true;
    auto& t = doc.ElementFileTable;
    t.buse_in_forward_loop[0] = t.buse_in_forward_loop[1] = true;
    const std::string line = "does not evaluate, taken as 0: NLSE.loss \"0.1x\" (element 2)";

    doc.RunMultiElementLoop(elements, loaded, t.buse_in_forward_loop, t.buse_in_backward_loop, t.bSave_fw,
                            t.bSave_bw, "", true, true, 0, false);
    // Text that doesn't evaluate is reported but doesn't stop the loop; both round trips still
    // run, with the loss taken as 0.
    EXPECT_EQ(doc.CurrentData.Position.iterator_roundtrip, 2);
    EXPECT_EQ(std::count(ui.output.begin(), ui.output.end(), line), 1) << ui.output.size();

    // A point of a parameter variation: the variation has said it for its whole run.
    ui.output.clear();
    doc.RunMultiElementLoop(elements, loaded, t.buse_in_forward_loop, t.buse_in_backward_loop, t.bSave_fw,
                            t.bSave_bw, Base(), false, false, 1, false);
    EXPECT_EQ(std::count(ui.output.begin(), ui.output.end(), line), 0);

    elements[1].SetExpression(kRowLoss, "0.1");
    ui.output.clear();
    doc.RunMultiElementLoop(elements, loaded, t.buse_in_forward_loop, t.buse_in_backward_loop, t.bSave_fw,
                            t.bSave_bw, "", true, true, 0, false);
    // Looks for the phrase in any line, not for the exact text used above, so a complaint about
    // another row or element would show up as well.
    for (const std::string& output : ui.output)
        EXPECT_EQ(output.find("does not evaluate"), std::string::npos);
}

// The file holds one starting frame and then the frames of each pass. The fibre forward gives 1 +
// 10 = 11. With the fibre set to 0 and the absorber used both ways it is 1 + 1 + 1 = 3. The
// elements come from the saved parameter files named in the table, not from the fixture's
// `elements`.
TEST_F(Loop, RoundTripIntoOneFile) {
    CLumivoDoc& doc = d.document;
    CNLSEParameter fibre;
    MakeFibre(fibre, 10);
    CNLSEParameter absorber;
    MakeAbsorber(absorber);
    ASSERT_TRUE(SaveParameterFile((folder / "fibre.ppfx").string(), fibre));
    ASSERT_TRUE(SaveParameterFile((folder / "sam.ppfx").string(), absorber));
    auto& t = doc.ElementFileTable;
    t.file_elements[0] = (folder / "fibre.ppfx").string();
    t.file_elements[1] = (folder / "sam.ppfx").string();
    t.buse_in_forward_loop[0] = true;
    const fs::path out = folder / "trip.bpfx";
    CFakeLoopDialogs dialogs;
    // Answers the file dialog with a fixed path. The checks below read the output of this object
    // and not that of the fixture's `ui`.
    struct ChosenUi : lumivo::test::CRecordingUi {
        bool FileDialog(bool, const std::string&, const std::string&, const std::string&, std::string& path) override {
            path = chosen;
            return true;
        }
        std::string chosen;
    } chosenUi;
    chosenUi.chosen = out.string();

    doc.OnSaveRoundtripToFile();
    EXPECT_EQ(UnappliedLines(chosenUi.output), 0);
    EXPECT_EQ(dialogs.rows[0].frames, 10);
    EXPECT_DOUBLE_EQ(dialogs.rows[0].distance, 0.01);
    EXPECT_FALSE(dialogs.rows[1].forward);
    EXPECT_EQ(FramesIn(out), 11);
    EXPECT_EQ(doc.LastEvaluationFile, out.string());

    // The absorber both ways adds one frame per pass; a count of 0 skips the fibre.
    t.buse_in_forward_loop[1] = t.buse_in_backward_loop[1] = true;
    dialogs.frames[0] = 0;
    doc.OnSaveRoundtripToFile();
    // Entry 1 of `frames` is still -1, so this is the count the document offers for the absorber
    // by itself.
    EXPECT_EQ(dialogs.rows[1].frames, 1);
    EXPECT_EQ(FramesIn(out), 3);
    // The confirmed counts are shown next time; after New the elements' own again.
    dialogs.frames[0] = -1;
    doc.OnSaveRoundtripToFile();
    // The offered count is now the 0 confirmed in the previous run, although the fibre's own file
    // still asks for 10.
    EXPECT_EQ(dialogs.rows[0].frames, 0);
    doc.OnNewDocument();
    doc.ElementFileTable = t;
    doc.OnSaveRoundtripToFile();
}

// The round trip into one file runs each element once per direction and says it once.
TEST_F(Loop, RoundTripIntoOneFileSaysOnceWhatItsElementsLeaveOut) {
    CLumivoDoc& doc = d.document;
    CNLSEParameter fibre;
    MakeFibre(fibre, 2);
    fibre.SetExpression(kRowBeta3, "1e-4");
    ASSERT_TRUE(SaveParameterFile((folder / "fibre.ppfx").string(), fibre));
    auto& t = doc.ElementFileTable;
    // Both slots name the same file, so the line has to list two elements although there is one
    // set of parameters.
    t.file_elements[0] = t.file_elements[1] = (folder / "fibre.ppfx").string();
    t.buse_in_forward_loop[0] = t.buse_in_backward_loop[0] = t.buse_in_forward_loop[1] = true;
    CFakeLoopDialogs dialogs;
    struct ChosenUi : lumivo::test::CRecordingUi {
        bool FileDialog(bool, const std::string&, const std::string&, const std::string&,
                        std::string& path) override {
            path = chosen;
            return true;
        }
        std::string chosen;
    } chosenUi;
    chosenUi.chosen = (folder / "trip.bpfx").string();
    doc.OnSaveRoundtripToFile();
    // Three passes of two frames each after the starting frame: slot 1 forward and backward, slot
    // 2 forward, 1 + 3 x 2 = 7.
    EXPECT_EQ(FramesIn(folder / "trip.bpfx"), 7);
    ASSERT_EQ(UnappliedLines(chosenUi.output), 1);
    EXPECT_EQ(chosenUi.output.front(),
              "not part of this propagation: beta3 to beta14 of the Taylor dispersion (elements 1, 2)");
}

// A command id is its base id plus the slot index, so everything here with + 2 acts on the third
// slot. Assigning a file enables the slot's commands and puts the file name without its extension
// into their labels.
TEST_F(Loop, ElementCommandsLabelToggleAndAssign) {
    CLumivoDoc& doc = d.document;
    CNLSEParameter absorber;
    MakeAbsorber(absorber);
    const fs::path amp = folder / "amp1.ppfx";
    ASSERT_TRUE(SaveParameterFile(amp.string(), absorber));
    CCommandMap map;
    RegisterElementTableCommands(map, doc);
    // Asks the map afresh on each call and returns a new object, so a check sees the state after
    // the last command. The local `ui` hides the fixture's.
    const auto state = [&map](unsigned id) {
        CCmdUI ui;
        map.OnUpdateCommand(id, ui);
        return ui;
    };
    EXPECT_EQ(state(kIdPropagateElement + 2).text, "no valid/existing file assigned yet");
    EXPECT_FALSE(state(kIdLoadElementFile + 2).bEnabled);
    EXPECT_FALSE(state(kIdToggleUseForward + 2).bEnabled);

    struct AssignUi : lumivo::test::CRecordingUi {
        bool FileDialog(bool, const std::string&, const std::string&, const std::string&, std::string& path) override {
            path = chosen;
            return true;
        }
        std::string chosen;
    } assignUi;
    assignUi.chosen = amp.string();
    doc.SetModifiedFlag(false);
    map.OnCommand(kIdAssignElementFile + 2);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.ElementFileTable.display_names[2], "amp1");
    EXPECT_EQ(state(kIdPropagateElement + 2).text, "Propagate 'amp1'");
    EXPECT_EQ(state(kIdLoadElementFile + 2).text, "Load 'amp1'");
    EXPECT_EQ(state(kIdSaveElementFile + 2).text, "Save 'amp1'");
    // Saving the forward result depends on the slot being used forward, so a file alone doesn't
    // enable it; the toggle below does.
    EXPECT_FALSE(state(kIdToggleSaveForward + 2).bEnabled);

    doc.SetModifiedFlag(false);
    map.OnCommand(kIdToggleUseForward + 2);
    EXPECT_TRUE(state(kIdToggleUseForward + 2).bChecked);
    EXPECT_TRUE(state(kIdToggleSaveForward + 2).bEnabled);
    map.OnCommand(kIdToggleUseForward + 2);
    EXPECT_FALSE(doc.ElementFileTable.buse_in_forward_loop[2]);
    // The two toggles cancel out, and neither of them marks the document as modified, unlike
    // assigning a file.
    EXPECT_FALSE(doc.IsModified());
    map.OnCommand(kIdToggleUseForward + 15);  // beyond the ten slots: ignored

    assignUi.output.clear();
    map.OnCommand(kIdLoadElementFile + 0);
    // More lines may follow these two, since slot 0 has no file; the test fixes just the first
    // two.
    ASSERT_GE(assignUi.output.size(), 2u);
    EXPECT_EQ(assignUi.output[0], "LoadCurrent");
    EXPECT_EQ(assignUi.output[1], "index = 0");
}

}  // namespace

namespace {

// Adapts a plain function pointer to CFunction and counts the evaluations. Despite its name it
// takes functions of any shape, and the test below also passes absolute values.
class CQuadratic : public CFunction {
public:
    explicit CQuadratic(double (*f)(double)) : m_f(f) {}
    double Value(double x) override {
        ++calls;
        return m_f(x);
    }
    int calls = 0;

private:
    double (*m_f)(double);
};

// In all four cases the minimum lies outside the interval [a, b], so the search has to walk out of
// it: to the right for 3 and 1, to the left for -2.5 and 0. Two of the functions have a kink at
// the minimum, where a fitted parabola is a poor guide.
TEST(Minimiser, FindsMinimaOnEitherSideAndAtKinks) {
    struct Case {
        double (*f)(double);
        double a, b, expected;
    };
    for (const Case c : {Case{[](double x) { return (x - 3.0) * (x - 3.0); }, 0.0, 1.0, 3.0},
                         Case{[](double x) { return std::fabs(x - 1.0); }, 0.0, 0.5, 1.0},
                         Case{[](double x) { return (x + 2.5) * (x + 2.5) + 1.0; }, 0.1, 1.0, -2.5},
                         Case{[](double x) { return std::fabs(x); }, 0.5, 1.0, 0.0}}) {
        CQuadratic function(c.f);
        double x = 0.0;
        double f = 0.0;
        function.FindMinimum(c.a, c.b, x, f);
        // The added 1 keeps the tolerance usable for a minimum at zero: it is 1e-4 there and 4e-4
        // for a minimum at 3.
        EXPECT_NEAR(x, c.expected, 1e-4 * (1.0 + std::fabs(c.expected)));
        EXPECT_LT(function.calls, 1000);
    }
}

// A Gaussian chirped by 1 m of a fibre with beta2 = 0.02 ps²/m is shortest again after 1 m of a
// compressor with beta2 = -0.02 ps²/m.
TEST_F(Loop, RecompressionFindsTheDistanceThatUndoesTheChirp) {
    CLumivoDoc& doc = d.document;
    CNLSEParameter chirp;
    MakeFibre(chirp, 1);
    chirp.SetExpression(kRowFiberLength, "1");
    chirp.SetValue(kRowSteps, 20);
    // With self-phase modulation off the fibre changes the pulse by dispersion alone, which a
    // second stretch of opposite sign can undo exactly.
    chirp.NLSE_SPM = false;
    CThreadInfoStruct context;
    context.Clear();
    context.Prepare(&chirp, &doc.CurrentData.FirstField, false, nullptr, std::string(), nullptr, 0, false, nullptr,
                    false, nullptr, 0, false);
    PropagateWT(&context, nullptr, false, false, false, nullptr);
    doc.CurrentData.FirstField = context.field;
    context.Finish(&chirp, nullptr);

    CRecompressSettings settings;
    settings.beta2_ps2_per_m = -0.02;
    // A twentieth of the expected 1 m, so the answer isn't reachable from the starting step
    // without a real search.
    settings.initial_step_m = 0.05;
    doc.RecompressSettings = settings;
    const size_t undo = doc.UndoStack.size();
    // The callback stands for the settings dialog. Returning false is a cancel, after which
    // nothing is pushed.
    OnRecompressAtOptimalGratingDistance(doc, [](CRecompressSettings&) { return false; });
    EXPECT_EQ(doc.UndoStack.size(), undo);

    OnRecompressAtOptimalGratingDistance(doc, [](CRecompressSettings&) { return true; });
    ASSERT_FALSE(ui.output.empty());
    const std::string& line = ui.output.back();
    ASSERT_EQ(line.rfind("optimal grating distance (single pass): ", 0), 0u) << line;
    const double distance = std::stod(line.substr(std::string("optimal grating distance (single pass): ").size()));
    // Dispersion adds up over length: 0.02 x 1 m plus -0.02 x L is zero at L = 1 m.
    EXPECT_NEAR(distance, 1.0, 0.01) << line;
    EXPECT_EQ(doc.UndoStack.size(), undo + 1);
    EXPECT_EQ(UnappliedLines(ui.output), 0);

    // The grating pair's third-order dispersion does not enter the search: that is said once.
    doc.RecompressSettings.beta3_ps3_per_m = 1e-3;
    ui.output.clear();
    OnRecompressAtOptimalGratingDistance(doc, [](CRecompressSettings&) { return true; });
    EXPECT_EQ(UnappliedLines(ui.output), 1);
    EXPECT_EQ(ui.output.front(), "not part of this propagation: beta3 to beta14 of the Taylor dispersion");
    EXPECT_EQ(doc.UndoStack.size(), undo + 2);

    // With the second field in use the command refuses with one message and pushes nothing, so the
    // undo count stays where it was.
    doc.CurrentData.bUseSecondField = 1;
    ui.messages.clear();
    OnRecompressAtOptimalGratingDistance(doc, [](CRecompressSettings&) { return true; });
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(doc.UndoStack.size(), undo + 2);
}

}  // namespace
