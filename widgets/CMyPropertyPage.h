#pragma once
// The base of the program's property pages (plotter, rate-equation set-up, parameter variation):
// the same data exchange and parameter binding as CMyDialog, and in a wizard-look sheet every page
// enables only the Next button when it becomes active. A page is constructed first; the sheet
// creates its window, and the page then builds its controls in CreateControls.

#include <wx/panel.h>

#include <string>

#include "CDataExchange.h"

namespace lumivo {

class CLumivoDoc;
class CMyPropertySheet;
class CNLSEParameter;
class CParserEdit;

class CMyPropertyPage : public wxPanel {
public:
    explicit CMyPropertyPage(unsigned templateId, const std::string& caption = std::string());

    unsigned GetTemplateId() const { return m_templateId; }
    const std::string& GetCaption() const { return m_caption; }

    // Called by the sheet: creates the window inside book, the controls, then OnInitDialog.
    bool CreatePage(wxWindow* book);

    bool UpdateData(bool saveAndValidate = true);
    // Fills the controls (load direction).
    virtual bool OnInitDialog();
    // The page becomes the active one. In a wizard-look sheet it asks the sheet, queued, to
    // enable only Next.
    virtual bool OnSetActive();
    // The page stops being the active one: saves its controls; false keeps it active.
    virtual bool OnKillActive();

    void DDX_ParameterText(CDataExchange* pDX, int controlId, int rowIndex, CParserEdit* edit = nullptr);
    void DDX_CheckFlag(CDataExchange* pDX, int controlId, bool& flag);

    bool TransferDataToWindow() override { return UpdateData(false); }
    bool TransferDataFromWindow() override { return UpdateData(true); }

    CNLSEParameter* m_pParameter = nullptr;  // not owned
    CLumivoDoc* m_pDoc = nullptr;            // not owned

protected:
    virtual void CreateControls() {}
    virtual void DoDataExchange(CDataExchange* pDX);
    // The sheet the page sits in; null before the page is created.
    CMyPropertySheet* GetSheet() const;

private:
    unsigned m_templateId;
    std::string m_caption;
};

}  // namespace lumivo
