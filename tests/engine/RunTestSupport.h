#pragma once
// A document, a measurement pane and a message sink for the run machinery's tests, and a Gaussian pulse
// through a dispersive fibre whose broadening is known in closed form.

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "CMeasuredValueTable.h"
#include "CNLSEParameter.h"
#include "CPropagationPosition.h"
#include "CProgressState.h"
#include "IMeasurementHost.h"
#include "IRunDocument.h"
#include "SolverTestSupport.h"
#include "RecordingUi.h"
#include "UiServices.h"

namespace lumivo::testing {

class CTestDocument : public IRunDocument {
public:
    CDataArrayComplex& GetFirstField() override { return first; }
    CDataArrayComplex& GetSecondField() override { return second; }
    bool GetUseSecondField() override { return use_second; }
    CPropagationPosition& GetPosition() override { return position; }
    CNLSEParameter* GetCurrentParameter(bool, bool) override { return &parameters; }
    void PushUndo() override {
        undo_first = first;
        ++undo_pushes;
    }
    void SetLastPropagationFile(const std::string& path) override { last_file = path; }
    void UpdateAfterPropagation(bool) override { ++updates; }

    CDataArrayComplex first;
    CDataArrayComplex second;
    CDataArrayComplex undo_first;
    bool use_second = false;
    CPropagationPosition position;
    CNLSEParameter parameters;
    std::string last_file;
    int undo_pushes = 0;
    int updates = 0;
};

class CTestPane : public IMeasurementHost {
public:
    CMeasuredValueTable& GetStartTable() override { return start; }
    CMeasuredValueTable& GetCurrentTable() override { return current; }
    CMeasuredValueTable start;
    CMeasuredValueTable current;
};


// A Gaussian of intensity exp(-t²/T0²) (field exp(-t²/2T0²)), T0 = 100 fs, at 1 fJ: its peak power of a
// few mW makes the nonlinear length some hundred km, so over 1 m only dispersion acts.
inline constexpr double kT0 = 100e-15;
inline constexpr double kBeta2PsSquared = 0.02;  // dispersion length T0²/|beta2| = 0.5 m
inline CDataArrayComplex MakeGaussian(int n = 1024) {
    const double energy = 1e-15;
    const double peak = energy / (kT0 * std::sqrt(kPi));
    return MakeField(n, 10e-12, [peak](double t) { return peak * std::exp(-t * t / (kT0 * kT0)); });
}
// The intensity FWHM of that Gaussian after z m of the fibre.
inline double ExpectedFwhm(double z) {
    const double dispersionLength = kT0 * kT0 / (kBeta2PsSquared * 1e-24);
    return 2.0 * std::sqrt(std::log(2.0)) * kT0 * std::sqrt(1.0 + z * z / (dispersionLength * dispersionLength));
}

// A temporary folder removed with the object.
class CTempFolder {
public:
    CTempFolder() {
        path = std::filesystem::temp_directory_path() /
               ("lumivo-run-test-" + std::to_string(::getpid()) + "-" + std::to_string(++Counter()));
        std::filesystem::create_directories(path);
    }
    ~CTempFolder() {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    std::string File(const std::string& name) const { return (path / name).string(); }
    std::filesystem::path path;

private:
    static int& Counter() {
        static int counter = 0;
        return counter;
    }
};

}  // namespace lumivo::testing
