#pragma once
// "Fit Parabolic y=a x² + b": fits a parabola to the temporal intensity of the document's first field,
// once or ten times in a row, and shows it in the main view (the document's parabolic-fit array) while
// the dialog is open. The document keeps a, b and χ²; the caller copies them in and back.

#include "CMyDialog.h"
#include "ToolDialogSettings.h"

namespace lumivo {

class CDialogFitParabolic : public CMyDialog {
public:
    static constexpr unsigned kTemplateId = 248;
    enum {
        kIdA = 1030,
        kIdB = 1482,
        kIdChi2 = 1194,
        kIdFitA = 1317,
        kIdFitB = 1480,
        kIdIterate = 1328,
        kIdIterate10 = 1449,
    };

    explicit CDialogFitParabolic(wxWindow* parent);

    // One fit from the present a and b into the document's parabolic-fit array; with redraw the
    // document shows the fit and the main view is drawn anew at once. Nothing without a document.
    void FitIntensity(bool redraw);
    // "Iterate" and "Iterate 10x": the fields saved, one or ten fits (only the last one redrawn), the
    // fields loaded.
    void OnIterate(int fits);

    CFitParabolicSettings m_settings;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // The close box and Esc: the fit is no longer shown, the view is updated, then the dialog closes.
    void OnCancel() override;
};

}  // namespace lumivo
