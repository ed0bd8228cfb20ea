#pragma once
// "Pulse Profile and Data Array": the data array (points, centre wavelength, time window) and the input
// pulse (shape, duration, energy or average power, repetition rate, spectral phase, shift, phase, a
// double pulse, noise), edited in the current parameter set. Every change regenerates the pulse into
// the document's fields, so the main view shows it while the dialog is open; OK keeps it, Cancel lets
// the opener put the fields back. The rules live in CCreatePulsePresenter; this window shows them.

#include <vector>

#include "CMyDialog.h"

class wxChoice;
class wxFlexGridSizer;
class wxSpinButton;

namespace lumivo {

class CCreatePulsePresenter;
class CParserEdit;

class CDialogCreatePulse : public CMyDialog {
public:
    static constexpr unsigned kTemplateId = 135;
    enum {
        kIdType = 1004,
        kIdSize = 1009,
        kIdArrayWavelength = 1014,
        kIdHalfInterval = 1006,
        kIdVacuumLength = 1018,
        kIdDuration = 1007,
        kIdShift = 1008,
        kIdPhase = 1098,
        kIdWavelength = 1010,
        kIdChirp = 1251,
        kIdCubicChirp = 1501,
        kIdEnergyMaster = 2099,
        kIdPowerMaster = 2101,
        kIdEnergy = 1055,
        kIdPower = 1065,
        kIdRepetitionRate = 1066,
        kIdCw = 1643,
        kIdSeparation = 1086,
        kIdRelativeMagnitude = 1063,
        kIdQuantumNoise = 1882,
        kIdScramblePhase = 2036,
        kIdPhaseDiffusion = 2093,
        kIdCreateFirst = 1878,
        kIdAddFirst = 1872,
        kIdCreateSecond = 1880,
        kIdAddSecond = 1869,
        kIdFileName = 1516,
        kIdChooseFile = 1517,
        kIdApplyButton = 3,
        // Spins.
        kIdSpinHalfInterval = 1884,
        kIdSpinDuration = 1888,
        kIdSpinShift = 1891,
        kIdSpinPhase = 1894,
        kIdSpinWavelength = 1896,
        kIdSpinChirp = 1898,
        kIdSpinEnergy = 1900,
        kIdSpinPower = 1902,
        kIdSpinRepetitionRate = 1905,
        kIdSpinCubicChirp = 1908,
        kIdSpinArrayWavelength = 1910,
    };
    // The items of the shape list; the last reads the pulse from a file.
    static constexpr int kShapeFromFile = 7;

    // Edits presenter's parameter set and document (either may be null).
    CDialogCreatePulse(wxWindow* parent, CCreatePulsePresenter& presenter);

    // Saves the controls when asked, then creates the pulse with the central update.
    void RegeneratePulse(bool saveFirst, CNLSEParameter* createWith = nullptr);

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Saves, closes, and regenerates once more with the document's current set.
    void OnOK() override;
    // Saves the edits, gives the repetition rate its kept expression back and closes.
    void OnCancel() override;

private:
    // Builds one row of label, field (with its spin, when given) and unit into the grid; the row's
    // windows are listed in group for showing and hiding.
    void AddFieldRow(wxFlexGridSizer* grid, const char* label, wxWindow* field, int spinId, const char* unit,
                     std::vector<wxWindow*>* group);
    CParserEdit* MakeExpressionEdit(int id);
    void BindHandlers();
    void OnSpin(int spinId, bool up);
    void OnTarget(int target);
    void OnChooseFile();
    void ShowShapeControls();

    CCreatePulsePresenter& m_pulse;
    int m_nSizeItem = 0;
    wxChoice* m_type = nullptr;
    wxChoice* m_size = nullptr;
    std::vector<CParserEdit*> m_expressionEdits;
    std::vector<wxSpinButton*> m_spins;
    // The controls of a pulse on the dialog's own grid, and those of a pulse from a file.
    std::vector<wxWindow*> m_gridControls;
    std::vector<wxWindow*> m_fileControls;
};

}  // namespace lumivo
