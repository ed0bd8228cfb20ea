#pragma once
// What the document's field commands ask of their dialogs. The commands stay GUI-free; the program
// installs the wx dialogs (dialogs/CFieldCommandDialogs) and tests install answers of their own.

namespace lumivo {

class CCreatePulsePresenter;
class CDataArrayComplex;
class CLumivoDoc;
class CNLSEParameter;
struct CCopySpectrumSettings;
struct CRecompressSettings;

// "multipuls": a train of Gaussian pulses.
struct CPulseTrainSettings {
    int count = 10;
    double width_ps = 200.0;  // intensity FWHM of each pulse
    double separation_ps = 300.0;
};

class IFieldCommandDialogs {
public:
    virtual ~IFieldCommandDialogs() = default;

    // "Pulse Profile and Data Array" on the presenter, modal; true for OK.
    virtual bool RunCreatePulse(CCreatePulsePresenter& presenter) = 0;
    // The pulse train's settings; true for OK.
    virtual bool EditPulseTrain(CPulseTrainSettings& settings) = 0;
    // "Puls Energy", opened with energy (J). True when the dialog ended, OK or Cancel alike (it keeps
    // what was typed before Cancel too); energy then holds its value.
    virtual bool EditPulseEnergy(double& energy) = 0;
    // The wavelength grid of the spectrum copy (the document's record); true for OK.
    virtual bool EditCopySpectrum(CCopySpectrumSettings& settings) = 0;
    // The copy set-up's question before numbers go to the clipboard: true with the choice (dot or
    // comma), false for Cancel.
    virtual bool AskDecimalPoint(bool& decimalPoint) = 0;
    // The recompression's set-up (the document's record); true for OK.
    virtual bool EditRecompressSettings(CLumivoDoc& doc, CRecompressSettings& settings) = 0;

    // Tool dialogs that change the document's first field themselves while they are open.
    // "Convolution" on a working copy of the first field taken before the dialog opens.
    virtual void RunConvolution(CLumivoDoc& doc, const CDataArrayComplex& working) = 0;
    virtual void RunConstantPhase(CLumivoDoc& doc) = 0;
    virtual void RunPhaseShifts(CLumivoDoc& doc) = 0;
    virtual void RunFitParabolic(CLumivoDoc& doc) = 0;

    // Dialogs of other areas that these commands only open.
    // "Dispersive Medium": the Sellmeier coefficients of the document's record.
    virtual void RunDispersiveMedium(CLumivoDoc& doc) = 0;
    // "Access Results": the results dialog of a rate-equation element on the set's results.
    virtual void RunRateEquationResults(CLumivoDoc& doc, CNLSEParameter& parameter) = 0;
};

}  // namespace lumivo
