// The run from "Propagate" to a propagation file: the driver, the worker thread and their failures.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "AdaptiveStep.h"
#include "CHeadlessRunHost.h"
#include "CPropagationFile.h"
#include "CThreadInfoStruct.h"
#include "ElementActions.h"
#include "MeasuredRows.h"
#include "ParameterFileLoader.h"
#include "ParameterRows.h"
#include "PropagationDriver.h"
#include "PropagationWorker.h"
#include "RecordedSeries.h"
#include "RunTestSupport.h"
#include "SubElementRunner.h"
#include "UnappliedSettings.h"

namespace lumivo::testing {
namespace {

class Run : public ::testing::Test {
protected:
    void SetUp() override {
        m_previousPane = SetDockedMeasurementPane(&pane);
        m_previousRunner = GetSubElementRunner();
        document.first = MakeGaussian();
        SetUpFibre(document.parameters, 1.0, 100, kBeta2PsSquared, "0");
        document.parameters.NLSE_NUMBER_OF_FRAMES_TO_WRITE = 10;
        document.parameters.NLSE_RECORD_WATCH = true;
        document.parameters.NLSE_WRITE_FILE = true;
        document.parameters.LATEST_FILENAME = folder.File("run.bpfx");
    }
    void TearDown() override {
        InstallSubElementRunner(m_previousRunner);
        SetDockedMeasurementPane(m_previousPane);
        GetProgressState().SetStopRequest(false);
    }

    test::CRecordingUi ui;
    CTestPane pane;
    CTestDocument document;
    CHeadlessRunHost host;
    CTempFolder folder;

private:
    IMeasurementHost* m_previousPane = nullptr;
    SubElementRunner m_previousRunner = nullptr;
};

// Both file forms: F + 1 frames that read back, and per frame the recorded energy and FWHM of a
// Gaussian that disperses linearly.
TEST_F(Run, GaussianThroughFibreWritesFramesAndRecordsSeries) {
    for (const char* name : {"run.bpfx", "run.bpf"}) {
        SCOPED_TRACE(name);
        document.first = MakeGaussian();
        document.position.Clear();
        document.parameters.LATEST_FILENAME = folder.File(name);
        ui.output.clear();
        RunPropagationDriver(document, host);

        ASSERT_TRUE(GetProgressState().IsFinished());
        EXPECT_TRUE(GetProgressState().error_text.empty()) << GetProgressState().error_text;
        ASSERT_FALSE(ui.output.empty());
        EXPECT_EQ(ui.output.back().rfind("duration of last propagation: ", 0), 0u) << ui.output.back();
        EXPECT_NE(ui.output.back().find("with 100 steps"), std::string::npos) << ui.output.back();
        EXPECT_EQ(document.last_file, folder.File(name));
        EXPECT_EQ(host.GetMainWindowTitle(), "lumivo");
        EXPECT_TRUE(host.IsMainWindowEnabled());
        EXPECT_EQ(document.updates > 0, true);

        CPropagationFile file;
        file.SetFileName(folder.File(name));
        ASSERT_TRUE(file.OpenForReading());
        ASSERT_EQ(file.number_of_frames, 11);
        CDataArrayComplex frame;
        CDataArrayComplex second;
        CPropagationPosition position;
        ASSERT_TRUE(file.ReadFrame(10, &frame, &second, &position));
        EXPECT_NEAR(position.GetCurrentDistance(), 1.0, 1e-9);
        // The last frame is the result the document got.
        EXPECT_LT(MaxIntensityDeviation(frame, document.first), 1e-12);

        const double energy = Energy(MakeGaussian());
        ASSERT_EQ(RecordedSeries[kFwhm].count, 11);
        for (int k = 0; k <= 10; ++k) {
            SCOPED_TRACE(k);
            // No loss or gain and a unitary linear step: the energy holds to rounding.
            EXPECT_NEAR(RecordedSeries[kEnergy].data[k] / energy, 1.0, 1e-9);
            // FWHM by linear interpolation on a 10 fs grid: within 1 %.
            EXPECT_NEAR(RecordedSeries[kFwhm].data[k] / ExpectedFwhm(0.1 * k), 1.0, 0.01);
        }
        // The pane got the run's last measurement and the computation time.
        EXPECT_NEAR(pane.current.value[kFwhm] / ExpectedFwhm(1.0), 1.0, 0.01);
        EXPECT_GT(pane.current.value[kComputationTime], 0.0);
        // The snapshot before the run holds the input.
        EXPECT_LT(MaxIntensityDeviation(document.undo_first, MakeGaussian()), 1e-15);
    }
}

// A run whose element carries terms the step leaves out says so once, before the run's own lines; the
// result is the one without them, to the last bit.
TEST_F(Run, SaysOnceWhatTheElementLeavesOut) {
    RunPropagationDriver(document, host);
    const CDataArrayComplex plain = document.first;
    for (const std::string& line : ui.output) EXPECT_NE(line.rfind(kUnappliedSettingsLead, 0), 0u) << line;

    CNLSEParameter& p = document.parameters;
    p.NLSE_RAMAN_RESPONSE = true;
    p.SetExpression(kRowRamanFraction, "0.18");
    p.NLSE_SELF_STEEPENING = true;
    p.SetExpression(kRowTauShock, "0.5e-15");
    p.SetExpression(kRowTwoPhotonAbsorption, "1e-11");
    p.SetExpression(kRowBeta3, "1e-4");
    document.first = MakeGaussian();
    document.position.Clear();
    ui.output.clear();
    RunPropagationDriver(document, host);
    ASSERT_EQ(ui.output.size(), 2u);
    EXPECT_EQ(ui.output[0],
              "not part of this propagation: Raman response, self-steepening, two-photon absorption, "
              "beta3 to beta14 of the Taylor dispersion");
    EXPECT_EQ(ui.output[1].rfind("duration of last propagation: ", 0), 0u) << ui.output[1];
    EXPECT_EQ(MaxIntensityDeviation(document.first, plain), 0.0);
}

// A row the run reads whose text does not evaluate is taken as 0: the run names it with its text once,
// before it starts, and goes on. Rows that evaluate, and a run of them, say nothing.
TEST_F(Run, NamesEachRowItReadsThatDoesNotEvaluate) {
    struct Case {
        const char* name;
        int row;
        const char* text;
        std::string expected;
    };
    const std::string lead = "does not evaluate, taken as 0: ";
    const std::vector<Case> cases = {
        {"valid rows", kRowLoss, "0.1*2", ""},
        {"a length", kRowFiberLength, "1q", lead + "NLSE.propagation_length \"1q\""},
        {"a loss", kRowLoss, "0.1x", lead + "NLSE.loss \"0.1x\""},
        {"a gain", kRowGain, "2*(", lead + "NLSE.gain \"2*(\""},
        {"a Taylor coefficient", kRowBeta2, "0.02 0.01", lead + "NLSE.beta2 \"0.02 0.01\""},
        {"the mode-field diameter", kRowModeFieldDiameter, "q10.0",
         lead + "NLSE.mode_field_diameter \"q10.0\""},
        {"a result that is not finite", kRowLocalError, "1/0", lead + "NLSE.adaptive_local_error \"1/0\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string entered = document.parameters.GetExpression(c.row);
        document.parameters.SetExpression(c.row, c.text);
        document.first = MakeGaussian();
        document.position.Clear();
        ui.output.clear();
        RunPropagationDriver(document, host);
        ASSERT_FALSE(ui.output.empty());
        EXPECT_EQ(ui.output.back().rfind("duration of last propagation: ", 0), 0u) << ui.output.back();
        const std::vector<std::string> before(ui.output.begin(), ui.output.end() - 1);
        EXPECT_EQ(before,
                  c.expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.expected});
        // The text stays as it was entered.
        EXPECT_EQ(document.parameters.GetExpression(c.row), c.text);
        document.parameters.SetExpression(c.row, entered);
    }
}

// Before it starts, the run names the settings it leaves out and the rows that do not evaluate: that
// evaluates the rows it reads, and two rows of terms it leaves out, once more. A row may assign
// ("a=a+0.5" raises the free parameter a each time it is evaluated): the run computes the same field
// and leaves the same a with the naming as without it.
TEST_F(Run, NamingWhatTheRunLeavesOutChangesNothingItComputes) {
    struct Result {
        CDataArrayComplex field;
        double a = 0.0;
    };
    const struct {
        const char* name;
        int assigning;  // the row that assigns; the loss is a when it is not the loss row
    } cases[] = {
        {"a row the run reads", kRowLoss},
        {"two-photon absorption, which the run leaves out", kRowTwoPhotonAbsorption},
        {"beta3, which the run leaves out", kRowBeta3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = [&](bool named) {
            CNLSEParameter set;
            SetUpFibre(set, 1.0, 100, kBeta2PsSquared, "0");
            set.SetExpression(kRowFreeA, "1");
            set.SetExpression(kRowLoss, "a");
            set.SetExpression(c.assigning, "a=a+0.5");
            CPropagationPosition position;
            CThreadInfoStruct context;
            context.Clear();
            context.Prepare(&set, &document.first, false, nullptr, folder.File("assigning.bpf"), &position, 10,
                            false, nullptr, false, nullptr, 0, true);
            if (named) ReportUnappliedSettings({CRunElement{&set, 0, {}}});
            PropagateWT(&context, nullptr, false, false, false, nullptr);
            context.Finish(&set, nullptr);
            return Result{context.field, set.GetValue(kRowFreeA, true)};
        };
        const Result plain = run(false);
        const Result named = run(true);
        EXPECT_GT(plain.a, 1.0);
        EXPECT_EQ(named.a, plain.a);
        EXPECT_EQ(MaxIntensityDeviation(named.field, plain.field), 0.0);
        // The loss did take effect: the field lost energy on its way.
        EXPECT_LT(Energy(plain.field), Energy(MakeGaussian()));
    }
}

TEST_F(Run, WithoutItsOwnFileTheRunWritesTheLatestFileInTheDataFolder) {
    const char* previous = std::getenv("XDG_DATA_HOME");
    const std::string saved = previous != nullptr ? previous : "";
    setenv("XDG_DATA_HOME", folder.path.c_str(), 1);
    document.parameters.NLSE_WRITE_FILE = false;
    document.parameters.LATEST_FILENAME.clear();
    RunPropagationDriver(document, host);
    // The first run turned the write flag on without naming a file: the next Start writes the same
    // file instead of failing.
    std::filesystem::remove(folder.File("lumivo/lumivo-latest-propagation.bpfx"));
    RunPropagationDriver(document, host);
    if (previous != nullptr)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");

    const std::string expected = folder.File("lumivo/lumivo-latest-propagation.bpfx");
    EXPECT_EQ(document.last_file, expected);
    EXPECT_TRUE(document.parameters.NLSE_WRITE_FILE);
    CPropagationFile file;
    file.SetFileName(expected);
    ASSERT_TRUE(file.OpenForReading());
    EXPECT_EQ(file.number_of_frames, 11);
}

// A host whose message loop asks for a stop once the run has reported 30 %.
class CStoppingHost : public CHeadlessRunHost {
public:
    void PumpUntilFinished() override {
        CProgressState& progress = GetProgressState();
        while (!progress.IsFinished() && progress.GetPosition() < 30) std::this_thread::yield();
        progress.SetStopRequest(true);
        CHeadlessRunHost::PumpUntilFinished();
    }
};

TEST_F(Run, StopEndsTheRunWithinOneStepAndKeepsTheFramesSoFar) {
    CStoppingHost stopping;
    const int steps = 2000;
    document.parameters.SetValue(4, steps);
    const CDataArrayComplex input = document.first;
    GetProgressState().SetPosition(0);  // as the Propagate command does
    RunPropagationDriver(document, stopping);

    ASSERT_TRUE(GetProgressState().IsStopRequested());
    const int done = document.position.GetIteratorWithinElement();
    EXPECT_GE(done, 600);  // the stop came after 30 % was reported
    EXPECT_LT(done, steps);
    EXPECT_EQ(document.parameters.GetIntValue(4), steps);
    EXPECT_NE(ui.output.back().find(FormatC("with %d steps", done)), std::string::npos) << ui.output.back();
    // Before it, the line that says the element was not propagated to its end: 1 m in 2000 steps.
    ASSERT_GE(ui.output.size(), 2u);
    EXPECT_EQ(ui.output[ui.output.size() - 2], StoppedRunText(done / 2000.0, 1.0));
    EXPECT_NEAR(document.position.GetCurrentDistance(), done / 2000.0, 1e-12);

    // Closed with the initial frame and one per 200 steps done.
    CPropagationFile file;
    file.SetFileName(document.last_file);
    ASSERT_TRUE(file.OpenForReading());
    EXPECT_EQ(file.number_of_frames, 1 + done / (steps / 10));

    // The result is the field after exactly the accepted steps.
    CNLSEParameter reference;
    SetUpFibre(reference, 1.0, steps, kBeta2PsSquared, "0");
    CDataArrayComplex field = input;
    Prepare(reference, field);
    CThreadInfoStruct context;
    CPropagationPosition position;
    context.position = &position;
    CSolverWorkspace workspace;
    double h = reference.GetStepLength();
    for (int k = 0; k < done; ++k) AdaptiveStep(h, reference, field, nullptr, context, workspace);
    EXPECT_LT(MaxIntensityDeviation(document.first, field), 1e-12);
}

TEST(StoppedRunText, NamesTheDistanceReachedAndTheLength) {
    EXPECT_EQ(StoppedRunText(2.5486, 3.92699), "propagation stopped at 2.549 m of 3.927 m");
    EXPECT_EQ(StoppedRunText(0.0, 1.0), "propagation stopped at 0 m of 1 m");
}

// A host whose message loop asks for a stop only once the worker has finished: the element was
// propagated to its end, and the run reads as a finished one.
class CLateStopHost : public CHeadlessRunHost {
public:
    void PumpUntilFinished() override {
        CHeadlessRunHost::PumpUntilFinished();
        GetProgressState().SetStopRequest(true);
    }
};

// A host whose message loop asks for a stop a little after the run has started.
class CSoonStoppingHost : public CHeadlessRunHost {
public:
    void PumpUntilFinished() override {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        GetProgressState().SetStopRequest(true);
        CHeadlessRunHost::PumpUntilFinished();
    }
};

TEST_F(Run, OnlyAStopBeforeTheElementsEndAddsTheStoppedLine) {
    const auto stoppedLines = [&] {
        int count = 0;
        for (const std::string& line : ui.output) count += line.rfind("propagation stopped at ", 0) == 0;
        return count;
    };
    // A finished run, with or without a stop after its last step.
    RunPropagationDriver(document, host);
    EXPECT_EQ(stoppedLines(), 0);
    CLateStopHost late;
    RunPropagationDriver(document, late);
    EXPECT_TRUE(GetProgressState().IsStopRequested());
    EXPECT_EQ(stoppedLines(), 0);
    EXPECT_EQ(ui.output.back().rfind("duration of last propagation: ", 0), 0u) << ui.output.back();

    // One adaptive nominal step, stopped between two of its trials: the element loop has no step
    // left to skip, the solver left the step unfinished. A pulse of 1 GW meets a goal of 1e-12 only
    // at nonlinear phases of some 1e-3 rad per trial: the metre would take some 1e8 trials.
    ui.output.clear();
    document.first = MakeField(1024, 10e-12, [](double t) { return 1e9 * Sech(t / kT0) * Sech(t / kT0); });
    SetUpFibre(document.parameters, 1.0, 1, kBeta2PsSquared, "1e-12");
    CSoonStoppingHost soon;
    RunPropagationDriver(document, soon);
    const double reached = document.position.GetCurrentDistance();
    EXPECT_LT(reached, 0.5);
    ASSERT_EQ(ui.output.size(), 2u);
    EXPECT_EQ(ui.output[0], StoppedRunText(reached, 1.0));
    EXPECT_EQ(ui.output[1].rfind("duration of last propagation: ", 0), 0u) << ui.output[1];
}

struct ErrorCase {
    const char* name;
    const char* file;  // relative to the test folder, or absolute
    int steps;
    const char* error;
};

TEST_F(Run, FailuresEndTheRunWithTheirErrorText) {
    const ErrorCase cases[] = {
        {"folder missing", "missing/run.bpfx", 100, kFailedToCreateFileText},
        {"not a propagation file", "notes.txt", 100, kFailedToCreateFileText},
        {"step count refused", "run.bpfx", 0, kStepCountErrorText},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        document.first = MakeGaussian();
        document.parameters.LATEST_FILENAME = folder.File(c.file);
        document.parameters.SetValue(4, c.steps);
        ui.output.clear();
        RunPropagationDriver(document, host);
        EXPECT_TRUE(GetProgressState().IsFinished());
        EXPECT_EQ(GetProgressState().error_text, c.error);
        ASSERT_FALSE(ui.output.empty());
        EXPECT_EQ(ui.output.back(), c.error);
        EXPECT_EQ(document.parameters.GetIntValue(4), c.steps);
        // The field was not propagated.
        EXPECT_LT(MaxIntensityDeviation(document.first, MakeGaussian()), 1e-15);
    }
    EXPECT_FALSE(std::filesystem::exists(folder.File("notes.txt")));
    EXPECT_FALSE(std::filesystem::exists(folder.File("missing")));
}

bool ThrowingRunner(CNLSEParameter&, CDataArrayComplex&, CPropagationPosition&, CThreadInfoStruct&) {
    throw std::runtime_error("sub-element exploded");
}

TEST_F(Run, ExceptionInsideTheRunBecomesItsErrorText) {
    InstallSubElementRunner(&ThrowingRunner);
    CNLSEParameter mirror;
    mirror.NLSE_TYPE_OF_PROPAGATION = kElementLoopMirror;
    mirror.SetExpression(31, "0.5");
    mirror.nolm_element[0] = std::make_unique<CNLSEParameter>();
    mirror.NLSE_WRITE_FILE = true;
    mirror.LATEST_FILENAME = folder.File("mirror.bpf");
    CPropagationPosition position;
    const std::string steps = mirror.GetExpression(4);

    CThreadInfoStruct context;
    context.Clear();
    context.Prepare(&mirror, &document.first, false, nullptr, mirror.LATEST_FILENAME, &position, 10, false,
                    nullptr, false, nullptr, 0, true);
    PropagateWT(&context, &host, true, true, false, nullptr);
    context.Finish(&mirror, nullptr);

    EXPECT_TRUE(GetProgressState().IsFinished());
    EXPECT_EQ(GetProgressState().error_text, "propagation failed: sub-element exploded");
    EXPECT_FALSE(IsPropagationActive());
    EXPECT_EQ(mirror.GetExpression(4), steps);
    // The file was closed with the initial frame.
    CPropagationFile file;
    file.SetFileName(folder.File("mirror.bpf"));
    ASSERT_TRUE(file.OpenForReading());
    EXPECT_EQ(file.number_of_frames, 1);

    // The synchronous path catches too and leaves the run finished.
    CThreadInfoStruct again;
    again.Prepare(&mirror, &document.first, false, nullptr, folder.File("again.bpf"), &position, 10, false,
                  nullptr, false, nullptr, 0, true);
    PropagateWT(&again, nullptr, false, false, false, nullptr);
    again.Finish(&mirror, nullptr);
    EXPECT_TRUE(GetProgressState().IsFinished());
    EXPECT_EQ(GetProgressState().error_text, "propagation failed: sub-element exploded");
    EXPECT_FALSE(IsPropagationActive());
}

TEST_F(Run, LoopMirrorSubElementsWriteNoFile) {
    // A sub-element that writes its own propagation file when run alone runs inside the mirror without
    // one; the mirror's own file is written as usual.
    CNLSEParameter fibre;
    SetUpFibre(fibre, 0.5, 20, kBeta2PsSquared, "0");
    fibre.NLSE_WRITE_FILE = true;
    fibre.LATEST_FILENAME = folder.File("sub.bpfx");
    const std::string subFile = folder.File("fibre.ppfx");
    ASSERT_TRUE(SaveParameterFile(subFile, fibre));
    CNLSEParameter& mirror = document.parameters;
    mirror.NLSE_TYPE_OF_PROPAGATION = kElementLoopMirror;
    mirror.SetExpression(31, "0.5");
    mirror.NLSE_NOLM_OUTPUT_IN_INPUT_PORT = true;
    mirror.NLSE_NOLM_OUTPUT_IN_SECOND_PORT = false;
    mirror.NLSE_NOLM_FILE_01 = subFile;

    RunPropagationDriver(document, host);
    EXPECT_TRUE(GetProgressState().error_text.empty()) << GetProgressState().error_text;
    EXPECT_FALSE(std::filesystem::exists(folder.File("sub.bpfx")));
    EXPECT_TRUE(std::filesystem::exists(folder.File("run.bpfx")));

    // A linear loop at R = 0.5 returns i times the loop's propagation to the input port: both
    // directions dispersed over 0.5 m (the Kerr phase of the 1 fJ pulse, which differs between a half
    // and the whole field, stays far below 1e-5).
    CDataArrayComplex once = MakeGaussian();
    CPropagationPosition position;
    CThreadInfoStruct context;
    ASSERT_FALSE(RunSubElementDirectly(fibre, once, position, context));
    EXPECT_LT(MaxIntensityDeviation(document.first, once), 1e-5);
    EXPECT_GT(MaxIntensityDeviation(document.first, MakeGaussian()), 0.1);
}

// A host whose message loop tries to start a second run while the first is active.
class CSecondStartHost : public CHeadlessRunHost {
public:
    void PumpUntilFinished() override {
        CThreadInfoStruct second;
        second_result = PropagateWT(&second, this, true, true, false, nullptr);
        second_refused = second.WasRefused();
        CThreadInfoStruct synchronous;
        PropagateWT(&synchronous, this, false, false, false, nullptr);
        synchronous_refused = synchronous.WasRefused();
        if (document != nullptr) RunPropagationDriver(*document, *this);
        CHeadlessRunHost::PumpUntilFinished();
    }
    CTestDocument* document = nullptr;
    bool second_result = true;
    bool second_refused = false;
    bool synchronous_refused = false;
};

TEST_F(Run, SecondStartWhileARunIsActiveIsRefused) {
    CSecondStartHost second;
    CTestDocument other;
    other.first = MakeGaussian();
    other.parameters = document.parameters;
    other.parameters.LATEST_FILENAME = folder.File("other.bpfx");
    second.document = &other;
    RunPropagationDriver(document, second);

    EXPECT_TRUE(second.second_refused);
    EXPECT_FALSE(second.second_result);
    EXPECT_TRUE(second.synchronous_refused);
    EXPECT_EQ(other.updates, 0);
    EXPECT_FALSE(std::filesystem::exists(folder.File("other.bpfx")));
    EXPECT_EQ(ui.output.front(), "a propagation is already running; wait for it to finish or stop it");
    // The first run was not disturbed.
    EXPECT_TRUE(GetProgressState().error_text.empty());
    EXPECT_EQ(document.position.GetIteratorWithinElement(), 100);
    EXPECT_FALSE(IsPropagationActive());
}

// The live display reads a snapshot the worker publishes under the progress mutex: copying it while
// the run goes on is no data race (the thread sanitizer build checks this) and gives whole fields.
class CLiveCopyHost : public CHeadlessRunHost {
public:
    void AttachProgressDialog(CThreadInfoStruct& context) override { m_context = &context; }
    void PumpUntilFinished() override {
        CDataArrayComplex copy;
        while (!GetProgressState().IsFinished()) {
            if (m_context->CopyLiveFields(copy, nullptr)) {
                ++copies;
                if (copy.GetSize() != 1024) ++torn;
            }
        }
        CHeadlessRunHost::PumpUntilFinished();
    }
    int copies = 0;
    int torn = 0;

private:
    CThreadInfoStruct* m_context = nullptr;
};

TEST_F(Run, LiveCopyOfTheRunningFieldIsConsistent) {
    CLiveCopyHost live;
    document.parameters.NLSE_LIVE = true;
    document.parameters.SetValue(4, 400);
    RunPropagationDriver(document, live);
    EXPECT_TRUE(GetProgressState().error_text.empty());
    EXPECT_GT(live.copies, 0);
    EXPECT_EQ(live.torn, 0);
}

}  // namespace
}  // namespace lumivo::testing
