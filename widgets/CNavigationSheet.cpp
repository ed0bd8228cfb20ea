/*
 * Pairs a list of captions with a book that has no tabs, so that choosing an entry saves the page
 * being left and shows the new one. The pages, the book and the list are filled in the same order,
 * so one index names the same page in all three. SetActivePage serves clicks and outside calls
 * alike.
 */
#include "CNavigationSheet.h"

#include <wx/listbox.h>
#include <wx/simplebook.h>
#include <wx/sizer.h>

#include "CMyPropertyPage.h"

namespace lumivo {

CNavigationSheet::CNavigationSheet(wxWindow* parent, wxWindowID id, int navigationWidth)
    : wxPanel(parent, id) {
    m_list = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(FromDIP(navigationWidth), -1), 0,
                           nullptr, wxLB_SINGLE);
    m_book = new wxSimplebook(this, wxID_ANY);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(m_list, 0, wxEXPAND | wxRIGHT, FromDIP(4));
    sizer->Add(m_book, 1, wxEXPAND);
    SetSizer(sizer);
    // The list has already moved its highlight when this runs; setting it back sends no event, so
    // the handler does not run again.
    m_list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& event) {
        // A page that cannot be left keeps its entry selected.
        if (!SetActivePage(event.GetSelection()) && m_active >= 0) m_list->SetSelection(m_active);
    });
}

void CNavigationSheet::AddPropertyPage(CMyPropertyPage* page) {
    page->CreatePage(m_book);
    m_pages.push_back(page);
    m_book->AddPage(page, wxString::FromUTF8(page->GetCaption()), false);
    m_list->Append(wxString::FromUTF8(page->GetCaption()));
    // High enough for every caption without scrolling.
    const int rowHeight = m_list->GetCharHeight() + FromDIP(8);
    // With a character height of 16 and no display scaling, three captions give (16 + 8) * 3 + 4 =
    // 76 pixels.
    m_list->SetMinSize(
        wxSize(m_list->GetMinSize().x, rowHeight * static_cast<int>(m_list->GetCount()) + FromDIP(4)));
}

void CNavigationSheet::Finish() {
    if (!m_pages.empty()) ShowPage(0);
}

bool CNavigationSheet::SetActivePage(int index) {
    if (index < 0 || index >= GetPropertyPageCount() || index == m_active) return false;
    if (m_active >= 0 && !GetActivePage()->OnKillActive()) return false;
    ShowPage(index);
    return true;
}

void CNavigationSheet::ShowPage(int index) {
    // Set first, since GetActivePage below reads it.
    m_active = index;
    m_book->ChangeSelection(static_cast<size_t>(index));
    m_list->SetSelection(index);
    GetActivePage()->OnSetActive();
}

}  // namespace lumivo
