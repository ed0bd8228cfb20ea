#pragma once
// The entry of the measured-values pane: a text entry that draws as every grid entry does; it is
// its own class so that the pane's entries can be told apart from others.

#include <wx/propgrid/props.h>

namespace lumivo {

class CMyProp : public wxStringProperty {
public:
    CMyProp(const wxString& name, const wxString& value = wxEmptyString,
            const wxString& description = wxEmptyString, long userData = 0);

    long GetUserData() const { return m_userData; }

private:
    long m_userData;
};

}  // namespace lumivo
