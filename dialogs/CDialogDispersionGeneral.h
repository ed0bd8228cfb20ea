#pragma once
// The dispersion term of an element: the model (Taylor series, Sellmeier glass, photonic crystal
// fibre), the retarded-frame flag, the set-up of the chosen model and a chart of its dispersion over
// wavelength. Ends with kIdUse ("Use dispersion"), kIdDoNotUse or wxID_CANCEL; the model choice is
// written into the parameter set while the dialog runs, whatever the result.

#include <string>

#include "CMyDialog.h"
#include "DispersionCurves.h"

namespace lumivo {


class CDialogDispersionGeneral : public CMyDialog {
public:
    static constexpr unsigned kTemplateId = 307;
    enum {
        kIdUse = 2144,
        kIdDoNotUse = 2145,
        kIdTaylor = 1725,
        kIdSellmeier = 1732,
        kIdPcf = 1735,
        kIdHollowCore = 1740,
        kIdSetup = 1730,
        kIdRetarded = 1668,
        kIdPicture = 2069,
        kIdChart = 1703,
        kIdBeta0 = 1706,
        kIdBeta1 = 1710,
        kIdBeta2 = 1707,
        kIdD = 1712,
        kIdAutoY = 2037,
        kIdYMin = 1704,
        kIdYMax = 1705,
        kIdAutoX = 1495,
        kIdXMin = 1708,
        kIdXMax = 1709,
    };

    explicit CDialogDispersionGeneral(wxWindow* parent);

    // Redraws the chart of the chosen quantity from the parameter set.
    void DrawDispersionChart();
    // "Setup >>": the set-up dialog of the chosen model, with the parameter set's values copied in and
    // back; nothing for no model.
    void OnSetup();

    // The quantity whose box is ticked.
    DispersionQuantity Quantity() const;

    int m_bTaylor = 1, m_bSellmeier = 0, m_bPcf = 0;
    int m_bBeta0 = 0, m_bBeta1 = 0, m_bBeta2 = 0, m_bD = 1;
    int m_bAutoX = 1;  // the band 250 ... 2400 nm
    double m_dXMin = 250.0, m_dXMax = 2400.0;  // nm
    int m_bAutoY = 0;
    double m_dYMin = -1.0, m_dYMax = 1.0;

    // What the chart shows.
    CDispersionCurve m_curve;
    std::string m_strYTitle = DispersionQuantityTitle(DispersionQuantity::D);
    double m_dShownXMin = 250.0, m_dShownXMax = 2400.0, m_dShownYMin = -1.0, m_dShownYMax = 1.0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Runs a set-up dialog modally; a seam for tests.
    virtual int RunSetupDialog(CMyDialog& dialog);

private:
    void OnModel(int* chosen);
    void OnQuantity(int* chosen);
    void Close(int result);
};

}  // namespace lumivo

namespace lumivo {

class CNLSEParameter;

// The "dispersion" button of the element parameters: runs the dispersion term dialog on the set and
// switches the term on for "Use dispersion", off for "do not use dispersion", and leaves it for Esc.
// Returns the dialog's result. The caller refreshes the pane and asks for the central update.
int OpenDispersionTermDialog(wxWindow* parent, CLumivoDoc* doc, CNLSEParameter& parameter);

}  // namespace lumivo
