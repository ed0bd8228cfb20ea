// Parameter variations on the real document: every point runs through PropagateWT (or the loop) on a
// worker thread, headless.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "CHeadlessRunHost.h"
#include "CParameterVariationRun.h"
#include "CProgressState.h"
#include "CPropagationFile.h"
#include "CXmlArchive.h"
#include "DocumentTestSupport.h"
#include "ElementActions.h"
#include "MeasuredRows.h"
#include "ParameterRows.h"
#include "ParameterVariationPageRules.h"
#include "PhysicalConstants.h"
#include "ProjectFiles.h"
#include "RecordingUi.h"
#include "UnappliedSettings.h"
#include "NonRegularFiles.h"

namespace lumivo::testing {
namespace {

// The comma expression runs SetFftPlanning during static initialisation, ahead of the test
// registrations further down. The constant is there to carry that call; no code below reads it.
const bool kEstimatedPlans = (SetFftPlanning(FftPlanning::estimated), true);

constexpr int kPoints = 256;
// A point's values are one flat array in which the parameter rows start at kFirstParameterRow, so
// a parameter's own row number is added to that offset to read it back.
constexpr int kLengthRow = kFirstParameterRow + kRowFiberLength;  // P3 of a point's values

// A host that asks for a stop while the element run number stopAt is running.
class CStoppingHost : public CHeadlessRunHost {
public:
    void PumpUntilFinished() override {
        // The count goes up before the comparison, so runs are numbered from 1 and the default
        // stopAt of 0 never matches. The request is set before the base class pumps, so it is
        // already there while that run is being waited for.
        if (++runs == stopAt) GetProgressState().SetStopRequest(true);
        CHeadlessRunHost::PumpUntilFinished();
    }
    int runs = 0;
    int stopAt = 0;
};

// The dialog's side: counts the chart redraws.
class CCountingWindow : public IParameterVariationWindow {
public:
    void TakeValues() override { ++taken; }
    void ShowValues() override { ++shown; }
    void UpdateResultChart() override { ++charts; }
    void PumpMessages() override { ++pumps; }
    int taken = 0, shown = 0, charts = 0, pumps = 0;
};

// Holds a document with a short pulse, a fibre element and a three-point variation. Each Run
// builds a new CParameterVariationRun over the same document, settings, host and window, so run
// counts, dialog counts, messages and output add up over several calls in one test unless the test
// clears them.
class ParameterVariationRun : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep test processes that run at the same time out of
        // each other's folders. A folder left behind under the same name is removed first, so
        // checks for absent files start from nothing.
        folder = std::filesystem::temp_directory_path() /
                 ("lumivo-pv-run-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        CLumivoDoc& doc = d.document;
        doc.SetRunHost(&host);
        FillShortGaussian(doc.CurrentData.FirstField, kPoints);
        MakeFibre(doc.Parameter);
        // A 1-D variation of three fibre lengths.
        CParameterVariationSettings& s = doc.ParameterVariationSettings;
        // Three points from 0.01 to 0.03 are (0.03 - 0.01) / 2 = 0.01 apart, which gives the
        // lengths 0.01, 0.02 and 0.03 that the tests expect.
        s.SelectionToVary1 = kRowFiberLength;
        s.datapoints1 = 3;
        s.start1 = 0.01;
        s.end1 = 0.03;
    }
    void TearDown() override {
        // The stop request lives in the shared progress state, not in the fixture. Left set by the
        // stopping test, it would still be there for the next test in this process.
        GetProgressState().SetStopRequest(false);
        std::filesystem::remove_all(folder);
    }

    static void MakeFibre(CNLSEParameter& p) {
        p.NLSE_TYPE_OF_PROPAGATION = kElementFibre;
        p.NLSE_DISPERSION_TAYLOR_WAVELENGTH = 1060.0;
        // This length is a starting text only: a variation over kRowFiberLength writes each
        // point's value into the row.
        p.SetExpression(kRowFiberLength, "0.01");
        p.SetValue(kRowSteps, 4);
        p.SetExpression(kRowBeta2, "0.02");
        p.NLSE_NUMBER_OF_FRAMES_TO_WRITE = 2;
    }
    void UseBaseFile() {
        settings().bUseBaseFile = 1;
        // The run replaces this extension, so the definition ends up in "pv.pv-xml", and the
        // propagation files take their names from the stem "pv".
        settings().BaseFileName = (folder / "pv.anything").string();
    }
    CParameterVariationSettings& settings() { return d.document.ParameterVariationSettings; }
    void Run(bool reload = false, ParameterVariationReloadOptions options = {}) {
        CParameterVariationRun run(d.document, settings(), &host, &window);
        run.Run(reload, options);
    }
    // The indices are the x point, the y point and the value row, in that order; a 1-D variation
    // has the single y index 0. MeasuredEnd holds what was measured after the propagation and
    // MeasuredStart what was measured before it. Neither helper checks its indices.
    double End(int ix, int row, int iy = 0) { return settings().MeasuredEnd.data[ix][iy][row]; }
    double Start(int ix, int row, int iy = 0) { return settings().MeasuredStart.data[ix][iy][row]; }

    // Members are destroyed in reverse order, so the document, which was given the address of
    // host, goes before host does. Keep d below the objects it is handed.
    test::CRecordingUi ui;
    CStoppingHost host;
    CCountingWindow window;
    CLinkedDocument d;
    std::filesystem::path folder;
};

// Gives -1 for a file that cannot be opened, so that a missing file cannot be mistaken for one
// with no frames.
int FramesIn(const std::filesystem::path& path) {
    CPropagationFile file;
    file.SetFileName(path.string());
    if (!file.OpenForReading()) return -1;
    return file.number_of_frames;
}

TEST_F(ParameterVariationRun, FibreLengthsWithBaseFile) {
    UseBaseFile();
    CLumivoDoc& doc = d.document;
    // A copy taken before the run: it supplies the energy that every point must start with and the
    // sample that must be back in the document afterwards.
    const CDataArrayComplex before = doc.CurrentData.FirstField;
    Run();
    CParameterVariationSettings& s = settings();
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
    EXPECT_EQ(s.BaseFileName, (folder / "pv.pv-xml").string());
    ASSERT_EQ(s.GetResultColumns(), 3);
    ASSERT_EQ(s.GetResultRows(), 1);
    for (int ix = 0; ix < 3; ++ix) {
        const double length = 0.01 * (ix + 1);
        EXPECT_TRUE(s.IsPointDone(ix, 0));
        // Two separate checks of the same number: the length row is the parameter as the point
        // recorded it, while the current position is the distance the field has really travelled.
        EXPECT_NEAR(End(ix, kLengthRow), length, 1e-12);
        EXPECT_NEAR(End(ix, kCurrentPosition), length, 1e-9);
        EXPECT_NEAR(s.ParameterValues1[ix], length, 1e-12);
        EXPECT_NEAR(s.GridValues1[ix], length, 1e-12);
        // The start of every point is the document's field; the fibre keeps the energy.
        EXPECT_NEAR(Start(ix, kEnergy), before.power_sum, 1e-9 * before.power_sum);
        EXPECT_NEAR(End(ix, kEnergy), before.power_sum, 1e-6 * before.power_sum);
    }
    // Dispersion widens the pulse with the length.
    EXPECT_LT(End(0, kFwhm), End(2, kFwhm));
    EXPECT_EQ(s.ParameterValues2, std::vector<double>{0.0});
    // One redraw more than there are points.
    EXPECT_EQ(window.charts, 4);
    // The collecting file gets one frame per point. Files for single points are not expected here;
    // the reload test sets NLSE_WRITE_FILE and does expect them. The spelling in the name must
    // match the run's own letter for letter, since a check for absence would pass with any other
    // name.
    EXPECT_EQ(FramesIn(folder / "pv, all x.bpfx"), 3);
    EXPECT_FALSE(std::filesystem::exists(folder / "pv - propagtion at x=1.bpfx"));
    // The document gets its field and position back; the dialog is enabled again.
    EXPECT_EQ(doc.CurrentData.FirstField.GetReal(kPoints / 2), before.GetReal(kPoints / 2));
    EXPECT_EQ(doc.CurrentData.Position.accumulated_distance, 0.0);
    EXPECT_TRUE(host.IsMainWindowEnabled());

    // Reads the base file into fresh settings, so the values can only come from the file or the
    // defaults. The records are registered before the file is loaded and filled by ReadRecords
    // after it; LoadFile answers 0 for success.
    CParameterVariationSettings read;
    CXmlArchive archive;
    read.RegisterXml(archive);
    ASSERT_EQ(archive.LoadFile(s.BaseFileName), 0);
    archive.ReadRecords(true);
    EXPECT_EQ(read.datapoints1, 3);
    EXPECT_EQ(read.SelectionToVary1, kRowFiberLength);
    EXPECT_EQ(read.end1, 0.03);
}

TEST_F(ParameterVariationRun, ReloadReplaysThePointFiles) {
    UseBaseFile();
    d.document.Parameter.NLSE_WRITE_FILE = true;
    Run();
    // The file names count the points from 1, so x=3 belongs to the point with ix = 2.
    ASSERT_TRUE(std::filesystem::exists(folder / "pv - propagtion at x=3.bpfx"));
    settings().datapoints1 = 99;  // the base file sets it back
    // With the range wiped as well, lengths of 0.01 to 0.03 after the reload show that the
    // definition and the results came from the files.
    settings().start1 = settings().end1 = 0.0;
    Run(true);
    EXPECT_TRUE(ui.messages.empty());
    // The counter covers both runs, so 1 means that only one of them showed values in the dialog.
    EXPECT_EQ(window.shown, 1);
    ASSERT_EQ(settings().GetResultColumns(), 3);
    for (int ix = 0; ix < 3; ++ix) {
        EXPECT_TRUE(settings().IsPointDone(ix, 0));
        EXPECT_NEAR(End(ix, kCurrentPosition), 0.01 * (ix + 1), 1e-9);
    }
    EXPECT_GT(window.pumps, 3);
}

TEST_F(ParameterVariationRun, AStopKeepsThePointThatRan) {
    // The request arrives during the second of three element runs. That point still counts as done
    // and keeps its measured values; the third is never started, so the host sees two runs and the
    // point's values stay at 0.
    host.stopAt = 2;
    Run();
    CParameterVariationSettings& s = settings();
    EXPECT_TRUE(s.IsPointDone(0, 0));
    EXPECT_TRUE(s.IsPointDone(1, 0));
    EXPECT_FALSE(s.IsPointDone(2, 0));
    EXPECT_NEAR(End(1, kLengthRow), 0.02, 1e-12);
    for (int row = 0; row < kVariationValueCount; ++row) EXPECT_EQ(End(2, row), 0.0) << row;
    EXPECT_EQ(host.runs, 2);
}

TEST_F(ParameterVariationRun, PulseCreationAndScalingParameters) {
    CParameterVariationSettings& s = settings();
    CNLSEParameter& p = d.document.Parameter;

    // 85: the varied value, truncated, is the number of samples.
    s.SelectionToVary1 = kRowPulseDataPoints;
    s.datapoints1 = 1;
    // 1500.7 tells truncation from rounding: the pulse has 1500 samples, not 1501. The document's
    // own field is back at 256 samples after the run.
    s.start1 = s.end1 = 1500.7;
    Run();
    EXPECT_EQ(Start(0, kDataPoints), 1500.0);
    EXPECT_EQ(End(0, kDataPoints), 1500.0);
    EXPECT_EQ(d.document.CurrentData.FirstField.GetSize(), kPoints);

    // 90: the average power becomes an energy over the repetition rate; without a rate, none.
    p.SetExpression(kRowPulseDataPoints, "256");
    p.SetExpression(kRowPulseRepetitionRate, "0");
    s.SelectionToVary1 = kRowPulseAveragePower;
    // An energy of 0.5 / 0 would not be finite. With a rate of 0 the point starts from a field
    // without energy and is still marked as done.
    s.start1 = s.end1 = 0.5;
    Run();
    EXPECT_TRUE(s.IsPointDone(0, 0));
    EXPECT_EQ(Start(0, kEnergy), 0.0);

    // 98: the document's field is scaled to the average power over its repetition rate.
    s.SelectionToVary1 = kScaleAveragePowerParameter;
    s.datapoints1 = 2;
    s.start1 = 1e-3;
    s.end1 = 2e-3;
    // Energy is average power over repetition rate, so the two points must start with 1e-3 / rate
    // and 2e-3 / rate. The tolerance of 1e-9 / rate is one part in a million of the first.
    const double rate = d.document.CurrentData.FirstField.repetition_rate;
    Run();
    EXPECT_NEAR(Start(0, kEnergy), 1e-3 / rate, 1e-9 / rate);
    EXPECT_NEAR(Start(1, kEnergy), 2e-3 / rate, 1e-9 / rate);
}

TEST_F(ParameterVariationRun, TwoDimensionsVaryBothAxes) {
    CParameterVariationSettings& s = settings();
    s.b2DVariation = 1;
    s.SelectionToVary2 = kRowBeta2;
    // With two points the x axis holds only its ends, 0.01 and 0.03, so the last column has the
    // length 0.03.
    s.datapoints1 = 2;
    s.datapoints2 = 2;
    s.start2 = 0.0;
    s.end2 = 80.0;  // beta2 up to 40 ps²/m: a dispersion length of 2.25 mm
    // The expression turns a grid value into the parameter value: the axis runs from 0 to 80 while
    // beta2 gets 0 and 40. GridValues2 keeps the first pair and ParameterValues2 the second.
    s.str_y = "y/2";
    Run();
    ASSERT_EQ(s.GetResultRows(), 2);
    EXPECT_NEAR(End(1, kFirstParameterRow + kRowBeta2, 1), 40.0, 1e-12);
    EXPECT_NEAR(End(1, kLengthRow, 1), 0.03, 1e-12);
    EXPECT_EQ(s.GridValues2, (std::vector<double>{0.0, 80.0}));
    EXPECT_EQ(s.ParameterValues2, (std::vector<double>{0.0, 40.0}));
    // Without dispersion the pulse keeps its width.
    EXPECT_NEAR(End(1, kFwhm, 0), Start(1, kFwhm, 0), 1e-3 * Start(1, kFwhm, 0));
    // 0.03 m is about 13.3 dispersion lengths of 2.25 mm. An unchirped Gaussian with room to
    // spread would widen by sqrt(1 + 13.3²), about 13.4 times, so a factor of 5 leaves a wide
    // margin.
    EXPECT_GT(End(1, kFwhm, 1), 5.0 * Start(1, kFwhm, 1));
}

TEST_F(ParameterVariationRun, MultiElementVariationRunsTheLoopPerPoint) {
    CLumivoDoc& doc = d.document;
    const std::string element = (folder / "fibre.ppfx").string();
    // The export has to come before the document's length is changed to 5 below: the element file
    // then holds 0.01 and the document 5, and the end position shows which one was used.
    doc.ExportParameterFile(element);
    ASSERT_TRUE(std::filesystem::exists(element));
    doc.ElementFileTable.file_elements[2] = element;
    doc.ElementFileTable.buse_in_forward_loop[2] = true;
    doc.ME_number_of_loops = 1;
    doc.StopIfConverged = 0;
    doc.Parameter.SetExpression(kRowFiberLength, "5");  // the loop takes the file's element, not this
    CParameterVariationSettings& s = settings();
    s.bMultiElementVariation = true;
    // Marks the element in slot 2 as the one that takes the varied value. Its file says 0.01, so
    // an end position of 0.03 at the second point proves that the value reached it.
    s.bIsElementXChecked[2] = true;
    s.datapoints1 = 2;
    Run();
    int loops = 0;
    // The loop prints this heading once each time it starts, so counting it counts the loops: one
    // for each of the two points. With one element and one forward pass, the host sees two runs as
    // well.
    for (const std::string& line : ui.output) loops += line == "file structure of loop:" ? 1 : 0;
    EXPECT_EQ(loops, 2);
    EXPECT_EQ(host.runs, 2);
    EXPECT_NEAR(End(1, kCurrentPosition), 0.03, 1e-9);
    EXPECT_TRUE(s.IsPointDone(1, 0));
}

int UnappliedLines(const std::vector<std::string>& output) {
    int count = 0;
    // Searching backwards from position 0 can match only at the start of the line, so this is a
    // test for the prefix.
    for (const std::string& line : output) count += line.rfind(kUnappliedSettingsLead, 0) == 0 ? 1 : 0;
    return count;
}

// The message pane hears once per variation what its points leave out, not once per point.
TEST_F(ParameterVariationRun, SaysOnceWhatThePointsLeaveOut) {
    CNLSEParameter& p = d.document.Parameter;
    Run();
    EXPECT_EQ(UnappliedLines(ui.output), 0);

    p.NLSE_RAMAN_RESPONSE = true;
    p.NLSE_SELF_STEEPENING = true;
    Run();
    // The count covers both runs so far, and the first added nothing, so all three points of the
    // second run share this one line.
    ASSERT_EQ(UnappliedLines(ui.output), 1);
    EXPECT_EQ(ui.output.back(), "not part of this propagation: Raman response, self-steepening");

    // A TPA coefficient that starts at 0 and is varied counts too.
    p.NLSE_RAMAN_RESPONSE = p.NLSE_SELF_STEEPENING = false;
    settings().SelectionToVary1 = kRowTwoPhotonAbsorption;
    settings().start1 = 0.0;
    settings().end1 = 1e-11;
    // The check below compares the whole output, so the lines of the earlier runs have to go
    // first.
    ui.output.clear();
    Run();
    EXPECT_EQ(ui.output, std::vector<std::string>{"not part of this propagation: two-photon absorption"});
    // Three points in each of the three variations.
    EXPECT_EQ(host.runs, 9);
}

// A row that does not evaluate is named once per variation; the varied row is not, whatever its text,
// since each point writes its value into it.
TEST_F(ParameterVariationRun, NamesOnceTheRowsThatDoNotEvaluate) {
    CNLSEParameter& p = d.document.Parameter;
    p.SetExpression(kRowLoss, "0.1x");
    p.SetExpression(kRowFiberLength, "0.01q");
    Run();
    EXPECT_EQ(host.runs, 3);
    const std::string line = "does not evaluate, taken as 0: NLSE.loss \"0.1x\"";
    EXPECT_EQ(std::count(ui.output.begin(), ui.output.end(), line), 1);
    for (const std::string& output : ui.output)
        EXPECT_EQ(output.find("NLSE.propagation_length"), std::string::npos) << output;
}

TEST_F(ParameterVariationRun, AMultiElementVariationSaysItOnceForItsLoops) {
    CLumivoDoc& doc = d.document;
    doc.Parameter.NLSE_RAMAN_RESPONSE = true;
    const std::string element = (folder / "fibre.ppfx").string();
    doc.ExportParameterFile(element);
    // The flag is set only while the file is exported. The document itself has no Raman response,
    // so the message can come only from the element file.
    doc.Parameter.NLSE_RAMAN_RESPONSE = false;
    doc.ElementFileTable.file_elements[2] = element;
    doc.ElementFileTable.buse_in_forward_loop[2] = true;
    doc.ElementFileTable.buse_in_backward_loop[2] = true;
    doc.ME_number_of_loops = 2;
    doc.StopIfConverged = 0;
    CParameterVariationSettings& s = settings();
    s.bMultiElementVariation = true;
    s.bIsElementXChecked[2] = true;
    s.datapoints1 = 2;
    Run();
    // Two points, two loops and a forward and a backward pass through the single element: 2 x 2 x
    // 2 = 8 runs, and still one line of message.
    EXPECT_EQ(host.runs, 8);
    EXPECT_EQ(UnappliedLines(ui.output), 1);
    // The message counts elements from 1, so slot 2 is "element 3", whereas the labels on the
    // dialog pages use the slot number itself.
    const std::string line = "not part of this propagation: Raman response (element 3)";
    EXPECT_NE(std::find(ui.output.begin(), ui.output.end(), line), ui.output.end());
}

TEST_F(ParameterVariationRun, BaseFileProblemsAreSaid) {
    CParameterVariationSettings& s = settings();
    s.bUseBaseFile = 1;
    // Four failures in a row, and the list below fixes their order: a name that ends in a folder,
    // a folder that does not exist, and two reloads of files that were never written, one for each
    // extension.
    s.BaseFileName = (folder / "sub/").string();
    Run();
    s.BaseFileName = (folder / "missing" / "pv.pv-xml").string();
    Run();
    s.BaseFileName = (folder / "never-written.pv-xml").string();
    Run(true);
    s.BaseFileName = (folder / "never-written.pvf").string();
    Run(true);
    EXPECT_EQ(ui.messages, (std::vector<std::string>{kTextFilenameNotCorrect, kTextErrorCreatingBaseFile,
                                                     kTextErrorReadingBaseFile, kTextErrorReadingBaseFile}));
    EXPECT_EQ(host.runs, 0);
    EXPECT_EQ(s.GetResultColumns(), 0);

    // A damaged base file is a read error too.
    const std::filesystem::path damaged = folder / "damaged.pvf";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the reload opens the file.
    std::ofstream(damaged) << "not a result file";
    s.BaseFileName = damaged.string();
    Run(true);
    EXPECT_EQ(ui.messages.back(), kTextErrorReadingBaseFile);

    // No points: the base file is written and nothing runs.
    ui.messages.clear();
    s.datapoints1 = 0;
    s.BaseFileName = (folder / "empty.pv-xml").string();
    Run();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(std::filesystem::exists(folder / "empty.pv-xml"));
    EXPECT_EQ(host.runs, 0);
}

// A reload whose ".pvf" is cut after the new parameter and range keeps the definition whole, and a
// base file that is a FIFO, a folder or a device is refused at once, whether it is to be read or made.
TEST_F(ParameterVariationRun, FailedReloadsKeepTheDefinitionAndSpecialBaseFilesAreRefused) {
    CParameterVariationSettings& s = settings();
    s.bUseBaseFile = 1;
    s.datapoints1 = 3;
    s.bLogSteps1 = 0;
    // The block ends the archive and then the stream, so the cut file is complete and closed
    // before Run reads it.
    const std::filesystem::path cut = folder / "cut.pvf";
    {
        CFileStream stream;
        ASSERT_TRUE(stream.Open(cut.string(), CFileStream::Mode::Write));
        CArchive ar(stream, CArchive::store);
        ar.WriteString("PVF.0001");
        ar.WriteInt32(0);          // one axis
        ar.WriteInt32(kRowBeta2);  // another parameter
        ar.WriteInt32(1);          // one element flag
        ar.WriteByte(1);
        ar.WriteDouble(5.0);  // another range
        ar.WriteDouble(6.0);  // and nothing after it
    }
    s.BaseFileName = cut.string();
    Run(true);
    EXPECT_EQ(ui.messages, (std::vector<std::string>{kTextErrorReadingBaseFile}));
    // The parameter kRowBeta2 and the range 5 to 6 stand before the cut, yet none of them may
    // reach the settings: a definition is taken over whole or not at all.
    EXPECT_EQ(s.SelectionToVary1, kRowFiberLength);
    EXPECT_EQ(s.start1, 0.01);
    EXPECT_EQ(s.end1, 0.03);
    EXPECT_EQ(s.datapoints1, 3);
    EXPECT_EQ(s.bLogSteps1, 0);

    for (const char* extension : {"pvf", "pv-xml"}) {
        for (const test::SpecialPath& special : test::MakeSpecialPaths(folder.string(), "base", extension)) {
            // The device has no extension: it would name another base file beside it.
            if (std::string(special.kind) == "device") continue;
            for (const bool reload : {true, false}) {
                // Made anew, a ".pvf" name gives way to the ".pv-xml" beside it.
                if (!reload && std::string(extension) == "pvf") continue;
                ui.messages.clear();
                s.BaseFileName = special.path;
                {
                    // Opening a FIFO normally waits until something opens its other end. The guard
                    // spans only this Run and carries a text that names the case, so a hang can be
                    // traced to it.
                    test::CBlockingGuard guard(std::string("base file ") + (reload ? "read" : "made") +
                                               " from a " + special.kind + " ." + extension);
                    Run(reload);
                }
                // Has to stop the test on failure, because the next check reads the first message.
                ASSERT_EQ(ui.messages.size(), 1u) << special.kind << " " << extension << " " << reload;
                EXPECT_EQ(ui.messages[0], reload ? kTextErrorReadingBaseFile : kTextErrorCreatingBaseFile)
                    << special.kind << " " << extension;
            }
        }
    }
    EXPECT_EQ(host.runs, 0);
    EXPECT_EQ(s.SelectionToVary1, kRowFiberLength);
}

TEST_F(ParameterVariationRun, AGridBeyondTheMemoryIsRefused) {
    CParameterVariationSettings& s = settings();
    s.b2DVariation = 1;
    // 2000000 x 2000000 is 4e12 points; one 8-byte number for each would already take 32 TB. The
    // run must refuse with a message that names the size, start no propagation and leave the
    // results empty.
    s.datapoints1 = 2000000;
    s.datapoints2 = 2000000;
    Run();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("2000000 x 2000000 points"), std::string::npos);
    EXPECT_EQ(host.runs, 0);
    EXPECT_EQ(s.GetResultColumns(), 0);
}

TEST(ParameterVariation, VariedValueReachesTheLoopMirrorsSubElements) {
    CNLSEParameter mirror;
    mirror.NLSE_TYPE_OF_PROPAGATION = kElementLoopMirror;
    mirror.nolm_element[1] = std::make_unique<CNLSEParameter>();
    mirror.nolm_element[4] = std::make_unique<CNLSEParameter>();
    // The value is stored as text and rounded on the way, from 0.123456789 to "0.123457". The
    // mirror's own row and both filled sub-elements must carry the same text.
    SetVariedValue(mirror, kRowFiberLength, 0.123456789, nullptr);
    EXPECT_EQ(mirror.GetExpression(kRowFiberLength), "0.123457");
    EXPECT_EQ(mirror.nolm_element[1]->GetExpression(kRowFiberLength), "0.123457");
    EXPECT_EQ(mirror.nolm_element[4]->GetExpression(kRowFiberLength), "0.123457");

    CNLSEParameter fibre;
    // An element that is not a loop mirror keeps the value to itself. The sub-element is compared
    // with a newly made parameter set, so the check does not depend on what the default text is.
    fibre.nolm_element[0] = std::make_unique<CNLSEParameter>();
    SetVariedValue(fibre, kRowFiberLength, 2.0, nullptr);
    EXPECT_EQ(fibre.nolm_element[0]->GetExpression(kRowFiberLength),
              CNLSEParameter().GetExpression(kRowFiberLength));
}

TEST(ParameterVariation, DefinitionFilesAndBundleCarryTheRecord) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("lumivo-pv-definition-" + std::to_string(::getpid()) + ".pv-xml");
    test::CRecordingUi ui;
    CLumivoDoc doc;
    doc.ParameterVariationSettings.datapoints1 = 17;
    doc.ParameterVariationSettings.str_result = "M4,M8";
    doc.SavePVDefinition(file.string());
    // Different values between saving and loading: if the load did nothing, 2 and "M7" would
    // remain and the checks would fail.
    doc.ParameterVariationSettings.datapoints1 = 2;
    doc.ParameterVariationSettings.str_result = "M7";
    doc.LoadPVDefinition(file.string());
    EXPECT_EQ(doc.ParameterVariationSettings.datapoints1, 17);
    EXPECT_EQ(doc.ParameterVariationSettings.str_result, "M4,M8");
    // One save and one load of the same path leave a single entry in the list.
    EXPECT_EQ(doc.PVFileList.GetCount(), 1);
    ASSERT_NE(GetParameterVariationBinder(), nullptr);
    std::filesystem::remove(file);
}

TEST(ParameterVariationPages, RulesOfThePages) {
    CParameterVariationSettings s;
    const CNLSEParameter set;
    // Measured values and parameter rows share one numbering: 95 is P2 and 204 is P111, so
    // parameter rows begin at 95 - 2 = 204 - 111 = 93, and 7 lies below that and is M7.
    ChooseMeasuredValue(s, 95);
    EXPECT_EQ(s.str_result, "P2");
    EXPECT_EQ(s.SelectionToMeasure, 95);
    ChooseMeasuredValue(s, 7);
    EXPECT_EQ(s.str_result, "M7");
    EXPECT_EQ(MeasuredValueItems()[7].substr(0, 5), "M7 - ");
    EXPECT_EQ(MeasuredValueItems()[204].substr(0, 7), "P111 - ");
    EXPECT_EQ(VariedParameterItems()[3], "Px3 - " + set.GetName(3));

    // Series and surface exclude each other, so choosing one must clear the other.
    s.bSurface = 1;
    ChooseSeries(s);
    EXPECT_EQ(s.bSeries, 1);
    EXPECT_EQ(s.bSurface, 0);
    ChooseSurface(s);
    EXPECT_EQ(s.bSeries, 0);

    // The "in" label: a multi-element variation of a parameter that is not one of pulse creation.
    s.bMultiElementVariation = true;
    // 90 is the average power from pulse creation, so the first page has no "in" label; 3 is not a
    // pulse creation row, so the second page has one.
    s.SelectionToVary1 = 90;
    s.SelectionToVary2 = 3;
    EXPECT_FALSE(FirstParameterPageState(s, set).inLabel);
    EXPECT_TRUE(FirstParameterPageState(s, set).elementButton);
    EXPECT_EQ(FirstParameterPageState(s, set).unit, set.GetUnit(90));
    const VariedParameterPageState second = SecondParameterPageState(s, set);
    EXPECT_TRUE(second.inLabel);
    EXPECT_FALSE(second.axisControls);
    EXPECT_FALSE(second.elementButton);
    EXPECT_TRUE(ShowsFinalFieldAsStart(s));

    s.auto_x = 1;
    s.auto_y = 0;
    PlotContentPageState content = PlotContentState(s);
    EXPECT_FALSE(content.yValue);
    EXPECT_FALSE(content.xTitle);
    EXPECT_TRUE(content.yTitle);
    // The second dimension makes the y value available and also brings back the x title, although
    // auto_x is still 1.
    s.b2DVariation = 1;
    content = PlotContentState(s);
    EXPECT_TRUE(content.yValue);
    EXPECT_TRUE(content.xTitle);

    CElementFileTable table;
    table.file_elements[1] = "/set-ups/amp.ppfx";
    // Slot 12 has no file, so setting the labels moves the selection back to 0, even though slot 0
    // is empty and marked as not available. An empty slot still gets its numbered label, and a
    // filled one shows the file name without its folder.
    s.SelectionElement1 = 12;
    SetElementLabels(s, table);
    EXPECT_EQ(s.ElementNames1[1], "Element 1 - amp.ppfx");
    EXPECT_EQ(s.ElementNames2[0], "Element 0 - ");
    EXPECT_TRUE(s.ElementAvailable2[1]);
    EXPECT_FALSE(s.ElementAvailable1[0]);
    EXPECT_EQ(s.SelectionElement1, 0);
}

}  // namespace
}  // namespace lumivo::testing
