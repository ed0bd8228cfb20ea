#pragma once
// The wx dialogs of the document's field commands: each method builds its dialog on the main window,
// copies the document's record in, runs it modally and copies the record back as the command needs.

#include <functional>

#include "IFieldCommandDialogs.h"

class wxWindow;

namespace lumivo {

class CFieldCommandDialogs : public IFieldCommandDialogs {
public:
    // parent gives the window the dialogs belong to (may give null).
    explicit CFieldCommandDialogs(std::function<wxWindow*()> parent) : m_parent(std::move(parent)) {}

    bool RunCreatePulse(CCreatePulsePresenter& presenter) override;
    bool EditPulseTrain(CPulseTrainSettings& settings) override;
    bool EditPulseEnergy(double& energy) override;
    bool EditCopySpectrum(CCopySpectrumSettings& settings) override;
    bool AskDecimalPoint(bool& decimalPoint) override;
    bool EditRecompressSettings(CLumivoDoc& doc, CRecompressSettings& settings) override;
    void RunConvolution(CLumivoDoc& doc, const CDataArrayComplex& working) override;
    void RunConstantPhase(CLumivoDoc& doc) override;
    void RunPhaseShifts(CLumivoDoc& doc) override;
    void RunFitParabolic(CLumivoDoc& doc) override;
    void RunDispersiveMedium(CLumivoDoc& doc) override;
    void RunRateEquationResults(CLumivoDoc& doc, CNLSEParameter& parameter) override;

private:
    wxWindow* Parent() const { return m_parent ? m_parent() : nullptr; }

    std::function<wxWindow*()> m_parent;
};

}  // namespace lumivo
