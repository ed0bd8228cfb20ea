#pragma once
// Helpers of the field-command tests: dialogs that answer as a test says, and sample fields.

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "CDataArrayComplex.h"
#include "CLumivoDoc.h"
#include "IFieldCommandDialogs.h"
#include "PhysicalConstants.h"
#include "ToolDialogSettings.h"

namespace lumivo::testing {

// Every dialog answers with what the test set; the tool dialogs record that they were opened.
class CScriptedDialogs : public IFieldCommandDialogs {
public:
    bool RunCreatePulse(CCreatePulsePresenter& presenter) override {
        ++opened;
        return createPulse ? createPulse(presenter) : false;
    }
    bool EditPulseTrain(CPulseTrainSettings& settings) override {
        ++opened;
        if (!trainAnswer) return false;
        settings = *trainAnswer;
        return true;
    }
    bool EditPulseEnergy(double& value) override {
        ++opened;
        shownEnergy = value;
        if (energyAnswer) value = *energyAnswer;
        return true;
    }
    bool EditCopySpectrum(CCopySpectrumSettings& settings) override {
        ++opened;
        if (copySpectrumAnswer) settings = *copySpectrumAnswer;
        return copySpectrumAnswer.has_value();
    }
    bool AskDecimalPoint(bool& decimalPoint) override {
        ++asked;
        decimalPoint = true;
        return copyAnswer;
    }
    bool EditRecompressSettings(CLumivoDoc&, CRecompressSettings&) override { return false; }
    void RunConvolution(CLumivoDoc&, const CDataArrayComplex& working) override {
        convolutionWorking = working;
        ++opened;
    }
    void RunConstantPhase(CLumivoDoc& doc) override { RunTool(doc); }
    void RunPhaseShifts(CLumivoDoc& doc) override { RunTool(doc); }
    void RunFitParabolic(CLumivoDoc& doc) override { RunTool(doc); }
    void RunDispersiveMedium(CLumivoDoc&) override { ++opened; }
    void RunRateEquationResults(CLumivoDoc&, CNLSEParameter&) override { ++opened; }

    // What the tool dialogs that edit the first field while they are open leave behind.
    std::function<void(CLumivoDoc&)> toolChange;
    std::function<bool(CCreatePulsePresenter&)> createPulse;
    std::optional<CPulseTrainSettings> trainAnswer;
    std::optional<double> energyAnswer;
    std::optional<CCopySpectrumSettings> copySpectrumAnswer;
    bool copyAnswer = true;
    double shownEnergy = -1.0;
    CDataArrayComplex convolutionWorking;
    int opened = 0;
    int asked = 0;

private:
    void RunTool(CLumivoDoc& doc) {
        ++opened;
        if (toolChange) toolChange(doc);
    }
};

// A Gaussian pulse of n samples over window seconds around 1060 nm, sigma a tenth of the window and
// centred at offset seconds, with a chirp so that the phase is not flat.
inline void FillGaussian(CDataArrayComplex& field, int n, double window = 4e-12, double offset = 0.0) {
    field.SetSize(n);
    field.sample_axis.SetTimeWindow(n, window, kSpeedOfLight / 1060e-9);
    field.sample_axis.SwitchToTime();
    const double sigma = window / 10.0;
    for (int i = 0; i < n; ++i) {
        const double x = (field.sample_axis.GetValue(i) - offset) / sigma;
        field.SetPolar(i, 1e-4 * std::exp(-0.5 * x * x), 0.3 * x * x);
    }
    field.UpdateStatistics();
}

inline bool SameSamples(const CDataArrayComplex& a, const CDataArrayComplex& b) {
    if (a.GetSize() != b.GetSize()) return false;
    for (int i = 0; i < a.GetSize(); ++i)
        if (a.GetReal(i) != b.GetReal(i) || a.GetImag(i) != b.GetImag(i)) return false;
    return true;
}

// The largest |a − b| over the samples, relative to a's largest amplitude.
inline double RelativeDifference(const CDataArrayComplex& a, const CDataArrayComplex& b) {
    double largest = 0.0;
    double difference = 0.0;
    for (int i = 0; i < a.GetSize(); ++i) {
        largest = std::max(largest, a.GetAmplitude(i));
        difference =
            std::max(difference, std::hypot(a.GetReal(i) - b.GetReal(i), a.GetImag(i) - b.GetImag(i)));
    }
    return largest > 0.0 ? difference / largest : difference;
}

}  // namespace lumivo::testing
