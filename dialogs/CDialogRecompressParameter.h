#pragma once
// "Initial Parameter" of the automatic recompression: the initial step of the distance search and the
// dispersion of the compressor (wavelength, beta2 ... beta4), typed, taken from a prism pair of SF18
// or computed by the grating-compressor dialog from the document's grating settings. The document
// keeps the values; the caller copies them in and, after OK, back.

#include "CMyDialog.h"
#include "ToolDialogSettings.h"

namespace lumivo {

class CDialogGratingCompressorDispersion;

class CDialogRecompressParameter : public CMyDialog {
public:
    static constexpr unsigned kTemplateId = 178;
    enum {
        kIdInitialStep = 1058,
        kIdWavelength = 1254,
        kIdBeta2 = 1301,
        kIdBeta3 = 1411,
        kIdBeta4 = 1428,
        kIdGratingCompressor = 1484,
        kIdPrismPair = 1328,
    };

    explicit CDialogRecompressParameter(wxWindow* parent);

    // "Prism pair: SF18": 1060 nm and the pair's beta2 ... beta4.
    void OnPrismPair();
    // "Grating Compressor" (with a document): the grating dialog on the document's grating settings;
    // after its OK the settings go back and its wavelength and single-pass dispersion come here.
    void OnGratingCompressor();

    CRecompressSettings m_settings;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // Shows the grating dialog; true for OK. A seam for tests.
    virtual bool RunGratingDialog(CDialogGratingCompressorDispersion& grating);
};

}  // namespace lumivo
