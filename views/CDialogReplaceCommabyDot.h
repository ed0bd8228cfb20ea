#pragma once
// "Copy to clipboard setup": asks whether copied numbers get a decimal dot or a decimal comma, as
// two exclusive check boxes. The dialog builds no text; CopyNumbersToClipboard is the one way the
// program's text copies of numbers use it.

#include <string>

#include "CMyDialog.h"

namespace lumivo {

class CDialogReplaceCommabyDot : public CMyDialog {
public:
    static constexpr unsigned kTemplateId = 384;
    enum { kIdDot = 1317, kIdComma = 1327 };

    explicit CDialogReplaceCommabyDot(wxWindow* parent);

    int m_bDot = 1;
    int m_bComma = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnDot(wxCommandEvent& event);
    void OnComma(wxCommandEvent& event);
};

// Shows the copy set-up with the process-wide choice; on "Copy" stores the choice and puts text on
// the clipboard (built with '.' as decimal separator; every '.' becomes ',' for the comma) and
// answers true. Cancel copies nothing and keeps the choice.
bool CopyNumbersToClipboard(wxWindow* parent, std::string text);

}  // namespace lumivo
