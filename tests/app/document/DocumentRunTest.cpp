// A propagation on the real document: the driver takes the document's element and fields, runs on a
// worker thread and hands the result, the file and the update back to the document.

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "CHeadlessRunHost.h"
#include "CLumivoDoc.h"
#include "CMainViewContent.h"
#include "CreatePulsePresenter.h"
#include "DocumentTestSupport.h"
#include "FieldCommandTestSupport.h"
#include "FieldGridCommands.h"
#include "MeasuredRows.h"
#include "ParameterRows.h"
#include "PhysicalConstants.h"
#include "ProjectFiles.h"
#include "PropagationDriver.h"
#include "PulseCreation.h"
#include "RecordingUi.h"
#include "WisdomCache.h"

namespace lumivo::testing {
namespace {

const bool kEstimatedPlans = (SetFftPlanning(FftPlanning::estimated), true);

// A Gaussian of intensity exp(-t²/T0²), T0 = 100 fs, at 1 fJ: over 1 m of a fibre with beta2 =
// 0.02 ps²/m (dispersion length 0.5 m) only dispersion acts, and the intensity FWHM grows to
// 2 sqrt(ln 2) T0 sqrt(1 + (z/LD)²).
constexpr double kT0 = 100e-15;
constexpr double kDispersionLength = 0.5;

double GaussianFwhm(double z) {
    return 2.0 * std::sqrt(std::log(2.0)) * kT0 *
           std::sqrt(1.0 + z * z / (kDispersionLength * kDispersionLength));
}

void FillGaussianPulse(CDataArrayComplex& field) {
    const int n = 1024;
    field.SetSize(n);
    const double dt = field.sample_axis.SetTimeWindow(n, 10e-12, kSpeedOfLight / 1060e-9);
    field.sample_axis.SwitchToTime();
    const double peak = 1e-15 / (kT0 * std::sqrt(kPi));
    for (int i = 0; i < n; ++i) {
        const double t = (i - n / 2) * dt;
        field.SetValue(i, std::sqrt(peak * std::exp(-t * t / (kT0 * kT0)) * dt), 0.0);
    }
    field.UpdateStatistics();
}

TEST(DocumentRun, PropagationOnTheDocument) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("lumivo-document-run-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "run.bpfx").string();
    {
        test::CRecordingUi ui;
        CRecordingLinkedDocument linked;
        CRequestRecordingDoc& doc = linked.document;
        FillGaussianPulse(doc.CurrentData.FirstField);
        CNLSEParameter& fibre = doc.Parameter;
        fibre.NLSE_TYPE_OF_PROPAGATION = 0;
        fibre.NLSE_TYPE_OF_DISPERSION = 0;
        fibre.NLSE_DISPERSION_TAYLOR_WAVELENGTH = 1060.0;
        fibre.SetExpression(3, "1");
        fibre.SetValue(4, 100);
        fibre.SetExpression(8, "0.02");
        fibre.SetExpression(10, "0");
        fibre.SetExpression(11, "0");
        fibre.SetExpression(24, "0");
        fibre.NLSE_NUMBER_OF_FRAMES_TO_WRITE = 10;
        fibre.NLSE_WRITE_FILE = true;
        fibre.LATEST_FILENAME = file;
        const double inputFwhm = [&] {
            double left = 0.0;
            double right = 0.0;
            return CDataArrayComplex(doc.CurrentData.FirstField).GetFwhm(left, right);
        }();

        CHeadlessRunHost host;
        RunPropagationDriver(doc, host, nullptr);

        ASSERT_EQ(ui.output.size(), 1u);
        EXPECT_EQ(ui.output[0].rfind("duration of last propagation: ", 0), 0u) << ui.output[0];
        EXPECT_EQ(doc.last_bpf_filename_used, file);
        EXPECT_TRUE(std::filesystem::exists(file));
        ASSERT_EQ(doc.UndoStack.size(), 1u);
        double left = 0.0;
        double right = 0.0;
        EXPECT_DOUBLE_EQ(doc.UndoStack.front().FirstField.GetFwhm(left, right), inputFwhm);
        EXPECT_TRUE(doc.RedoStack.empty());

        ASSERT_FALSE(doc.requests.empty());
        EXPECT_EQ(
            SetFlags(doc.requests.back()),
            "bNewField bParameterSet bDecibelRanges bMeasure bStatistics bPropagationMaps bRedraw bGraph "
            "bGraphRebuild bResetMapRanges bPrepareParameterSet");
        EXPECT_TRUE(doc.IsModified());
        // The update measured the result: the pulse broadened as the dispersion length says.
        EXPECT_NEAR(linked.measurement.current.value[kFwhm] / GaussianFwhm(1.0), 1.0, 0.01);
        EXPECT_NEAR(inputFwhm / GaussianFwhm(0.0), 1.0, 0.01);
        EXPECT_EQ(host.GetMainWindowTitle(), "lumivo");
    }
    std::filesystem::remove_all(folder);
}

// The user's sequence: a sech pulse of 200 fs and 1 nJ on 4096 samples over 2 × 10 ps, "Change pulse
// energy" to 2 nJ, "double temporal window by replica addition" (a replica's peak on sample 0, its
// leading half at the window's end), then Start with the default element. The result's widths once
// took an edge from two nearly equal samples at the window's border: 2.2 ns here, 1.03 ns in the
// report, in a window of 40 ps. A width is never wider than its window, nor infinite or not a number.
// A run without a file of its own writes the program's latest propagation file into the data folder,
// and the document's settings and the FFT wisdom have folders of their own too: in a test program all
// of them lie in its own home folder, never in that of whoever runs the tests.
TEST(DocumentRun, TheProgramsFoldersLieInTheTestProgramsOwnHome) {
    const passwd* account = ::getpwuid(::getuid());
    ASSERT_NE(account, nullptr);
    const std::string users = std::string(account->pw_dir) + "/";
    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    EXPECT_NE(std::string(home) + "/", users);
    for (const std::string& path : {GetLumivoDataFolderPath(), GetSettingsFolderPath(), WisdomFilePath()}) {
        EXPECT_EQ(path.rfind(std::string(home) + "/", 0), 0u) << path;
        EXPECT_NE(path.rfind(users, 0), 0u) << path;
    }
}

TEST(DocumentRun, WidthsAfterAReplicaAdditionStayInsideTheWindow) {
    test::CRecordingUi ui;
    CRecordingLinkedDocument linked;
    CRequestRecordingDoc& doc = linked.document;
    doc.Parameter.NLSE_PULSE_CREATE_TYPE = kPulseSech;
    doc.Parameter.NLSE_PULSE_CREATE_TIME_INTERVALL = 10.0;
    doc.Parameter.SetExpression(kRowPulseDataPoints, "4096");
    doc.Parameter.SetExpression(kRowPulseDuration, "0.2");
    doc.Parameter.SetExpression(kRowPulseEnergy, "1e-9");
    CScriptedDialogs dialogs;
    dialogs.createPulse = [](CCreatePulsePresenter& pulse) {
        pulse.Initialise();
        return pulse.RegeneratePulse(true, nullptr);
    };
    OnCreatePulse(doc, dialogs);
    ASSERT_EQ(doc.CurrentData.FirstField.GetSize(), 4096);
    dialogs.energyAnswer = 2e-9;
    OnSetPulseEnergy(doc, dialogs);
    OnDoubleTemporalRangeByReplica(doc);
    CDataArrayComplex& field = doc.CurrentData.FirstField;
    ASSERT_EQ(field.GetSize(), 8192);
    field.sample_axis.SwitchToTime();
    const double window = std::fabs(field.sample_axis.GetValue(8191) - field.sample_axis.GetValue(0));
    ASSERT_NEAR(window, 40e-12, 0.01e-12);

    // The default element in 10 nominal steps instead of 100, which under the sanitizers take seconds;
    // the result keeps its edges at the window's borders all the same.
    doc.Parameter.SetExpression(kRowSteps, "10");
    CHeadlessRunHost host;
    RunPropagationDriver(doc, host, nullptr);
    ASSERT_EQ(doc.UndoStack.size(), 4u) << "the pulse, the energy, the replica and the run";

    const CMeasuredValueTable& table = linked.measurement.current;
    for (const int k : {kFwhm, kAutocorrelationFwhm}) {
        EXPECT_TRUE(std::isfinite(table.value[k])) << "M" << k;
        EXPECT_GT(table.value[k], 0.0) << "M" << k;
        EXPECT_LE(table.value[k], window * (1.0 + 1e-12)) << "M" << k;
    }
    EXPECT_NEAR(table.value[kFwhm], window, 1e-9 * window) << "the replica keeps both edges above half";
    for (const int k : {kSpectralFwhmHz, kSpectralFwhmM, kTimeBandwidthProduct, kPeakPowerFwhm}) {
        EXPECT_TRUE(std::isfinite(table.value[k])) << "M" << k;
        EXPECT_GT(table.value[k], 0.0) << "M" << k;
    }
    // Half a window of frequencies on either side of the carrier: 1 / (2 dt).
    EXPECT_LT(table.value[kSpectralFwhmHz], 8192 / window);
}

// The program's own content recreation on a headless view: every update with a new field computes the
// spectrogram panels again.
class CHeadlessContent : public CMainViewContent {
public:
    void DropCachedBitmap() override {}
    void UpdateAllViews() override {}
};

// A host whose message loop makes the live display's updates while the run is active.
class CLiveUpdatingHost : public CHeadlessRunHost {
public:
    explicit CLiveUpdatingHost(CLumivoDoc& document) : m_document(document) {}
    void PumpUntilFinished() override {
        for (int k = 0; k < 4; ++k) {
            CViewUpdateRequest request(false);
            request.bNewField = true;
            request.bRedraw = true;
            m_document.UpdateContents(&request, nullptr);
        }
        CHeadlessRunHost::PumpUntilFinished();
    }

private:
    CLumivoDoc& m_document;
};

TEST(DocumentRun, SpectrogramBeyondTheMemoryBudgetIsReportedOncePerRun) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("lumivo-document-refusal-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    {
        test::CRecordingUi ui;
        CallLog log;
        CFakePanes panes(log);
        CHeadlessContent content;
        CLumivoDoc doc;
        doc.SetPanes(&panes);
        content.SetDocument(&doc);
        doc.LinkView(&content);
        FillGaussianPulse(doc.CurrentData.FirstField);
        doc.ViewSettings.content_id = {kContentField, kContentSpectrogram, kContentSpectrum, kContentField};
        // Less than the 8 MiB of a raw spectrogram of 1024 × 1024 doubles.
        doc.SpectrogramMemoryBudget = 1 << 20;
        CNLSEParameter& fibre = doc.Parameter;
        fibre.NLSE_TYPE_OF_PROPAGATION = 0;
        fibre.SetExpression(3, "0.1");
        fibre.SetValue(4, 10);
        fibre.SetExpression(24, "0");
        fibre.NLSE_WRITE_FILE = true;
        fibre.LATEST_FILENAME = (folder / "run.bpfx").string();
        const auto refusals = [&] {
            int count = 0;
            for (const std::string& line : ui.output) count += line.find("stays empty") != std::string::npos;
            return count;
        };

        // Four live updates and the update after the run: one message per run.
        CLiveUpdatingHost host(doc);
        RunPropagationDriver(doc, host, nullptr);
        EXPECT_EQ(refusals(), 1);
        RunPropagationDriver(doc, host, nullptr);
        EXPECT_EQ(refusals(), 2);
        EXPECT_TRUE(doc.SpectrogramRawMaps[1].IsEmpty());

        // Outside a run each update says it.
        CViewUpdateRequest request(false);
        request.bNewField = true;
        doc.UpdateContents(&request, nullptr);
        doc.UpdateContents(&request, nullptr);
        EXPECT_EQ(refusals(), 4);
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace lumivo::testing
