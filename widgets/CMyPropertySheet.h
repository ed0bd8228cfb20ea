#pragma once
// A dialog of property pages, either with tabs or in wizard look (one page at a time with Back,
// Next, Finish and Cancel). Pages are added before the sheet is shown; the sheet owns their windows.

#include <wx/dialog.h>

#include <string>
#include <vector>

class wxBookCtrlBase;

namespace lumivo {

class CMyPropertyPage;

// Looks of a sheet; 5 and 6 are the wizard looks.
enum PropertySheetLook : int { kSheetLookTabs = 0, kSheetLookWizard = 5, kSheetLookWizardAero = 6 };
// Wizard buttons to enable.
enum WizardButtons : unsigned { kWizardBack = 0x1, kWizardNext = 0x2, kWizardFinish = 0x4 };
// Ids of the wizard buttons.
inline constexpr int kIdWizardBack = 12323;
inline constexpr int kIdWizardNext = 12324;
inline constexpr int kIdWizardFinish = 12325;

class CMyPropertySheet : public wxDialog {
public:
    CMyPropertySheet(wxWindow* parent, const std::string& caption, int look = kSheetLookTabs);

    // The sheet creates the page's window; the page object stays the caller's until then and is
    // destroyed with the sheet afterwards.
    void AddPage(CMyPropertyPage* page);
    // Call after the last AddPage: lays the sheet out and activates the first page.
    void Finish();

    int GetLook() const { return m_look; }
    bool IsWizardLook() const { return m_look == kSheetLookWizard || m_look == kSheetLookWizardAero; }
    int GetActiveIndex() const { return m_active; }
    CMyPropertyPage* GetPage(int index) const { return m_pages.at(static_cast<size_t>(index)); }
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }

    // Moves to another page when the active one lets go (OnKillActive); false when it did not.
    bool SetActivePage(int index);
    // Enables the wizard buttons named in flags (WizardButtons) and disables the others.
    virtual void SetWizardButtons(unsigned flags);

    // The first showing centres the sheet on the main window, fully on the screen.
    bool Show(bool show = true) override;

private:
    void HandleButton(wxCommandEvent& event);
    void OnOK();
    void OnCancel();
    void OnFinish();
    void ShowPage(int index);

    int m_look;
    int m_active = -1;
    std::vector<CMyPropertyPage*> m_pages;
    wxBookCtrlBase* m_book = nullptr;
    bool m_placed = false;
};

}  // namespace lumivo
