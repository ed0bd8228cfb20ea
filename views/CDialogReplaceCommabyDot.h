#pragma once
// "Copy to clipboard setup": asks, before numbers are copied as text, whether the decimal
// separator is a dot or a comma. The answer is kept process-wide (in memory only) and offered
// again next time.

#include <string>

#include "CMyDialog.h"
#include "CommonUtilities.h"  // GetDecimalPointChoice, SetDecimalPointChoice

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
};

// How callers ask: the dialog starts from the process-wide choice; on "Copy" the choice is stored
// and given in decimalPoint, on Cancel false is returned and nothing changes. Tests and scripts
// replace the question with SetDecimalSeparatorQuestion (null restores the dialog).
bool AskDecimalSeparator(wxWindow* parent, bool& decimalPoint);
using DecimalSeparatorQuestion = bool (*)(bool& decimalPoint);
void SetDecimalSeparatorQuestion(DecimalSeparatorQuestion question);

// The whole copy of a text of numbers: asks as above and, on "Copy", puts text (built with '.' as
// the decimal separator) on the clipboard, every '.' turned into ',' for the comma. False on Cancel.
bool CopyNumbersToClipboard(wxWindow* parent, std::string text);

}  // namespace lumivo
