/*
 * Builds a text grid entry that carries a help string and a caller's number.
 */
#include "CMyProp.h"

namespace lumivo {

CMyProp::CMyProp(const wxString& name, const wxString& value, const wxString& description, long userData)
    : wxStringProperty(name, wxPG_LABEL, value), m_userData(userData) {
    SetHelpString(description);
}

}  // namespace lumivo
