#pragma once
// The pulse-manipulation element: create and centre a pulse, change the repetition rate, make a
// double pulse, and multiply the field by a complex expression in the time and in the spectral
// domain. Its settings are copied in by the opener and back after OK; the delay (row 23) is stored
// by the exchange.

#include <string>

#include "CMyDialog.h"

namespace lumivo {

class CDlgManipulation : public CMyDialog {
public:
    static constexpr unsigned kTemplateId = 157;
    enum { kIdCreatePulse = 1398, kIdChangeRepRate = 1582, kIdNewRepRate = 1033, kIdDoublePulse = 1317,
           kIdDoublePulseDelay = 1019, kIdPhaseShift = 1480, kIdDelayPulse = 1403, kIdDelay = 1803,
           kIdCenterPulse = 1327, kIdTemporal = 1488, kIdTemporalHelper = 1532, kIdTemporalRe = 1503,
           kIdTemporalIm = 2039, kIdSpectral = 1176, kIdSpectralHelper = 1533, kIdSpectralRe = 2041,
           kIdSpectralIm = 2044 };

    explicit CDlgManipulation(wxWindow* parent);

    // The fifteen settings between the set and the dialog: in before the run, back after OK.
    void LoadSettings(const CNLSEParameter& parameter);
    void StoreSettings(CNLSEParameter& parameter) const;

    int m_nCreatePulse = 0;
    int m_nCenterPulse = 0;
    int m_nChangeRepRate = 0;
    int m_nDoublePulse = 0;
    int m_nPhaseShift = 0;
    int m_nTemporal = 0;
    int m_nSpectral = 0;
    // "Delay Pulse (temporal shift)": shown unticked at every opening and not stored.
    int m_nDelayPulse = 0;
    std::string m_strDoublePulseDelay = "0";  // expression of row 22, ps
    std::string m_strNewRepRate;
    std::string m_strTemporalHelper;
    std::string m_strSpectralHelper;
    std::string m_strTemporalRe;
    std::string m_strTemporalIm;
    std::string m_strSpectralRe;
    std::string m_strSpectralIm;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

}  // namespace lumivo
