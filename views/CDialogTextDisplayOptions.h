#pragma once
// "Display Information": which items the main view's text panel shows.

#include "CMyDialog.h"

namespace lumivo {

class CLumivoNewView;

class CDialogTextDisplayOptions : public CMyDialog {
public:
    static constexpr unsigned kTemplateId = 259;
    enum { kIdDistance = 1317, kIdEnergy = 1480, kIdPower = 1488, kIdCounter = 1333 };

    explicit CDialogTextDisplayOptions(wxWindow* parent);

    bool m_bDistance = false;
    bool m_bEnergy = false;
    bool m_bPower = false;
    bool m_bCounter = false;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

// View command 260 "Text Display Options ...": the four items of the view settings through the dialog;
// after OK they are stored and the view repaints at once, without a central update.
void RunTextDisplayOptions(CLumivoNewView& view, CLumivoDoc& doc);
// Its state: enabled while the view shows its text panel.
bool CanSetTextDisplayOptions(const CLumivoDoc& doc);

}  // namespace lumivo
