#pragma once
// A sheet of property pages inside a window: the pages' captions in a navigation list on the left,
// a given width wide (scaled to the display), and the chosen page beside it. Leaving a page saves it
// (a page that cannot be saved stays); the page that is shown becomes active. Unlike
// CMyPropertySheet it is a child control, not a dialog of its own.

#include <wx/panel.h>

#include <vector>

class wxListBox;
class wxSimplebook;

namespace lumivo {

class CMyPropertyPage;

class CNavigationSheet : public wxPanel {
public:
    CNavigationSheet(wxWindow* parent, wxWindowID id, int navigationWidth = 120);

    // Creates the page's window in the sheet; the sheet owns it from then on.
    void AddPropertyPage(CMyPropertyPage* page);
    // Call after the last page: activates the first one.
    void Finish();

    int GetPropertyPageCount() const { return static_cast<int>(m_pages.size()); }
    CMyPropertyPage* GetPropertyPage(int index) const { return m_pages.at(static_cast<size_t>(index)); }
    int GetActiveIndex() const { return m_active; }
    // The active page, null before Finish.
    CMyPropertyPage* GetActivePage() const { return m_active >= 0 ? GetPropertyPage(m_active) : nullptr; }
    // Moves to another page when the active one lets go; false when it did not move.
    bool SetActivePage(int index);
    wxListBox* GetNavigationList() const { return m_list; }

private:
    void ShowPage(int index);

    wxListBox* m_list;
    wxSimplebook* m_book;
    std::vector<CMyPropertyPage*> m_pages;
    int m_active = -1;
};

}  // namespace lumivo
