#pragma once
// The nonlinear loop mirror element: a coupler of splitting ratio R whose two arms run through up to
// five sub-elements, each a parameter file, and the choice of the output port. Files, pass-through
// flags and ports are copied in by the opener and back after OK; R is stored by the exchange.

#include <array>
#include <string>

#include "CMyDialog.h"

namespace lumivo {

class CParserEdit;

class CDialogNOLM : public CMyDialog {
public:
    static constexpr unsigned kTemplateId = 463;
    enum { kIdPicture = 1539, kIdSplittingRatio = 1664, kIdOutputPort = 1480, kIdInputPort = 1317 };
    static constexpr std::array<int, 5> kIdFiles = {1654, 1656, 1658, 1660, 1662};
    static constexpr std::array<int, 5> kIdChooseFiles = {1655, 1657, 1659, 1661, 1663};
    static constexpr std::array<int, 5> kIdPassThrough = {1871, 2124, 2126, 1874, 1875};

    explicit CDialogNOLM(wxWindow* parent);

    // The settings between the set and the dialog: in before the run, back after OK.
    void LoadSettings(const CNLSEParameter& parameter);
    void StoreSettings(CNLSEParameter& parameter) const;

    std::array<std::string, 5> m_strFiles;  // NLSE_NOLM_FILE_01 … 05
    std::array<int, 5> m_nPassThrough{};    // NLSE_NOLM_PV_THROUGH_E1 … E5
    int m_nSecondPort = 0;                  // NLSE_NOLM_OUTPUT_IN_SECOND_PORT, "use output port"
    int m_nInputPort = 0;                   // NLSE_NOLM_OUTPUT_IN_INPUT_PORT, "use 2nd output port"

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CParserEdit* m_editR = nullptr;
};

}  // namespace lumivo
