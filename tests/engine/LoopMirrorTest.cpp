// The nonlinear loop mirror: the coupler's port relations without sub-elements, the order and the
// energy split of the two directions through stand-in sub-elements, refusal, stop and failure, the
// loading of sub-elements from parameter files (a file that names itself included) and the mirror's
// intensity-dependent transmission with a Kerr fibre run by the solver.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <complex>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CDataArrayComplex.h"
#include "CNLSEParameter.h"
#include "CProgressState.h"
#include "CPropagationPosition.h"
#include "CThreadInfoStruct.h"
#include "ElementActions.h"
#include "ParameterFileLoader.h"
#include "PhysicalConstants.h"
#include "PulseCreation.h"
#include "SubElementRunner.h"
#include "RecordingUi.h"
#include "UiServices.h"

namespace lumivo {
namespace {

const bool kEstimatedPlans = (SetFftPlanning(FftPlanning::estimated), true);

using Complex = std::complex<double>;
constexpr Complex kI(0.0, 1.0);

Complex Sample(const CDataArrayComplex& f, int i) { return {f.GetReal(i), f.GetImag(i)}; }

double Energy(const CDataArrayComplex& f) {
    double sum = 0.0;
    for (int i = 0; i < f.GetSize(); ++i) sum += f.GetIntensity(i);
    return sum;
}

// Largest |a_i − factor·b_i| relative to the largest |b_i|.
double Deviation(const CDataArrayComplex& a, const CDataArrayComplex& b, Complex factor) {
    if (a.GetSize() != b.GetSize()) return INFINITY;
    double worst = 0.0;
    double peak = 0.0;
    for (int i = 0; i < a.GetSize(); ++i) {
        worst = std::max(worst, std::abs(Sample(a, i) - factor * Sample(b, i)));
        peak = std::max(peak, std::abs(Sample(b, i)));
    }
    return worst / peak;
}

// ---- Stand-in sub-elements: each is known by its free parameter a ----

struct FakeRun {
    int id;
    double energy_in;
};
std::vector<FakeRun> g_runs;
Complex g_gain = 1.0;  // what every stand-in multiplies the field by
int g_failing = -1;    // the stand-in that reports a failure

bool FakeRunner(CNLSEParameter& element, CDataArrayComplex& field, CPropagationPosition& /*position*/,
                CThreadInfoStruct& /*caller*/) {
    const int id = static_cast<int>(element.GetValue(0));
    g_runs.push_back({id, Energy(field)});
    for (int i = 0; i < field.GetSize(); ++i) {
        const Complex x = g_gain * Sample(field, i);
        field.SetValue(i, x.real(), x.imag());
    }
    return id == g_failing;
}


class LoopMirror : public ::testing::Test {
protected:
    void SetUp() override {
        (void)kEstimatedPlans;
        GetProgressState().SetStopRequest(false);
        m_previousRunner = InstallSubElementRunner(&FakeRunner);
        g_runs.clear();
        g_gain = 1.0;
        g_failing = -1;
        mirror.NLSE_TYPE_OF_PROPAGATION = kElementLoopMirror;
        CNLSEParameter maker;
        ASSERT_TRUE(maker.CreatePulse(input, 512, 0.5, 0.0, 0.0, kPulseSech, 0.0, 1e-9, 4.0, 200.0, 0.0,
                                      1060.0, 1060.0, 0.0, false, 8e7, false, false, "", true));
    }

    void TearDown() override {
        InstallSubElementRunner(m_previousRunner);
        GetProgressState().SetStopRequest(false);
        if (!m_folder.empty()) std::filesystem::remove_all(m_folder);
    }

    // Puts a stand-in sub-element with the id into slot k (0 to 4).
    void LoadStandIn(int slot, int id) {
        mirror.nolm_element[slot] = std::make_unique<CNLSEParameter>();
        mirror.nolm_element[slot]->SetValue(0, id);
    }

    void SetOutput(bool inputPort, bool secondPort) {
        mirror.NLSE_NOLM_OUTPUT_IN_INPUT_PORT = inputPort;
        mirror.NLSE_NOLM_OUTPUT_IN_SECOND_PORT = secondPort;
    }

    std::string TempFile(const std::string& name) {
        if (m_folder.empty()) {
            m_folder = std::filesystem::temp_directory_path() / ("lumivo-nolm-" + std::to_string(::getpid()));
            std::filesystem::create_directories(m_folder);
        }
        return (m_folder / name).string();
    }

    test::CRecordingUi ui;
    CNLSEParameter mirror;
    CThreadInfoStruct context;
    CDataArrayComplex input;

private:
    SubElementRunner m_previousRunner = nullptr;
    std::filesystem::path m_folder;
};

// ---- The coupler without sub-elements ----

TEST_F(LoopMirror, EmptyLoopFollowsTheCouplerRelations) {
    // A = 2i·r·t·a at the input port, B = (2R − 1)·a at the second, CCW = i·t·a for the rest.
    for (double ratio : {0.0, 0.3, 0.5, 0.8, 1.0}) {
        SCOPED_TRACE(ratio);
        mirror.SetValue(31, ratio);
        const double r = std::sqrt(ratio);
        const double t = std::sqrt(1.0 - ratio);
        const Complex a = 2.0 * kI * r * t;
        const Complex b = 2.0 * ratio - 1.0;
        const Complex ccw = kI * t;
        const struct {
            bool inputPort, secondPort, withSecond;
            Complex field, second;
        } cases[] = {
            {true, false, false, a, 0.0},  {false, true, false, b, 0.0},   {true, true, true, a, b},
            {true, true, false, ccw, 0.0}, {false, false, true, ccw, 0.0},
        };
        for (const auto& c : cases) {
            SetOutput(c.inputPort, c.secondPort);
            CDataArrayComplex field = input;
            CDataArrayComplex second(input.GetSize());
            second.Clear();
            EXPECT_FALSE(mirror.PropagateNOLM(field, c.withSecond ? &second : nullptr, context));
            EXPECT_LT(Deviation(field, input, c.field), 1e-15);
            if (c.withSecond) {
                EXPECT_LT(Deviation(second, input, c.second), 1e-15);
                // The coupler is lossless: the two ports share the input energy.
                if (c.inputPort && c.secondPort) {
                    EXPECT_NEAR(Energy(field) + Energy(second), Energy(input), 1e-12 * Energy(input));
                }
            }
        }
    }
    EXPECT_TRUE(g_runs.empty());
}

TEST_F(LoopMirror, RefusedRatiosStopsAndEmptyFieldsLeaveTheFieldAlone) {
    LoadStandIn(0, 1);
    SetOutput(true, false);
    for (const char* ratio : {"1.5", "-0.1"}) {
        SCOPED_TRACE(ratio);
        mirror.SetExpression(31, ratio);
        CDataArrayComplex field = input;
        EXPECT_TRUE(mirror.PropagateNOLM(field, nullptr, context));
        EXPECT_EQ(Deviation(field, input, 1.0), 0.0);
        // The element action ignores the refusal; the field stays as it is there too.
        mirror.ApplyElementAction(field, nullptr, context);
        EXPECT_EQ(Deviation(field, input, 1.0), 0.0);
    }

    mirror.SetExpression(31, "0.5");
    GetProgressState().SetStopRequest(true);
    CDataArrayComplex field = input;
    EXPECT_TRUE(mirror.PropagateNOLM(field, nullptr, context));
    EXPECT_EQ(Deviation(field, input, 1.0), 0.0);
    GetProgressState().SetStopRequest(false);

    CDataArrayComplex empty;
    EXPECT_FALSE(mirror.PropagateNOLM(empty, nullptr, context));
    EXPECT_TRUE(g_runs.empty());
}

// ---- Sub-elements, through a stand-in runner ----

TEST_F(LoopMirror, DirectionsRunTheSlotsInOppositeOrderWithTheirShareOfTheEnergy) {
    LoadStandIn(0, 1);
    LoadStandIn(2, 3);
    LoadStandIn(3, 4);
    SetOutput(true, false);
    mirror.SetValue(31, 0.3);
    CDataArrayComplex field = input;
    EXPECT_FALSE(mirror.PropagateNOLM(field, nullptr, context));

    const int order[] = {1, 3, 4, 4, 3, 1};
    ASSERT_EQ(g_runs.size(), 6u);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(g_runs[k].id, order[k]);
    // Clockwise gets R of the energy, counter-clockwise 1 − R.
    EXPECT_NEAR(g_runs[0].energy_in, 0.3 * Energy(input), 1e-12 * Energy(input));
    EXPECT_NEAR(g_runs[3].energy_in, 0.7 * Energy(input), 1e-12 * Energy(input));
}

TEST_F(LoopMirror, LinearLoopAtHalfRatioReflectsEverythingToTheInputPort) {
    // Both directions see the same linear loop g³: A = 2i·r·t·g³·a, B = (2R − 1)·g³·a.
    for (int slot : {0, 1, 4}) LoadStandIn(slot, slot + 1);
    g_gain = std::polar(0.9, 0.4);
    const Complex loop = g_gain * g_gain * g_gain;
    mirror.SetValue(31, 0.5);
    SetOutput(true, true);
    CDataArrayComplex field = input;
    CDataArrayComplex second = input;
    EXPECT_FALSE(mirror.PropagateNOLM(field, &second, context));
    EXPECT_LT(Deviation(field, input, kI * loop), 1e-15);
    EXPECT_LT(Deviation(second, input, 0.0), 1e-15);
}

TEST_F(LoopMirror, AFailedSubElementSkipsTheRestOfThePass) {
    for (int slot = 0; slot < 5; ++slot) LoadStandIn(slot, slot + 1);
    g_failing = 2;
    SetOutput(true, false);
    CDataArrayComplex field = input;
    EXPECT_TRUE(mirror.PropagateNOLM(field, nullptr, context));
    ASSERT_EQ(g_runs.size(), 2u);
    EXPECT_EQ(g_runs[1].id, 2);
    // The skipped sub-elements hand the field on: with a lossless stand-in the pass stays the coupler's.
    EXPECT_LT(Deviation(field, input, kI), 1e-15);
}

// ---- Sub-elements from parameter files, run directly ----

TEST_F(LoopMirror, SubElementsAreLoadedFromTheirFilesForALoopMirrorOnly) {
    CNLSEParameter fibre;
    fibre.SetExpression(0, "7");
    const std::string file = TempFile("fibre.ppfx");
    ASSERT_TRUE(SaveParameterFile(file, fibre));
    mirror.NLSE_NOLM_FILE_01 = file;
    mirror.NLSE_NOLM_FILE_03 = TempFile("missing.ppfx");
    mirror.NLSE_NOLM_FILE_05 = file;
    LoadStandIn(1, 9);  // a reload empties every slot first

    mirror.LoadNOLMSubElements();
    const bool loaded[] = {true, false, false, false, true};
    for (int k = 0; k < 5; ++k) {
        ASSERT_EQ(mirror.nolm_element[k] != nullptr, loaded[k]) << k;
        if (loaded[k]) {
            EXPECT_EQ(mirror.nolm_element[k]->GetExpression(0), "7");
        }
    }

    mirror.NLSE_TYPE_OF_PROPAGATION = kElementFibre;
    mirror.LoadNOLMSubElements();
    for (int k = 0; k < 5; ++k) EXPECT_EQ(mirror.nolm_element[k], nullptr) << k;
}

TEST_F(LoopMirror, ASubElementFileNamingItselfNestsOnlyTwoDeep) {
    InstallSubElementRunner(nullptr);  // the direct runner
    const std::string file = TempFile("self.ppfx");
    mirror.NLSE_NOLM_FILE_01 = file;
    mirror.SetValue(31, 0.5);
    SetOutput(true, false);
    ASSERT_TRUE(SaveParameterFile(file, mirror));

    mirror.LoadNOLMSubElements();
    ASSERT_NE(mirror.nolm_element[0], nullptr);
    CDataArrayComplex field = input;
    EXPECT_FALSE(mirror.PropagateNOLM(field, nullptr, context));

    // The innermost mirror has no loop and returns i·a; around it a linear loop at R = 0.5 turns g
    // into 2i·r·t·g... = i·g: the middle one gives i·i·a = −a, the outer one −i·a.
    EXPECT_LT(Deviation(field, input, -kI), 1e-12);
    ASSERT_FALSE(ui.output.empty());
    EXPECT_NE(ui.output.front().find("refer to itself"), std::string::npos);
    EXPECT_NE(ui.output.front().find(file), std::string::npos);
}

TEST_F(LoopMirror, KerrLoopTransmitsByTheDifferenceOfTheNonlinearPhases) {
    // With Kerr alone the directions carry R·P and (1 − R)·P and pick up the phases gamma·L·R·P and
    // gamma·L·(1 − R)·P, so the second port passes |B|² = |a|²·(R² + (1 − R)² − 2R(1 − R)·cos(dphi))
    // with dphi = (1 − 2R)·gamma·L·P, sample by sample.
    InstallSubElementRunner(nullptr);
    CNLSEParameter fibre;
    fibre.NLSE_TYPE_OF_PROPAGATION = kElementFibre;
    fibre.NLSE_DISPERSION = false;
    fibre.SetExpression(3, "1.0");
    // Steps of 5 cm: the solver's first trial must not turn the Kerr phase of 34 rad/m into an overflow.
    fibre.SetExpression(4, "20");
    fibre.SetExpression(10, "0");
    fibre.SetExpression(11, "0");
    fibre.SetExpression(24, "1e-6");
    const std::string file = TempFile("kerr.ppfx");
    ASSERT_TRUE(SaveParameterFile(file, fibre));
    mirror.NLSE_NOLM_FILE_02 = file;
    mirror.LoadNOLMSubElements();
    ASSERT_NE(mirror.nolm_element[1], nullptr);

    const double ratio = 0.4;
    mirror.SetValue(31, ratio);
    SetOutput(true, true);
    const double gamma = mirror.nolm_element[1]->GetGamma(input);
    const double dt = input.sample_axis.GetTimeStep();
    CDataArrayComplex strong = input;
    strong.ScaleToPowerSum(8e-9);  // about 14 kW: dphi reaches 6.8 rad at the peak, past a whole fringe
    CDataArrayComplex field = strong;
    CDataArrayComplex second = strong;
    EXPECT_FALSE(mirror.PropagateNOLM(field, &second, context)) << GetProgressState().error_text;

    double largestPhase = 0.0;
    for (int i = 0; i < strong.GetSize(); ++i) {
        const double dphi = (1.0 - 2.0 * ratio) * gamma * 1.0 * strong.GetIntensity(i) / dt;
        largestPhase = std::max(largestPhase, dphi);
        const double pass =
            ratio * ratio + (1.0 - ratio) * (1.0 - ratio) - 2.0 * ratio * (1.0 - ratio) * std::cos(dphi);
        // A local error goal of 1e-6 per trial over some 220 trials per direction: 7e-5 of the peak
        // is what it comes to.
        ASSERT_NEAR(second.GetIntensity(i), pass * strong.GetIntensity(i),
                    2e-4 * strong.max_abs * strong.max_abs)
            << i;
        ASSERT_NEAR(field.GetIntensity(i) + second.GetIntensity(i), strong.GetIntensity(i),
                    2e-4 * strong.max_abs * strong.max_abs);
    }
    EXPECT_GT(largestPhase, kTwoPi);
    EXPECT_TRUE(GetProgressState().error_text.empty()) << GetProgressState().error_text;
}

}  // namespace
}  // namespace lumivo
