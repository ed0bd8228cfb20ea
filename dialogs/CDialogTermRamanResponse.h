#pragma once
// The delayed Raman response of a fibre element: the Raman fraction and n2, with two charts of the
// response h_R over the delay and of the Raman gain over the frequency offset. A switch: OK uses the
// term, Cancel ("exclude term") leaves it out; f R and n2 are stored either way. Enter and Esc do
// nothing here: only the two buttons and the close box end the dialog.

#include "CMyDialog.h"

class wxChoice;

namespace lumivo {

class CChartCtrl;

class CDialogTermRamanResponse : public CMyDialog {
public:
    static constexpr unsigned kTemplateId = 407;
    enum { kIdPicture = 1536, kIdTimeChart = 1493, kIdSpectrumChart = 1494, kIdRamanFraction = 1203, kIdN2 = 1020,
           kIdResponse = 1470, kIdPresets = 2038, kIdConvolution = 1515 };

    explicit CDialogTermRamanResponse(wxWindow* parent);

    // Recomputes both charts from the set and the document's field.
    void DrawResponseCharts();

    int m_nConvolution = 0;  // chart the gain convolved with the current spectrum

protected:
    bool OnInitDialog() override;
    void OnCancel() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CChartCtrl* m_timeChart = nullptr;
    CChartCtrl* m_spectrumChart = nullptr;
    wxChoice* m_presets = nullptr;
};

}  // namespace lumivo
