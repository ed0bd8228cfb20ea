#pragma once
// The docking pane "Message Output" (pane 104): the program's message log. Texts reach it through
// the UI services (AppendOutputText), each appended as a line at the end whatever the caret; the
// user may type into it too.

#include <wx/panel.h>

class wxTextCtrl;

namespace lumivo {

class CWndDockedComment : public wxPanel {
public:
    static constexpr int kIdEdit = 1;

    explicit CWndDockedComment(wxWindow* parent);
    ~CWndDockedComment() override;

    wxTextCtrl* GetEdit() const { return m_edit; }
    // Appends text and a line feed at the end and scrolls it into view.
    void AppendLine(const std::string& text);

private:
    wxTextCtrl* m_edit = nullptr;
};

}  // namespace lumivo
